// A frame with a hero's command menu open over its frozen battle, drawn at scale 2, against
// the 33.3 ms a frame has at 30 fps: the menu is opened as a tap on a unit opens it, its
// entrance is let end, then frames are timed. The battle is the game's own, through the
// composition root, with the heroes' AI off so that it waits on the first hero.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/view/action_menu_params.hpp"
#include "battle/view/command_flow.hpp"
#include "game/heroes_against_a_monster.hpp"
#include "model/game.hpp"
#include "screen_frames.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;

constexpr int kFramesSettled = 45;  // the cut-ins' 800 ms slide is over
constexpr int kFramesTimed = 30;
// Seen already, so that no story bit covers the menu.
constexpr const char* kSeenTutorials[] = {
    battle::kFreeCommandsStep.data(), "rules:focus:01",   "rules:assist:01", "rules:assist:02",
    "rules:assist:03",                "rules:attack:01",  "rules:attack:02", "rules:attack:03",
    "rules:attack:04",                "rules:attack:05",  "rules:attack:06", "rules:attack:07",
    "rules:objects:02",               "mission:boss:01",  "mission:interactions:01"};

// The unit the first hero's menu is opened on.
using TargetOf = battle::Character* (*)(const battle::MissionScene& battle, battle::Character& hero);

void menuFrame(benchmark::State& state, std::string_view menu, TargetOf targetOf) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {{"VOSTREL_DEV_HERO_AI", "false"}}};
  rig.start();
  for (const char* seen : kSeenTutorials) rig.game().setTutorial(seen, true);
  if (!rig.openBattle(vostrel::testing::heroesAgainstAMonster({10, 20})) ||
      !rig.runBattleUntil([&rig] { return rig.battle()->waitingHero() != nullptr; })) {
    state.SkipWithError("the battle never reached a hero's turn");
    return;
  }
  battle::Character& hero = *rig.battle()->getPlayerCharacters().at(0);
  const battle::Character* target = targetOf(*rig.battle(), hero);
  if (!target) {
    state.SkipWithError("the battle has no unit to open the menu on");
    return;
  }
  auto record = std::make_shared<OverlayParams>();
  battle::ActionMenuParams{.character = hero.getId(),
                           .target = target->getId(),
                           .team = rig.battle()->team(),
                           .boosts = rig.battle()->boosts()}
      .writeTo(record->data);
  record->game = &rig.game();
  record->onComplete = [](const OverlayResult&) {};
  rig.game().revealOverlay(std::string(menu), record);
  rig.runtime.stepFrames(kFramesSettled);
  if (rig.root.scenes().overlayName() != menu) {
    state.SkipWithError("the menu did not open");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}

battle::Character* theHero(const battle::MissionScene&, battle::Character& hero) { return &hero; }
battle::Character* theSecondHero(const battle::MissionScene& battle, battle::Character&) {
  const std::vector<battle::Character*> heroes = battle.getPlayerCharacters();
  return heroes.size() > 1 ? heroes[1] : nullptr;
}
battle::Character* theMonster(const battle::MissionScene& battle, battle::Character& hero) {
  const std::vector<battle::Character*> enemies = battle.getEnemyCharacters(hero);
  return enemies.empty() ? nullptr : enemies.front();
}

void BM_FocusMenuFrame(benchmark::State& state) { menuFrame(state, battle::kFocusMenu, theHero); }
BENCHMARK(BM_FocusMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AssistMenuFrame(benchmark::State& state) {
  menuFrame(state, battle::kAssistMenu, theSecondHero);
}
BENCHMARK(BM_AssistMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

// The cover icon's beat, the neon blades and the combo counters over the frame.
void BM_AttackMenuFrame(benchmark::State& state) {
  menuFrame(state, battle::kAttackMenu, theMonster);
}
BENCHMARK(BM_AttackMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
