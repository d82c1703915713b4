/*
 * Matches game events against the rows of two game-data tables and moves the player's counts
 * forward. An event method hands a lock type, often with a check on the row's parameters, to
 * `countAchievements` or `countDaily`; these read the table anew, skip unlocked rows, add to the
 * count in `uses_.records` and unlock. The tutorial test sits inside `countDaily`, but for
 * achievements in the event methods, so that a tutorial achievement can count while the tutorial
 * runs. The list methods read the same records back beside the rows.
 */
#include "model/challenge.hpp"

#include <utility>

#include "core/defines.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::int64_t kDefaultTarget = 1;
constexpr int kDaysInWeek = 7;

// Gives the key under which the records keep a row's progress, so the number 7 and the text "7"
// share one count. An id of another kind is used as its JSON text.
std::string idText(const Json& row) {
  const Json& id = row.value("id", Json());
  if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
  if (id.is_string()) return id.get<std::string>();
  return id.dump();
}

// The reference points into `row` or at the static empty object, so the row must outlive it. A
// missing or malformed lock has no type, and `typeIs` then rejects the row.
const Json& lockOf(const Json& row) {
  static const Json kNone = Json::object();
  const auto it = row.find("lock");
  return it != row.end() && it->is_object() ? *it : kNone;
}

std::int64_t targetOf(const Json& row) {
  const Json& count = lockOf(row).value("count", Json());
  return count.is_number() ? count.get<std::int64_t>() : kDefaultTarget;
}

Json paramOf(const Json& row) {
  const Json& param = lockOf(row).value("param", Json());
  return param.is_object() ? param : Json::object();
}

bool typeIs(const Json& row, std::string_view type) {
  const Json& t = lockOf(row).value("type", Json());
  return t.is_string() && t.get<std::string>() == type;
}

// A parameter absent from the row holds for any event.
bool absentOrEqual(const Json& param, const char* key, const Json& value) {
  const auto it = param.find(key);
  return it == param.end() || it->is_null() || *it == value;
}

bool truthy(const Json& value) { return !value.is_null() && value != false && value != 0; }

// The number of combo skills the action used; 0 when it has no mini-game result.
std::int64_t comboCount(const Json& action) {
  if (!action.is_object()) return 0;
  const auto results = action.find("results");
  if (results == action.end() || !results->is_object()) return 0;
  const auto used = results->find("skillComboUsed");
  return used != results->end() && used->is_array() ? static_cast<std::int64_t>(used->size()) : 0;
}

Json rowsOf(const std::function<Json()>& rows) {
  Json table = rows ? rows() : Json::array();
  return table.is_array() ? table : Json::array();
}

}  // namespace

// An empty `check` passes the row and an empty `step` counts 1. Rows of one type move forward
// together, for example three rows with targets 1, 10 and 100.
void Challenge::countAchievements(std::string_view type, const RowCheck& check,
                                  const std::function<std::int64_t(const Json&)>& step,
                                  bool capped, Unlock unlock) {
  for (const Json& row : rowsOf(uses_.achievementRows)) {
    if (!row.is_object() || !typeIs(row, type)) continue;
    const std::string id = idText(row);
    // Tested before counting, so the stored count of an unlocked row no longer grows.
    if (uses_.records.isAchievementUnlocked(id)) continue;
    const Json param = paramOf(row);
    if (check && !check(param)) continue;
    const std::int64_t amount = step ? step(row) : 1;
    if (amount <= 0) continue;
    const std::int64_t target = targetOf(row);
    // The target goes along as the cap when `capped` is set. The unlock below compares the count
    // this call returns, so a target of 3 with 2 counted unlocks on the next step of 1.
    const std::int64_t count = uses_.records.addAchievementCount(
        id, amount, capped ? std::optional<std::int64_t>(target) : std::nullopt);
    if (unlock == Unlock::AtOnce || target <= count) uses_.records.unlockAchievement(id);
  }
}

void Challenge::countDaily(std::string_view type, const RowCheck& check) {
  if (uses_.tutorialMode && uses_.tutorialMode()) return;
  for (const Json& row : rowsOf(uses_.dailyRows)) {
    if (!row.is_object() || !typeIs(row, type) || !isChallengeOpened(row)) continue;
    const std::string id = idText(row);
    if (uses_.records.isDailyChallengeUnlocked(id)) continue;
    if (check && !check(paramOf(row))) continue;
    const std::int64_t count = uses_.records.addDailyChallengeCount(id, 1);
    if (targetOf(row) <= count) uses_.records.unlockDailyChallenge(id);
  }
}

// --- achievements ---

void Challenge::unlockCompleteMissionAchievement(const FinishedMission& mission) {
  if ((uses_.tutorialMode && uses_.tutorialMode()) || mission.friendlyMatch) return;
  const auto weatherHolds = [&mission](const Json& param, const char* key) {
    const auto it = param.find(key);
    if (it == param.end() || it->is_null()) return true;
    // A weather condition needs the real weather: a mission without it never matches.
    return mission.realWeather && mission.weatherSpec.is_object() &&
           mission.weatherSpec.value(key, Json()) == *it;
  };
  countAchievements(
      "mission",
      [&](const Json& param) {
        // `isFirst` holds back a repeated clear. The other conditions must all hold, and one the
        // row leaves out passes, so a row with just `wind` accepts any mission id.
        if (truthy(param.value("isFirst", Json())) && mission.alreadyCleared) return false;
        return absentOrEqual(param, "id", Json(mission.sid)) && weatherHolds(param, "wind") &&
               weatherHolds(param, "weather") && weatherHolds(param, "temp") &&
               weatherHolds(param, "day");
      },
      {}, true, Unlock::AtTarget);
}

// With `AtOnce` a matching row unlocks on the first call, whatever its target. The row needs an
// `id`, as one without it compares null with the name and fails.
void Challenge::unlockTutorialAchievement(const std::string& name) {
  countAchievements(
      "tutorial", [&name](const Json& param) { return param.value("id", Json()) == Json(name); },
      {}, false, Unlock::AtOnce);
}

void Challenge::unlockCraftAchievement() {
  countAchievements("craft", {}, {}, true, Unlock::AtTarget);
}

void Challenge::unlockUseItemAchievement() {
  if (uses_.tutorialMode && uses_.tutorialMode()) return;
  countAchievements("useItem", {}, {}, true, Unlock::AtTarget);
}

void Challenge::unlockEnemyKOAchievement(const ChallengeUnit& knockedOut) {
  if (uses_.tutorialMode && uses_.tutorialMode()) return;
  countAchievements(
      "enemyKO",
      [&knockedOut](const Json& param) {
        // A row without a `type` counts the knock-out of any unit; a type that is not text matches
        // none.
        const auto type = param.find("type");
        if (type == param.end() || type->is_null()) return true;
        return type->is_string() && knockedOut.isType(type->get<std::string>());
      },
      {}, true, Unlock::AtTarget);
}

void Challenge::unlockCharacterAchievement(const Json& reward) {
  if ((uses_.tutorialMode && uses_.tutorialMode()) || !reward.is_object()) return;
  const Json charId = reward.value("charId", Json());
  // Without this test a null id would equal the null read from a row that has no `id`, and would
  // unlock that row.
  if (charId.is_null()) return;
  countAchievements(
      "character", [&charId](const Json& param) { return param.value("id", Json()) == charId; },
      {}, true, Unlock::AtOnce);
}

void Challenge::unlockCounterMinigameAchievement(std::string_view condition) {
  if (uses_.tutorialMode && uses_.tutorialMode()) return;
  const Json value(std::string{condition});
  countAchievements(
      "counterMinigame",
      [&value](const Json& param) { return param.value("condition", Json()) == value; }, {},
      true, Unlock::AtTarget);
}

void Challenge::unlockVSkillAchievement() {
  if (uses_.tutorialMode && uses_.tutorialMode()) return;
  countAchievements("v-skillUsed", {}, {}, true, Unlock::AtTarget);
}

void Challenge::unlockPostActionAchievement(const ChallengeUnit& unit, const Json& action) {
  if ((uses_.tutorialMode && uses_.tutorialMode()) || !unit.isHero()) return;
  const std::int64_t used = comboCount(action);
  if (used == 0) return;
  // Three combo skills in one action add 3 here, then 1 each to the double and triple rows below;
  // the quadruple rows stay as they are.
  countAchievements("skillUsed", {}, [used](const Json&) { return used; }, true,
                    Unlock::AtTarget);
  struct AtLeast {
    std::string_view type;
    std::int64_t skills;
  };
  constexpr AtLeast kSeveral[] = {
      {"useDoubleSkills", 2}, {"useTripleSkills", 3}, {"useQuadrupleSkills", 4}};
  for (const AtLeast& rule : kSeveral) {
    if (used >= rule.skills) countAchievements(rule.type, {}, {}, true, Unlock::AtTarget);
  }
}

// --- daily challenges ---

void Challenge::unlockGPSMissionDailyChallenge(const Json& headquarters, const Json& turf) {
  const auto field = [](const Json& place, const char* key) {
    return place.is_object() ? place.value(key, Json()) : Json();
  };
  // A mission away from home: another country, region or town than the headquarters'.
  const bool away = field(headquarters, "country") != field(turf, "country") ||
                    field(headquarters, "region") != field(turf, "region") ||
                    field(headquarters, "city") != field(turf, "town");
  if (!away) return;
  countDaily("gpsMission");
}

void Challenge::unlockInteractionEnemyDailyChallenge(int boardEffectKind) {
  if (boardEffectKind == C::BOARD_EFFECTS::KINDS::HOLE) countDaily("interactionHole");
  if (boardEffectKind == C::BOARD_EFFECTS::KINDS::FIRE) countDaily("interactionFire");
}

void Challenge::unlockAgentHitPointDailyChallenge(const std::vector<const ChallengeUnit*>& heroes) {
  countDaily("agentHitPoint", [&heroes](const Json& param) {
    if (param.value("type", Json()) != Json("upper")) return false;
    const Json& ratio = param.value("ratio", Json());
    if (!ratio.is_number()) return false;
    for (const ChallengeUnit* hero : heroes) {
      if (!hero) continue;
      // One qualifying hero is enough, but a knocked-out one does not qualify: with a ratio of 0.3
      // a hero at 0.25 passes, and one at 0 or 0.5 does not.
      const double hp = hero->hpRatio();
      if (hp > 0 && hp <= ratio.get<double>()) return true;
    }
    return false;
  });
}

void Challenge::unlockKillInExplosionDailyChallenge() { countDaily("killInExplosion"); }

void Challenge::unlockFriendlyMatchDailyChallenge() { countDaily("friendlyMatch"); }

void Challenge::unlockLimitedAgentsDailyChallenge(const std::vector<const ChallengeUnit*>& heroes) {
  // All heroes present must be on the row's list. A row without a list fails as soon as there is
  // one hero, while an empty team passes.
  countDaily("limitedAgents", [&heroes](const Json& param) {
    const Json& allowed = param.value("characterIds", Json());
    for (const ChallengeUnit* hero : heroes) {
      if (!hero) continue;
      bool listed = false;
      if (allowed.is_array()) {
        for (const Json& id : allowed) listed = listed || id == Json(hero->charId());
      }
      if (!listed) return false;
    }
    return true;
  });
}

void Challenge::unlockLoungBoostDailyChallenge(const Json& boostKind) {
  countDaily("loungeBoost",
             [&boostKind](const Json& param) { return param.value("boostType", Json()) == boostKind; });
}

// --- the screens' lists ---

bool Challenge::isChallengeOpened(const Json& row) const {
  const auto days = row.find("days");
  if (days == row.end() || !days->is_array()) return true;
  const int weekday = uses_.weekday ? uses_.weekday() : 1;
  if (weekday < 1 || weekday > kDaysInWeek || days->size() < static_cast<std::size_t>(weekday)) {
    return true;
  }
  return (*days)[static_cast<std::size_t>(weekday - 1)] != 0;
}

std::vector<ChallengeEntry> Challenge::getPlayerAchievementsList() {
  std::vector<ChallengeEntry> list;
  for (const Json& row : rowsOf(uses_.achievementRows)) {
    if (!row.is_object()) continue;
    const std::string id = idText(row);
    list.push_back({.row = row,
                    .unlocked = uses_.records.isAchievementUnlocked(id),
                    .count = uses_.records.getAchievementCount(id),
                    .maxCount = targetOf(row)});
  }
  return list;
}

// Closed rows are left out by the same test that `countDaily` applies, so a row missing here for
// its day cannot gain progress today either.
std::vector<ChallengeEntry> Challenge::getOpenedDailyChallengeList() {
  std::vector<ChallengeEntry> list;
  for (const Json& row : rowsOf(uses_.dailyRows)) {
    if (!row.is_object() || !isChallengeOpened(row)) continue;
    const std::string id = idText(row);
    list.push_back({.row = row,
                    .unlocked = uses_.records.isDailyChallengeUnlocked(id),
                    .count = uses_.records.getDailyChallengeCount(id),
                    .maxCount = targetOf(row)});
  }
  return list;
}

}  // namespace vostrel
