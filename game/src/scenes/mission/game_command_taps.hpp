#pragma once
// The player's taps during a hero's turn in the game's battle: each tap on a unit runs the
// command flow for the waiting hero over the game's command menus, and the flow's answer
// becomes the hero's command through the battle's endAction ("none" leaves the hero waiting).
// While the heroes' AI plays their turns no tap is answered.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/control/hero_command_taps.hpp"
#include "battle/control/live_grid_unit.hpp"
#include "battle/view/command_flow.hpp"
#include "model/game.hpp"

namespace vostrel::battle {
class MissionScene;
}  // namespace vostrel::battle

namespace vostrel::scenes {

struct GameCommandTapsUses {
  Game& game;  // the tutorial flag of free commands
  std::function<battle::MissionScene*()> battle;  // none once the battle is gone
  // The menus and the view around them for one command of the hero; none: the tap backs out.
  std::function<std::unique_ptr<battle::CommandMenus>(const battle::LiveGridUnit& hero)> menus;
  bool heroAi = false;  // the setting dev.heroAi: the heroes' AI plays, taps go unanswered
};

class GameCommandTaps final : public battle::HeroCommandTaps {
 public:
  explicit GameCommandTaps(GameCommandTapsUses uses) : uses_(std::move(uses)) {}

  bool answers(const battle::Character& hero) const override;
  void performAction(battle::LiveGridUnit& hero, GridUnit& target, ActionDone done) override;
  void endAction(std::optional<Cell> move, const ActionInfo& action) override;

 private:
  // One command's situation and menus, kept until it has answered and the next one starts.
  struct Flow {
    std::unique_ptr<battle::CommandSituation> situation;
    std::unique_ptr<battle::CommandMenus> menus;
    bool answered = false;
  };
  battle::MissionScene* scene() const;

  GameCommandTapsUses uses_;
  std::vector<std::unique_ptr<Flow>> flows_;
};

}  // namespace vostrel::scenes
