// Effect tokens and unit tokens as the blocks count them.
#include <map>
#include <optional>
#include <regex>
#include <tuple>
#include <vector>

#include "blocks.hpp"
#include "constants.hpp"
#include "core/defines.hpp"
#include "text.hpp"

namespace mdtables::blocks {
namespace {

using platform::Json;
namespace C = vostrel::C;

// These are the two UTF-8 bytes of the sign, which is why countAt removes kTimes.size() bytes and
// not one.
constexpr std::string_view kTimes = "\xC3\x97";  // U+00D7, the multiplication sign

// With no delimiter in the text, find_first_of gives npos and substr keeps everything, so a lone
// word comes back whole. "WALL(weak)" gives "WALL".
std::string_view firstWord(std::string_view text) {
  const std::size_t end = text.find_first_of(" (,");
  return text.substr(0, end);
}

// A kind word ("FIRE"; "tile" and "tiles" for TRIGGER).
std::optional<int> kindOf(std::string_view word) {
  if (word == "tile" || word == "tiles") return C::BOARD_EFFECTS::KINDS::TRIGGER;
  return names::boardEffect(word);
}

// A word that names a token or its sub-kind: outside an item's own head it means the reader
// would miss a token.
bool namesAToken(std::string_view text) {
  // Commas and full stops are stripped from the end of each word first, so that "FIRE," in the
  // middle of a remark still counts as a token.
  for (const std::string& w : words(text)) {
    std::string word = w;
    while (!word.empty() && (word.back() == ',' || word.back() == '.')) word.pop_back();
    if (kindOf(word) || names::boost(word) || names::status(word)) return true;
  }
  return false;
}

// "× 2", "x2", "x 2" at the start of `text`.
std::optional<long long> countAt(std::string_view& text) {
  // The reading runs on a copy, and `text` moves on only once a whole count is read. "x2 each"
  // gives 2 and leaves "each"; on failure the caller's view is unchanged.
  std::string_view rest = text;
  if (startsWith(rest, kTimes)) rest.remove_prefix(kTimes.size());
  else if (startsWith(rest, "x")) rest.remove_prefix(1);
  else return std::nullopt;
  rest = trim(rest);
  std::size_t end = 0;
  const std::optional<Json> number = leadingNumber(rest, &end);
  // Zero, negative and fractional counts are refused, so the item keeps its default count of 1.
  if (!number || !number->is_number_integer() || number->get<long long>() < 1)
    return std::nullopt;
  text = trim(rest.substr(end));
  return number->get<long long>();
}

using EffectKey = std::tuple<int, int, bool>;  // kind, subKind (0: none), weak

// What one chunk of the list says. With several sub-kinds, the count holds for each of them and is
// not shared out.
struct Item {
  int kind = 0;
  std::vector<int> subKinds;
  bool weak = false;
  long long count = 1;
};

// One item of an effect list; nothing for a remark between items ("two of them with …").
std::optional<Item> readItem(std::string_view chunk, std::optional<int> lastKind,
                             Problems& problems, const std::string& where) {
  std::string_view s = trim(chunk);
  Item item;
  if (startsWith(s, "weak ")) {
    item.weak = true;
    s = trim(s.substr(5));
  }
  const std::string_view head = firstWord(s);
  if (const std::optional<int> kind = kindOf(head)) {
    item.kind = *kind;
    s = trim(s.substr(head.size()));
  } else if (names::boost(head) && lastKind == C::BOARD_EFFECTS::KINDS::BOOST) {
    // The item takes BOOST as its kind, which readEffects then stores as lastKind, so a run of
    // bare boost names can go on for several chunks.
    item.kind = C::BOARD_EFFECTS::KINDS::BOOST;  // "BOOST ATTACK x2, SPEED x2"
  } else {
    // A remark is dropped quietly unless it names a token, since dropping that would lose an
    // effect from the count.
    if (namesAToken(outerText(s)))
      problems.add(where, "cannot read \"" + std::string(chunk) + "\"");
    return std::nullopt;
  }
  // The lambda reads item.kind when called, so the kind must be settled before its first use.
  // Kinds other than BOOST and SMOKE have no sub-kinds.
  const auto subKindOf = [&](std::string_view word) -> std::optional<int> {
    if (item.kind == C::BOARD_EFFECTS::KINDS::BOOST) return names::boost(word);
    if (item.kind == C::BOARD_EFFECTS::KINDS::SMOKE) return names::status(word);
    return std::nullopt;
  };
  if (const std::optional<int> bare = subKindOf(firstWord(s))) {  // "BOOST ATTACK x3"
    item.subKinds.push_back(*bare);
    s = trim(s.substr(firstWord(s).size()));
  }
  if (!s.empty() && s.front() == '(') {  // "(ATTACK, DEFENSE)", "(weak)", "(`isWeak` false)"
    std::size_t end = 0;
    const std::optional<std::string_view> group = groupAt(s, 0, &end);
    if (!group) {
      problems.add(where, "unclosed group in \"" + std::string(chunk) + "\"");
      return std::nullopt;
    }
    // Attributes apply from left to right, so a later "`isWeak` false" undoes a "weak" before it,
    // the leading word included.
    for (const std::string& attribute : splitTopLevel(*group, {",", ";"})) {
      if (const std::optional<int> sub = subKindOf(attribute)) item.subKinds.push_back(*sub);
      else if (attribute == "weak" || attribute == "`isWeak` true") item.weak = true;
      else if (attribute == "`isWeak` false") item.weak = false;
    }
    s = trim(s.substr(end));
  }
  // The count is read before "each", because the text puts them in that order: "x1 each".
  if (const std::optional<long long> count = countAt(s)) item.count = *count;
  bool each = false;
  if (startsWith(s, "each")) {
    each = true;
    s = trim(s.substr(4));
  }
  // Everything the item understands has been cut from `s` by now. What is left may be a remark,
  // but not another token.
  if (namesAToken(outerText(s)))
    problems.add(where, "cannot read the rest of \"" + std::string(chunk) + "\"");
  // "BOOST (HEALTH, SPEED) x2" could mean two in all or two of each, so the text has to say
  // "each". The item is still returned after this problem, as after the checks below.
  if (item.subKinds.size() > 1 && !each)
    problems.add(where, "several sub-kinds without \"each\" in \"" + std::string(chunk) + "\"");
  if (item.kind == C::BOARD_EFFECTS::KINDS::BOOST && item.subKinds.empty())
    problems.add(where, "a boost without its kind in \"" + std::string(chunk) + "\"");
  if (item.weak && item.kind != C::BOARD_EFFECTS::KINDS::WALL)
    problems.add(where, "only walls are weak: \"" + std::string(chunk) + "\"");
  return item;
}

bool isNone(std::string_view text) {
  text = trim(text);
  return text.empty() || text == "empty" || startsWith(text, "none");
}

}  // namespace

Json readEffects(std::string_view text, Problems& problems, const std::string& where) {
  text = trim(text);
  if (endsWith(text, ".")) text.remove_suffix(1);
  Json out = Json::array();
  if (isNone(text)) return out;
  std::map<EffectKey, long long> counts;
  std::optional<int> lastKind;
  for (const std::string& chunk : splitTopLevel(text, {",", ";"})) {
    const std::optional<Item> item = readItem(chunk, lastKind, problems, where);
    // A remark leaves lastKind as it was, so a bare boost name after it still continues the
    // earlier BOOST.
    if (!item) continue;
    lastKind = item->kind;
    // Tokens of the same key are added up: "FIRE x2, FIRE x3" becomes one entry with count 5.
    // Sub-kind 0 marks an item without one, and the entry then leaves out "subKind".
    if (item->subKinds.empty()) counts[{item->kind, 0, item->weak}] += item->count;
    for (const int sub : item->subKinds) counts[{item->kind, sub, item->weak}] += item->count;
  }
  for (const auto& [key, count] : counts) {
    const auto& [kind, sub, weak] = key;
    Json entry{{"effectsKind", kind}, {"count", count}};
    if (sub != 0) entry["subKind"] = sub;
    if (weak) entry["isWeak"] = true;
    out.push_back(std::move(entry));
  }
  // Texts that mean no effects have returned already, so an empty list here means that nothing
  // could be read.
  if (out.empty()) problems.add(where, "no effect token read in \"" + std::string(text) + "\"");
  return out;
}

Json readUnits(std::string_view text, Problems& problems, const std::string& where) {
  text = trim(text);
  if (endsWith(text, ".")) text.remove_suffix(1);
  Json out = Json::object();
  if (isNone(text)) return out;
  // Monsters are 10010 and up, objects 20010 and up; heroes never stand in these lists.
  static const std::regex kUnit("(?:^|[^0-9])([12][0-9]{4})(?![0-9])(?:\\s*(?:\xC3\x97|x)\\s*([0-9]+))?");
  for (const std::string& chunk : splitTopLevel(text, {",", ";"})) {
    const std::string outer = outerText(chunk);
    // One chunk may hold several ids: "10700 x4 and 10680 x6" gives two matches.
    for (auto it = std::sregex_iterator(outer.begin(), outer.end(), kUnit);
         it != std::sregex_iterator(); ++it) {
      const std::string charId = (*it)[1];
      const long long count = (*it)[2].matched ? std::stoll((*it)[2]) : 1;
      // An id named again adds to its count, starting from 0: "10010 x3, 10010" gives 4.
      out[charId] = out.value(charId, 0LL) + count;
    }
  }
  if (out.empty()) problems.add(where, "no unit read in \"" + std::string(text) + "\"");
  return out;
}

}  // namespace mdtables::blocks
