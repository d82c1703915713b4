#pragma once
// The player's taps on the grid during a hero's turn, handed to whoever answers them with the
// command menus. The battle's rules know only this; the menus and what they draw live with the
// game's screen, which installs one on the battle's units.
#include <optional>

#include "battle/rules/grid_unit.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle {

class LiveGridUnit;

class HeroCommandTaps {
 public:
  virtual ~HeroCommandTaps() = default;
  // The hero's turn waits on the player's taps now.
  virtual bool answers(const Character& hero) const = 0;
  // A tap on `target` while `hero` waits: the command flow for it, answering once.
  virtual void performAction(LiveGridUnit& hero, GridUnit& target, vostrel::ActionDone done) = 0;
  // The flow's answer, handed to the battle as the waiting hero's command.
  virtual void endAction(std::optional<Cell> move, const vostrel::ActionInfo& action) = 0;
};

}  // namespace vostrel::battle
