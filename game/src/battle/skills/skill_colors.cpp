/*
 * Turns a skill's colour key into a colour string by scanning a constant table, going through
 * C::DAMAGE::COLORS for entries that name a damage kind.
 */
#include "battle/skills/skill_colors.hpp"

#include <array>
#include <utility>

#include "core/defines_battle.hpp"

namespace vostrel::battle::skills {
namespace {

// Each key names either a palette colour or, after "=", the damage colour of a kind.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kSkillColors{{
    {"boost", "green"},
    {"penalty", "purple"},
    {"normal", "=NORMAL"},
    {"object", "=OBJECT"},
    {"acid", "=ACID"},
    {"fire", "=FIRE"},
    {"ice", "=ICE"},
    {"sonic", "=SONIC"},
    {"electric", "=ELECTRIC"},
    {"organic", "=ORGANIC"},
    {"poison", "=ORGANIC"},
    {"psychic", "=PSYCHIC"},
    {"heal", "=HEAL"},
    {"orange", "orange"},
    {"red", "red"},
    {"pink", "pink"},
    {"green", "green"},
}};

}  // namespace

std::optional<std::string> skillColor(std::string_view key) {
  for (const auto& [name, color] : kSkillColors) {
    // The match is exact and case-sensitive.
    if (name != key) continue;
    // The marker is cut off before the lookup: "poison" finds "=ORGANIC" and asks for "ORGANIC",
    // so it shares its colour with "organic".
    if (color.starts_with('=')) return std::string(C::DAMAGE::COLORS(color.substr(1)));
    return std::string(color);
  }
  return std::nullopt;
}

}  // namespace vostrel::battle::skills
