#pragma once
// Small battles played through the whole scene with every turn scripted: the heroes' and the
// monsters' actions, the counter-game answers and the cells an item asks for. Whenever a unit's
// turn asks for its action the board is noted, so a test reads each unit's wounds, cell and
// statuses as the previous actions left them and checks them against numbers worked out by hand.
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/decision_provider.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/turn_decider.hpp"
#include "battle_harness_fixture.hpp"
#include "battle_runner.hpp"
#include "battle_trace_recorders.hpp"
#include "core/defines_battle.hpp"
#include "platform/json.hpp"

namespace vostrel::testing {

// One scripted turn: played when the named unit's turn comes; an attack plays the mini-game
// with the given touches (boost kind -> bonus, 0 for every kind not given).
struct ScriptedTurn {
  int source = 0;
  std::string action = "skip";
  std::optional<Cell> move;
  std::optional<int> target;
  std::optional<int> itemId;
  std::map<int, int> touches;
};

inline ScriptedTurn skipTurn(int source) {
  ScriptedTurn turn;
  turn.source = source;
  return turn;
}
inline ScriptedTurn attackTurn(int source, int target, std::map<int, int> touches) {
  ScriptedTurn turn = skipTurn(source);
  turn.action = "attack";
  turn.target = target;
  turn.touches = std::move(touches);
  return turn;
}
inline ScriptedTurn itemTurn(int source, int itemId) {
  ScriptedTurn turn = skipTurn(source);
  turn.action = "item";
  turn.itemId = itemId;
  turn.target = source;
  return turn;
}

struct UnitNote {
  std::optional<Cell> cell;
  int hp = 0;
  double red = 0, black = 0;
  platform::Json statuses = platform::Json::object();  // key -> record

  bool has(const std::string& status) const { return statuses.contains(status); }
  // The status's turns left; none when it has no count or is absent.
  std::optional<double> turnsOf(const std::string& status) const {
    if (!has(status)) return std::nullopt;
    const platform::Json& duration = statuses.at(status).value("duration", platform::Json());
    if (!duration.is_number()) return std::nullopt;
    return duration.get<double>();
  }
};

// The board as it stood when `actor`'s turn asked for its action.
struct TurnNote {
  int actor = 0;
  std::map<int, UnitNote> units;
};

// Decides every unit's turn: the next scripted turn when it names the unit, else a skip. No
// unit's AI runs, so no rule draw goes into choosing an action.
class EveryTurnScripted final : public battle::TurnDecider {
 public:
  explicit EveryTurnScripted(std::vector<ScriptedTurn> script)
      : script_(script.begin(), script.end()) {}

  bool decides(const battle::Character&) const override { return true; }
  void decide(battle::Character& unit, const battle::AiTurnInput&, battle::AiWorld world,
              battle::ActionChosen done) override {
    notes.push_back(note(unit, world.mission));
    battle::ActionInfo action;
    action.source = &unit;
    action.action = "skip";
    std::optional<Cell> move;
    if (!script_.empty() && script_.front().source == unit.getId()) {
      const ScriptedTurn turn = script_.front();
      script_.pop_front();
      action.action = turn.action;
      move = turn.move;
      if (turn.target) action.target = world.mission.getCharacter(*turn.target);
      action.itemId = turn.itemId;
      if (turn.action == "attack") action.results = minigame(turn.touches);
    }
    done(move, std::move(action));
  }
  std::size_t left() const { return script_.size(); }
  std::vector<TurnNote> notes;

 private:
  static battle::MinigameResults minigame(const std::map<int, int>& touches) {
    battle::MinigameResults game;
    for (const int kind : {C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::DEFENSE,
                           C::BOOSTS::KINDS::HEALTH, C::BOOSTS::KINDS::SPEED}) {
      const auto given = touches.find(kind);
      const int bonus = given != touches.end() ? given->second : 0;
      game.touchResults[kind] = bonus;
      game.touchScore += bonus;
    }
    return game;
  }
  static TurnNote note(const battle::Character& actor, const battle::MissionServices& mission) {
    TurnNote out;
    out.actor = actor.getId();
    for (const battle::Character* unit : mission.getTokens()) {
      UnitNote& n = out.units[unit->getId()];
      n.cell = unit->getCell();
      n.hp = unit->getHp();
      n.red = unit->getRedDamage();
      n.black = unit->getBlackDamage();
      unit->state().statusEffects.forEach(
          [&n](battle::StatusKey key, const platform::Json& record) {
            n.statuses[key.name()] = record;
          });
    }
    return out;
  }

  std::deque<ScriptedTurn> script_;
};

struct HandBattle {
  platform::Json characters = platform::Json::array();  // rows as the battle runner reads them
  platform::Json itemTemplates = platform::Json::object();
  platform::Json state;  // the mission state
  std::vector<ScriptedTurn> turns;
  std::vector<platform::Json> counterGames;  // the counter-game's answers, in order
  int alerts = 0;                            // alerts dismissed ("Select target" of a pick)
  std::vector<Cell> picks;                   // cells touched when a skill asks, in order
  int turnsNoted = 0;                        // the battle stops once this many turns have asked
  std::uint32_t seed = 1;
};

struct HandBattleRun {
  bool loaded = false;
  std::vector<TurnNote> notes;
  TraceLines cues;  // skills run, messages, damage and heal numbers, in order
  std::vector<std::string> errors, unscripted;
  std::size_t scriptLeft = 0;
  std::size_t picksLeft = 0;
  std::size_t answersLeft = 0;

  // The board when the n-th (from 0) turn of `unit` asked for its action.
  const TurnNote* turnOf(int unit, int n) const {
    for (const TurnNote& note : notes) {
      if (note.actor == unit && n-- == 0) return &note;
    }
    return nullptr;
  }
};

inline HandBattleRun playHandBattle(const HandBattle& battle) {
  constexpr double kLimitMs = 3'600'000;
  HandBattleRun run;
  FixtureWorld world;  // before the rig, whose scene goes first
  loadFixtureUnits(
      platform::Json{{"characters", battle.characters}, {"itemTemplates", battle.itemTemplates}},
      world);
  for (const Cell cell : battle.picks) world.touch.add(cell);
  RecordedSkills& recorded = world.recorded.emplace(world.lines);
  EveryTurnScripted decider(battle.turns);
  BattleRig rig;
  for (const platform::Json& answer : battle.counterGames) {
    rig.decisions.add(battle::DecisionKind::CounterGame, answer);
  }
  for (int n = 0; n < battle.alerts; ++n) rig.decisions.add(battle::DecisionKind::Alert);
  rig.host.state = battle.state;
  rig.host.seed = battle.seed;
  rig.host.tutorialCleared = true;
  rig.decider = &decider;
  rig.scene = battle::MissionScene::create(battle::MissionSceneUses{
      .host = rig.host,
      .presenter = rig.presenter,
      .dialogs = rig.decisions,
      .overlays = rig.decisions,
      .commands = rig.decisions,
      .scheduler = rig.scheduler,
      .timers = rig.timers,
      .units =
          battle::BattleUnitUses{
              .model = world.model, .presenter = recorded.cues, .skills = recorded.runner},
      .decider = rig.decider,
      .cellTouch = &world.touch});
  battle::MissionScene& scene = *rig.scene;
  run.loaded = scene.createScene();
  if (run.loaded) {
    scene.enterScene();
    while (rig.now < kLimitMs && !scene.turnLoop().ended() &&
           std::ssize(decider.notes) < battle.turnsNoted && !rig.idle()) {
      rig.run(BattleRig::kStepMs);
    }
  }
  run.notes = decider.notes;
  run.cues = world.lines;
  run.errors = rig.errors;
  run.unscripted = rig.unscripted;
  run.unscripted.insert(run.unscripted.end(), world.unscripted.begin(), world.unscripted.end());
  run.scriptLeft = decider.left();
  run.picksLeft = world.touch.left();
  run.answersLeft = rig.decisions.left();
  return run;
}

// A hero's row and token: the template's stats and danger, as the fake model builds heroes.
inline platform::Json heroRow(int charId, double health, double attack, double defense,
                              double speed, int danger) {
  return platform::Json{{"charId", charId}, {"team", C::TEAM::HERO}, {"danger", danger},
                        {"health", health}, {"attack", attack},      {"defense", defense},
                        {"speed", speed}};
}

inline platform::Json monsterRow(int charId, double health, double attack, double defense,
                                 double speed) {
  return platform::Json{{"charId", charId}, {"team", C::TEAM::ENEMY}, {"danger", 1},
                        {"health", health}, {"attack", attack},       {"defense", defense},
                        {"speed", speed}};
}

// A mission state: the heroes on `heroCells`, the placed monsters, a clear, calm day at room
// temperature (no weather status on anyone), one objective that ends the battle only when
// every enemy is down.
inline platform::Json handMissionState(const platform::Json& heroes,
                                       const platform::Json& heroCells,
                                       const platform::Json& placed) {
  platform::Json team = platform::Json::array();
  for (const platform::Json& hero : heroes) team.push_back({{"charId", hero.at("charId")}});
  return platform::Json{{"sid", "hand.battle"},
                        {"key", "k-hand"},
                        {"mission",
                         {{"sid", "hand.battle"},
                          {"bgm", "battle1"},
                          {"danger", 2},
                          {"startArea", heroCells},
                          {"terrainWidth", 9},
                          {"terrainHeight", 5},
                          {"backgroundId", 3},
                          {"objectives", platform::Json::array({{{"type", 1}}})},
                          {"tokens", {{"characters", heroes}, {"placed", placed}}}}},
                        {"team", team},
                        {"boosts", platform::Json::object()},
                        {"weatherSpec",
                         {{"day", C::ENVIRONMENT::DAY},
                          {"weather", C::ENVIRONMENT::CLEAR},
                          {"wind", C::ENVIRONMENT::CALM},
                          {"moon", C::ENVIRONMENT::FULLMOON},
                          {"temp", C::ENVIRONMENT::ROOMTEMP},
                          {"dark", false}}}};
}

}  // namespace vostrel::testing
