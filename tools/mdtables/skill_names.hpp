#pragma once
// The constant members the skill and item tables name, by name, with the values the game
// carries. The transcriptions keep the names; these say which names exist and what they mean.
#include <optional>
#include <string_view>

namespace mdtables::names {

std::optional<int> effectTarget(std::string_view name);  // C.EFFECTS.TARGET
std::optional<int> effectFilter(std::string_view name);  // C.EFFECTS.FILTER
std::optional<int> effectReach(std::string_view name);   // C.EFFECTS.REACH
std::optional<int> condition(std::string_view name);     // C.EFFECTS.CONDITIONS
std::optional<std::string_view> damageKind(std::string_view name);  // C.DAMAGE.KINDS
std::optional<int> itemKind(std::string_view name);      // C.ITEMS.KINDS
std::optional<int> hero(std::string_view name);          // C.CHARACTERS.HEROES

}  // namespace mdtables::names
