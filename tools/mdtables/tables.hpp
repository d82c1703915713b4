#pragma once
// The game-data tables a markdown text gives whole or in some rows, and how each is read.
//
// Each table is found by the title of the section it lies in and by its header row. Cells
// become the values the game's data carries (constant members as their values, "—" as an
// absent field). A table the text gives whole is compared and written whole; one it gives only
// some rows of (`ai`, `achievements`) only in the rows and fields it gives, so designed rows and
// fields can join them in the data.
#include <string>
#include <string_view>
#include <vector>

#include "markdown.hpp"
#include "platform/json.hpp"
#include "problems.hpp"

namespace mdtables {

enum class Scope {
  Whole,          // the data file equals the reading
  GivenKeys,      // an object keyed by row: only the given rows and their given fields
  GivenRowsById,  // a list of rows with `id`: only the given rows (by id) and given fields
};

struct Transcript {
  std::string name;  // the game-data table, written as spec/<name>.json
  Scope scope = Scope::Whole;
  platform::Json value;
};

// Every table the text gives, in a fixed order. A table the text lacks, or one whose cells do
// not read, is a problem; the tables read are returned all the same.
std::vector<Transcript> transcribe(std::string_view markdown, Problems& problems);

}  // namespace mdtables
