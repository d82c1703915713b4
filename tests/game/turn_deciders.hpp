#pragma once
// Who plays the turns of a headless battle: everyone skipping, the heroes' AI on a generator
// of its own (dev::HeroAi, which the developer's watched battle plays with too), a replay of a
// play log's hero commands, and the heroes' first turns scripted before their AI takes over.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/ai/ai_handoff.hpp"
#include "battle/control/play_log.hpp"
#include "battle/control/turn_decider.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "core/defines_core.hpp"
#include "dev/hero_ai.hpp"
#include "platform/json.hpp"

namespace vostrel::testing {

// Every unit stays where it stands and skips.
class EveryoneSkips final : public battle::TurnDecider {
 public:
  bool decides(const battle::Character&) const override { return true; }
  void decide(battle::Character& unit, const battle::AiTurnInput&, battle::AiWorld,
              battle::ActionChosen done) override {
    battle::ActionInfo skip;
    skip.action = "skip";
    skip.source = &unit;
    done(std::nullopt, std::move(skip));
  }
};

// The heroes' AI-chosen commands of a play log, one per hero turn that asks, in log order.
class HeroReplay final : public battle::TurnDecider {
 public:
  explicit HeroReplay(const platform::Json& playLog) {
    for (const platform::Json& entry : playLog) {
      const platform::Json& action = entry.at(1);
      if (action.value("ai", false)) entries_.push_back(entry);
    }
  }
  bool decides(const battle::Character& unit) const override { return unit.isHero(); }
  void decide(battle::Character& unit, const battle::AiTurnInput&, battle::AiWorld world,
              battle::ActionChosen done) override {
    battle::ActionInfo action;
    action.source = &unit;
    std::optional<Cell> move;
    while (!entries_.empty() && entries_.front().at(1).value("source", 0) != unit.getId()) {
      ++mismatches;
      entries_.pop_front();
    }
    if (entries_.empty()) {
      ++mismatches;
      action.action = "skip";
      return done(std::nullopt, std::move(action));
    }
    const platform::Json entry = entries_.front();
    entries_.pop_front();
    if (const auto logged = battle::readPlayLogMove(entry.at(0))) move = Cell{logged->i, logged->j};
    read(entry.at(1), world.mission, action);
    done(move, std::move(action));
  }
  int mismatches = 0;

 private:
  static void read(const platform::Json& logged, const battle::MissionServices& mission,
                   battle::ActionInfo& action) {
    action.action = logged.value("action", std::string());
    action.ai = logged.value("ai", false);
    if (logged.contains("target")) action.target = mission.getCharacter(logged.at("target"));
    if (logged.contains("itemId")) action.itemId = logged.at("itemId").get<int>();
    if (logged.contains("skill")) action.skill = battle::skillRefFromTemplate(logged.at("skill"));
    const auto results = logged.find("results");
    if (results == logged.end()) return;
    if (results->contains("interaction")) {
      action.results = battle::InteractResults{results->at("interaction").get<int>()};
      return;
    }
    battle::MinigameResults game;
    game.isMiss = results->value("isMiss", false);
    game.isTimesUp = results->value("isTimesUp", false);
    game.isExcellent = results->value("isExcellent", false);
    game.remainTime = results->value("remainTime", 0);
    game.teamSync = results->value("teamSync", 0);
    game.touchScore = results->value("touchScore", 0);
    const platform::Json touches = results->value("touchResults", platform::Json::object());
    for (const auto& [kind, bonus] : touches.items()) {
      game.touchResults[std::stoi(kind)] = bonus.get<int>();
    }
    const platform::Json combo = results->value("skillComboUsed", platform::Json::array());
    for (const platform::Json& skill : combo) {
      battle::SkillRef ref = battle::skillRefFromTemplate(skill);
      if (skill.contains("rank")) ref.rank = skill.at("rank").get<int>();
      if (skill.contains("streak")) ref.streak = skill.at("streak").get<int>();
      game.skillComboUsed.push_back(std::move(ref));
    }
    action.results = std::move(game);
  }

  std::deque<platform::Json> entries_;
};

// The heroes' turns a fixture scripts, each played when its hero's turn comes, in order; once
// the script is spent, or a turn comes to a hero the next entry does not name, the heroes' AI
// plays. An entry: {source, move [i, j], action, target, itemId, teamSync, touches}; an attack
// plays the mini-game as the entry says (its team sync, its touches: 10 of each boost kind
// unless given).
class ScriptedHeroTurns final : public battle::TurnDecider {
 public:
  ScriptedHeroTurns(const platform::Json& script, std::uint32_t aiSeed) : ai_(aiSeed) {
    for (const platform::Json& entry : script) entries_.push_back(entry);
  }
  bool decides(const battle::Character& unit) const override { return unit.isHero(); }
  void decide(battle::Character& unit, const battle::AiTurnInput& input, battle::AiWorld world,
              battle::ActionChosen done) override {
    if (entries_.empty() || entries_.front().value("source", 0) != unit.getId()) {
      return ai_.decide(unit, input, world, std::move(done));
    }
    const platform::Json entry = entries_.front();
    entries_.pop_front();
    ++played;
    battle::ActionInfo action;
    action.source = &unit;
    action.action = entry.value("action", std::string("skip"));
    if (entry.contains("target")) action.target = world.mission.getCharacter(entry.at("target"));
    if (entry.contains("itemId")) action.itemId = entry.at("itemId").get<int>();
    if (action.action == "attack") action.results = playedMinigame(entry);
    std::optional<Cell> move;
    if (entry.contains("move")) move = Cell{entry.at("move").at(0), entry.at("move").at(1)};
    if (move && std::ranges::find(input.moveList, *move) == input.moveList.end()) {
      // The pipeline would take it as backing out of the menus and wait for another command.
      refused.push_back("scripted move " + entry.dump() + " is not among the unit's moves");
      return ai_.decide(unit, input, world, std::move(done));
    }
    done(move, std::move(action));
  }
  std::size_t left() const { return entries_.size(); }
  int played = 0;
  std::vector<std::string> refused;

 private:
  static constexpr int kTouchBonus = 10;
  static battle::MinigameResults playedMinigame(const platform::Json& entry) {
    battle::MinigameResults game;
    game.teamSync = entry.value("teamSync", 0);
    const platform::Json touches = entry.value("touches", platform::Json::object());
    for (const int kind : {C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::DEFENSE,
                           C::BOOSTS::KINDS::HEALTH, C::BOOSTS::KINDS::SPEED}) {
      const int bonus = touches.value(std::to_string(kind), kTouchBonus);
      game.touchResults[kind] = bonus;
      game.touchScore += bonus;
    }
    return game;
  }

  std::deque<platform::Json> entries_;
  dev::HeroAi ai_;
};

}  // namespace vostrel::testing
