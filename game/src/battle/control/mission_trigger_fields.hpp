#pragma once
// Reading a trigger record's fields as the mission files write them: ids as numbers or as
// text, and status names as the data spells them.
#include <optional>
#include <string>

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

}  // namespace vostrel::battle
