#pragma once
// A watched battle's tap on the cards that wait for one (the mission info card): once the
// card's shield has stood this long, a tap at the screen's centre closes it, as a player's
// would. Long enough for the card's texts to be read and for it to listen.
#include <string>

#include "dev/standing_watch.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "ui/ui.hpp"

namespace vostrel::dev {

class CardTapper {
 public:
  static constexpr double kShownForMs = 4000;
  static constexpr int kTouchId = 1;

  CardTapper(platform::Runtime& runtime, const ui::Ui& ui, std::string shield);
  CardTapper(const CardTapper&) = delete;
  CardTapper& operator=(const CardTapper&) = delete;

  int tapped() const { return tapped_; }

 private:
  void onFrame(double nowMs);

  platform::Runtime& runtime_;
  const ui::Ui& ui_;
  std::string shield_;
  StandingWatch shown_{kShownForMs};
  int tapped_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dev
