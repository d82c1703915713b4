#pragma once
// The constant members the text names, by name, with the values the game's data carries.
#include <optional>
#include <string_view>

namespace mdtables::names {

std::optional<int> aiType(std::string_view name);       // C.AI.TYPES
std::optional<int> aiTarget(std::string_view name);     // C.AI.TARGET_TYPE
std::optional<int> boardEffect(std::string_view name);  // C.BOARD_EFFECTS.KINDS
std::optional<int> boost(std::string_view name);        // C.BOOSTS.KINDS: ATTACK to SPEED
std::optional<int> status(std::string_view name);       // C.STATUS
std::optional<int> environment(std::string_view name);  // C.ENVIRONMENT
std::optional<int> mission(std::string_view name);      // C.MISSION
std::optional<std::string_view> start(std::string_view name);    // C.START
std::optional<std::string_view> arcKind(std::string_view name);  // C.ARC_KINDS

}  // namespace mdtables::names
