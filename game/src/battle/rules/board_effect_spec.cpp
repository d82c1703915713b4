/*
 * Reads the sub-kind variant and works out what an effect's kind adds to its spec. Kinds that a
 * switch doesn't name pass through it unchanged.
 */
#include "battle/rules/board_effect_spec.hpp"

#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel {

namespace Kind = C::BOARD_EFFECTS::KINDS;

std::optional<int> subKindCode(const SubKind& subKind) {
  const int* code = std::get_if<int>(&subKind);
  return code ? std::optional<int>(*code) : std::nullopt;
}

std::string subKindText(const SubKind& subKind) {
  const std::string* text = std::get_if<std::string>(&subKind);
  return text ? *text : std::string();
}

bool hasSubKind(const SubKind& subKind) { return !std::holds_alternative<std::monostate>(subKind); }

BoardEffectSpec withKindDefaults(BoardEffectSpec spec) {
  switch (spec.effectsKind) {
    case Kind::TRAP:
      // These tests ask whether a value is present, so an explicit damage of 0 stays 0 and only a
      // missing one becomes 100.
      if (!spec.trapId) spec.trapId = kDefaultTrapId;
      if (!spec.team) spec.team = C::TEAM::NEUTRAL;
      if (!spec.damage) spec.damage = kDefaultEffectDamage;
      break;
    case Kind::FIRE:
      if (!spec.damage) spec.damage = kDefaultEffectDamage;
      spec.piercing = kFirePiercing;
      spec.lethal = kFireLethal;
      spec.damageBonus = 0;
      spec.damageMultiplier = 1;
      spec.subKind = std::string(C::DAMAGE::KINDS::FIRE);
      spec.damageKind = std::string(C::DAMAGE::KINDS::FIRE);
      break;
    default: break;
  }
  return spec;
}

BoardEffectFlags kindFlags(const BoardEffectSpec& spec) {
  // The spec's own floor value survives only for kinds without a case below; a BOOST given floor =
  // false still ends up with the flag set.
  BoardEffectFlags flags{.floor = spec.floor.value_or(false)};
  switch (spec.effectsKind) {
    case Kind::BOOST:
      flags.floor = true;
      flags.num = 1;
      break;
    case Kind::TRAP:
    case Kind::TRIGGER: flags.floor = true; break;
    case Kind::RUBBLE:
    case Kind::HOLE:
      flags.floor = true;
      flags.isBehind = true;
      break;
    default: break;
  }
  return flags;
}

}  // namespace vostrel
