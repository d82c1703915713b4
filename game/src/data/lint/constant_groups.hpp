#pragma once
// The constant groups whose values data files carry, as the validator tests them: a value
// must be a member of its group (values.hpp says how the data writes them).
#include <span>
#include <string_view>

namespace vostrel::data::lint {

enum class Group {
  Team,            // C.TEAM
  BoostKind,       // C.BOOSTS.KINDS, any member (item bonuses, penalties)
  StatBoost,       // the four stat boosts ATTACK to SPEED (boost tiles)
  Status,          // C.STATUS (coloured smoke)
  BoardEffect,     // C.BOARD_EFFECTS.KINDS
  AiType,          // C.AI.TYPES
  Objective,       // C.MISSION
  ItemKind,        // C.ITEMS.KINDS
  SpecialSlot,     // C.ITEMS.KINDS from GUNS up, or NONE for an empty entry
  Rarity,          // C.ITEMS.RARITY
  UnitKind,        // C.CHARACTERS.KINDS
  Colour,          // a value of the palette `colors`
  DayCode,         // C.ENVIRONMENT: DAY, NIGHT
  DarkCode,        // C.ENVIRONMENT: DARK, or minus DARK (never dark)
  SkyCode,         // C.ENVIRONMENT: CLEAR, CLOUDY, RAIN, SNOW, INTERIOR
  WindCode,        // C.ENVIRONMENT: CALM to STORM, FOG
  TemperatureCode, // C.ENVIRONMENT: FREEZING to HOT
};

bool isMember(Group group, long long value);
// Every AI type: each needs a profile.
std::span<const long long> aiTypes();
// "a team (C.TEAM)", as in "5 is no team (C.TEAM)".
std::string_view describe(Group group);

// Text groups.
bool isStoryEvent(std::string_view value);  // C.STORY
bool isStartKind(std::string_view value);   // C.START
bool isArcKind(std::string_view value);     // C.ARC_KINDS

}  // namespace vostrel::data::lint
