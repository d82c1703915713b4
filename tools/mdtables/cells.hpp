#pragma once
// Table cells as the game's data writes them. Each gives nothing for a cell it cannot read.
#include <optional>
#include <string_view>

#include "platform/json.hpp"

namespace mdtables::cells {

// "—": the row leaves the field out.
bool isAbsent(std::string_view cell);

// "true" or "false".
std::optional<bool> flag(std::string_view cell);

// A whole number, "−1" included.
std::optional<long long> whole(std::string_view cell);

// A list of rewards (RewardEntry): "cash 500" -> [{cash 500}]; "entry boost 1 for 1800000 ms"
// -> [{entryBoost 1, duration 1800000}].
std::optional<platform::Json> rewards(std::string_view cell);

// Weekdays ("Tuesday, Thursday") -> seven flags 0 or 1, Sunday first.
std::optional<platform::Json> weekdays(std::string_view cell);

// A lock's parameters: "none" -> null (no param); otherwise names each followed by a value,
// joined by ", ": `id "agency:top:01"`, `isFirst true`, `type "upper", ratio 0.1`. A name
// ending in "Ids" holds a list of numbers ("characterIds 30, 50, 60, 110").
std::optional<platform::Json> params(std::string_view cell);

// Store products: "—" -> {}; otherwise quoted product ids, each a store's: the store is the
// segment after the game's prefix ("com.dorvex.vostrel.ios.character.rei" is ios's) ->
// {ios {productIdentifier "…"}, android {…}, kindle {…}}.
std::optional<platform::Json> products(std::string_view cell);

// Quoted texts joined by ", " -> a list of texts, in order, repeats kept.
std::optional<platform::Json> quotedList(std::string_view cell);

}  // namespace mdtables::cells
