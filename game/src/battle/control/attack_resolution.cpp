/*
 * Turns unit stats and the counter-game's answer into plain numbers for one attack. attackValues
 * folds bonuses and cover into the values that the other steps take. counterFactors sizes the
 * chosen game from them, readBlockRatio sorts the game's raw answer into a kind and an amount, and
 * attackRow maps that to damage, dampening and side effects. Nothing is kept between calls.
 */
#include "battle/control/attack_resolution.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Indexed by the rating from 0 to 6, so its length must follow kMinDangerRating and
// kMaxDangerRating. Ratings 5 and 6 share a factor.
constexpr std::array<double, 7> kDangerFactors = {2, 1.5, 1.25, 1, 0.75, 0.5, 0.5};
// Results are read to a millionth, so 0.1 x 100 counts as 10 and not as a hair above it.
constexpr double kReadingGrain = 1e6;

// Clamping comes before the cast because safeRatio can give infinity, which has no int value; it
// becomes `hi` here, and negatives become 0.
int ceilClamped(double x, double hi) {
  return static_cast<int>(std::ceil(std::clamp(x, 0.0, hi)));
}

// The smallest whole number not below x, x read without floating-point noise.
int wholeUp(double x) {
  return static_cast<int>(std::ceil(std::round(x * kReadingGrain) / kReadingGrain));
}

// The default result is Clean with amount 0, so an unreadable answer lets the attack through at
// its ordinary strength.
BlockResult warnZero(const platform::Json& value) {
  platform::print("WARN", "counter-game result out of range", value.dump());
  return {};
}

}  // namespace

double dangerFactor(int dangerRating) {
  const int row = std::clamp(dangerRating, kMinDangerRating, kMaxDangerRating);
  return kDangerFactors[static_cast<std::size_t>(row)];
}

double safeRatio(double dividend, double divisor) {
  if (divisor != 0) return dividend / divisor;
  if (dividend == 0) return 1;
  return dividend > 0 ? std::numeric_limits<double>::infinity()
                      : -std::numeric_limits<double>::infinity();
}

AttackValues attackValues(const AttackInputs& in) {
  AttackValues v;
  v.attack = in.attack + in.attackBonus;
  v.speed = in.speed + in.speedBonus;
  // Cover 30 on defence 20 gives 20 + 60 = 80 here and a cover factor of (100 - 15) / 100 = 0.85.
  v.defense = in.defense + (in.cover > 0 ? 2 * in.cover : 0);
  v.targetSpeed = in.targetSpeed;
  v.coverFactor = (100 - in.cover / 2) / 100;
  return v;
}

CounterGame chooseCounterGame(bool attackerIsHero, bool attackerConfused, bool targetIsHero) {
  if (attackerIsHero && !attackerConfused && !targetIsHero) return CounterGame::Attack;
  // Reached by a confused hero as well, who therefore meets the defence game against a hero and no
  // game against a non-hero.
  if (targetIsHero) return CounterGame::Defence;
  return CounterGame::None;
}

bool needsLeadIn(bool attackerIsHero, bool attackerConfused) {
  return !attackerIsHero || attackerConfused;
}

std::optional<CounterFactors> counterFactors(CounterGame game, const AttackValues& v,
                                             int dangerRating) {
  const double factor = dangerFactor(dangerRating);
  CounterFactors k;
  switch (game) {
    case CounterGame::Attack:
      // Speed 20 against 10 at rating 3 gives 2 x 777 = 1554; at rating 0 the factor 2 makes 3108,
      // cut to 2000.
      k.speedK = ceilClamped(safeRatio(v.speed, v.targetSpeed) * kSpeedKBase * factor, kSpeedKCap);
      // The mean of the base and the scaled base: equal attack and defence give 125, a ratio of 2
      // gives 187.5, raised to 188, and a ratio of 3 reaches the cap of 250.
      k.attackK = ceilClamped((kSkillKBase + safeRatio(v.attack, v.defense) * kSkillKBase) / 2,
                              kSkillKCap);
      return k;
    case CounterGame::Defence:
      // Both ratios are turned round here, so the defending hero's stats are the dividends.
      k.speedK = ceilClamped(safeRatio(v.targetSpeed, v.speed) * kSpeedKBase * factor, kSpeedKCap);
      k.defenseK = ceilClamped((kSkillKBase + safeRatio(v.defense, v.attack) * kSkillKBase) / 2,
                               kSkillKCap);
      return k;
    case CounterGame::None: break;
  }
  return std::nullopt;
}

BlockResult readBlockRatio(const platform::Json& value) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text == "critical") return {BlockKind::Critical};
    if (text == "weak") return {BlockKind::Weak};
    if (text == "fail") return {BlockKind::Fail};
    if (text == "counter") return {BlockKind::Counter};
    return warnZero(value);
  }
  if (!value.is_number()) return warnZero(value);
  const double b = value.get<double>();
  // NaN fails both range comparisons, so without its own test it would pass as a clean hit with no
  // warning. Both limits themselves are accepted.
  if (std::isnan(b) || b < kMostPiercing || b > kMostBlocking) return warnZero(value);
  if (b < 0) return {BlockKind::Pierce, -b};
  if (b > 0) return {BlockKind::Block, b};
  return {};
}

// Starts from the full attack dampened by cover alone; each case changes only what differs from
// that.
AttackRow attackRow(const BlockResult& result, const AttackValues& v, double defenderAttack,
                    double counterRatio) {
  AttackRow row;
  row.damage = v.attack;
  row.dampening = v.coverFactor;
  switch (result.kind) {
    case BlockKind::Critical:
    case BlockKind::Fail:
      row.mark = AttackMark::Critical;
      row.piercing = kCriticalPiercing;
      row.reactiveAllowed = false;
      // Both kinds pierce and silence the reactive ability, but a fumble gets no staging, sword
      // cue, challenge or shield break.
      if (result.kind == BlockKind::Critical) {
        row.staged = true;
        row.swordCue = true;
        row.analytics = "combat:critical";
        row.challenge = "critical";
        row.breaksShield = true;
      } else {
        row.analytics = "combat:fumble";
      }
      break;
    case BlockKind::Weak:
      row.mark = AttackMark::Weak;
      row.dampening = kWeakDampening * v.coverFactor;
      row.analytics = "combat:weak";
      break;
    case BlockKind::Counter:
      row.hitsAttacker = true;
      // The defender's attack replaces the attacker's: 45 at a ratio of 50 gives 22.5, raised to
      // 23.
      row.damage = wholeUp(defenderAttack * counterRatio / 100);
      row.mark = AttackMark::Counter;
      row.emptiesEffects = true;
      row.healEntry = false;
      row.staged = true;
      row.analytics = "combat:counter";
      row.challenge = "counter";
      break;
    case BlockKind::Pierce:
      // Damage and dampening stay as they were; a pierce of 0.125 becomes 13 points.
      row.piercing = wholeUp(result.amount * 100);
      row.analytics = "combat:pierce:" + std::to_string(row.piercing);
      break;
    case BlockKind::Block:
      // A block of 0.6 behind a cover factor of 0.85 lets 0.4 x 0.85 = 0.34 through. The event
      // reports the unblocked share without cover, here 40.
      row.dampening = (1 - result.amount) * v.coverFactor;
      row.analytics = "combat:block:" + std::to_string(wholeUp((1 - result.amount) * 100));
      break;
    case BlockKind::Clean: break;
  }
  return row;
}

}  // namespace vostrel::battle
