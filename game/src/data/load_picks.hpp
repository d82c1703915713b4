#pragma once
// Choices a data file makes once, when it is loaded: a value written {"any": [alternatives]}
// stands for one of the alternatives, drawn uniformly at that moment. Every reader of the
// loaded table then sees the same pick until the table is loaded again (the next run of the
// app), unlike a `pick` list, which the mission set-up draws again for every battle.
//   "drop": {"any": [{"cash": 100}, {}]}   ->   "drop": {"cash": 100}   or   "drop": {}
#include "core/random.hpp"
#include "platform/json.hpp"

namespace vostrel::data {

inline constexpr const char* kLoadPickKey = "any";

// Whether the value is a load-time choice: a record with the one member "any", a list.
bool isLoadPick(const platform::Json& value);

// Replaces every load-time choice in the value, at any depth, by its drawn alternative; a
// choice among none stands for null. An alternative that is itself a choice is drawn too.
void makeLoadPicks(platform::Json& value, Random& random);

}  // namespace vostrel::data
