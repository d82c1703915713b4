#pragma once
// A shipped mission file played headless from start to end with automatic decisions on both
// sides: the running game (its shipped tables) sets the battle up from the file's sid and
// builds the units, the battle rig runs the scene on its stepped clock, the heroes play as the
// AI would and the questions are answered by generated answers. The watchdog looks at every
// step, so a battle that stands still is reported, not waited out.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/control/watchdog.hpp"
#include "battle/units/board_effect.hpp"
#include "battle/units/character.hpp"
#include "battle_harness_fixture.hpp"
#include "battle_runner.hpp"
#include "core/defines_core.hpp"
#include "core/grid_geometry.hpp"
#include "core/random.hpp"
#include "model/character_base.hpp"
#include "model/game.hpp"
#include "mission_team.hpp"
#include "model/mission_setup.hpp"
#include "scenes/mission/game_unit_services.hpp"
#include "support/app_root_rig.hpp"
#include "turn_deciders.hpp"

namespace vostrel::testing {

// A unit as the battle left it.
struct UnitAtEnd {
  int id = 0;
  bool standing = false;  // on the board and not knocked out
  std::optional<Cell> cell;
};

struct PlayedMission {
  std::string setupError;  // the game refused the file; nothing was played
  std::optional<battle::MissionOutcome> outcome;
  int turn = 0;
  int wave = 0;
  std::string lastStep;
  int enemiesStanding = 0;  // enemy units on the board and not knocked out, at the end
  int heroesStanding = 0;   // the same for the heroes
  std::vector<UnitAtEnd> units;  // every unit but the wave token, at the end
  std::vector<int> effectIds;    // the board effects left at the end
  std::vector<std::string> errors, unscripted, stalls;

  const UnitAtEnd* unit(int id) const {
    const auto it = std::ranges::find(units, id, &UnitAtEnd::id);
    return it == units.end() ? nullptr : &*it;
  }
  bool hasEffect(int id) const { return std::ranges::find(effectIds, id) != effectIds.end(); }
};

// Plays the mission `sid` ("beta.12", "tests.test9", "story.main.1-1") on `seed` until it
// ends, `turnLimit` unit turns have been played, or nothing is left to run. The set-up draws,
// the battle's rules stream, the heroes' AI and the generated answers each take a seed of
// their own derived from `seed`.
inline PlayedMission playMission(const std::string& sid, std::uint32_t seed, int turnLimit) {
  constexpr std::uint32_t kHeroSeedOffset = 1000;
  constexpr std::uint32_t kAnswerSeedOffset = 2000;
  PlayedMission played;
  app::testing::AppRootRig app;
  app.start();
  Game& game = *app.root.game();
  const platform::Json file = game.getSpecs("missions." + sid);
  Random setupDraws(seed);
  if (const std::optional<std::string> refused =
          game.setupMission(platform::Json{{"sid", sid}}, missionTeamFor(file), setupDraws)) {
    played.setupError = *refused;
    return played;
  }

  // The units' services and the heroes' AI outlive the rig, whose scene goes first.
  scenes::GameUnitServices units(game, app.root.ui(), false);
  dev::HeroAi heroAi(seed + kHeroSeedOffset);
  BattleRig rig;
  rig.host.state = game.getMissionState();
  rig.host.seed = seed;
  rig.autoDecisions.emplace(seed + kAnswerSeedOffset);
  rig.decider = &heroAi;
  battle::MissionSceneUses uses = rig.uses(rig.presenter);
  uses.units.emplace(units.uses());
  rig.scene = battle::MissionScene::create(uses);
  battle::MissionScene& scene = *rig.scene;
  battle::Watchdog watchdog([&](const std::string& line) { played.stalls.push_back(line); });
  if (!scene.createScene()) {
    played.setupError = "the battle scene was not created";
    return played;
  }
  scene.enterScene();
  while (rig.now < kBattleRunLimitMs && !scene.turnLoop().ended() &&
         scene.turnState().turn < turnLimit) {
    rig.run(BattleRig::kStepMs);
    if (watchdog.check(scene.progress(rig.idle(), rig.answers().pending()))) break;
  }
  played.outcome = scene.turnLoop().outcome();
  played.turn = scene.turnState().turn;
  played.wave = scene.turnState().wave;
  played.lastStep = scene.turnLoop().lastStep();
  for (const battle::Character* unit : scene.takeCharacters()) {
    if (unit->getTeam() == C::TEAM::WAVE) continue;
    const bool standing = !unit->isKO() && unit->getCell().has_value();
    played.enemiesStanding += unit->isEnemy() && standing;
    played.heroesStanding += unit->isHero() && standing;
    played.units.push_back({unit->getId(), standing, unit->getCell()});
  }
  for (const battle::BoardEffect* effect : scene.boardEffects()) {
    played.effectIds.push_back(effect->id);
  }
  played.errors = rig.errors;
  played.unscripted = rig.unscripted;
  return played;
}

}  // namespace vostrel::testing
