/*
 * Turns the game-data tables of a markdown text into JSON. transcribe goes through the fixed list
 * in forms(), looks for the table whose section title and header row both match, and passes it to
 * that form's reader. The readers work alike: a row of the wrong shape is noted and skipped, while
 * a cell that does not read is noted through need and generally stays in its row as null. Nothing
 * stops at the first problem, so one run reports them across all the tables.
 */
#include "tables.hpp"

#include <functional>
#include <optional>
#include <regex>

#include "cells.hpp"
#include "constants.hpp"
#include "core/defines.hpp"
#include "text.hpp"

namespace mdtables {
namespace {

using platform::Json;
namespace C = vostrel::C;

// Compared for equality with the section titles of the text, so a reworded heading there must be
// changed here too.
constexpr std::string_view kProgression = "Character templates and progression tables";
constexpr std::string_view kAiProfiles = "AI profiles";
constexpr std::string_view kChallenges =
    "Achievements, daily challenges, login bonuses and leaderboards";
constexpr std::string_view kMenus = "Arcs, mission shop, timed events, place groups and credits";

// Reads one table into `out`; `where` names a row for the problems ("arcs row 3").
using Reader = std::function<Json(const Table&, Problems&)>;

// One known table: how to recognise it, how far its reading covers the data, and what reads it.
// Title and header are both needed, since several forms share a title. The views point at string
// literals, so they stay valid for the whole run.
struct TableForm {
  std::string_view name;
  Scope scope;
  std::string_view title;
  std::vector<std::string_view> header;
  Reader read;
};

// Takes the zero-based index and names the row from 1, so index 2 of "arcs" becomes "arcs row 3".
std::string rowName(std::string_view table, std::size_t row) {
  return std::string(table) + " row " + std::to_string(row + 1);
}

// Reads a cell, noting a problem (and giving null) when it does not read.
template <class T>
Json need(const std::optional<T>& read, Problems& problems, const std::string& where,
          std::string_view field, std::string_view expected) {
  // The null keeps the field in its place, so the rest of the row is still transcribed and later
  // values in a list do not move up.
  if (read) return Json(*read);
  problems.add(where, std::string(field) + ": expected " + std::string(expected));
  return Json();
}

// Unlike unbacktick, this gives nothing when the backticks are missing, which lets callers tell a
// field name from a plain word. The minimum of three characters rules out an empty pair.
std::optional<std::string> backticked(std::string_view cell) {
  cell = trim(cell);
  if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return std::nullopt;
  return std::string(cell.substr(1, cell.size() - 2));
}

// Levels "1-10" with ten values each, in order from level 1.
Json readEarnings(const Table& table, Problems& problems) {
  Json out = Json::array();
  // The escaped bytes are the UTF-8 en dash, so both "1-10" and "1–10" match.
  static const std::regex kLevels(R"((\d+)\s*(?:-|\xE2\x80\x93)\s*(\d+))");
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("characterEarnings", r);
    std::smatch levels;
    if (row.size() != 2 || !std::regex_match(row[0], levels, kLevels)) {
      problems.add(where, "expected levels \"a-b\" and their earnings");
      continue;
    }
    const long long first = std::stoll(levels[1]);
    const long long last = std::stoll(levels[2]);
    // The array holds one entry per level, so its size plus one is the level due next: after ten
    // values a row must start at 11. A gap or overlap is only noted; the values are still
    // appended.
    if (first != static_cast<long long>(out.size()) + 1)
      problems.add(where, "levels: expected to start at " + std::to_string(out.size() + 1));
    const std::vector<std::string> values = splitTopLevel(row[1], {","});
    // Both ends count, so "11-20" needs 20 - 11 + 1 = 10 values. splitTopLevel drops empty chunks,
    // so a doubled comma shows up here as a missing value.
    if (static_cast<long long>(values.size()) != last - first + 1)
      problems.add(where, "expected " + std::to_string(last - first + 1) + " values");
    for (const std::string& v : values)
      out.push_back(need(cells::whole(v), problems, where, "earnings", "whole numbers"));
  }
  return out;
}

// Fields as rows, profiles as columns; a target type's row is its weight {point}.
Json readAi(const Table& table, Problems& problems) {
  // The table is turned on its side: each column becomes one object, keyed by the type's number as
  // text, and each row adds one entry to every one of those objects.
  Json out = Json::object();
  std::vector<std::string> keys;
  // Column 0 holds the row names, so the key of column c sits at keys[c - 1]. An unknown header
  // still pushes a key, "-1", to keep that offset right.
  for (std::size_t c = 1; c < table.header.size(); ++c) {
    const std::optional<int> type = names::aiType(table.header[c]);
    if (!type) problems.add("ai", "column " + table.header[c] + ": expected a C.AI.TYPES member");
    keys.push_back(std::to_string(type.value_or(-1)));
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("ai", r);
    // The loop below indexes keys by the row's cells, so a row longer than the header would run
    // past the end.
    if (row.size() != table.header.size()) {
      problems.add(where, "expected " + std::to_string(table.header.size()) + " cells");
      continue;
    }
    // A name in backticks is a field and wins over a target type; a row that is neither has no
    // place to go and is skipped.
    const std::optional<std::string> field = backticked(row[0]);
    const std::optional<int> target = names::aiTarget(row[0]);
    if (!field && !target) {
      problems.add(where, row[0] + ": expected a `field` or a C.AI.TARGET_TYPE member");
      continue;
    }
    for (std::size_t c = 1; c < row.size(); ++c) {
      const Json v = need(readNumber(row[c]), problems, where, row[0], "a number");
      // Indexing creates the profile on first use. A field lands directly in it; for a target type
      // numbered 2, a cell of 0.5 gives "target": {"2": {"point": 0.5}}.
      Json& profile = out[keys[c - 1]];
      if (field) profile[*field] = v;
      else profile["target"][std::to_string(*target)] = Json{{"point", v}};
    }
  }
  return out;
}

// Builds the lock object shared by achievements and daily challenges. The count arrives already
// read, because achievements take it from a cell of the row and dailies from the caption.
Json readLock(const std::string& where, std::string_view type, Json count,
              std::string_view param, Problems& problems) {
  Json lock{{"type", need(unquote(type), problems, where, "lock type", "a quoted text")},
            {"count", std::move(count)}};
  // There are three outcomes: no value means the cell did not read and is noted, a null means
  // there are no parameters and the field is left out, and anything else is stored.
  const std::optional<Json> p = cells::params(param);
  if (!p) problems.add(where, "param: expected none or names with values");
  else if (!p->is_null()) lock["param"] = *p;
  return lock;
}

// The id read here is what the GivenRowsById scope matches rows by, and the other fields are
// limited to what this table gives.
Json readAchievements(const Table& table, Problems& problems) {
  Json out = Json::array();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("achievements", r);
    if (row.size() != 5) {
      problems.add(where, "expected 5 cells");
      continue;
    }
    out.push_back(Json{
        {"id", need(cells::whole(row[0]), problems, where, "id", "a whole number")},
        {"rewards", need(cells::rewards(row[1]), problems, where, "reward", "a reward")},
        {"lock", readLock(where, row[2],
                          need(cells::whole(row[3]), problems, where, "count", "a whole number"),
                          row[4], problems)}});
  }
  return out;
}

// Every row's lock count comes from the caption: "… every `count` is 1 …".
Json readDailies(const Table& table, Problems& problems) {
  static const std::regex kCount(R"(every `count` is (\d+))");
  std::smatch count;
  // Stays null when the caption lacks the phrase. That is noted once for the table, and every row
  // then carries a null count.
  Json lockCount;
  if (std::regex_search(table.caption, count, kCount)) lockCount = std::stoll(count[1]);
  else problems.add("dailyChallenges", "the caption gives no \"every `count` is N\"");
  Json out = Json::array();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("dailyChallenges", r);
    if (row.size() != 5) {
      problems.add(where, "expected 5 cells");
      continue;
    }
    out.push_back(Json{
        {"id", need(cells::whole(row[0]), problems, where, "id", "a whole number")},
        {"days", need(cells::weekdays(row[1]), problems, where, "open on", "weekdays")},
        {"rewards", need(cells::rewards(row[2]), problems, where, "reward", "a reward")},
        {"lock", readLock(where, row[3], lockCount, row[4], problems)}});
  }
  return out;
}

// Every arc row has `hint` "" (the text says so below the table); `key` and `isDev` only where
// the row gives them.
Json readArcs(const Table& table, Problems& problems) {
  Json out = Json::array();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("arcs", r);
    if (row.size() != 5) {
      problems.add(where, "expected 5 cells");
      continue;
    }
    Json arc{{"id", need(cells::whole(row[0]), problems, where, "id", "a whole number")},
             {"kind", need(names::arcKind(row[1]), problems, where, "kind", "NORMAL or SPECIAL")},
             {"name", need(unquote(row[2]), problems, where, "name", "a quoted text")},
             {"hint", ""}};
    // An absent cell leaves the field out altogether, whereas a cell that is present but
    // unreadable gives a null field and a problem.
    if (!cells::isAbsent(row[3]))
      arc["key"] = need(cells::whole(row[3]), problems, where, "key", "a whole number or —");
    if (!cells::isAbsent(row[4]))
      arc["isDev"] = need(cells::flag(row[4]), problems, where, "isDev", "true, false or —");
    out.push_back(std::move(arc));
  }
  return out;
}

// The caption says whether every row is released: "… (all released):".
Json readMissionShop(const Table& table, Problems& problems) {
  // One flag serves every row: without the phrase in the caption, all lines get isReleased false
  // and a single problem is noted.
  const bool allReleased = table.caption.find("all released") != std::string::npos;
  if (!allReleased) problems.add("missionShop", "the caption does not say \"all released\"");
  Json out = Json::array();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("missionShop", r);
    if (row.size() != 5) {
      problems.add(where, "expected 5 cells");
      continue;
    }
    Json line{{"id", need(cells::whole(row[0]), problems, where, "id", "a whole number")},
              {"isReleased", allReleased},
              {"isPremium", need(cells::flag(row[1]), problems, where, "isPremium", "a flag")},
              {"name", need(unquote(row[2]), problems, where, "name", "a quoted text")},
              {"hint", need(unquote(row[3]), problems, where, "hint", "a quoted text")}};
    const Json products = need(cells::products(row[4]), problems, where, "products",
                               "— or quoted product ids of ios, android and kindle");
    // Each store becomes a field of the line itself, beside id and name. The check keeps the null
    // of an unreadable cell out of the loop, so such a line simply has no store fields.
    if (products.is_object())
      for (const auto& [store, product] : products.items()) line[store] = product;
    out.push_back(std::move(line));
  }
  return out;
}

// "1420070400 (2015-01-01 00:00 UTC)": the number; every event is a guest event.
Json readEvents(const Table& table, Problems& problems) {
  Json out = Json::array();
  // An absent cell gives null without a problem. Otherwise a whole number must come first, and
  // only a parenthesised note may follow it: "1420070400 (2015-01-01 00:00 UTC)" leaves
  // "(2015-01-01 00:00 UTC)" as the rest and reads, while "12 days" and "1.5" are refused.
  const auto seconds = [&](std::string_view cell, const std::string& where,
                           std::string_view field) -> Json {
    if (cells::isAbsent(cell)) return Json();
    // leadingNumber leaves this untouched when it finds no number, so it needs a starting value.
    // It counts from the trimmed cell, which is why the rest is cut from the trimmed cell as well.
    std::size_t end = 0;
    std::optional<Json> number = leadingNumber(trim(cell), &end);
    const std::string_view rest = trim(trim(cell).substr(end));
    if (!number || !number->is_number_integer() || (!rest.empty() && rest.front() != '('))
      number.reset();
    return need(number, problems, where, field, "Unix seconds");
  };
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("events", r);
    if (row.size() != 3) {
      problems.add(where, "expected 3 cells");
      continue;
    }
    Json event{{"sid", need(unquote(row[0]), problems, where, "sid", "a quoted text")},
               {"type", C::EVENTS::KINDS::GUEST}};
    // Both an absent and an unreadable time come back as null, so the field is omitted either way;
    // only the unreadable one has been noted.
    if (Json start = seconds(row[1], where, "start"); !start.is_null()) event["start"] = start;
    if (Json stop = seconds(row[2], where, "stop"); !stop.is_null()) event["stop"] = stop;
    out.push_back(std::move(event));
  }
  return out;
}

// Gives one object keyed by group name, each holding its list of place types.
Json readLocations(const Table& table, Problems& problems) {
  Json out = Json::object();
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    const std::string where = rowName("locations", r);
    // The size is tested before any cell is touched, so a row with the wrong number of cells ends
    // up in the same branch as one without a backticked name. A repeated group is refused too, and
    // the first one stands.
    const std::optional<std::string> group = row.size() == 2 ? backticked(row[0]) : std::nullopt;
    if (!group || out.contains(*group)) {
      problems.add(where, "expected a new `group` and its place types");
      continue;
    }
    out[*group] = need(cells::quotedList(row[1]), problems, where, *group, "quoted place types");
  }
  return out;
}

// Built on the first call and kept. The order here is the order of the transcripts and of the
// problems, and each header must repeat the text's header cells exactly, in order.
const std::vector<TableForm>& forms() {
  static const std::vector<TableForm> list{
      {"characterEarnings", Scope::Whole, kProgression, {"Levels", "Base daily earnings"},
       readEarnings},
      {"ai", Scope::GivenKeys, kAiProfiles,
       {"Field", "VARMINT", "OPPORTUNIST", "SUICIDE", "CHALLENGER"}, readAi},
      {"achievements", Scope::GivenRowsById, kChallenges,
       {"id", "Reward", "Lock type", "count", "param"}, readAchievements},
      {"dailyChallenges", Scope::Whole, kChallenges,
       {"id", "Open on", "Reward", "Lock type", "param"}, readDailies},
      {"arcs", Scope::Whole, kMenus, {"id", "kind", "name", "key", "isDev"}, readArcs},
      {"missionShop", Scope::Whole, kMenus, {"id", "isPremium", "name", "hint", "Products"},
       readMissionShop},
      {"events", Scope::Whole, kMenus, {"sid", "start", "stop"}, readEvents},
      {"locations", Scope::Whole, kMenus, {"Group", "Place types"}, readLocations},
  };
  return list;
}

// The count is compared first, so the loop can index both lists; a table with an extra or a moved
// column does not match.
bool headerIs(const Table& table, const std::vector<std::string_view>& header) {
  if (table.header.size() != header.size()) return false;
  for (std::size_t i = 0; i < header.size(); ++i)
    if (table.header[i] != header[i]) return false;
  return true;
}

}  // namespace

std::vector<Transcript> transcribe(std::string_view markdown, Problems& problems) {
  const std::vector<Table> tables = readTables(markdown);
  std::vector<Transcript> out;
  for (const TableForm& form : forms()) {
    const Table* found = nullptr;
    for (const Table& table : tables) {
      if (table.title != form.title || !headerIs(table, form.header)) continue;
      // The search goes on after a match so that a second one is noticed. Both line numbers are
      // reported and the later table is the one read.
      if (found) problems.add(std::string(form.name), "two tables match, at lines " +
                                                          std::to_string(found->line) + " and " +
                                                          std::to_string(table.line));
      found = &table;
    }
    if (!found) {
      // A form without a table adds no transcript, so the result can be shorter than forms() and
      // callers should go by name, not position.
      problems.add(std::string(form.name), "no table under \"" + std::string(form.title) +
                                               "\" with the header row it needs");
      continue;
    }
    out.push_back(Transcript{std::string(form.name), form.scope, form.read(*found, problems)});
  }
  return out;
}

}  // namespace mdtables
