// The item table's own tables: the slot kinds with their values and slot texts, and the
// environment pseudo-items with their names.
#include <regex>

#include "cells.hpp"
#include "skill_cells.hpp"
#include "skill_names.hpp"
#include "skill_tables.hpp"
#include "table_columns.hpp"
#include "text.hpp"

namespace mdtables::skills {
namespace {

using platform::Json;
namespace sc = skill_cells;

// Compared for equality with the table's title, so a longer title that merely begins this way is
// not taken.
constexpr std::string_view kTitle = "Item templates";
constexpr std::string_view kNoText = "none";  // unquoted: the kinds have no slot text

// The header must match in number, wording and order of columns, because the readers below take
// their cells by fixed position.
bool headerIs(const Table& table, std::initializer_list<std::string_view> header) {
  if (table.title != kTitle || table.header.size() != header.size()) return false;
  std::size_t i = 0;
  for (const std::string_view name : header)
    if (table.header[i++] != name) return false;
  return true;
}

// "GUNS (also SPECIAL)" -> GUNS, and SPECIAL as a second name of the same kind.
struct KindName {
  std::string name;
  std::optional<std::string> alias;
};

// Gives nothing unless the whole chunk fits the pattern and both the name and the alias are known
// item kinds. The pattern alone would let a misspelt name in capitals through.
std::optional<KindName> kindName(std::string_view chunk) {
  static const std::regex kName(R"(([A-Z_]+)(?: \(also ([A-Z_]+)\))?)");
  const std::string s(trim(chunk));
  std::smatch m;
  if (!std::regex_match(s, m, kName) || !names::itemKind(m[1].str())) return std::nullopt;
  KindName out{m[1].str(), std::nullopt};
  if (m[2].matched) {
    if (!names::itemKind(m[2].str())) return std::nullopt;
    out.alias = m[2].str();
  }
  return out;
}

// One row may describe several kinds: its first three cells are parallel lists, matched by
// position. The equip rule in the fourth cell is not read, though the cell must be there.
void readKinds(const Table& table, Json& out, Problems& problems) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = "item kinds line " + std::to_string(table.line + 2 + r);
    if (row.size() != 4) {
      problems.add(where, "expected 4 cells");
      continue;
    }
    std::vector<KindName> kinds;
    for (const std::string& chunk : splitTopLevel(row[0], {","})) {
      const std::optional<KindName> kind = kindName(chunk);
      // A rejected kind leaves the list short, so the size checks below normally drop the row too;
      // pairing the rest by position would give them the wrong values.
      if (!kind) problems.add(where, "kind: " + chunk + " is no C.ITEMS.KINDS member");
      else kinds.push_back(*kind);
    }
    const std::optional<std::vector<long long>> values = sc::offsets(row[1]);
    const bool noText = trim(row[2]) == kNoText;
    // The texts stay empty both for "none" and for an unreadable cell; `noText` tells the two
    // apart in the check below.
    const std::optional<Json> texts = noText ? std::nullopt : ::mdtables::cells::quotedList(row[2]);
    if (!values || values->size() != kinds.size()) {
      problems.add(where, "value: expected one whole number for each kind");
      continue;
    }
    if (!noText && (!texts || texts->size() != kinds.size())) {
      problems.add(where, "text: expected one quoted text for each kind, or none");
      continue;
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      // Kinds without a slot text still get a "text" key, holding null, so all entries have the
      // same fields.
      const Json text = noText ? Json() : (*texts)[k];
      out.push_back(Json{{"name", kinds[k].name}, {"value", (*values)[k]}, {"text", text}});
      // An alias becomes a full entry of its own: "GUNS (also SPECIAL)" with value 3 gives GUNS 3
      // and SPECIAL 3, both with the same text. Aliases do not count towards the number of values
      // or texts.
      if (kinds[k].alias)
        out.push_back(Json{{"name", *kinds[k].alias}, {"value", (*values)[k]}, {"text", text}});
    }
  }
}

// "−1000 (and any id at or below −1000)": the id; the note is left out.
std::optional<std::vector<long long>> pseudoIds(std::string_view cell) {
  std::string text(cell);
  // Cut before splitting, so that a comma inside the note cannot start another id. Everything from
  // the first " (" on is dropped, so a note has to come after the last id.
  if (const std::size_t note = text.find(" ("); note != std::string::npos) text.resize(note);
  std::vector<long long> out;
  for (const std::string& chunk : splitTopLevel(text, {","})) {
    const std::optional<Json> id = readNumber(chunk);
    // Zero, positive numbers and fractions fail the whole cell, not just the one id.
    if (!id || !id->is_number_integer() || id->get<long long>() >= 0) return std::nullopt;
    out.push_back(id->get<long long>());
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Ids and names are parallel lists as well: two ids need two names, and the first goes with the
// first. The third cell must exist but is not read.
void readPseudoItems(const Table& table, Json& out, Problems& problems) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = "pseudo-items line " + std::to_string(table.line + 2 + r);
    const std::optional<std::vector<long long>> ids =
        row.size() == 3 ? pseudoIds(row[0]) : std::nullopt;
    const std::vector<std::string> itemNames =
        row.size() == 3 ? splitTopLevel(row[1], {","}) : std::vector<std::string>{};
    // A row with a wrong number of cells arrives here with no ids, so this one check covers that
    // case too.
    if (!ids || ids->size() != itemNames.size()) {
      problems.add(where, "expected negative ids and as many names");
      continue;
    }
    for (std::size_t k = 0; k < ids->size(); ++k)
      out.push_back(Json{{"id", (*ids)[k]}, {"name", itemNames[k]}});
  }
}

}  // namespace

Json itemTables(const std::vector<Table>& tables, Problems& problems) {
  Json kinds = Json::array();
  Json pseudo = Json::array();
  for (const Table& table : tables) {
    // The two headers differ in length, so a table goes to one reader at most. Several tables with
    // the same header add to one list in document order.
    if (headerIs(table, {"Kind", "Value", "Text", "Equip rule"})) readKinds(table, kinds, problems);
    if (headerIs(table, {"Ids", "Names", "Held while"})) readPseudoItems(table, pseudo, problems);
  }
  // An empty list means that no table matched or that no row in it could be read; the rows' own
  // problems, if present, tell which.
  if (kinds.empty()) problems.add("items", "no kinds table under \"" + std::string(kTitle) + "\"");
  if (pseudo.empty())
    problems.add("items", "no pseudo-items table under \"" + std::string(kTitle) + "\"");
  return Json{{"kinds", kinds}, {"pseudoItems", pseudo}};
}

}  // namespace mdtables::skills
