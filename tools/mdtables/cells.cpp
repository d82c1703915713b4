/*
 * Reads single table cells into Json or plain values. The readers that return an optional give
 * nothing when a cell does not fit their form, and they do not keep the part read so far. That
 * differs from a cell that says it is empty: params gives a null Json for "none", and products an
 * empty object for the dash. The readers keep no state between calls.
 */
#include "cells.hpp"

#include <array>
#include <string>

#include "text.hpp"

namespace mdtables::cells {
namespace {

using platform::Json;

constexpr std::string_view kAbsent = "\xE2\x80\x94";  // U+2014, the em dash
constexpr std::string_view kProductPrefix = "com.dorvex.vostrel.";
constexpr std::array<std::string_view, 3> kStores{"ios", "android", "kindle"};
constexpr std::array<std::string_view, 7> kWeekdays{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A value of a parameter: a quoted text, true or false, or a number.
std::optional<Json> value(std::string_view text) {
  // Quoted text is tried first, so "true" in quotes stays a text and does not become a flag.
  if (auto text_ = unquote(text)) return Json(*text_);
  if (auto b = flag(text)) return Json(*b);
  return readNumber(text);
}

}  // namespace

bool isAbsent(std::string_view cell) { return trim(cell) == kAbsent; }

std::optional<bool> flag(std::string_view cell) {
  cell = trim(cell);
  if (cell == "true") return true;
  if (cell == "false") return false;
  return std::nullopt;
}

std::optional<long long> whole(std::string_view cell) {
  const std::optional<Json> number = readNumber(cell);
  // A fraction is refused, not rounded.
  if (!number || !number->is_number_integer()) return std::nullopt;
  return number->get<long long>();
}

std::optional<Json> rewards(std::string_view cell) {
  // The word count must fit exactly, so extra words make the cell unreadable. "cash 100" gives
  // [{"cash": 100}], and "entry boost 2 for 5000 ms" gives entryBoost 2 with duration 5000.
  const std::vector<std::string> w = words(cell);
  if (w.size() == 2 && w[0] == "cash") {
    const std::optional<long long> cash = whole(w[1]);
    if (!cash) return std::nullopt;
    return Json::array({Json{{"cash", *cash}}});
  }
  if (w.size() == 6 && w[0] == "entry" && w[1] == "boost" && w[3] == "for" && w[5] == "ms") {
    const std::optional<long long> kind = whole(w[2]);
    const std::optional<long long> duration = whole(w[4]);
    if (!kind || !duration) return std::nullopt;
    return Json::array({Json{{"entryBoost", *kind}, {"duration", *duration}}});
  }
  return std::nullopt;
}

std::optional<Json> weekdays(std::string_view cell) {
  // One place per weekday, Sunday first: "Monday, Friday" gives [0,1,0,0,0,1,0].
  Json flags = Json::array({0, 0, 0, 0, 0, 0, 0});
  const std::vector<std::string> days = splitTopLevel(cell, {","});
  if (days.empty()) return std::nullopt;
  for (const std::string& day : days) {
    bool known = false;
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
      if (day != kWeekdays[i]) continue;
      if (flags[i] == 1) return std::nullopt;  // named twice: a slip in the text
      flags[i] = 1;
      known = true;
    }
    if (!known) return std::nullopt;
  }
  return flags;
}

// "heroIds 3, 5, level 2" gives {"heroIds": [3, 5], "level": 2}: the 5 has no name and joins the
// list before it.
std::optional<Json> params(std::string_view cell) {
  cell = trim(cell);
  if (cell == "none") return Json();
  Json out = Json::object();
  std::string last;
  for (const std::string& chunk : splitTopLevel(cell, {","})) {
    const std::size_t space = chunk.find(' ');
    const bool named = space != std::string::npos && !readNumber(chunk.substr(0, space));
    if (!named) {
      // A further number of the list the last name began.
      const std::optional<Json> more = readNumber(chunk);
      // `last` is tested first because out[last] with an empty name would add a member.
      if (last.empty() || !more || !out[last].is_array()) return std::nullopt;
      out[last].push_back(*more);
      continue;
    }
    last = chunk.substr(0, space);
    if (out.contains(last)) return std::nullopt;
    const std::optional<Json> v = value(chunk.substr(space + 1));
    if (!v) return std::nullopt;
    // The ending of the name decides, so a list of one number is still an array: "heroIds 7" gives
    // [7].
    const bool isList = endsWith(last, "Ids");
    if (isList && !v->is_number()) return std::nullopt;
    out[last] = isList ? Json::array({*v}) : *v;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<Json> products(std::string_view cell) {
  if (isAbsent(cell)) return Json::object();
  Json out = Json::object();
  for (const std::string& chunk : splitTopLevel(cell, {","})) {
    const std::optional<std::string> id = unquote(chunk);
    if (!id || !startsWith(*id, kProductPrefix)) return std::nullopt;
    const std::string_view rest = std::string_view(*id).substr(kProductPrefix.size());
    // The store is the part up to the next dot, or all the rest if there is none.
    const std::string_view store = rest.substr(0, rest.find('.'));
    bool known = false;
    for (const std::string_view s : kStores) known = known || s == store;
    // The store is the key, so a second product for it would replace the first; the whole cell is
    // refused instead.
    if (!known || out.contains(store)) return std::nullopt;
    out[std::string(store)] = Json{{"productIdentifier", *id}};
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<Json> quotedList(std::string_view cell) {
  Json out = Json::array();
  for (const std::string& chunk : splitTopLevel(cell, {","})) {
    const std::optional<std::string> text = unquote(chunk);
    // One entry without quotes makes the whole list unreadable.
    if (!text) return std::nullopt;
    out.push_back(*text);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace mdtables::cells
