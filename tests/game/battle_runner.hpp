#pragma once
// A whole battle played headless from a fixture file: the scene on the stepped clock of the
// battle rig, a given seed and scripted answers, until the end rules stop it, the unit turns
// reach a limit, or nothing is left to run. Its trace (outcome, play log, the presenter's call
// names and a canonical digest of the board) is what the battle goldens hold.
//
// A fixture is {"characters": [character rows], "state": mission state}; each row is
// {charId, team, danger, speed, health, attack, defense, kind, skillInfo, items} and is added
// to the fake unit model; `kind` (C::CHARACTERS::KINDS, Human when absent) names the innate
// ability the unit's statuses come from, `skillInfo` adds skill slots (leader,
// reactiveAbility, ...) and `items` ({id, fields}) fill the character's open slots. A fixture
// may add "itemTemplates" (by item id: the template an item action uses) and "heroTurns", the
// heroes' scripted first turns (turn_deciders.hpp), whose `pick` is the cell touched when the
// turn's skill asks for one.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/decision_provider.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/turn_order.hpp"
#include "battle/skills/skills.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "battle/units/status_names.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "battle_harness_fixture.hpp"
#include "battle_trace_recorders.hpp"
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
  // Skills run, units' cues and the answers that matter, in order; traced with `traceCues`.
  std::vector<std::string> cues;
  bool traceCues = false;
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
  if (traceCues) {
    out << "cues\n";
    for (const std::string& line : cues) out << line << "\n";
  }
  return out.str();
}

inline constexpr double kBattleRunLimitMs = 3'600'000;  // an hour of battle time

// Who plays: every unit skipping; the heroes' AI on its own seed (the others their AI); or the
// heroes' commands of a play log replayed. With the AI on either side the counter-games and
// other questions are answered by generated answers from `answerSeed`.
// HeroScript plays the fixture's "heroTurns" first, then the heroes' AI on `heroSeed`.
// `acceptVSkills` takes every V-Skill offer; `traceCues` adds the cues to the trace.
struct BattlePlay {
  enum class Mode { EveryoneSkips, HeroAi, HeroReplay, HeroScript };
  Mode mode = Mode::EveryoneSkips;
  std::uint32_t heroSeed = 1;
  std::uint32_t answerSeed = 1;
  platform::Json replayLog;  // for HeroReplay
  bool acceptVSkills = false;
  bool traceCues = false;
};

// The skill families built on the recording unit presenter, each run noted.
struct RecordedSkills {
  explicit RecordedSkills(TraceLines& lines) : cues(lines), recording(registry, lines) {}
  RecordingUnitCues cues;
  battle::skills::Skills registry{battle::skills::Skills::shippedFamilies({.presenter = cues}),
                                  [](int) { return true; }};
  RecordingSkills recording;
  battle::PipelineSkillRunner runner{recording};
};

// What the fixture's units are built with and what records them; it outlives the rig's scene.
// The recorded skills are built only for a run that traces its cues.
struct FixtureWorld {
  FixtureWorld() : touch(lines, unscripted) {}
  TraceLines lines;
  std::vector<std::string> unscripted;
  FixtureUnitModel model;
  std::optional<RecordedSkills> recorded;
  ScriptedCellTouch touch;
};

// The fixture's character rows, item templates and scripted cell picks, into the world.
inline void loadFixtureUnits(const platform::Json& file, FixtureWorld& world) {
  for (const platform::Json& row : file.value("characters", platform::Json::array())) {
    const int charId = row.value("charId", 0);
    data::CharacterTemplate& t =
        world.model.add(charId, row.value("team", 0), row.value("danger", 0));
    for (auto [key, stat] : {std::pair{"speed", &t.speed}, std::pair{"health", &t.health},
                             std::pair{"attack", &t.attack}, std::pair{"defense", &t.defense}}) {
      if (!row.contains(key)) continue;
      const double value = row.at(key).get<double>();
      *stat = {value, value};
    }
    const int kind = row.value("kind", C::CHARACTERS::KINDS::HUMAN);
    platform::Json info{{"defaultAbility", {{"id", C::SKILLS::DEFAULT + kind}}}};
    info.update(row.value("skillInfo", platform::Json::object()));
    world.model.skillInfos[charId] = std::move(info);
    if (!row.contains("items")) continue;
    std::vector<battle::UnitItem>& items = world.model.itemsOf[charId];
    for (const platform::Json& item : row.at("items")) {
      items.push_back(battle::UnitItem{.id = item.value("id", 0),
                                       .fields = item.value("fields", platform::Json::object())});
    }
  }
  const platform::Json templates = file.value("itemTemplates", platform::Json::object());
  for (const auto& [id, item] : templates.items()) world.model.itemTemplates[std::stoi(id)] = item;
  for (const platform::Json& turn : file.value("heroTurns", platform::Json::array())) {
    if (turn.contains("pick")) world.touch.add(Cell{turn.at("pick").at(0), turn.at("pick").at(1)});
  }
}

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

  FixtureWorld world;  // before the rig, whose scene goes first
  loadFixtureUnits(file, world);
  BattleRig rig;
  for (const battle::ScriptedAnswer& answer : decisions) {
    rig.decisions.add(answer.kind, answer.answer);
  }
  rig.host.state = file.at("state");
  rig.host.seed = seed;
  rig.host.tutorialCleared = true;
  std::optional<dev::HeroAi> heroAi;
  std::optional<HeroReplay> heroReplay;
  std::optional<ScriptedHeroTurns> heroScript;
  if (play.mode != BattlePlay::Mode::EveryoneSkips) rig.autoDecisions.emplace(play.answerSeed);
  if (play.mode == BattlePlay::Mode::HeroAi) {
    rig.decider = &heroAi.emplace(play.heroSeed);
  } else if (play.mode == BattlePlay::Mode::HeroReplay) {
    rig.decider = &heroReplay.emplace(play.replayLog);
  } else if (play.mode == BattlePlay::Mode::HeroScript) {
    rig.decider =
        &heroScript.emplace(file.value("heroTurns", platform::Json::array()), play.heroSeed);
  }
  RecordedSkills* recorded = play.traceCues ? &world.recorded.emplace(world.lines) : nullptr;
  AcceptingVSkills accepting(rig.answers(), world.lines);
  battle::DecisionProvider& answers =
      play.acceptVSkills ? static_cast<battle::DecisionProvider&>(accepting) : rig.answers();
  rig.scene = battle::MissionScene::create(battle::MissionSceneUses{
      .host = rig.host,
      .presenter = rig.presenter,
      .dialogs = answers,
      .overlays = answers,
      .commands = answers,
      .scheduler = rig.scheduler,
      .timers = rig.timers,
      .units = battle::BattleUnitUses{.model = world.model,
                                      .presenter = recorded ? recorded->cues : rig.unitPresenter,
                                      .skills = recorded ? recorded->runner : rig.unitSkills},
      .decider = rig.decider,
      .cellTouch = play.mode == BattlePlay::Mode::HeroScript ? &world.touch : nullptr});
  battle::MissionScene& scene = *rig.scene;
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
  run.unscripted.insert(run.unscripted.end(), world.unscripted.begin(), world.unscripted.end());
  if (heroScript) {
    run.unscripted.insert(run.unscripted.end(), heroScript->refused.begin(),
                          heroScript->refused.end());
  }
  if (heroScript && heroScript->left() > 0) {
    run.unscripted.push_back(std::to_string(heroScript->left()) + " scripted hero turns unplayed");
  }
  if (world.touch.left() > 0) {
    run.unscripted.push_back(std::to_string(world.touch.left()) + " scripted cell picks unused");
  }
  run.cues = std::move(world.lines);
  run.traceCues = play.traceCues;
  return run;
}

}  // namespace vostrel::testing
