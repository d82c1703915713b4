#pragma once
// A watched battle's taps on the cards that wait for the player: the mission info card and the
// story's lines, message cards and arrows, each tapped once it has been read.
#include "dev/card_tapper.hpp"
#include "platform/runtime.hpp"
#include "ui/ui.hpp"

namespace vostrel::dev {

class BattleCardTappers {
 public:
  BattleCardTappers(platform::Runtime& runtime, const ui::Ui& ui);

  int tapped() const { return info_.tapped() + story_.tapped(); }

 private:
  CardTapper info_;
  CardTapper story_;
};

}  // namespace vostrel::dev
