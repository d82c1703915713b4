// The monster attack skills' rows: one table a set of monsters, each under a section whose
// title begins "Monster attack skills". Sets leave out the columns none of their rows needs,
// and say so in words: no Kind column, no kind; no Staged column, all staged; no Other spec
// column, every condition NONE.
#include <regex>

#include "skill_cells.hpp"
#include "skill_names.hpp"
#include "skill_tables.hpp"
#include "table_columns.hpp"
#include "text.hpp"

namespace mdtables::skills {
namespace {

using platform::Json;
namespace sc = skill_cells;

constexpr std::string_view kTitle = "Monster attack skills";
constexpr std::string_view kAlwaysFires = "always";

// sc::member takes a plain function from name to bool, so these reduce each lookup to whether the
// name exists. The constant's value is dropped and the row keeps the name.
bool knownTarget(std::string_view n) { return names::effectTarget(n).has_value(); }
bool knownFilter(std::string_view n) { return names::effectFilter(n).has_value(); }
bool knownReach(std::string_view n) { return names::effectReach(n).has_value(); }
bool knownKind(std::string_view n) { return names::damageKind(n).has_value(); }

// A section may hold other tables as well; those that fail this test are passed over without a
// problem and do not count towards the section's number of entries.
bool isRowTable(const Table& table) {
  const Columns columns(table);
  return startsWith(table.title, kTitle) && !table.header.empty() && table.header[0] == "Id" &&
         columns.has("Shows") && columns.has("Target") && columns.has("Ordinary hit");
}

// "… specifies seventeen entries": how many rows the section's table must hold.
std::optional<int> entriesSaid(const Section& section) {
  // The hyphen in the class lets "twenty-one" through. The first line that matches decides, and a
  // word countWord does not know gives nothing, which leaves the count unchecked.
  static const std::regex kSays(R"(specifies ([a-z-]+) entries)");
  for (const std::string& line : section.lines) {
    std::smatch m;
    if (std::regex_search(line, m, kSays)) return sc::countWord(m[1].str());
  }
  return std::nullopt;
}

// A missing value leaves the field out of the row and adds a problem, so the remaining cells are
// still read and one run can list several bad cells.
template <class T>
void put(Json& row, const char* field, const std::optional<T>& value, Problems& problems,
         const std::string& where, std::string_view expected) {
  if (value) row[field] = *value;
  else problems.add(where, std::string(field) + ": expected " + std::string(expected));
}

// The row that names another entry instead of a spec: "the entry of `ATTACK` + 10082 (…)".
std::optional<long long> sameEntryAs(std::string_view cell) {
  // "the entry of `ATTACK` + 10082 (…)" loses its lead and its note and gives 10082. If the offset
  // cannot be read, the result is empty too; readRow then reads the cell as a target, and that
  // fails with a problem because the cell does not begin with a backtick.
  cell = trim(cell);
  constexpr std::string_view kLead = "the entry of ";
  if (!startsWith(cell, kLead)) return std::nullopt;
  std::string_view rest = cell.substr(kLead.size());
  if (const std::size_t note = rest.find(" ("); note != std::string_view::npos)
    rest = rest.substr(0, note);
  return sc::skillOffset(rest);
}

Json readRow(const Columns& columns, const std::vector<std::string>& cellsOfRow,
             const std::string& where, Problems& problems) {
  Json row = Json::object();
  const auto cell = [&](std::string_view name) { return columns.cell(cellsOfRow, name); };
  put(row, "offset", sc::skillOffset(cell("Id")), problems, where, "`ATTACK` + offset");
  put(row, "shows", sc::shownTexts(cell("Shows")), problems, where, "quoted texts or nothing");
  // Such a row holds only offset, shows and sameAs; its other cells are not looked at.
  if (const std::optional<long long> same = sameEntryAs(cell("Target"))) {
    row["sameAs"] = *same;
    return row;
  }
  put(row, "target", sc::member(cell("Target"), knownTarget), problems, where,
      "a C.EFFECTS.TARGET member");
  put(row, "filter", sc::member(cell("Filter"), knownFilter), problems, where,
      "a C.EFFECTS.FILTER member");
  put(row, "reach", sc::member(cell("Reach"), knownReach), problems, where,
      "a C.EFFECTS.REACH member");
  if (const std::string_view kind = trim(cell("Kind")); !kind.empty())
    put(row, "kind", sc::member(kind, knownKind), problems, where, "a C.DAMAGE.KINDS member");
  // An empty cell and "always" come to the same: the row has no rate field.
  if (const std::string_view rate = trim(cell("Rate")); !rate.empty() && rate != kAlwaysFires)
    put(row, "rate", readNumber(rate), problems, where, "a number, always or nothing");
  std::string problem;
  // The fields are laid flat into the row. otherSpec can give environment, self, modulus, isStaged
  // and the two ratio tables, none of which is a name set from the columns here, so nothing is
  // overwritten. `isStaged` stays apart from the "staged" field below.
  const std::optional<Json> other = sc::otherSpec(cell("Other spec"), &problem);
  if (!other) problems.add(where, "other spec: " + problem);
  else
    for (const auto& [field, value] : other->items()) row[field] = value;
  if (columns.has("Staged")) {
    const std::string_view staged = trim(cell("Staged"));
    if (staged == "yes" || staged == "no") row["staged"] = staged == "yes";
    else problems.add(where, "staged: expected yes or no");
  } else {
    row["staged"] = true;
  }
  row["ordinaryHit"] = std::string(trim(cell("Ordinary hit")));
  return row;
}

}  // namespace

// Goes section by section, because the number of entries is stated once for a section while its
// rows may be spread over several tables. A table knows its section only by title, so equal titles
// join the two.
Json monsterRows(const std::vector<Section>& sections, const std::vector<Table>& tables,
                 Problems& problems) {
  Json out = Json::array();
  for (const Section& section : sections) {
    if (!startsWith(section.title, kTitle)) continue;
    std::size_t rows = 0;
    for (const Table& table : tables) {
      if (table.title != section.title || !isRowTable(table)) continue;
      const Columns columns(table);
      for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::string where = "monster skills line " + std::to_string(table.line + 2 + r);
        // A row of another width could put cells under the wrong columns, so it is reported and
        // left out. It is not counted either: one such row among a stated seventeen also brings
        // "says 17 entries, its tables give 16".
        if (table.rows[r].size() != columns.size()) {
          problems.add(where, "expected " + std::to_string(columns.size()) + " cells");
          continue;
        }
        out.push_back(readRow(columns, table.rows[r], where, problems));
        // A row with unreadable cells still counts, since readRow returns a row whatever it finds.
        ++rows;
      }
    }
    const std::optional<int> said = entriesSaid(section);
    if (said && static_cast<std::size_t>(*said) != rows)
      problems.add("\"" + section.title + "\"", "says " + std::to_string(*said) +
                                                    " entries, its tables give " +
                                                    std::to_string(rows));
  }
  // Without this, a text whose section titles or column names had changed would give an empty
  // array and no complaint.
  if (out.empty())
    problems.add("monster skills", "no table under \"" + std::string(kTitle) + "…\"");
  return out;
}

}  // namespace mdtables::skills
