#include "battle/units/board_effect.hpp"

#include <algorithm>
#include <string_view>

#include "core/colors.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle {

namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

// The tint a fire's burn carries when the spec gives none or one outside the palette (the
// burn's sheet takes palette names only).
constexpr std::string_view kDefaultTint = "orange";

std::string paletteName(std::optional<std::uint32_t> rgb) {
  if (!rgb) return std::string(kDefaultTint);
  const auto* entry = std::find_if(colors::kPalette.begin(), colors::kPalette.end(),
                                   [&](const auto& e) { return e.value == *rgb; });
  return std::string(entry != colors::kPalette.end() ? entry->key : kDefaultTint);
}

}  // namespace

BoardEffect makeBoardEffect(const BoardEffectSpec& given, int id, int i, int j) {
  const BoardEffectSpec spec = withKindDefaults(given);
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
  e.color = paletteName(spec.color);
  e.team = spec.team;
  e.once = spec.once;
  // Any damaging effect shows an item when it springs; one without its own shows the trap's.
  e.trapId = spec.trapId.value_or(kDefaultTrapId);
  e.waves = spec.waves;
  e.isVisible = spec.isVisible.value_or(true);
  e.ornerId = spec.ornerId;
  e.isWeak = spec.isWeak;
  e.aiTargetPriority = spec.aiTargetPriority;
  e.attractList = spec.attractList;
  e.proxyLink = spec.proxyLink;
  return e;
}

bool isCloud(const BoardEffect& effect, int statusCode) {
  return effect.effectsKind == Kind::SMOKE && subKindCode(effect.subKind) == statusCode;
}

std::string subKindText(const BoardEffect& effect) { return vostrel::subKindText(effect.subKind); }

}  // namespace vostrel::battle
