// The item skills' tables: the per-input tables of their specs, the cell each active picks,
// the area grenades' kinds, piercings and statuses, and the gear passives' statuses.
#include <regex>

#include "cells.hpp"
#include "skill_cells.hpp"
#include "skill_names.hpp"
#include "skill_tables.hpp"
#include "text.hpp"

namespace mdtables::skills {
namespace {

using platform::Json;
namespace sc = skill_cells;

// The tables here share this one title, so the first two header cells decide which reader gets a
// table.
constexpr std::string_view kTitle = "Item skills and gear passives";
// The number of value columns in an input table, standing in cells 1 to 3 after the field name.
constexpr std::size_t kInputs = 3;

// The second heading needs only to begin with the given word, so it may carry further explanation;
// the first must match exactly.
bool isTable(const Table& table, std::string_view first, std::string_view second) {
  return table.title == kTitle && table.header.size() >= 2 && table.header[0] == first &&
         startsWith(table.header[1], second);
}

std::string lineOf(std::string_view what, const Table& table, std::size_t row) {
  return std::string(what) + " line " + std::to_string(table.line + 2 + row);
}

// A status name as the tables write it: one backticked word.
std::optional<std::string> statusName(std::string_view cell) {
  static const std::regex kName(R"(`([A-Za-z]+)`)");
  const std::string s(trim(cell));
  std::smatch m;
  // The whole cell must be the backticked word; a name without backticks or with words after it
  // gives nothing.
  if (!std::regex_match(s, m, kName)) return std::nullopt;
  return m[1].str();
}

// One unreadable name fails the whole list, so a caller does not take a shortened list for a
// complete one.
std::optional<Json> statusList(std::string_view cell) {
  Json out = Json::array();
  for (const std::string& chunk : splitTopLevel(cell, {","})) {
    const std::optional<std::string> name = statusName(chunk);
    if (!name) return std::nullopt;
    out.push_back(*name);
  }
  return out;
}

// Fills an object keyed by field name, unlike the other readers, which append to lists. A later
// row with the same field replaces the earlier one.
void readInputTables(const Table& table, Json& out, Problems& problems) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = lineOf("input tables", table, r);
    // An empty `field` stands for a wrong number of cells and keeps the code below from indexing
    // into a short row.
    const std::optional<std::string> field =
        row.size() == 6 ? std::optional<std::string>(unbacktick(row[0])) : std::nullopt;
    Json values = Json::array();
    for (std::size_t i = 1; field && i <= kInputs; ++i) {
      // An unreadable number is skipped here and shows up as a count below three in the check that
      // follows.
      if (const std::optional<Json> v = readNumber(row[i])) values.push_back(*v);
    }
    // Cell 4 holds the meaning, which is meant for readers and is not stored; the item offsets
    // come after it in cell 5.
    const std::optional<std::vector<long long>> entries =
        field ? sc::offsets(row[5]) : std::nullopt;
    if (!field || values.size() != kInputs || !entries) {
      problems.add(where, "expected a `field`, three numbers, a meaning and item offsets");
      continue;
    }
    out[*field] = Json{{"values", values}, {"entries", *entries}};
  }
}

// "any cell within 2", "ally within 1", "user", "any cell within the `rangeTable` value of
// the input".
std::optional<Json> pick(std::string_view cell) {
  // Group 1 is who may be picked, group 2 the whole range, and group 3 the table name, matched
  // only when the range depends on the input.
  static const std::regex kWithin(
      R"((any cell|ally) within (\d+|the `([a-zA-Z]+)` value of the input))");
  const std::string s(trim(cell));
  if (s == "user") return Json{{"picks", "user"}};
  std::smatch m;
  if (!std::regex_match(s, m, kWithin)) return std::nullopt;
  Json out{{"picks", m[1].str() == "ally" ? "ally" : "any"}};
  // The type of "range" tells the two cases apart: "ally within 1" stores the number 1, while "any
  // cell within the `rangeTable` value of the input" stores the text rangeTable. For "user" there
  // is no range at all.
  if (m[3].matched) out["range"] = m[3].str();
  else out["range"] = std::stoi(m[2].str());
  return out;
}

// Cells 2 and 3 are not read, but a row must have all four cells to be accepted.
void readPicks(const Table& table, Json& out, Problems& problems) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = lineOf("item actives", table, r);
    const std::optional<std::vector<long long>> ids =
        row.size() == 4 ? sc::offsets(row[0]) : std::nullopt;
    const std::optional<Json> picked = row.size() == 4 ? pick(row[1]) : std::nullopt;
    if (!ids || !picked) {
      problems.add(where, "expected item offsets and the cell they pick");
      continue;
    }
    // A row that lists several offsets becomes one entry for each, all with the same pick. With
    // offsets 4 and 5 and "ally within 1" it gives {offset 4, picks ally, range 1} and the same
    // for 5.
    for (const long long id : *ids) {
      Json entry{{"offset", id}};
      entry.update(*picked);
      out.push_back(std::move(entry));
    }
  }
}

// "none", "`Burn` (its defaults)", "`SonarVision` removed", "a modifier with defence factor
// 0.9, duration 1"; a note after ", the same as …" is left out.
std::optional<Json> areaStatus(std::string_view cell) {
  std::string text(trim(cell));
  // The note has to go before matching, because the patterns below must fit the whole text.
  if (const std::size_t note = text.find(", the same as"); note != std::string::npos)
    text.resize(note);
  // An empty object means a grenade without a status; nullopt is kept for a cell that cannot be
  // read.
  if (text == "none") return Json::object();
  static const std::regex kMake(R"((`[A-Za-z]+`) \(its defaults\))");
  static const std::regex kRemove(R"((`[A-Za-z]+`) removed)");
  static const std::regex kModifier(
      R"(a modifier with defence factor ([0-9.]+), duration (\d+))");
  std::smatch m;
  // Group 1 keeps its backticks, which is the form statusName reads, so the optional it returns
  // holds a name here and in the line below.
  if (std::regex_match(text, m, kMake)) return Json{{"make", *statusName(m[1].str())}};
  if (std::regex_match(text, m, kRemove)) return Json{{"remove", *statusName(m[1].str())}};
  // "a modifier with defence factor 0.9, duration 1" becomes {modifier {defenseFactor 0.9,
  // duration 1}}.
  if (std::regex_match(text, m, kModifier))
    return Json{{"modifier",
                 {{"defenseFactor", std::stod(m[1].str())}, {"duration", std::stoi(m[2].str())}}}};
  return std::nullopt;
}

// All four cells must be readable for the grenade to be kept; one problem entry then covers the
// row without saying which cell failed.
void readAreaGrenades(const Table& table, Json& out, Problems& problems) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = lineOf("area grenades", table, r);
    if (row.size() != 4) {
      problems.add(where, "expected 4 cells");
      continue;
    }
    const auto known = [](std::string_view n) { return names::damageKind(n).has_value(); };
    const std::optional<long long> offset = mdtables::cells::whole(row[0]);
    const std::optional<std::string> kind = sc::member(row[1], known);
    const std::optional<Json> piercing = readNumber(row[2]);
    const std::optional<Json> status = areaStatus(row[3]);
    if (!offset || !kind || !piercing || !status) {
      problems.add(where, "expected an offset, a damage kind, a piercing and a status");
      continue;
    }
    Json grenade{{"offset", *offset}, {"kind", *kind}, {"piercing", *piercing}};
    // Adds the status as a "make", "remove" or "modifier" key beside the other fields. The empty
    // object from "none" adds nothing, so such a grenade has none of the three.
    grenade.update(*status);
    out.push_back(std::move(grenade));
  }
}

// Cell 1 lists the statuses a passive removes and cell 2 those it makes; swapping the columns
// would still parse and exchange the two meanings.
void readPassives(const Table& table, Json& out, Problems& problems) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = lineOf("gear passives", table, r);
    const std::optional<Json> offset = row.size() == 3 ? readNumber(row[0]) : std::nullopt;
    const std::optional<Json> removes = row.size() == 3 ? statusList(row[1]) : std::nullopt;
    const std::optional<Json> makes = row.size() == 3 ? statusList(row[2]) : std::nullopt;
    if (!offset || !removes || !makes) {
      problems.add(where, "expected an offset and the statuses it removes and makes");
      continue;
    }
    out.push_back(Json{{"offset", *offset}, {"removes", *removes}, {"makes", *makes}});
  }
}

}  // namespace

Json itemSkillTables(const std::vector<Table>& tables, Problems& problems) {
  // The four parts exist from the start, so the result has the same keys even when a table is
  // absent, and the readers can fill them by reference.
  Json out{{"inputTables", Json::object()},
           {"actives", Json::array()},
           {"areaGrenades", Json::array()},
           {"gearPassives", Json::array()}};
  for (const Table& table : tables) {
    if (isTable(table, "Field", "Input 1")) readInputTables(table, out["inputTables"], problems);
    if (isTable(table, "Offset", "Picks")) readPicks(table, out["actives"], problems);
    // Three of the headers begin with "Offset"; their second headings start with different words,
    // so no table reaches two readers.
    if (isTable(table, "Offset", "Kind")) readAreaGrenades(table, out["areaGrenades"], problems);
    if (isTable(table, "Offset", "Removes")) readPassives(table, out["gearPassives"], problems);
  }
  // Checks the parts by name after all tables are read. A part is also empty when its table was
  // there but each row was rejected.
  for (const auto& [name, part] : out.items())
    if (part.empty())
      problems.add("item skills", name + ": no table under \"" + std::string(kTitle) + "\"");
  return out;
}

}  // namespace mdtables::skills
