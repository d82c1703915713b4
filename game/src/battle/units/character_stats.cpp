/*
 * Computes a unit's stats from the stored base value, the item bonus kept with it and the terms
 * its statuses add. getStat joins the three, and the named getters wrap it with a default, a cap
 * or a scale; getMovement then takes off what the weather costs. The boost and cover readers work
 * only on the extra data passed in, not on the unit.
 */
#include "battle/units/character.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/units/stat_reads.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle {

namespace {

constexpr double kPercentCap = 100;
constexpr double kPercent = 100;
constexpr int kBoostStep = 10;  // each boost of a kind is worth 10 points

namespace Env = C::ENVIRONMENT;

// Wind penalty by kind of travel: ground, flying; teleporting and immaterial units take none.
struct WindPenalty {
  int wind;
  int ground;
  int flying;
};
constexpr std::array<WindPenalty, 3> kWindPenalties{{
    {Env::STORM, 2, 0},
    {Env::STRONG, 1, 2},
    {Env::WINDY, 0, 1},
}};
constexpr int kSnowPenalty = 1;
constexpr int kStrongRelief = 1;

// Counts are keyed by the kind's number written as text; a missing table, a missing kind or a
// value that is no number gives 0.
int boostCount(const platform::Json& extra, int kind) {
  const auto totals = extra.find("totalBoosts");
  if (totals == extra.end() || !totals->is_object()) return 0;
  const auto it = totals->find(std::to_string(kind));
  return it != totals->end() && it->is_number() ? it->get<int>() : 0;
}

}  // namespace

const platform::Json* Character::presentStat(std::string_view key) const {
  return storedStat(s_.stats, key);
}

// A null fallback stands for 0, so a caller that gives none can still do arithmetic with the
// result.
platform::Json Character::getRawStat(std::string_view key, const platform::Json& fallback) const {
  if (const platform::Json* stat = presentStat(key)) return *stat;
  return fallback.is_null() ? platform::Json(0) : fallback;
}

// A text item bonus replaces the value outright, ignoring the status terms. Numbers are summed
// before the factor and rounded up: raw 10, item 3, status bonus 2 and factor 1.5 give 22.5, so
// 23. A raw value that is no number passes through unchanged.
StatValue Character::getStat(std::string_view key, const platform::Json& fallback) const {
  const StatusTerms terms = statusTerms(s_.statusEffects, key);
  // Item bonuses are kept current by the unit whenever its items change.
  const platform::Json* itemBonus = storedBonus(s_.stats, key);
  StatValue out;
  out.raw = getRawStat(key, fallback);
  out.factor = terms.factor;
  if (itemBonus && itemBonus->is_string()) {
    out.value = *itemBonus;
  } else if (out.raw.is_number()) {
    const double item = itemBonus && itemBonus->is_number() ? itemBonus->get<double>() : 0.0;
    out.value = std::ceil((out.raw.get<double>() + item + terms.bonus) * terms.factor);
  } else {
    out.value = out.raw;
  }
  return out;
}

StatValue Character::getDamageKind() const {
  return getStat("damageKind", std::string(C::DAMAGE::KINDS::NORMAL));
}

// The default of 60 applies only when no stat is stored; the cap comes after item and status
// terms, and there is no lower bound here.
double Character::getLethal() const {
  return std::min(kPercentCap, getStat("lethal", 60).number());
}
double Character::getPiercing() const {
  return std::min(kPercentCap, getStat("piercing", 0).number());
}
// The stat is a percentage: 150 becomes 1.5, and the default 100 leaves damage as it is.
double Character::getDamageMultiplier() const {
  return getStat("damageMultiplier", 100).number() / kPercent;
}
double Character::getHealMultiplier() const {
  return getStat("healMultiplier", 100).number() / kPercent;
}

// A walking unit in strong wind and snow has penalty 1 + 1 = 2; Strong lowers it to 1, so movement
// 4 becomes 3. The result never drops below 1.
int Character::getMovement() const {
  const BattleWeather weather = sv_.mission.weather();
  int penalty = 0;
  if (!isTeleporting() && !isImmaterial()) {
    for (const WindPenalty& row : kWindPenalties) {
      if (row.wind == weather.wind) penalty = isFlying() ? row.flying : row.ground;
    }
  }
  // Snow is added outside the travel check, so teleporting and immaterial units pay it too.
  if (weather.weather == Env::SNOW) penalty += kSnowPenalty;
  // The floor of 0 keeps Strong from adding movement when there is no penalty to relieve.
  if (hasStatus(Status::Strong)) penalty = std::max(0, penalty - kStrongRelief);
  return std::max(1, getStat("movement", 1).whole() - penalty);
}

int Character::getAttackBonus(const platform::Json& extra) {
  return boostCount(extra, C::BOOSTS::KINDS::ATTACK) * kBoostStep;
}
int Character::getDefenseBonus(const platform::Json& extra) {
  return boostCount(extra, C::BOOSTS::KINDS::DEFENSE) * kBoostStep;
}
int Character::getSpeedBonus(const platform::Json& extra) {
  return boostCount(extra, C::BOOSTS::KINDS::SPEED) * kBoostStep;
}
int Character::getHealingBonus(const platform::Json& extra) {
  return boostCount(extra, C::BOOSTS::KINDS::HEALTH) * kBoostStep;
}
double Character::getCoverBonus(const platform::Json& extra) {
  const auto it = extra.find("coverRatio");
  return it != extra.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace vostrel::battle
