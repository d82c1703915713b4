/*
 * Writes finished actions into the battle's play log as JSON and reads moves and results back from
 * it, then handles the steps around a turn's end. Each log entry is a pair of move and action,
 * with units stored by id instead of by pointer. The readers accept damaged records: a field of
 * the wrong type keeps its default or is skipped. An action is marked once logged, which stops it
 * from being entered twice. The idle hint and the focus action drive the turn host directly.
 */
#include "battle/control/play_log.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Starts from the skill's extra fields and then sets the known keys, so a known value wins over an
// extra field of the same name.
platform::Json skillRecord(const SkillRef& skill) {
  platform::Json out = skill.fields.is_object() ? skill.fields : platform::Json::object();
  out["id"] = skill.id;
  if (skill.rank) out["rank"] = *skill.rank;
  if (skill.streak) out["streak"] = *skill.streak;
  if (!skill.input.is_null()) out["input"] = skill.input;
  return out;
}

platform::Json resultsRecord(const ActionInfo& action) {
  if (const auto* game = std::get_if<MinigameResults>(&action.results)) {
    platform::Json touches = platform::Json::object();
    // JSON object keys are strings, so the numeric kind is written as text and parsed back in
    // readMinigameResults.
    for (const auto& [kind, bonus] : game->touchResults) touches[std::to_string(kind)] = bonus;
    platform::Json combo = platform::Json::array();
    for (const SkillRef& s : game->skillComboUsed) combo.push_back(skillRecord(s));
    return {{"isMiss", game->isMiss},         {"isTimesUp", game->isTimesUp},
            {"isExcellent", game->isExcellent}, {"remainTime", game->remainTime},
            {"teamSync", game->teamSync},     {"touchResults", touches},
            {"touchScore", game->touchScore}, {"skillComboUsed", combo}};
  }
  if (const auto* interact = std::get_if<InteractResults>(&action.results)) {
    return {{"interaction", interact->interaction}};
  }
  // Null means there are no results to log, and playLogAction then leaves the key out.
  return nullptr;
}

template <typename T>
T numberOr(const platform::Json& record, const char* field, T fallback) {
  const auto found = record.find(field);
  return found != record.end() && found->is_number() ? found->get<T>() : fallback;
}

bool flagOr(const platform::Json& record, const char* field, bool fallback) {
  const auto found = record.find(field);
  return found != record.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

SkillRef readSkillRecord(const platform::Json& record) {
  SkillRef skill;
  skill.id = numberOr(record, "id", 0);
  if (record.contains("rank") && record["rank"].is_number()) skill.rank = record["rank"].get<int>();
  if (record.contains("streak") && record["streak"].is_number()) {
    skill.streak = record["streak"].get<int>();
  }
  if (record.contains("input")) skill.input = record["input"];
  skill.fields = record;
  // The known keys live in their own members, so fields keeps only the rest; skillRecord joins the
  // two again.
  for (const char* own : {"id", "rank", "streak", "input"}) skill.fields.erase(own);
  return skill;
}

MinigameResults readMinigameResults(const platform::Json& record) {
  MinigameResults game;
  game.isMiss = flagOr(record, "isMiss", game.isMiss);
  game.isTimesUp = flagOr(record, "isTimesUp", game.isTimesUp);
  game.isExcellent = flagOr(record, "isExcellent", game.isExcellent);
  game.remainTime = numberOr(record, "remainTime", game.remainTime);
  game.teamSync = numberOr(record, "teamSync", game.teamSync);
  game.touchScore = numberOr(record, "touchScore", game.touchScore);
  if (const auto touches = record.find("touchResults");
      touches != record.end() && touches->is_object()) {
    for (const auto& [kind, bonus] : touches->items()) {
      int k = 0;
      const auto [end, error] = std::from_chars(kind.data(), kind.data() + kind.size(), k);
      // The whole key must be a number: "3" is read as kind 3, while "3x" stops early and is
      // skipped.
      if (error == std::errc() && end == kind.data() + kind.size() && bonus.is_number()) {
        game.touchResults[k] = bonus.get<int>();
      }
    }
  }
  if (const auto combo = record.find("skillComboUsed"); combo != record.end() && combo->is_array()) {
    for (const platform::Json& skill : *combo) {
      if (skill.is_object()) game.skillComboUsed.push_back(readSkillRecord(skill));
    }
  }
  return game;
}

}  // namespace

std::variant<std::monostate, MinigameResults, InteractResults> readPlayLogResults(
    const platform::Json& results) {
  if (!results.is_object()) return std::monostate{};
  // A whole-number interaction decides the kind of result. Any other object is read as minigame
  // results, even an empty one, which gives the defaults.
  if (const auto interaction = results.find("interaction");
      interaction != results.end() && interaction->is_number_integer()) {
    return InteractResults{.interaction = interaction->get<int>()};
  }
  return readMinigameResults(results);
}

platform::Json playLogAction(const ActionInfo& action) {
  platform::Json out = {{"action", action.action}};
  // Ids taken at logging time come before the live units, so an action logged earlier still gives
  // the same ids without touching its pointers.
  if (action.logged) {
    out["source"] = action.logged->source;
    if (action.logged->target) out["target"] = *action.logged->target;
  } else {
    if (action.source) out["source"] = action.source->getId();
    if (action.target) out["target"] = action.target->getId();
  }
  if (platform::Json results = resultsRecord(action); !results.is_null()) {
    out["results"] = std::move(results);
  }
  // Optional values are written only when set, so a missing key means unset and not zero.
  if (action.itemId) out["itemId"] = *action.itemId;
  if (action.skill) out["skill"] = skillRecord(*action.skill);
  if (action.ai) out["ai"] = true;
  if (action.speedK) out["speedK"] = *action.speedK;
  if (action.attackK) out["attackK"] = *action.attackK;
  if (action.defenseK) out["defenseK"] = *action.defenseK;
  if (action.bonusBoost) out["bonusBoost"] = *action.bonusBoost;
  return out;
}

platform::Json playLogMove(const BoardCell& move) { return platform::Json::array({move.i, move.j}); }

std::optional<BoardCell> readPlayLogMove(const platform::Json& logged) {
  // A whole number an int holds: a larger one would wrap round into some other cell.
  const auto whole = [](const platform::Json& v) {
    if (!v.is_number_integer()) return false;
    // Unsigned values are tested first, because one above the signed 64-bit range would turn
    // negative in the conversion below and could pass. A fraction such as 2.0 has already been
    // refused, as it is not stored as an integer.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  };
  // Both forms name the same cell: [3, 5] and an object with i 3 and j 5 give row values i = 3, j
  // = 5. Anything else yields no move.
  if (logged.is_array() && logged.size() == 2 && whole(logged[0]) && whole(logged[1])) {
    return BoardCell{logged[0].get<int>(), logged[1].get<int>()};
  }
  if (logged.is_object()) {
    const auto i = logged.find("i");
    const auto j = logged.find("j");
    if (i != logged.end() && j != logged.end() && whole(*i) && whole(*j)) {
      return BoardCell{i->get<int>(), j->get<int>()};
    }
  }
  return std::nullopt;
}

bool appendPlayLog(platform::Json& playLog, const std::optional<BoardCell>& move,
                   ActionInfo& action) {
  // The ids double as the mark that this action is in the log; a second call leaves the log as it
  // was and returns false.
  if (action.logged) {
    platform::print("ERROR", "probably action completed twice");
    return false;
  }
  ActionInfo::LoggedIds ids;
  ids.source = action.source ? action.source->getId() : 0;
  if (action.target) ids.target = action.target->getId();
  // Must be set before playLogAction runs, which then writes these ids. An action without a source
  // is logged with source 0.
  action.logged = ids;
  platform::Json entry = platform::Json::array();
  // The move's place is kept even without a move: the entry is then [null, action], so the action
  // is always second.
  entry.push_back(move ? playLogMove(*move) : platform::Json());
  entry.push_back(playLogAction(action));
  platform::print("INFO", "appendPlayLog", entry.dump());
  // A log that is not yet an array, such as a null one, is replaced by an empty array before the
  // entry is added.
  if (!playLog.is_array()) playLog = platform::Json::array();
  playLog.push_back(std::move(entry));
  return true;
}

void commitTurn(TurnLoopHost& host, const std::optional<BoardCell>& move, ActionInfo& action,
                const std::function<void()>& next) {
  // The result is not looked at: a repeated action adds no entry, but the turn still goes on to
  // next.
  appendPlayLog(host.turnState().playLog, move, action);
  host.hideBloodFilter();
  host.collectGarbage();
  next();
}

void IdleHint::stopZoomTimer() {
  // The handle stays set after the timer has fired, so stopping also ends a wiggle that is already
  // showing. Without a handle there is nothing to undo.
  if (timer_.empty()) return;
  host_.wiggleLookButton(false);
  host_.cancelTimer(timer_);
  timer_ = {};
}

void IdleHint::restartZoomTimer() {
  // Stopping first leaves at most one idle timer and restarts the full wait.
  stopZoomTimer();
  timer_ = host_.startTimer(kIdleMs, [this] { host_.wiggleLookButton(true); });
}

void performFocus(TurnLoopHost& host) {
  Character* hero = host.waitingHero();
  if (!hero) return;
  // The hero is both source and target. The grid is updated before endAction gets the move and the
  // action, and with no waiting hero nothing happens.
  host.performAction(*hero, *hero,
                     [&host, hero](std::optional<BoardCell> move, ActionInfo action) {
                       host.updateGrid();
                       host.endAction(*hero, move, std::move(action));
                     });
}

}  // namespace vostrel::battle
