#pragma once
// A whole battle played headless from a fixture file: the scene on the stepped clock of the
// battle rig, a given seed and scripted answers, until the end rules stop it, the unit turns
// reach a limit, or nothing is left to run. Its trace (outcome, play log, the presenter's call
// names and a canonical digest of the board) is what the battle goldens hold.
//
// A fixture is {"characters": [character rows], "state": mission state}; each row is
// {charId, team, danger, speed, health, kind} and is added to the fake unit model; `kind`
// (C::CHARACTERS::KINDS, Human when absent) names the innate ability the unit's statuses come
// from.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/control/decision_provider.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/turn_order.hpp"
#include "battle/units/status_names.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "battle_harness_fixture.hpp"
#include "turn_deciders.hpp"

namespace vostrel::testing {

struct BattleRun {
  bool loaded = false;  // the fixture was read and the scene set up
  std::optional<battle::MissionOutcome> outcome;
  int turn = 0;
  int wave = 0;
  double battleMs = 0;  // on the stepped clock
  std::string lastStep;
  std::string nextScene;  // where the end of the mission sent the game; empty: nowhere yet
  platform::Json playLog;
  std::vector<std::string> presenterCalls;  // the names, in order
  std::string digest;                       // canonical JSON of the board and turn state
  std::vector<std::string> errors, unscripted;
  std::string trace() const;
};

// Ids, cells, hit points and wounds of every unit, statuses in catalogue order; the turn state;
// board effects; the rewards. Keys are sorted, so equal battles give equal text.
inline std::string battleDigest(battle::MissionScene& scene) {
  using platform::Json;
  std::vector<Character*> units = scene.takeCharacters();
  std::ranges::sort(units, {}, [](const Character* u) { return u->getId(); });
  Json unitList = Json::array();
  for (const Character* unit : units) {
    Json statuses = Json::array();
    for (std::size_t s = 0; s < battle::kStatusCount; ++s) {
      const auto status = static_cast<battle::Status>(s);
      if (unit->hasStatus(status)) statuses.push_back(std::string(battle::statusName(status)));
    }
    const std::optional<Cell> cell = unit->getCell();
    unitList.push_back({{"id", unit->getId()},
                        {"charId", unit->state().charId},
                        {"team", unit->getTeam()},
                        {"cell", cell ? Json::array({cell->x, cell->y}) : Json()},
                        {"hp", unit->getHp()},
                        {"wounds",
                         {{"red", unit->getRedDamage()}, {"black", unit->getBlackDamage()}}},
                        {"statuses", statuses}});
  }
  Json effects = Json::array();
  for (const auto& effect : scene.boardEffectList().effects()) {
    const battle::BoardEffect& e = effect->record();
    effects.push_back({{"id", e.id},
                       {"kind", e.effectsKind},
                       {"cell", Json::array({e.i, e.j})},
                       {"waves", e.waves ? Json(*e.waves) : Json()}});
  }
  const battle::TurnState& state = scene.turnState();
  return Json{{"units", unitList},
              {"orderState", battle::toJson(state.orderState)},
              {"turn", state.turn},
              {"wave", state.wave},
              {"boardEffects", effects},
              {"rewards", scene.setup().rewards}}
      .dump();
}

inline std::string BattleRun::trace() const {
  std::ostringstream out;
  out << "outcome "
      << (!outcome                                      ? "none"
          : *outcome == battle::MissionOutcome::Complete ? "complete"
                                                         : "failure")
      << "\nturn " << turn << " wave " << wave << "\nnext scene "
      << (nextScene.empty() ? "none" : nextScene) << "\nplayLog\n";
  for (const platform::Json& entry : playLog) out << entry.dump() << "\n";
  out << "presenter\n";
  for (const std::string& call : presenterCalls) out << call << "\n";
  out << "digest\n" << digest << "\n";
  return out.str();
}

inline constexpr double kBattleRunLimitMs = 3'600'000;  // an hour of battle time

// Who plays: every unit skipping; the heroes' AI on its own seed (the others their AI); or the
// heroes' commands of a play log replayed. With the AI on either side the counter-games and
// other questions are answered by generated answers from `answerSeed`.
struct BattlePlay {
  enum class Mode { EveryoneSkips, HeroAi, HeroReplay };
  Mode mode = Mode::EveryoneSkips;
  std::uint32_t heroSeed = 1;
  std::uint32_t answerSeed = 1;
  platform::Json replayLog;  // for HeroReplay
};

// Once the battle is over: the result overlay closes, a failure gives up instead of retrying,
// and the clock runs until the game has been sent to the next scene.
inline void playEnding(BattleRig& rig, const BattlePlay& play) {
  constexpr int kGiveUp = 1;
  if (play.mode == BattlePlay::Mode::EveryoneSkips) {
    rig.decisions.add(battle::DecisionKind::Result, platform::Json());
    rig.decisions.add(battle::DecisionKind::Select, kGiveUp);
  }
  const auto leftForScene = [&rig] {
    return std::ranges::any_of(rig.host.calls, [](const std::string& call) {
      return call.starts_with("gotoScene ");
    });
  };
  while (rig.now < kBattleRunLimitMs && !leftForScene() && !rig.idle()) {
    rig.run(BattleRig::kStepMs);
  }
}

// `fixture`: a file name under tests/data/battle/. `turnLimit`: unit turns played at most.
inline BattleRun runBattle(const std::string& fixture, std::uint32_t seed,
                           const std::vector<battle::ScriptedAnswer>& decisions, int turnLimit,
                           const BattlePlay& play = {}) {
  BattleRun run;
  std::ifstream in(std::string(VOSTREL_TEST_DATA_DIR) + "/battle/" + fixture);
  if (!in) return run;
  const platform::Json file = platform::Json::parse(in, nullptr, false);
  if (file.is_discarded() || !file.contains("state")) return run;

  BattleRig rig;
  for (const platform::Json& row : file.value("characters", platform::Json::array())) {
    data::CharacterTemplate& t = rig.unitModel.add(row.value("charId", 0), row.value("team", 0),
                                                   row.value("danger", 0));
    if (row.contains("speed")) {
      const double speed = row.at("speed").get<double>();
      t.speed = {speed, speed};
    }
    if (row.contains("health")) {
      const double health = row.at("health").get<double>();
      t.health = {health, health};
    }
    const int kind = row.value("kind", C::CHARACTERS::KINDS::HUMAN);
    rig.unitModel.skillInfos[row.value("charId", 0)] = {
        {"defaultAbility", {{"id", C::SKILLS::DEFAULT + kind}}}};
  }
  for (const battle::ScriptedAnswer& answer : decisions) {
    rig.decisions.add(answer.kind, answer.answer);
  }
  rig.host.state = file.at("state");
  rig.host.seed = seed;
  rig.host.tutorialCleared = true;
  std::optional<dev::HeroAi> heroAi;
  std::optional<HeroReplay> heroReplay;
  if (play.mode != BattlePlay::Mode::EveryoneSkips) rig.autoDecisions.emplace(play.answerSeed);
  if (play.mode == BattlePlay::Mode::HeroAi) {
    rig.decider = &heroAi.emplace(play.heroSeed);
  } else if (play.mode == BattlePlay::Mode::HeroReplay) {
    rig.decider = &heroReplay.emplace(play.replayLog);
  }
  battle::MissionScene& scene = rig.make();
  run.loaded = scene.createScene();
  if (run.loaded) {
    scene.enterScene();
    while (rig.now < kBattleRunLimitMs && !scene.turnLoop().ended() &&
           scene.turnState().turn < turnLimit && !rig.idle()) {
      rig.run(BattleRig::kStepMs);
    }
    if (scene.turnLoop().ended()) playEnding(rig, play);
  }
  run.outcome = scene.turnLoop().outcome();
  run.turn = scene.turnState().turn;
  run.wave = scene.turnState().wave;
  run.battleMs = rig.now;
  run.lastStep = scene.turnLoop().lastStep();
  for (const std::string& call : rig.host.calls) {
    if (call.starts_with("gotoScene ")) run.nextScene = call.substr(call.find(' ') + 1);
  }
  run.playLog = scene.turnState().playLog;
  for (const std::string& call : rig.presenter.calls) {
    run.presenterCalls.push_back(call.substr(0, call.find(' ')));
  }
  run.digest = battleDigest(scene);
  run.errors = rig.errors;
  run.unscripted = rig.unscripted;
  return run;
}

}  // namespace vostrel::testing
