#pragma once
// Comparing a table as the text gives it with the table as the data holds it, field by field,
// and laying the text's reading over a data file.
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "tables.hpp"

namespace mdtables {

// Each difference in words, naming table, row and field: "arcs: row 3 (id 8): key: 8 in the
// text, 9 in the data". Scope::Whole compares everything; the other scopes only the rows
// and fields the text gives. `data` null means there is no data file.
std::vector<std::string> differences(const Transcript& text, const platform::Json& data);

// What the data file becomes: the reading itself for Scope::Whole; otherwise `data` (null for
// none) with the given rows and fields laid over it and the rows it lacks appended.
platform::Json overlay(const Transcript& text, const platform::Json& data);

}  // namespace mdtables
