/*
 * Decides whether a value from the data files is one of the game's constants. isMember picks the
 * test for a group: a search in one of the fixed lists below, or in a table kept with the
 * constants themselves. describe gives the wording for the same group, so a new Group needs a case
 * in both switches. The three text tests at the end stand apart from the groups. Nothing here
 * changes state, so calls may come in any order.
 */
#include "data/lint/constant_groups.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "core/colors.hpp"
#include "core/defines.hpp"

namespace vostrel::data::lint {
namespace {

namespace E = C::ENVIRONMENT;

// A narrower choice from the boost kinds below: NONE, BAD, BLIND and POISON are left out, so a
// field checked as StatBoost refuses them.
constexpr std::array<long long, 4> kStatBoosts{C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::DEFENSE,
                                               C::BOOSTS::KINDS::HEALTH, C::BOOSTS::KINDS::SPEED};
constexpr std::array<long long, 8> kBoostKinds{
    C::BOOSTS::KINDS::NONE,  C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::DEFENSE,
    C::BOOSTS::KINDS::HEALTH, C::BOOSTS::KINDS::SPEED, C::BOOSTS::KINDS::BAD,
    C::BOOSTS::KINDS::BLIND, C::BOOSTS::KINDS::POISON};
// C::STATUS::POISON and C::BOOSTS::KINDS::POISON are separate constants, so a status field has to
// be checked with this list and not with the boost kinds.
constexpr std::array<long long, 4> kStatuses{C::STATUS::CONFUSE, C::STATUS::DIZZY,
                                             C::STATUS::INTOXICATE, C::STATUS::POISON};
constexpr std::array<long long, 11> kBoardEffects{
    C::BOARD_EFFECTS::KINDS::BOOST,  C::BOARD_EFFECTS::KINDS::GLOW,  C::BOARD_EFFECTS::KINDS::TRAP,
    C::BOARD_EFFECTS::KINDS::RUBBLE, C::BOARD_EFFECTS::KINDS::HOLE,  C::BOARD_EFFECTS::KINDS::WALL,
    C::BOARD_EFFECTS::KINDS::SMOKE,  C::BOARD_EFFECTS::KINDS::FIRE,  C::BOARD_EFFECTS::KINDS::TRIGGER,
    C::BOARD_EFFECTS::KINDS::DECO,   C::BOARD_EFFECTS::KINDS::WATER};
// aiTypes() hands out this same list, and the completeness check wants a row in ai.json for each
// member. A type added here is therefore both accepted in the data and required of a finished data
// set.
constexpr std::array<long long, 13> kAiTypes{
    C::AI::TYPES::VARMINT,    C::AI::TYPES::OPPORTUNIST,   C::AI::TYPES::SUICIDE,
    C::AI::TYPES::CHALLENGER, C::AI::TYPES::ASSISTANT,     C::AI::TYPES::AMBUSH,
    C::AI::TYPES::BERSERK,    C::AI::TYPES::ELITE,         C::AI::TYPES::HITANDAWAY,
    C::AI::TYPES::LONGRANGEMOVE, C::AI::TYPES::LONGRANGESTAY, C::AI::TYPES::MOTION,
    C::AI::TYPES::PANIC};
constexpr std::array<long long, 4> kObjectives{C::MISSION::NORMAL, C::MISSION::SURVIVAL,
                                               C::MISSION::RUSH, C::MISSION::PUZZLE};
constexpr std::array<long long, 6> kRarities{
    C::ITEMS::RARITY::NORMAL, C::ITEMS::RARITY::FINE,     C::ITEMS::RARITY::SUPERIOR,
    C::ITEMS::RARITY::MASTER, C::ITEMS::RARITY::EPIC,     C::ITEMS::RARITY::LEGENDARY};
// isItemKind accepts these besides the kinds in kText; a kind found in either place passes.
constexpr std::array<long long, 9> kHeroItemKinds{
    C::ITEMS::KINDS::GOICCI,  C::ITEMS::KINDS::ADAM,  C::ITEMS::KINDS::ASTRID,
    C::ITEMS::KINDS::FUMA,    C::ITEMS::KINDS::ALICE, C::ITEMS::KINDS::NIKITA,
    C::ITEMS::KINDS::LAZARUS, C::ITEMS::KINDS::KUKU,  C::ITEMS::KINDS::REI};
constexpr std::array<long long, 2> kDayCodes{E::DAY, E::NIGHT};
// Both signs of the one constant are codes, so changing DARK moves the two together.
constexpr std::array<long long, 2> kDarkCodes{E::DARK, -E::DARK};
// Each weather field has its own list, so a code is judged by the field it stands in: RAIN belongs
// to the sky and is not looked up among the winds.
constexpr std::array<long long, 5> kSkyCodes{E::CLEAR, E::CLOUDY, E::RAIN, E::SNOW, E::INTERIOR};
constexpr std::array<long long, 5> kWindCodes{E::CALM, E::WINDY, E::STRONG, E::STORM, E::FOG};
constexpr std::array<long long, 5> kTemperatureCodes{E::FREEZING, E::COLD, E::ROOMTEMP, E::WARM,
                                                     E::HOT};

// An exact search from front to back, so the order within a list has no effect on the result.
// Values stay long long throughout, so a large number from the data is not cut down to a matching
// constant.
bool among(std::span<const long long> members, long long value) {
  return std::find(members.begin(), members.end(), value) != members.end();
}

bool isTeam(long long value) {
  // Goes by the team name table: a team number without an entry there is refused.
  return std::any_of(C::TEAM::kNames.begin(), C::TEAM::kNames.end(),
                     [value](const auto& entry) { return entry.key == value; });
}

bool isItemKind(long long value) {
  // A kind missing from both kText and kHeroItemKinds is reported as unknown, even if a constant
  // for it exists.
  return std::any_of(C::ITEMS::KINDS::kText.begin(), C::ITEMS::KINDS::kText.end(),
                     [value](const auto& entry) { return entry.key == value; }) ||
         among(kHeroItemKinds, value);
}

bool isColour(long long value) {
  // Compares the colour itself, the entry's value and not a key. It must match a palette entry
  // exactly; a neighbouring shade fails.
  return std::any_of(colors::kPalette.begin(), colors::kPalette.end(),
                     [value](const auto& entry) { return entry.value == value; });
}

// A weather field may also take the live value.
bool isWeather(std::span<const long long> codes, long long value) {
  // REALWEATHER is admitted here for all five weather groups, so the code lists hold only fixed
  // conditions.
  return value == E::REALWEATHER || among(codes, value);
}

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const long long> aiTypes() { return kAiTypes; }

bool isMember(Group group, long long value) {
  // Without a default label, a compiler can warn when a Group has no case here.
  switch (group) {
    case Group::Team: return isTeam(value);
    case Group::BoostKind: return among(kBoostKinds, value);
    case Group::StatBoost: return among(kStatBoosts, value);
    case Group::Status: return among(kStatuses, value);
    case Group::BoardEffect: return among(kBoardEffects, value);
    case Group::AiType: return among(kAiTypes, value);
    case Group::Objective: return among(kObjectives, value);
    case Group::ItemKind: return isItemKind(value);
    case Group::SpecialSlot:
      // NONE is let in by itself, as it need not satisfy the range test. Any other kind must be at
      // or above GUNS, must not be FACILITY, and must be a known item kind, so an unused number
      // above GUNS still fails.
      return value == C::ITEMS::KINDS::NONE ||
             (value >= C::ITEMS::KINDS::GUNS && value != C::ITEMS::KINDS::FACILITY &&
              isItemKind(value));
    case Group::Rarity: return among(kRarities, value);
    case Group::UnitKind:
      // Searches the list kept with the constants, so a unit kind added to ALL is accepted without
      // a change here.
      return std::find(C::CHARACTERS::KINDS::ALL.begin(), C::CHARACTERS::KINDS::ALL.end(),
                       value) != C::CHARACTERS::KINDS::ALL.end();
    case Group::Colour: return isColour(value);
    case Group::DayCode: return isWeather(kDayCodes, value);
    case Group::DarkCode: return isWeather(kDarkCodes, value);
    case Group::SkyCode: return isWeather(kSkyCodes, value);
    case Group::WindCode: return isWeather(kWindCodes, value);
    case Group::TemperatureCode: return isWeather(kTemperatureCodes, value);
  }
  // Reached only by a Group value outside the cases above, which then has no members.
  return false;
}

std::string_view describe(Group group) {
  // Some texts name the ends of a list, as "CLEAR to INTERIOR" does for kSkyCodes. They are plain
  // literals and do not follow the arrays, so a list that gains a new first or last member needs
  // its text changed too.
  switch (group) {
    case Group::Team: return "team (C.TEAM)";
    case Group::BoostKind: return "boost kind (C.BOOSTS.KINDS)";
    case Group::StatBoost: return "stat boost (C.BOOSTS.KINDS ATTACK to SPEED)";
    case Group::Status: return "status (C.STATUS)";
    case Group::BoardEffect: return "board effect kind (C.BOARD_EFFECTS.KINDS)";
    case Group::AiType: return "AI type (C.AI.TYPES)";
    case Group::Objective: return "objective type (C.MISSION)";
    case Group::ItemKind: return "item kind (C.ITEMS.KINDS)";
    case Group::SpecialSlot: return "special slot kind (C.ITEMS.KINDS from GUNS, or NONE)";
    case Group::Rarity: return "rarity (C.ITEMS.RARITY)";
    case Group::UnitKind: return "unit kind (C.CHARACTERS.KINDS)";
    case Group::Colour: return "palette colour (colors)";
    case Group::DayCode: return "day code (C.ENVIRONMENT DAY, NIGHT)";
    case Group::DarkCode: return "dark code (C.ENVIRONMENT DARK or minus DARK)";
    case Group::SkyCode: return "sky code (C.ENVIRONMENT CLEAR to INTERIOR)";
    case Group::WindCode: return "wind code (C.ENVIRONMENT CALM to FOG)";
    case Group::TemperatureCode: return "temperature code (C.ENVIRONMENT FREEZING to HOT)";
  }
  // An empty text matches the false that isMember gives for a Group without a case.
  return "";
}

bool isStoryEvent(std::string_view value) {
  // Compares the whole text, so upper and lower case and stray spaces count.
  return value == C::STORY::START || value == C::STORY::COMPLETE ||
         value == C::STORY::PERFECT || value == C::STORY::FAILURE;
}

bool isStartKind(std::string_view value) {
  // The data gives the start kind as text, and one of these three must match in full.
  return value == C::START::SIDE || value == C::START::CENTER || value == C::START::CORNER;
}

bool isArcKind(std::string_view value) {
  // checkArcs calls this for each arc's required "kind" and reports an error for any text but
  // these two.
  return value == C::ARC_KINDS::NORMAL || value == C::ARC_KINDS::SPECIAL;
}

}  // namespace vostrel::data::lint
