#include "battle/units/board_effect.hpp"

#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::battle {

namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

constexpr double kFireDamage = 100;
constexpr double kFirePiercing = 25;
constexpr double kFireLethal = 33;
constexpr double kTrapDamage = 100;
constexpr int kTrapImage = 400;

}  // namespace

BoardEffect makeBoardEffect(const BoardEffectSpec& spec, int id, int i, int j) {
  BoardEffect e;
  e.id = id;
  e.effectsKind = spec.effectsKind;
  e.subKind = spec.subKind;
  e.i = i;
  e.j = j;
  e.damage = spec.damage;
  e.damageRatio = spec.damageRatio;
  e.damageBonus = spec.damageBonus.value_or(0);
  e.damageMultiplier = spec.damageMultiplier.value_or(1);
  e.lethal = spec.lethal;
  e.piercing = spec.piercing;
  e.damageKind = spec.damageKind.value_or(std::string());
  e.color = spec.color;
  e.team = spec.team;
  e.once = spec.once;
  e.trapId = spec.trapId.value_or(kTrapImage);
  e.waves = spec.waves;
  e.ornerId = spec.ornerId;
  e.isWeak = spec.isWeak;
  if (spec.effectsKind == Kind::FIRE) {
    if (!e.damage) e.damage = kFireDamage;
    if (!e.piercing) e.piercing = kFirePiercing;
    if (!e.lethal) e.lethal = kFireLethal;
    if (std::holds_alternative<std::monostate>(e.subKind)) {
      e.subKind = std::string(C::DAMAGE::KINDS::FIRE);
    }
  } else if (spec.effectsKind == Kind::TRAP) {
    if (!e.damage) e.damage = kTrapDamage;
    if (!e.team) e.team = C::TEAM::NEUTRAL;
  }
  return e;
}

bool isCloud(const BoardEffect& effect, int statusCode) {
  const int* code = std::get_if<int>(&effect.subKind);
  return effect.effectsKind == Kind::SMOKE && code && *code == statusCode;
}

std::string subKindText(const BoardEffect& effect) {
  const std::string* text = std::get_if<std::string>(&effect.subKind);
  return text ? *text : std::string();
}

}  // namespace vostrel::battle
