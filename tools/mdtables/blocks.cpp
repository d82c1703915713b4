/*
 * Turns the mission blocks of a markdown text into one Json record per sid. readBlocks drives the
 * work: rawBlocks gathers each bullet's header and indented lines, and a reader for each field
 * then turns its text into Json. For effects, placed units, waves and triggers, fieldText first
 * puts a hand reading in place of the block's own words if there is one. Text that cannot be read
 * adds to the shared Problems and reading goes on, so one run can report slips from many blocks.
 * Blocks are read in text order, because a trigger list may point back to an earlier block.
 */
#include "blocks.hpp"

#include <regex>
#include <set>

#include "constants.hpp"
#include "core/defines.hpp"
#include "hand_readings.hpp"
#include "markdown.hpp"
#include "text.hpp"

namespace mdtables::blocks {
namespace {

using platform::Json;
namespace C = vostrel::C;

// The field names that a "`field` NAME" pair may set; readWeather reports a pair with another
// name.
constexpr std::array<std::string_view, 7> kWeatherFields{"day",  "dusk", "dark", "weather",
                                                         "little", "wind", "temp"};

// The second trim removes spaces that stood before the full stop.
std::string_view stripPeriod(std::string_view text) {
  text = trim(text);
  if (endsWith(text, ".")) text.remove_suffix(1);
  return trim(text);
}

// Text may follow the number: "2 entries" gives 2. Callers use `end` only after a number has come
// back.
std::optional<long long> wholeAt(std::string_view text, std::size_t* end = nullptr) {
  const std::optional<Json> number = leadingNumber(text, end);
  if (!number || !number->is_number_integer()) return std::nullopt;
  return number->get<long long>();
}

// "SURVIVAL, 10 waves" gives the type of SURVIVAL and waves 10. An unknown name gives a null Json,
// which readHeader stores as the objective.
Json readObjective(std::string_view text, Problems& problems, const std::string& where) {
  const std::vector<std::string> w = words(outerText(text));
  std::string name = w.empty() ? "" : w[0];
  if (!name.empty() && name.back() == ',') name.pop_back();
  const std::optional<int> type = names::mission(name);
  if (!type) {
    problems.add(where, "objective: expected NORMAL, SURVIVAL, RUSH or PUZZLE");
    return Json();
  }
  Json objective{{"type", *type}};
  // Only these two types carry a wave count. If it cannot be read, "waves" is left out of the
  // objective and the problem is noted.
  if (*type == C::MISSION::SURVIVAL || *type == C::MISSION::RUSH) {
    const std::optional<long long> waves = w.size() > 1 ? wholeAt(w[1]) : std::nullopt;
    if (!waves) problems.add(where, "objective: " + name + " needs its waves");
    else objective["waves"] = *waves;
  }
  return objective;
}

// "4 from CENTER", "default from 4 cells in columns 1-2", "1 from 1 cell in column 1".
void readTeam(std::string_view text, Json& out, Problems& problems, const std::string& where) {
  const std::size_t from = text.find(" from ");
  if (from == std::string_view::npos) {
    problems.add(where, "team: expected \"<size> from <start>\"");
    return;
  }
  const std::string_view size = trim(text.substr(0, from));
  // "default" writes no teamSize, since the record shows the default by the member's absence.
  if (size != "default") {
    if (const std::optional<Json> n = readNumber(size); n && n->is_number_integer())
      out["teamSize"] = *n;
    else problems.add(where, "team: expected a size or \"default\"");
  }
  // 6 is the length of " from ". In "4 from CENTER" the size is "4" and the start is "CENTER".
  const std::string_view start = trim(text.substr(from + 6));
  // A named start is tried first and ends the reading, so one team field sets startArea or
  // startCells but not both.
  if (const std::optional<std::string_view> kind = names::start(words(start)[0])) {
    out["startArea"] = *kind;
    return;
  }
  static const std::regex kCells(
      R"(^(?:the )?(\d+|one|two|three|four|five) (?:[a-z]+ )?cells?\b.*)");
  static const std::map<std::string, int> kWords{
      {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}};
  std::smatch cells;
  const std::string s(start);
  if (!std::regex_match(s, cells, kCells)) {
    problems.add(where, "team: cannot read the start \"" + s + "\"");
    return;
  }
  const std::string n = cells[1];
  // The pattern lets through only digits or the five words of kWords, so stoi sees digits alone.
  // "default from 4 cells in columns 1-2" gives 4; the columns are not kept.
  out["startCells"] = kWords.contains(n) ? kWords.at(n) : std::stoi(n);
}

// "real", "dark", "INTERIOR", or "`field` NAME" pairs, with an optional "(fixed)".
Json readWeather(std::string_view text, Problems& problems, const std::string& where) {
  text = trim(text);
  Json out = Json::object();
  // Live weather sets no field, so the result is an empty object.
  if (startsWith(text, "real")) return out;
  // 7 is the length of "(fixed)". The mark is cut before the comparisons below, which need the
  // bare name.
  if (endsWith(text, "(fixed)")) text = trim(text.substr(0, text.size() - 7));
  // A lone "dark" sets the field `dark`, while any other lone environment name sets `weather`.
  // This test must therefore come before the name lookup.
  if (text == "dark") return Json{{"dark", C::ENVIRONMENT::DARK}};
  if (const std::optional<int> code = names::environment(text))
    return Json{{"weather", *code}};
  for (const std::string& pair : splitTopLevel(text, {","})) {
    const std::vector<std::string> w = words(pair);
    const std::string field(w.empty() ? "" : unbacktick(w[0]));
    bool known = false;
    for (const std::string_view f : kWeatherFields) known = known || f == field;
    const std::optional<int> code =
        w.size() == 2 ? names::environment(w[1]) : std::optional<int>();
    // A field given twice is reported and its first value stays. A bad pair is skipped alone, and
    // the pairs after it are still read.
    if (!known || !code || out.contains(field)) {
      problems.add(where, "weather: cannot read \"" + pair + "\"");
      continue;
    }
    out[field] = *code;
  }
  return out;
}

// The id list at the start of a trigger clause ("8, 9 and 10 once: …", "1 to 5 (…)", "4:"),
// or nothing when the clause starts otherwise.
std::optional<std::vector<long long>> leadingIds(std::string_view clause) {
  // Words that may follow the ids in a real trigger clause. Without this check, a sentence that
  // merely begins with a number would add a false id.
  static const std::set<std::string, std::less<>> kFollowers{
      "once", "teleport", "tokens", "victory", "failure", "`countDown`", "countDown"};
  std::vector<long long> ids;
  std::size_t end = 0;
  std::optional<long long> id = wholeAt(clause, &end);
  if (!id) return std::nullopt;
  ids.push_back(*id);
  std::string_view rest = clause.substr(end);
  while (true) {
    std::size_t at = 0;
    // A failed try clears `id`, so the code below relies on `ids` and never on `id` from an
    // earlier step.
    if (startsWith(rest, " to ") && (id = wholeAt(rest.substr(4), &at))) {
      // The first number is already in the list, so "1 to 5" adds 2 to 5. In "1, 3 to 5" the range
      // starts from 3, the last id read, and gives 1, 3, 4, 5.
      for (long long n = ids.back() + 1; n <= *id; ++n) ids.push_back(n);
      rest = rest.substr(4 + at);
      break;
    }
    if (startsWith(rest, ", ") && (id = wholeAt(rest.substr(2), &at))) {
      ids.push_back(*id);
      rest = rest.substr(2 + at);
      continue;
    }
    // The id after "and" ends the list: control falls through to the break.
    if (startsWith(rest, " and ") && (id = wholeAt(rest.substr(5), &at))) {
      ids.push_back(*id);
      rest = rest.substr(5 + at);
    }
    break;
  }
  // ", each" can still stand here, because the loop takes a comma only when a number follows it.
  if (rest.empty() || rest.front() == ':' || startsWith(rest, " (") || startsWith(rest, ", each"))
    return ids;
  std::vector<std::string> next = words(rest);
  // "8, 9 and 10 once: …" leaves " once: …", whose first word loses its colon here and is then
  // found in kFollowers.
  while (!next.empty() && !next[0].empty() && (next[0].back() == ':' || next[0].back() == ','))
    next[0].pop_back();
  if (!next.empty() && kFollowers.contains(next[0])) return ids;
  return std::nullopt;
}

// The lines of a block: its first line after the "--", then the lines under it.
struct RawBlock {
  // The block's key: the bullet's `beta/12` becomes "beta.12".
  std::string sid;
  std::string header;
  std::vector<std::string> lines;
  int line = 0;
};

std::vector<RawBlock> rawBlocks(std::string_view markdown) {
  static const std::regex kMissionTitle(R"(^Missions \d+ to \d+$)");
  // The lazy part stops at the first " -- ", so a later one stays inside the header.
  static const std::regex kBullet(R"(^- \*\*`([a-z]+)/([0-9]+)`\*\*.*? -- (.*)$)");
  std::vector<RawBlock> blocks;
  for (const Section& section : readSections(markdown)) {
    if (!std::regex_match(section.title, kMissionTitle)) continue;
    // Set anew for each section, so an indented line at the top of one cannot join the last block
    // of the section before.
    bool open = false;
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
      const std::string& line = section.lines[i];
      std::smatch bullet;
      if (std::regex_match(line, bullet, kBullet)) {
        blocks.push_back(RawBlock{std::string(bullet[1]) + "." + std::string(bullet[2]),
                                  bullet[3], {}, section.lineNumbers[i]});
        open = true;
      } else if (open && startsWith(line, "  ") && !trim(line).empty()) {
        blocks.back().lines.emplace_back(trim(line));
      } else {
        // Any other line closes the block, a blank one included. Indented lines after it are
        // ignored until the next bullet.
        open = false;
      }
    }
  }
  return blocks;
}

// The pointer leads into what handReadings() returns, so that must stay alive after the call. The
// first match wins.
const HandReading* handReading(std::string_view sid, std::string_view field) {
  for (const HandReading& reading : handReadings())
    if (reading.sid == sid && reading.field == field) return &reading;
  return nullptr;
}

// The block's own text of a field, or its hand reading.
std::string_view fieldText(const RawBlock& block, std::string_view field, std::string_view own) {
  // The result is a view, so the text behind `own` must live as long as the caller uses it.
  const HandReading* reading = handReading(block.sid, field);
  return reading ? reading->text : own;
}

// The text after `label` on the first line holding it, or nothing.
std::optional<std::string> after(const RawBlock& block, std::string_view label) {
  // Only the rest of that one line is taken. A field whose text runs on to the next line is cut at
  // the line's end.
  for (const std::string& line : block.lines) {
    const std::size_t at = line.find(label);
    if (at != std::string::npos) return std::string(trim(line.substr(at + label.size())));
  }
  return std::nullopt;
}

}  // namespace

Json readHeader(std::string_view text, Problems& problems, const std::string& where) {
  const std::vector<std::string> fields = splitTopLevel(stripPeriod(text), {";"});
  Json out = Json::object();
  if (fields.empty()) {
    problems.add(where, "no header");
    return out;
  }
  // The objective must be the first field; the others may come in any order.
  out["objective"] = readObjective(fields[0], problems, where);
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    // `skip` is the length of the label with its space: "leader 10001" with 7 leaves "10001".
    const auto number = [&](std::string_view key, std::size_t skip) {
      if (const std::optional<Json> n = readNumber(field.substr(skip)); n && n->is_number_integer())
        out[std::string(key)] = *n;
      else problems.add(where, std::string(key) + ": expected a whole number");
    };
    // These fields have no place in the record, but must be accepted here or they would be
    // reported as unreadable.
    if (startsWith(field, "background ") || startsWith(field, "stage boosts ")) continue;
    if (startsWith(field, "team ")) readTeam(field.substr(5), out, problems, where);
    else if (startsWith(field, "leader ")) number("leader", 7);
    else if (startsWith(field, "guest ")) number("guest", 6);
    else if (startsWith(field, "danger ")) number("danger", 7);
    else if (startsWith(field, "weather ")) out["weatherSpec"] = readWeather(field.substr(8), problems, where);
    else problems.add(where, "cannot read the field \"" + std::string(field) + "\"");
  }
  // teamSize, leader and guest may be absent; danger, the weather and a start may not.
  for (const char* required : {"danger", "weatherSpec"})
    if (!out.contains(required)) problems.add(where, std::string(required) + ": missing");
  if (!out.contains("startArea") && !out.contains("startCells"))
    problems.add(where, "start: missing");
  return out;
}

Json readWaves(std::string_view text, Problems& problems, const std::string& where) {
  text = trim(text);
  std::size_t end = 0;
  // The text opens with the announced number of waves, which is checked against the lists at the
  // end. Scanning starts behind it.
  const std::optional<std::string_view> count = groupAt(text, 0, &end);
  const std::optional<long long> listed = count ? wholeAt(*count) : std::nullopt;
  if (!listed) problems.add(where, "waves: expected \"(N)\" first");
  Json out{{"waves", Json::array()}};
  std::optional<long long> cycleCount;
  bool inCycle = false;
  std::size_t i = end;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    // From this word on, lists go to "cycle" and no longer to "waves". Groups and quoted text are
    // skipped whole below, so the word does not count inside them.
    if (startsWith(rest, "cycle")) {
      inCycle = true;
      out["cycle"] = Json::array();
      i += 5;
      continue;
    }
    const char c = text[i];
    // Only the first readable group after "cycle" is its count; later ones are remarks.
    if (c == '(' && inCycle && !cycleCount) {  // "cycle (2 entries)"
      std::size_t close = 0;
      if (const auto group = groupAt(text, i, &close)) cycleCount = wholeAt(*group);
      // `close` is still 0 when the group does not close. Moving on by one character then keeps
      // the loop from standing still.
      i = close ? close : i + 1;
      continue;
    }
    // Remarks are jumped over whole, so a "[" inside one does not start a wave.
    if (c == '(' || c == '{') {
      std::size_t close = 0;
      i = groupAt(text, i, &close) ? close : i + 1;
      continue;
    }
    if (c == '`' || c == '"') {
      // Without a closing mark, the rest of the text counts as quoted and the scan ends.
      const std::size_t close = text.find(c, i + 1);
      i = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    if (c == '[') {
      std::size_t close = 0;
      const std::optional<std::string_view> list = groupAt(text, i, &close);
      if (!list) {
        problems.add(where, "waves: unclosed list");
        break;
      }
      // A list without units, such as "[none]", still adds an empty object, so it keeps its place
      // and counts as a wave.
      out[inCycle ? "cycle" : "waves"].push_back(readUnits(*list, problems, where));
      i = close;
      continue;
    }
    ++i;
  }
  // "(2): [10010 x3]; [10020]" announces 2 and lists 2. A difference means that a list was missed
  // or the text is wrong.
  if (listed && static_cast<long long>(out["waves"].size()) != *listed)
    problems.add(where, "waves: " + std::to_string(*listed) + " announced, " +
                            std::to_string(out["waves"].size()) + " listed");
  // A cycle must announce its own count: "cycle (1 entry): [10080 x2]" passes with one list, and a
  // cycle without a count is a problem.
  if (inCycle && (!cycleCount || static_cast<long long>(out["cycle"].size()) != *cycleCount))
    problems.add(where, "cycle: the count of entries does not match the lists");
  return out;
}

Json readTriggerIds(std::string_view text, const Json& blocksSoFar, Problems& problems,
                    const std::string& where) {
  text = stripPeriod(text);
  // The set sorts the ids and merges those that several clauses name.
  std::set<long long> ids;
  if (startsWith(text, "none")) return Json::array();
  static const std::regex kSameAs(R"(^the .*`([a-z]+)/([0-9]+)`)");
  std::match_results<std::string_view::const_iterator> same;
  if (std::regex_search(text.begin(), text.end(), same, kSameAs)) {
    const std::string sid = std::string(same[1]) + "." + std::string(same[2]);
    // blocksSoFar holds only the blocks read before this one, so a reference to a later block is
    // reported and gives an empty list.
    if (!blocksSoFar.contains(sid) || !blocksSoFar[sid].contains("triggers")) {
      problems.add(where, "triggers: " + sid + " is not read before");
      return Json::array();
    }
    return blocksSoFar[sid]["triggers"];
  }
  // "1: `victory`. 2, 3 and 4: `once`" splits into two clauses and gives 1, 2, 3, 4. Clauses that
  // do not open with ids are passed over.
  for (const std::string& clause : splitTopLevel(text, {". ", ";"}))
    if (const auto leading = leadingIds(clause)) ids.insert(leading->begin(), leading->end());
  if (ids.empty()) problems.add(where, "triggers: no id read in \"" + std::string(text) + "\"");
  return Json(std::vector<long long>(ids.begin(), ids.end()));
}

Json readBlocks(std::string_view markdown, Problems& problems) {
  Json out = Json::object();
  for (const RawBlock& block : rawBlocks(markdown)) {
    const std::string where = block.sid + " (line " + std::to_string(block.line) + ")";
    // The first block of a sid stays; a later one is reported and not read.
    if (out.contains(block.sid)) {
      problems.add(where, "a second block of this sid");
      continue;
    }
    Json record = readHeader(block.header, problems, where);

    const std::optional<std::string> board = after(block, "Board:");
    // "effect tokens …; placed …", or "no effect tokens" and "no placed units".
    std::string_view boardText = board ? std::string_view(*board) : std::string_view();
    std::string effects;
    std::string placed;
    bool hasPlaced = false;
    // 16 is the length of "no effect tokens". The separators after it are removed so that "no
    // placed units" can stand at the front of its chunk.
    if (startsWith(boardText, "no effect tokens")) {
      effects = "none";
      boardText = boardText.substr(16);
      while (!boardText.empty() && (boardText.front() == ',' || boardText.front() == ';' ||
                                    boardText.front() == ' '))
        boardText.remove_prefix(1);
    } else if (startsWith(boardText, "effect tokens ")) {
      boardText = boardText.substr(14);
    } else {
      problems.add(where, "board: expected \"Board: effect tokens …; placed …\"");
    }
    for (const std::string& chunk : splitTopLevel(boardText, {";"})) {
      if (startsWith(chunk, "placed ") || startsWith(chunk, "no placed units")) {
        placed = startsWith(chunk, "placed ") ? chunk.substr(7) : "none";
        hasPlaced = true;
      } else {
        // Effects may hold semicolons of their own, so chunks that are not about placed units are
        // joined again for readEffects.
        effects += (effects.empty() ? "" : "; ") + chunk;
      }
    }
    if (!hasPlaced) problems.add(where, "board: no placed units");
    record["effects"] = readEffects(fieldText(block, "effects", effects), problems, where);
    record["placed"] = readUnits(fieldText(block, "placed", placed), problems, where);

    // The label has no colon because the count comes before it: "Waves (2): …" must leave "(2): …"
    // for readWaves.
    const std::optional<std::string> waves = after(block, "Waves");
    if (!waves) problems.add(where, "no waves");
    // fieldText may return a view of the temporary from value_or. That lives until the end of this
    // statement, so the call to readWaves must stay inside it.
    const Json lists =
        readWaves(fieldText(block, "waves", waves.value_or("")), problems, where);
    record["waves"] = lists["waves"];
    if (lists.contains("cycle")) record["cycle"] = lists["cycle"];

    const std::optional<std::string> triggers = after(block, "Triggers:");
    // Triggers are optional: with neither a line nor a hand reading, the list is empty and no
    // problem is noted. `out` does not hold this block yet, so a block cannot refer to itself.
    record["triggers"] =
        triggers || handReading(block.sid, "triggers")
            ? readTriggerIds(fieldText(block, "triggers", triggers.value_or("")), out, problems,
                             where)
            : Json::array();
    out[block.sid] = std::move(record);
  }
  // The check in the other direction: a hand reading whose sid matches no block would otherwise go
  // unused without notice.
  for (const HandReading& reading : handReadings())
    if (!out.contains(reading.sid))
      problems.add(std::string(reading.sid), "a hand reading for a block the text lacks");
  return out;
}

}  // namespace mdtables::blocks
