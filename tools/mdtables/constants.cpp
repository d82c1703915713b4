/*
 * Turns the names a text uses for game constants into the values the game's code gives them. Each
 * public function pairs one constant table with the shared lookup template, so the functions keep
 * no state and can be called in any order. The tables name the members of vostrel::C instead of
 * repeating their numbers, which means a changed constant is picked up on the next build. A name
 * missing from its table comes back as nullopt, and the caller decides what to do with it.
 */
#include "constants.hpp"

#include <array>
#include <utility>

#include "core/defines.hpp"

namespace mdtables::names {
namespace {

namespace C = vostrel::C;

// Scans from the front and returns the first exact, case-sensitive match, so "boost" does not find
// BOOST. Value and N are deduced from the table, which lets the int tables and the text tables
// share this code.
template <class Value, std::size_t N>
std::optional<Value> find(const std::array<std::pair<std::string_view, Value>, N>& table,
                          std::string_view name) {
  // With tables of at most 22 entries a linear scan is enough, and rows may stand in any order.
  for (const auto& [key, value] : table)
    if (key == name) return value;
  // Zero could be a real constant, so a miss is an empty optional and not a number.
  return std::nullopt;
}

// The count in the type must match the rows. One row too many does not compile, while a count set
// too high pads the table with an empty key and the value 0, and an empty name would then match.
constexpr std::array<std::pair<std::string_view, int>, 13> kAiTypes{{
    {"VARMINT", C::AI::TYPES::VARMINT},
    {"OPPORTUNIST", C::AI::TYPES::OPPORTUNIST},
    {"SUICIDE", C::AI::TYPES::SUICIDE},
    {"CHALLENGER", C::AI::TYPES::CHALLENGER},
    {"ASSISTANT", C::AI::TYPES::ASSISTANT},
    {"AMBUSH", C::AI::TYPES::AMBUSH},
    {"BERSERK", C::AI::TYPES::BERSERK},
    {"ELITE", C::AI::TYPES::ELITE},
    {"HITANDAWAY", C::AI::TYPES::HITANDAWAY},
    {"LONGRANGEMOVE", C::AI::TYPES::LONGRANGEMOVE},
    {"LONGRANGESTAY", C::AI::TYPES::LONGRANGESTAY},
    {"MOTION", C::AI::TYPES::MOTION},
    {"PANIC", C::AI::TYPES::PANIC},
}};

// AMBUSH is a key here and in kAiTypes with a constant of its own in each, so the two tables
// cannot be merged.
constexpr std::array<std::pair<std::string_view, int>, 7> kAiTargets{{
    {"KO", C::AI::TARGET_TYPE::KO},
    {"SMALL_HP", C::AI::TARGET_TYPE::SMALL_HP},
    {"LARGE_HP", C::AI::TARGET_TYPE::LARGE_HP},
    {"OBJECT", C::AI::TARGET_TYPE::OBJECT},
    {"HATE", C::AI::TARGET_TYPE::HATE},
    {"AMBUSH", C::AI::TARGET_TYPE::AMBUSH},
    {"MOVE", C::AI::TARGET_TYPE::MOVE},
}};

constexpr std::array<std::pair<std::string_view, int>, 10> kBoardEffects{{
    {"BOOST", C::BOARD_EFFECTS::KINDS::BOOST},
    {"GLOW", C::BOARD_EFFECTS::KINDS::GLOW},
    {"TRAP", C::BOARD_EFFECTS::KINDS::TRAP},
    {"RUBBLE", C::BOARD_EFFECTS::KINDS::RUBBLE},
    {"HOLE", C::BOARD_EFFECTS::KINDS::HOLE},
    {"WALL", C::BOARD_EFFECTS::KINDS::WALL},
    {"SMOKE", C::BOARD_EFFECTS::KINDS::SMOKE},
    {"FIRE", C::BOARD_EFFECTS::KINDS::FIRE},
    {"TRIGGER", C::BOARD_EFFECTS::KINDS::TRIGGER},
    {"DECO", C::BOARD_EFFECTS::KINDS::DECO},
}};

constexpr std::array<std::pair<std::string_view, int>, 4> kBoosts{{
    {"ATTACK", C::BOOSTS::KINDS::ATTACK},
    {"DEFENSE", C::BOOSTS::KINDS::DEFENSE},
    {"HEALTH", C::BOOSTS::KINDS::HEALTH},
    {"SPEED", C::BOOSTS::KINDS::SPEED},
}};

constexpr std::array<std::pair<std::string_view, int>, 4> kStatuses{{
    {"CONFUSE", C::STATUS::CONFUSE},
    {"DIZZY", C::STATUS::DIZZY},
    {"INTOXICATE", C::STATUS::INTOXICATE},
    {"POISON", C::STATUS::POISON},
}};

// Wind, sky, time of day, moon and temperature share this one table, so a lookup does not tell
// which group a name belongs to.
constexpr std::array<std::pair<std::string_view, int>, 22> kEnvironment{{
    {"CALM", C::ENVIRONMENT::CALM},         {"WINDY", C::ENVIRONMENT::WINDY},
    {"STRONG", C::ENVIRONMENT::STRONG},     {"STORM", C::ENVIRONMENT::STORM},
    {"FOG", C::ENVIRONMENT::FOG},           {"CLEAR", C::ENVIRONMENT::CLEAR},
    {"RAIN", C::ENVIRONMENT::RAIN},         {"SNOW", C::ENVIRONMENT::SNOW},
    {"INTERIOR", C::ENVIRONMENT::INTERIOR}, {"CLOUDY", C::ENVIRONMENT::CLOUDY},
    {"DAY", C::ENVIRONMENT::DAY},           {"NIGHT", C::ENVIRONMENT::NIGHT},
    {"NEWMOON", C::ENVIRONMENT::NEWMOON},   {"FULLMOON", C::ENVIRONMENT::FULLMOON},
    {"OTHERMOON", C::ENVIRONMENT::OTHERMOON}, {"FREEZING", C::ENVIRONMENT::FREEZING},
    {"COLD", C::ENVIRONMENT::COLD},         {"ROOMTEMP", C::ENVIRONMENT::ROOMTEMP},
    {"WARM", C::ENVIRONMENT::WARM},         {"HOT", C::ENVIRONMENT::HOT},
    {"DARK", C::ENVIRONMENT::DARK},         {"REALWEATHER", C::ENVIRONMENT::REALWEATHER},
}};

constexpr std::array<std::pair<std::string_view, int>, 4> kMissions{{
    {"NORMAL", C::MISSION::NORMAL},
    {"SURVIVAL", C::MISSION::SURVIVAL},
    {"RUSH", C::MISSION::RUSH},
    {"PUZZLE", C::MISSION::PUZZLE},
}};

// These constants are texts, so the lookup yields a string_view. It points at characters with
// static storage and stays valid after the call.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kStarts{{
    {"SIDE", C::START::SIDE},
    {"CENTER", C::START::CENTER},
    {"CORNER", C::START::CORNER},
}};

// NORMAL is also a mission, but there it stands for an int and here for a text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kArcKinds{{
    {"NORMAL", C::ARC_KINDS::NORMAL},
    {"SPECIAL", C::ARC_KINDS::SPECIAL},
}};

}  // namespace

// The wrappers keep the tables private to this file; a new family of names needs a table above, a
// line here and a declaration in the header.
std::optional<int> aiType(std::string_view name) { return find(kAiTypes, name); }
std::optional<int> aiTarget(std::string_view name) { return find(kAiTargets, name); }
std::optional<int> boardEffect(std::string_view name) { return find(kBoardEffects, name); }
std::optional<int> boost(std::string_view name) { return find(kBoosts, name); }
std::optional<int> status(std::string_view name) { return find(kStatuses, name); }
std::optional<int> environment(std::string_view name) { return find(kEnvironment, name); }
std::optional<int> mission(std::string_view name) { return find(kMissions, name); }
std::optional<std::string_view> start(std::string_view name) { return find(kStarts, name); }
std::optional<std::string_view> arcKind(std::string_view name) { return find(kArcKinds, name); }

}  // namespace mdtables::names
