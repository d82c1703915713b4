#pragma once
// A battle on the game's mission screen as the game starts it (the heroes' turns wait for the
// player) with the tutorial step of free commands behind the player, run until a hero waits for
// the player's taps: the taps on the board, the command menu they open, and the hero's next
// entry in the play log.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include "battle/control/mission_scene.hpp"
#include "battle/view/command_flow.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/json.hpp"
#include "scenes/mission/mission.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {

class HeroTurnFixture : public ::testing::Test {
 protected:
  HeroTurnFixture() {
    rig.start();
    rig.game().setTutorial(battle::kFreeCommandsStep, true);
  }

  // Tutorials the player has seen, so no story bit of theirs covers the menus.
  void seen(std::initializer_list<const char*> tutorials) {
    for (const char* name : tutorials) rig.game().setTutorial(name, true);
  }

  // Opens the battle and runs it until a hero waits on the player with the grid taking taps.
  void toAWaitingHero(const platform::Json& missionState) {
    ASSERT_TRUE(rig.openBattle(missionState));
    battle = rig.battle();
    ASSERT_TRUE(rig.runBattleUntil([this] { return heroWaits(); }))
        << ::testing::PrintToString(battle->steps());
    hero = battle->waitingHero();
    logged = battle->turnState().playLog.size();
  }
  bool heroWaits() {
    return battle && battle->waitingHero() && battle->grid() && battle->grid()->interactive() &&
           !rig.root.scenes().overlay() && !rig.waitingLook();
  }

  // A finger on the unit's cell, as the player taps it, and `steps` frames of the clock after.
  void tapOn(const battle::Character& unit, int steps = 20) {
    const auto* screen = dynamic_cast<const scenes::MissionScreen*>(rig.root.scenes().currentScene());
    ASSERT_TRUE(screen && screen->display() && screen->display()->gridView());
    const std::optional<Cell> cell = unit.getCell();
    ASSERT_TRUE(cell);
    const std::optional<platform::Point> at = screen->display()->gridView()->cellCentre(cell->x, cell->y);
    ASSERT_TRUE(at);
    rig.tap(at->x, at->y);
    rig.run(ScreenRig::kStepMs * steps);
  }
  overlays::CommandMenuFrame* menu() {
    return dynamic_cast<overlays::CommandMenuFrame*>(rig.root.scenes().overlay());
  }
  overlays::MinigameOverlay* minigame() {
    return dynamic_cast<overlays::MinigameOverlay*>(rig.root.scenes().overlay());
  }
  // Runs the battle until the attack mini-game's field is open and play has started.
  bool runUntilPlayStarts() {
    return rig.runBattleUntil([this] {
      const overlays::MinigameOverlay* field = minigame();
      return field && field->play() && field->play()->playing();
    });
  }
  // The hero's entry in the play log once the battle has committed it; null when none came.
  const platform::Json* committed() {
    rig.runBattleUntil([this] { return battle->turnState().playLog.size() > logged; });
    const platform::Json& log = battle->turnState().playLog;
    return log.size() > logged ? &log[logged][1] : nullptr;
  }

  ScreenRig rig;
  std::shared_ptr<battle::MissionScene> battle;
  battle::Character* hero = nullptr;
  std::size_t logged = 0;
};

}  // namespace vostrel::app::testing
