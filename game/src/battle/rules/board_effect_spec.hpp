#pragma once
// The record a board effect is made from (mission files, skills and units all give one), and
// the flags and defaults its kind adds. Plain data: the display token lives in battle/view.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <variant>

#include "platform/json.hpp"

namespace vostrel {

// A code (BOOST, GLOW: the boost kind, C::BOOSTS::KINDS; SMOKE: the status it inflicts,
// C::STATUS) or a text (TRAP, FIRE: the damage kind of its hit, C::DAMAGE::KINDS).
using SubKind = std::variant<std::monostate, int, std::string>;

// The sub-kind's code; nothing for a text or none.
std::optional<int> subKindCode(const SubKind& subKind);
// The sub-kind's text; empty for a code or none.
std::string subKindText(const SubKind& subKind);
bool hasSubKind(const SubKind& subKind);

struct BoardEffectSpec {
  int effectsKind = 0;  // C::BOARD_EFFECTS::KINDS
  SubKind subKind{};
  std::optional<int> i{}, j{};  // column, and row counted from 1 at the back
  std::optional<int> id{};
  std::optional<std::string> image{};  // class `base`, shown in place of the kind's image
  std::optional<bool> isVisible{};
  std::optional<std::uint32_t> color{};  // 0xRRGGBB
  std::optional<double> delay{};         // ms before the delayed visuals; 0 at once
  std::optional<int> trapId{};           // TRAP: the item shown
  std::optional<int> team{};             // TRAP: the owner (C::TEAM)
  std::optional<double> damage{}, damageRatio{}, damageBonus{}, damageMultiplier{};
  std::optional<double> lethal{}, piercing{};
  std::optional<std::string> damageKind{};  // a C::DAMAGE::KINDS text
  bool isWeak = false;    // WALL: cracked
  bool noVisual = false;  // HOLE: the blank item image instead of the hole
  std::optional<int> ornerId{};  // FIRE: the unit that lit it
  std::optional<int> waves{};
  platform::Json weather{};  // the battle weather it is added under
  std::shared_ptr<const BoardEffectSpec> toLink{};
  std::optional<int> linkedId{};
  std::optional<int> triggerId{};
  std::vector<int> targetTeams{};  // TRIGGER: the teams whose units set it off; empty: every team
  bool once = false;
  std::optional<bool> floor{};
  std::optional<double> aiTargetPriority{};
  std::vector<int> attractList{};  // the unit ids the priority draws; all without a list
  std::optional<int> proxyLink{};  // the proxy token whose turn it answers
  bool noSummonEffect = false;
};

// What the kind sets on the token beside the spec's own fields.
struct BoardEffectFlags {
  bool floor = false;     // drawn below the units of its row
  bool isBehind = false;  // goes into the battle's behind view, under the grid
  std::optional<int> num{};
};

// Item 400 shows a trap without an item of its own.
inline constexpr int kDefaultTrapId = 400;
inline constexpr double kDefaultEffectDamage = 100;
inline constexpr double kFirePiercing = 25;
inline constexpr double kFireLethal = 33;

// The spec with the kind's defaults filled in (FIRE's fixed piercing, lethal, bonus,
// multiplier, sub-kind and damage kind replace whatever the spec gave). The display token and
// the units' live record are both built from it.
BoardEffectSpec withKindDefaults(BoardEffectSpec spec);
BoardEffectFlags kindFlags(const BoardEffectSpec& spec);

}  // namespace vostrel
