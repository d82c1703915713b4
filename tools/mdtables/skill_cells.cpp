/*
 * Reads single table cells into JSON values, numbers and names, giving nothing when a cell does
 * not match its expected form. The list readers split a cell into chunks, read each one and refuse
 * the whole cell if one chunk fails, so a partly read list is not returned. otherSpec does the
 * same through readSpecPart, which adds one field at a time to a shared record. Constants are
 * checked against lookup functions but kept as names.
 */
#include "skill_cells.hpp"

#include <array>
#include <regex>

#include "cells.hpp"
#include "constants.hpp"
#include "skill_names.hpp"
#include "text.hpp"

namespace mdtables::skill_cells {
namespace {

using platform::Json;

constexpr std::string_view kEnDash = "\xE2\x80\x93";  // U+2013, as in "2–9"

// Only a backslash followed by n is replaced, two characters by one; other backslashes stay as
// written.
std::string lineBreaks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A number that is not whole, such as 0.5, is refused and not rounded.
std::optional<long long> wholeAt(std::string_view text) {
  const std::optional<Json> n = readNumber(text);
  if (!n || !n->is_number_integer()) return std::nullopt;
  return n->get<long long>();
}

bool knownCondition(std::string_view name) { return names::condition(name).has_value(); }
bool knownEnvironment(std::string_view name) { return names::environment(name).has_value(); }

// "`name` rest" -> {name, rest}.
std::optional<std::pair<std::string, std::string>> namedField(std::string_view chunk) {
  // "`modulus` 3" gives {modulus, 3}. The rest may itself start with a backticked name:
  // "`conditions` `self` `NOT_PRONE`" leaves "`self` `NOT_PRONE`", which readSpecPart passes
  // through here a second time.
  chunk = trim(chunk);
  if (chunk.empty() || chunk.front() != '`') return std::nullopt;
  const std::size_t close = chunk.find('`', 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::pair{std::string(chunk.substr(1, close - 1)),
                   std::string(trim(chunk.substr(close + 1)))};
}

// "weather not `RAIN`" becomes {"weather": {"not": "RAIN"}} and "`dark` is `DARK`" becomes
// {"dark": "DARK"}. The regexes must match the whole text. The value has to be a known environment
// name, while the facet may be any run of lowercase letters.
std::optional<Json> environmentOf(std::string_view text) {
  text = trim(text);
  if (text == "empty") return Json::object();
  static const std::regex kNotWeather(R"(weather not `([A-Z_]+)`)");
  static const std::regex kFacet(R"(`([a-z]+)` is `([A-Z_]+)`)");
  const std::string s(text);
  std::smatch m;
  if (std::regex_match(s, m, kNotWeather) && knownEnvironment(m[1].str()))
    return Json{{"weather", {{"not", m[1].str()}}}};
  if (std::regex_match(s, m, kFacet) && knownEnvironment(m[2].str()))
    return Json{{m[1].str(), m[2].str()}};
  return std::nullopt;
}

// One "; "-separated part of an other-spec cell, laid into `out`.
bool readSpecPart(std::string_view part, Json& out) {
  part = trim(part);
  if (startsWith(part, "environment:")) {
    const std::optional<Json> environment = environmentOf(part.substr(12));
    // Each field may come once. A repeat makes the part fail, and with it the cell, so a later
    // part cannot silently replace an earlier one.
    if (!environment || out.contains("environment")) return false;
    out["environment"] = *environment;
    return true;
  }
  if (startsWith(part, "self ")) {
    const std::optional<std::string> self = member(part.substr(5), knownCondition);
    if (!self || out.contains("self")) return false;
    out["self"] = *self;
    return true;
  }
  const auto field = namedField(part);
  if (!field) return false;
  const auto& [name, rest] = *field;
  if (out.contains(name)) return false;
  if (name == "conditions") {
    const auto inner = namedField(rest);
    // This form writes the same "self" field as the short "self `WOUNDED`" form, so a cell that
    // uses both is refused. The test on `name` above does not catch that, as no field called
    // "conditions" is stored.
    if (!inner || inner->first != "self" || out.contains("self")) return false;
    const std::optional<std::string> self = member(inner->second, knownCondition);
    if (!self) return false;
    out["self"] = *self;
    return true;
  }
  if (name == "modulus") {
    const std::optional<long long> modulus = wholeAt(rest);
    if (!modulus) return false;
    out[name] = *modulus;
    return true;
  }
  if (name == "isStaged") {
    const std::optional<bool> staged = cells::flag(rest);
    if (!staged) return false;
    out[name] = *staged;
    return true;
  }
  if (name == "damageRatioTable" || name == "lethalRatioTable") {
    const std::optional<Json> list = numbers(rest);
    if (!list) return false;
    out[name] = *list;
    return true;
  }
  return false;
}

}  // namespace

std::optional<long long> skillOffset(std::string_view cell) {
  // The name in backticks must be capital letters, but it is not kept: only the number after the
  // plus sign is returned.
  static const std::regex kId(R"(`[A-Z]+` \+ (\d+))");
  const std::string s(trim(cell));
  std::smatch m;
  if (!std::regex_match(s, m, kId)) return std::nullopt;
  return std::stoll(m[1].str());
}

std::optional<std::vector<long long>> offsets(std::string_view cell) {
  std::vector<long long> out;
  for (const std::string& chunk : splitTopLevel(cell, {","})) {
    std::string_view text = chunk;
    std::size_t dash = text.find(kEnDash);
    std::size_t dashSize = kEnDash.size();
    // The en dash takes three bytes in UTF-8 and the hyphen one, so the width is kept for the cut
    // after it. The hyphen is looked for from position 1, which leaves a leading minus as a sign:
    // "-5" is one number, not a run.
    if (dash == std::string_view::npos) {
      dash = text.find('-', 1);
      dashSize = 1;
    }
    if (dash == std::string_view::npos) {
      const std::optional<long long> one = wholeAt(text);
      if (!one) return std::nullopt;
      out.push_back(*one);
      continue;
    }
    const std::optional<long long> first = wholeAt(text.substr(0, dash));
    const std::optional<long long> last = wholeAt(text.substr(dash + dashSize));
    // A run that goes backwards is refused; "7-7" gives the single id 7. Both ends belong to the
    // run, so "3903-3911" gives nine ids.
    if (!first || !last || *last < *first) return std::nullopt;
    for (long long id = *first; id <= *last; ++id) out.push_back(id);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::string> member(std::string_view cell, bool (*known)(std::string_view)) {
  cell = trim(cell);
  // Three characters are the least that hold a name. A lone backtick is both front and back, and
  // without the size test the length below would wrap around.
  if (cell.size() < 3 || cell.front() != '`' || cell.back() != '`') return std::nullopt;
  const std::string name(cell.substr(1, cell.size() - 2));
  if (!known(name)) return std::nullopt;
  return name;
}

std::optional<std::string> shownText(std::string_view cell) {
  const std::optional<std::string> text = unquote(cell);
  if (!text) return std::nullopt;
  return lineBreaks(*text);
}

std::optional<Json> shownTexts(std::string_view cell) {
  // A skill that shows no text must say so: "nothing" gives an empty list, while a cell that
  // yields no texts is refused below.
  if (trim(cell) == "nothing") return Json::array();
  Json out = Json::array();
  for (const std::string& chunk : splitTopLevel(cell, {","})) {
    const std::optional<std::string> text = shownText(chunk);
    if (!text) return std::nullopt;
    out.push_back(*text);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<Json> numbers(std::string_view cell) {
  std::string_view text = trim(cell);
  if (endsWith(text, ")")) {
    // Cuts at the last opening parenthesis, so one closing note is dropped; an earlier one stays
    // in the text and has to read as part of a number.
    const std::size_t open = text.rfind('(');
    if (open == std::string_view::npos) return std::nullopt;
    text = trim(text.substr(0, open));
  }
  Json out = Json::array();
  for (const std::string& chunk : splitTopLevel(text, {","})) {
    const std::optional<Json> n = readNumber(chunk);
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Stops at the first part it cannot read and drops what it had gathered. `problem` may be null,
// and it is written only on failure.
std::optional<Json> otherSpec(std::string_view cell, std::string* problem) {
  Json out = Json::object();
  for (const std::string& part : splitTopLevel(cell, {";"})) {
    if (readSpecPart(part, out)) continue;
    if (problem) *problem = "cannot read the spec field \"" + part + "\"";
    return std::nullopt;
  }
  return out;
}

std::optional<int> countWord(std::string_view word) {
  static constexpr std::array<std::string_view, 30> kWords{
      "one",        "two",          "three",       "four",       "five",       "six",
      "seven",      "eight",        "nine",        "ten",        "eleven",     "twelve",
      "thirteen",   "fourteen",     "fifteen",     "sixteen",    "seventeen",  "eighteen",
      "nineteen",   "twenty",       "twenty-one",  "twenty-two", "twenty-three",
      "twenty-four", "twenty-five", "twenty-six",  "twenty-seven", "twenty-eight",
      "twenty-nine", "thirty"};
  // The position gives the value, so the words must stay in counting order: "seventeen" is at
  // index 16 and gives 17.
  for (std::size_t i = 0; i < kWords.size(); ++i)
    if (kWords[i] == word) return static_cast<int>(i) + 1;
  return std::nullopt;
}

}  // namespace mdtables::skill_cells
