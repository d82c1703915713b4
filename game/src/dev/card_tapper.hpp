#pragma once
// A watched battle's tap on the cards that wait for one (the mission info card, the story's
// lines, cards and arrows): once the card has stood this long, a tap at the screen's centre
// closes it, as a player's would. Long enough for the card's texts to be read and for it to
// listen.
#include <functional>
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

  // Taps while the named shield stands.
  CardTapper(platform::Runtime& runtime, const ui::Ui& ui, std::string shield);
  // Taps while `standing` holds; `what` names the card in the log.
  CardTapper(platform::Runtime& runtime, std::function<bool()> standing, std::string what);
  CardTapper(const CardTapper&) = delete;
  CardTapper& operator=(const CardTapper&) = delete;

  int tapped() const { return tapped_; }

 private:
  void onFrame(double nowMs);

  platform::Runtime& runtime_;
  std::function<bool()> standing_;
  std::string what_;
  StandingWatch shown_{kShownForMs};
  int tapped_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dev
