#pragma once
// Reading a trigger record's fields as the mission files write them: ids as numbers or as
// text, and status names as the data spells them.
#include <optional>
#include <string>
#include <vector>

#include "battle/units/status_cues.hpp"
#include "battle/units/status_names.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// A whole number, written as a number or as text ("12"); nothing otherwise.
std::optional<int> readTriggerId(const platform::Json& value);
// A field that is a number; nothing when absent or of another type.
std::optional<int> intField(const platform::Json& record, const char* key);
std::optional<double> numberField(const platform::Json& record, const char* key);
// A field that is text; empty when absent or of another type.
std::string textField(const platform::Json& record, const char* key);
// The catalogue status of a name, its first letter made capital ("hold" is Hold).
std::optional<Status> statusOfName(const std::string& name);
// A `targetTeam` as the mission files write it: one team or a list of teams. Empty when absent
// or of another type; entries that are no whole number are passed over.
std::vector<int> readTeams(const platform::Json& value);
// A trigger's `fx`: the effect sheet of the value (a number, or a number written as text) with
// the display options the record carries; none when the value names no sheet by number.
std::optional<EffectCue> triggerEffectCue(const platform::Json& value,
                                          const platform::Json& record);

}  // namespace vostrel::battle
