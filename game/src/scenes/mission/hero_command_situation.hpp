#pragma once
// What the command flow asks about the acting hero, answered by the hero's battle unit: the
// other unit's side and reach from where the hero stands on the grid now (a drag moves it
// before the tap), the line of sight of its combat extra, what its cell costs it and what its
// statuses allow.
#include <functional>
#include <optional>

#include "battle/units/character.hpp"
#include "battle/view/command_flow.hpp"

namespace vostrel::scenes {

struct HeroCommandSituationUses {
  battle::Character& hero;
  // The cell the hero stands on in the grid now; none: its own.
  std::optional<Cell> standing{};
  // Whether the tutorial step of free commands is behind the player.
  std::function<bool()> freeCommands{};
};

class HeroCommandSituation final : public battle::CommandSituation {
 public:
  explicit HeroCommandSituation(HeroCommandSituationUses uses) : uses_(std::move(uses)) {}

  bool freeCommandsAllowed() const override;
  bool isAlly(const GridUnit& target) const override;
  bool withinZoc(const GridUnit& target) const override;
  bool withinRange(const GridUnit& target) const override;
  bool hasLineOfSight(const GridUnit& target) const override;
  bool losesTurnToBoard() const override;
  bool canFocus() const override { return uses_.hero.canFocus(); }
  bool canAssist(const GridUnit&) const override { return uses_.hero.canAssist(); }
  bool canAttack(const GridUnit&) const override { return uses_.hero.canAttack(); }

 private:
  // The hero's cell when the grid has it elsewhere; none when it stands on its own.
  std::optional<Cell> movedTo() const;

  HeroCommandSituationUses uses_;
};

}  // namespace vostrel::scenes
