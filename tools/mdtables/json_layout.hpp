#pragma once
// JSON laid out for reading and for small diffs: a value that fits on its line stays on one
// line; a longer object or list takes one member a line; a long list of plain values is
// filled line by line. Keys come in the order the value holds them.
#include <string>

#include "platform/json.hpp"

namespace mdtables {

// Ends with a newline.
std::string layoutJson(const platform::Json& value);

}  // namespace mdtables
