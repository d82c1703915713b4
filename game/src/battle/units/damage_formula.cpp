/*
 * Works out an entry's hit from attack, defence and the attacker's defaults without wounding the
 * target.
 */
#include "battle/units/damage_formula.hpp"

#include <algorithm>
#include <cmath>

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

constexpr double kPercent = 100;
constexpr double kRawShare = 2;     // half the base counts whatever the defence
constexpr double kDefendedShare = 4;  // and a quarter of what gets past it
constexpr double kLeastHit = 1;

// Limits percentages to 0..100 before dividing, so 150 gives 1 and -5 gives 0.
double percentShare(std::optional<double> given, double fallback) {
  return std::clamp(given.value_or(fallback), 0.0, kPercent) / kPercent;
}

}  // namespace

double lethalShare(const DamageEntry& entry, const Character& attacker) {
  return percentShare(entry.lethal, attacker.getLethal());
}

FormulaHit damageFormula(const DamageEntry& e, const Character& attacker, Character& target,
                         std::string_view kind) {
  // A dry run: it applies the kind's factor but adds no wounds.
  const Outcome factored = target.dealDamage(e.damage.value_or(0), 0, kind, true);
  const double base = factored ? *factored.amount : 0;  // immune: nothing gets through
  const double dampening = e.attackDampening.value_or(1);
  const double piercing = percentShare(e.piercing, attacker.getPiercing());
  const double defense = std::floor(target.getDefense().number() * (1 - piercing));
  // With base 20, defence 10 and 50 percent piercing, defence drops to 5 and raw is 10 + 15 / 4 =
  // 13.75, dampened to 14. A bonus of 2 and a multiplier of 1.5 make the total 24. Defence above
  // the base turns the second part negative and eats into the first, down to the least hit of 1.
  const double raw =
      e.ignoreDamageRange ? base : base / kRawShare + (base - defense) / kDefendedShare;
  const double dampened = std::ceil(std::max(kLeastHit, raw * dampening));
  const double bonus = e.damageBonus.value_or(attacker.getDamageBonus().number());
  const double multiplier = e.damageMultiplier.value_or(attacker.getDamageMultiplier());
  FormulaHit hit;
  hit.total = std::ceil((dampened + bonus) * multiplier);
  hit.lethal = lethalShare(e, attacker);
  platform::print("INFO", "Damage", "base", base, "dampening", dampening, "piercing", piercing);
  platform::print("INFO", "Damage", "defense", defense, "raw", raw, "dampened", dampened);
  platform::print("INFO", "Damage", "bonus", bonus, "multiplier", multiplier, "total", hit.total,
                  "lethal", hit.lethal);
  return hit;
}

}  // namespace vostrel::battle
