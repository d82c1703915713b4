/*
 * Turns the battle's result record and the Game's stored heroes into one ResultPlan, and writes
 * the outcome back through separate booking functions. planResult() filters the team, lets
 * heroOf() compare each member's experience before the battle with its stored record, and passes
 * the surviving heroes and items to scheduleOf(). The small readers at the top turn wrongly typed
 * fields into defaults, so the later steps work on plain values. Planning only reads the Game; the
 * booking functions change it, and bookAtBuild() stores the very records the plan capped.
 */
#include "overlays/battle/mission_result/result_plan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <variant>

#include "battle/control/end_of_mission_rules.hpp"
#include "core/defines_progress.hpp"
#include "model/agency.hpp"
#include "model/characters.hpp"
#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {

using platform::Json;
using util::member;

namespace {

constexpr double kPercent = 100;
constexpr double kAbsentXpBoost = 0.5;
constexpr std::int64_t kCashTripler = 3;
constexpr double kCashCountMsPerUnit = 0.5;
constexpr double kLargestWhole = 9.0e15;  // below 2^53: every whole number in it is exact

std::optional<double> numberOf(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// A whole amount; a fraction rounds up as the stored records round experience.
std::optional<std::int64_t> wholeOf(const Json& value) {
  // Integers skip the double path and its size limit, so they keep every digit; 2.1 goes on to
  // become 3, and -2.5 becomes -2.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  const std::optional<double> number = numberOf(value);
  if (!number || std::abs(*number) > kLargestWhole) return std::nullopt;
  return static_cast<std::int64_t>(std::ceil(*number));
}

// Ids start at 1, so 0, negatives and values beyond int count as no id.
std::optional<int> idOf(const Json& value) {
  const std::optional<std::int64_t> number = wholeOf(value);
  if (!number || *number <= 0 || *number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*number);
}

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// A hero's entry of one of the per-hero tables, keyed by charId as text.
const Json& heroEntry(const Json& rewards, std::string_view table, int charId) {
  return member(member(rewards, table), std::to_string(charId));
}

LevelInfo levelOf(const CharacterRecord& record) {
  return {record.level, record.prevXp, record.nextXp};
}

struct TeamMember {
  int charId = 0;
  bool isKO = false;
};

// The members shown: neither empty nor a guest, unless the guest is the one recruited.
std::vector<TeamMember> shownMembers(const Json& team, std::optional<int> recruitId) {
  std::vector<TeamMember> shown;
  if (!team.is_array()) return shown;
  for (const Json& entry : team) {
    const std::optional<int> charId = idOf(member(entry, "charId"));
    if (!charId) continue;
    // Both sides compare as optionals: without a recruit the right side is empty and differs from
    // every charId, so all guests drop out.
    if (isTrue(member(entry, "isGuest")) && charId != recruitId) continue;
    shown.push_back({*charId, isTrue(member(entry, "_isKO"))});
  }
  return shown;
}

std::optional<ResultHero> heroOf(const TeamMember& member, const Json& rewards, const Game& game) {
  const std::optional<CharacterBase> base = game.getCharacter(member.charId);
  if (!base) {
    platform::print("WARN", "missionResult: no record of hero", member.charId);
    return std::nullopt;
  }
  ResultHero hero;
  hero.charId = member.charId;
  hero.isKO = member.isKO;
  hero.xp = wholeOf(heroEntry(rewards, "xp", member.charId)).value_or(0);
  hero.finalBonus = shownPercent(
      numberOf(heroEntry(rewards, "xpBoosts", member.charId)).value_or(kAbsentXpBoost));
  // Clamped while still 64 bits wide, so the narrowing cast cannot wrap; a negative count becomes
  // 0.
  hero.skillPoints = static_cast<int>(std::clamp<std::int64_t>(
      wholeOf(heroEntry(rewards, "skillPoints", member.charId)).value_or(0), 0,
      std::numeric_limits<int>::max()));

  CharacterRecord record = game.makeCharacter(*base);
  hero.visualId = record.visualId;
  const std::int64_t xpBefore = wholeOf(heroEntry(rewards, "xpBefore", member.charId)).value_or(0);
  // Below the level the record stands at now, the hero went up: the level it came from is
  // the one of its experience before the battle.
  const LevelInfo before = xpBefore < record.prevXp ? game.getLevel(xpBefore) : levelOf(record);
  hero.levelBefore = before.level;
  // With level bounds 300 to 500, 350 before the battle starts the bar at 0.25; 250 lies below
  // them, so the bounds come from getLevel(250) instead.
  hero.startRatio = ratioWithinLevel(xpBefore, before);

  // Experience past the start of the top level is dropped.
  if (record.level >= C::LEVELS::MAX) record.xp = std::min(record.xp, record.prevXp);
  // Level and ratio are read from a rebuild of the capped record, so the bar ends where the stored
  // experience puts it. At the top level the cap leaves xp no higher than prevXp.
  const CharacterRecord rebuilt = game.makeCharacter(characterToBase(record));
  hero.levelAfter = rebuilt.level;
  hero.endRatio = ratioWithinLevel(rebuilt.xp, levelOf(rebuilt));
  hero.record = std::move(record);
  return hero;
}

// Runs one mark forward through the phases and writes each stampAt into the heroes on the way. A
// win with 1200 cash, one knocked-out hero and two items counts cash at 1800 for 600 ms, stamps at
// 3100, then sets health at 3300, heroes at 4300, bars at 5300 and the end at 6800.
ResultSchedule scheduleOf(std::vector<ResultHero>& heroes, bool failure, std::int64_t cash,
                          std::size_t itemCount) {
  ResultSchedule schedule;
  double mark = kResultFirstMarkMs;
  if (!failure && cash > 0) {
    schedule.cashCountAt = kResultFirstMarkMs;
    schedule.cashCountMs =
        std::min(kResultMaxCashCountMs, static_cast<double>(cash) * kCashCountMsPerUnit);
    // The mark is fixed however short the count is; the longest count, 1000 ms from 1800, still
    // ends 300 ms before it.
    mark = kResultAfterCashMarkMs;
  }
  for (ResultHero& hero : heroes) {
    if (!hero.isKO && !failure) continue;
    hero.stampAt = mark;
    mark += kResultStampStepMs;
  }
  schedule.healthAt = mark;
  schedule.heroesAt = schedule.healthAt + kResultHealthCountMs;
  schedule.barsAt = schedule.heroesAt + kResultBarsAfterMs;
  schedule.skillsFlyAt = schedule.heroesAt + kResultSkillFlyAfterMs;
  schedule.endAt = schedule.barsAt + kResultItemStepMs * static_cast<double>(itemCount) +
                   kResultEndAfterItemsMs;
  return schedule;
}

}  // namespace

int shownPercent(double fraction) {
  if (!std::isfinite(fraction)) return 0;
  // The same product rounding the battle books experience with, so both read one figure.
  const long long percent = battle::multipliedXp(kPercent, fraction);
  return static_cast<int>(std::clamp<long long>(percent, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int healthBonusPercent(double h, double hpCurrent, double factor) {
  // From hpCurrent 80 with factor 2, h = 20 leaves 0.25 and shows 150. The count opens at 0 and
  // ends on the whole factor; an hpCurrent of 0 gives the whole factor at once.
  const double left = hpCurrent == 0 ? 0 : h / hpCurrent;
  return shownPercent((1 - left) * factor);
}

double ratioWithinLevel(std::int64_t xp, const LevelInfo& level) {
  const std::int64_t span = level.nextXp - level.prevXp;
  if (span <= 0) return 0;
  // Not clamped: xp outside the level's bounds gives a ratio below 0 or above 1, so callers pass
  // the level that holds the xp.
  return static_cast<double>(xp - level.prevXp) / static_cast<double>(span);
}

std::int64_t ResultPlan::creditedCash(bool cashTripler) const {
  return cashTripler ? cash * kCashTripler : cash;
}

Json recruitOf(const Json& params) {
  const Json& recruit = member(member(params, "rewards"), "character");
  return recruit.is_object() ? recruit : Json();
}

ResultPlan planResult(const Json& params, const Game& game) {
  const Json& rewards = member(params, "rewards");
  ResultPlan plan;
  plan.failure = isTrue(member(params, "failure"));
  plan.cash = wholeOf(member(rewards, "cash")).value_or(0);
  plan.hpRatioXPBonus = numberOf(member(rewards, "hpRatioXPBonus")).value_or(0);
  plan.hpCurrent = numberOf(member(rewards, "hpCurrent")).value_or(0);
  plan.trainingBonus = getTrainingXPBonus(game.getAgencyRecord());
  plan.recruit = recruitOf(params);

  const std::optional<int> recruitId = idOf(member(plan.recruit, "charId"));
  for (const TeamMember& member : shownMembers(member(params, "team"), recruitId)) {
    if (std::optional<ResultHero> hero = heroOf(member, rewards, game)) {
      plan.heroes.push_back(std::move(*hero));
    }
  }

  const Json& items = member(rewards, "items");
  if (items.is_array()) {
    for (const Json& item : items) {
      // Dropped here, before the schedule is made, so the end mark counts the same items that
      // bookItems() adds.
      if (item.is_object()) plan.items.push_back(item);
    }
  }

  // A mission that goes on nowhere holds false there (a failure clears it so).
  const Json& next = member(member(params, "mission"), "forceNextMission");
  // Either boolean leaves the field null, so readers need to test for null alone.
  if (!next.is_boolean()) plan.forceNextMission = next;

  // Comes last because it needs the final heroes and item count: a member left out above takes no
  // stamp step.
  plan.schedule = scheduleOf(plan.heroes, plan.failure, plan.cash, plan.items.size());
  return plan;
}

void bookRecruit(Game& game, const Json& recruit) {
  if (recruit.is_null()) return;
  std::variant<CharacterBase, std::string> base = characterToBase(recruit);
  // The string alternative carries the reason the record could not be converted; the Game is then
  // left as it was.
  if (const std::string* failure = std::get_if<std::string>(&base)) {
    platform::print("WARN", "missionResult: the recruit is not stored:", *failure);
    return;
  }
  game.updateCharacter(std::get<CharacterBase>(base));
}

void bookAtBuild(Game& game, const ResultPlan& plan) {
  // The tripler is looked up at booking, not kept in the plan. Each call credits the cash again,
  // so one result must be booked once.
  game.setCash(game.getCash() + plan.creditedCash(game.boughtCashTripler()));
  // These records were taken during planning; a change made to a stored hero since then is not in
  // them.
  for (const ResultHero& hero : plan.heroes) game.updateCharacter(hero.record);
}

void bookItems(Game& game, const ResultPlan& plan) {
  for (const Json& item : plan.items) game.addItem(item);
}

}  // namespace vostrel::overlays
