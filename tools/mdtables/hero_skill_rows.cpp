// The hero attack skills' rows: a table of specs for each three heroes and, beside it, what
// the value read at the skill's rank means. Every entry's conditions are NONE unless its row
// gives another self condition.
#include <map>

#include "skill_cells.hpp"
#include "skill_names.hpp"
#include "skill_tables.hpp"
#include "table_columns.hpp"
#include "text.hpp"

namespace mdtables::skills {
namespace {

using platform::Json;
namespace sc = skill_cells;

// Both kinds of table sit under titles with this beginning, so the header has to tell them apart.
constexpr std::string_view kTitle = "Hero attack skills of";
// The words of a value's meaning that cap it at the skill's rank.
constexpr std::string_view kAtMostRank = "at most the skill's rank";

// These four turn name lookups into yes-or-no tests, the form in which sc::member is given its set
// of allowed names.
bool knownHero(std::string_view n) { return names::hero(n).has_value(); }
bool knownTarget(std::string_view n) { return names::effectTarget(n).has_value(); }
bool knownFilter(std::string_view n) { return names::effectFilter(n).has_value(); }
bool knownReach(std::string_view n) { return names::effectReach(n).has_value(); }

// Stores a cell that could be read, or else records a problem and leaves the field out. The row
// goes on being read either way, so one pass reports all its bad cells.
template <class T>
void put(Json& row, const char* field, const std::optional<T>& value, Problems& problems,
         const std::string& where, std::string_view expected) {
  if (value) row[field] = *value;
  else problems.add(where, std::string(field) + ": expected " + std::string(expected));
}

// Six columns are the least accepted; the rest are found by name, so beyond the first two their
// order is free.
bool isSpecTable(const Table& table) {
  return startsWith(table.title, kTitle) && table.header.size() >= 6 &&
         table.header[0] == "hero" && table.header[1] == "skill id";
}

bool isValueTable(const Table& table) {
  return startsWith(table.title, kTitle) && table.header.size() == 2 &&
         table.header[0] == "skill" && table.header[1] == "V";
}

// Expects a row with as many cells as there are columns, which heroRows checks first. The returned
// object may lack fields, each lack having its own problem entry.
Json readSpecRow(const Columns& columns, const std::vector<std::string>& cellsOfRow,
                 const std::string& where, Problems& problems) {
  const auto cell = [&](std::string_view name) { return columns.cell(cellsOfRow, name); };
  Json row = Json::object();
  put(row, "hero", sc::member(cell("hero"), knownHero), problems, where, "a hero's name");
  put(row, "offset", sc::skillOffset(cell("skill id")), problems, where, "`ATTACK` + offset");
  // A table without this column is accepted and its rows carry no name; with the column present,
  // an unreadable cell is a problem.
  if (columns.has("name text"))
    put(row, "name", sc::shownText(cell("name text")), problems, where, "a quoted text");
  put(row, "banner", sc::shownText(cell("banner")), problems, where, "a quoted text");
  put(row, "target", sc::member(cell("target"), knownTarget), problems, where,
      "a C.EFFECTS.TARGET member");
  put(row, "filter", sc::member(cell("filter"), knownFilter), problems, where,
      "a C.EFFECTS.FILTER member");
  put(row, "reach", sc::member(cell("reach"), knownReach), problems, where,
      "a C.EFFECTS.REACH member");
  std::string problem;
  const std::optional<Json> other = sc::otherSpec(cell("other fields"), &problem);
  if (!other) problems.add(where, "other fields: " + problem);
  else
    for (const auto& [field, value] : other->items()) row[field] = value;
  // The other fields are copied in last, so one that repeats the name of a column above replaces
  // that column's value.
  return row;
}

}  // namespace

// Works in two steps: the first pass collects spec rows and value meanings from all tables, the
// second joins them by offset. The join has to wait because a value table may come before or after
// its spec table.
Json heroRows(const std::vector<Table>& tables, Problems& problems) {
  Json out = Json::array();
  std::map<long long, std::string> meanings;
  for (const Table& table : tables) {
    if (isValueTable(table)) {
      for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::optional<long long> offset = sc::skillOffset(table.rows[r][0]);
        // A repeated offset is refused and the first meaning kept, as the join allows one meaning
        // for each skill.
        if (!offset || table.rows[r].size() != 2 || meanings.contains(*offset)) {
          problems.add("hero values line " + std::to_string(table.line + 2 + r),
                       "expected a new `ATTACK` + offset and its meaning");
          continue;
        }
        meanings[*offset] = table.rows[r][1];
      }
    }
    if (!isSpecTable(table)) continue;
    const Columns columns(table);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const std::string where = "hero skills line " + std::to_string(table.line + 2 + r);
      if (table.rows[r].size() != columns.size()) {
        problems.add(where, "expected " + std::to_string(columns.size()) + " cells");
        continue;
      }
      out.push_back(readSpecRow(columns, table.rows[r], where, problems));
    }
  }
  for (Json& row : out) {
    // The unreadable offset was reported when the row was read. Its meaning, if there is one,
    // stays in the map and is reported below as having no spec row.
    if (!row.contains("offset")) continue;
    const auto meaning = meanings.find(row["offset"].get<long long>());
    if (meaning == meanings.end()) {
      problems.add("hero skill " + row["offset"].dump(), "no row says what its value means");
      continue;
    }
    // The full wording is kept in `value`; the flag beside it saves later users from searching the
    // words for the cap.
    row["value"] = meaning->second;
    row["valueAtMostRank"] = meaning->second.find(kAtMostRank) != std::string::npos;
    // Erasing marks the meaning as used. A second spec row with the same offset then finds none
    // and is reported, and whatever is left after the loop belongs to no spec row.
    meanings.erase(meaning);
  }
  for (const auto& [offset, meaning] : meanings)
    problems.add("hero skill " + std::to_string(offset), "a value's meaning but no spec row");
  // Also reached when tables were found but all their rows were dropped for a wrong number of
  // cells.
  if (out.empty()) problems.add("hero skills", "no table under \"" + std::string(kTitle) + "…\"");
  return out;
}

}  // namespace mdtables::skills
