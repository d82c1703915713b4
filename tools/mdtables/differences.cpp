/*
 * Compares a table read from text with the data file, or merges the two, with the transcript's
 * scope choosing how much counts. For differences, a Walk descends both values together and
 * appends a sentence wherever they part. For overlay, the text wins over the data key by key, and
 * rows are paired by id where the scope asks for it. Neither function changes its arguments;
 * overlay works on copies.
 */
#include "differences.hpp"

namespace mdtables {
namespace {

using platform::Json;

// A list of records reads row by row: "row 3 (id 8)".
std::string rowLabel(std::size_t index, const Json& row) {
  // Positions are counted from 1 for the reader. An id is preferred to a sid, and one that is
  // itself a list or object is passed over.
  std::string label = "row " + std::to_string(index + 1);
  if (row.is_object()) {
    for (const char* key : {"id", "sid"})
      if (row.contains(key) && !row[key].is_structured())
        return label + " (" + key + " " + (row[key].is_string() ? row[key].get<std::string>()
                                                                   : row[key].dump()) + ")";
  }
  return label;
}

std::string shown(const Json& value) { return value.dump(); }

// Carries the settings of one comparison through the recursion. It holds `out` by reference, so
// the list must outlive the walk.
struct Walk {
  bool onlyGiven;  // only what the text gives; fields the data adds are not differences
  std::vector<std::string>& out;

  void note(const std::string& path, const std::string& what) {
    out.push_back(path.empty() ? what : path + ": " + what);
  }

  void compare(const std::string& path, const Json& text, const Json& data) {
    if (text.is_object() && data.is_object()) {
      for (const auto& [key, value] : text.items()) {
        const std::string at = path + ": " + key;
        // A key absent from the data is reported with its whole value, without descending further.
        if (!data.contains(key)) note(at, shown(value) + " in the text, absent in the data");
        else compare(at, value, data[key]);
      }
      if (onlyGiven) return;
      for (const auto& [key, value] : data.items())
        if (!text.contains(key))
          note(path + ": " + key, "absent in the text, " + shown(value) + " in the data");
      return;
    }
    // When only given fields count, lists skip this branch and are compared as single values
    // below, so one changed entry reports both lists in full.
    if (text.is_array() && data.is_array() && !onlyGiven) {
      if (text.size() != data.size())
        note(path, std::to_string(text.size()) + " entries in the text, " +
                       std::to_string(data.size()) + " in the data");
      // The first entry decides for the whole list whether labels read as rows or as plain
      // entries.
      const bool rows = !text.empty() && text[0].is_object();
      // Stops at the shorter list; the entries beyond it are covered by the note on the two sizes.
      for (std::size_t i = 0; i < std::min(text.size(), data.size()); ++i)
        compare(path + ": " + (rows ? rowLabel(i, text[i]) : "entry " + std::to_string(i + 1)),
                text[i], data[i]);
      return;
    }
    if (text != data) note(path, shown(text) + " in the text, " + shown(data) + " in the data");
  }
};

// Returns the first match as a pointer into `rows`, valid while that list is alive and unchanged,
// or null if there is none.
const Json* rowWithId(const Json& rows, const Json& id) {
  if (!rows.is_array()) return nullptr;
  for (const Json& row : rows)
    if (row.is_object() && row.contains("id") && row["id"] == id) return &row;
  return nullptr;
}

// `over` laid onto `base`: objects merge key by key, anything else is replaced.
Json laid(Json base, const Json& over) {
  // With {a 1, b {c 2}} as base and {b {d 3}} on top the result is {a 1, b {c 2, d 3}}. Lists are
  // not merged: the upper one replaces the lower.
  if (!base.is_object() || !over.is_object()) return over;
  for (const auto& [key, value] : over.items())
    base[key] = base.contains(key) ? laid(base[key], value) : value;
  return base;
}

}  // namespace

std::vector<std::string> differences(const Transcript& text, const Json& data) {
  std::vector<std::string> out;
  if (data.is_null()) {
    out.push_back(text.name + ": no data file");
    return out;
  }
  Walk walk{text.scope != Scope::Whole, out};
  switch (text.scope) {
    case Scope::Whole:
    case Scope::GivenKeys:
      walk.compare(text.name, text.value, data);
      break;
    case Scope::GivenRowsById:
      if (!data.is_array()) {
        walk.note(text.name, "the data is no list");
        break;
      }
      // Rows are paired by id and not by position, so the order of the data does not matter. Each
      // given row must carry an id.
      for (const Json& row : text.value) {
        const std::string at = text.name + ": row (id " + row["id"].dump() + ")";
        if (const Json* held = rowWithId(data, row["id"])) walk.compare(at, row, *held);
        else walk.note(at, "absent in the data");
      }
      break;
  }
  return out;
}

Json overlay(const Transcript& text, const Json& data) {
  switch (text.scope) {
    case Scope::Whole:
      return text.value;
    case Scope::GivenKeys:
      // Data that is no object, null included, counts as empty, and the result is then just the
      // given keys.
      return laid(data.is_object() ? data : Json::object(), text.value);
    case Scope::GivenRowsById: {
      Json rows = data.is_array() ? data : Json::array();
      for (const Json& row : text.value) {
        bool found = false;
        for (Json& held : rows) {
          if (!held.is_object() || !held.contains("id") || held["id"] != row["id"]) continue;
          held = laid(held, row);
          found = true;
          // The first row with this id takes the change; later rows with the same id stay as they
          // were.
          break;
        }
        // An appended row joins the list being searched, so a second given row with the same id is
        // merged into it.
        if (!found) rows.push_back(row);
      }
      return rows;
    }
  }
  return text.value;
}

}  // namespace mdtables
