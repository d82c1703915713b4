/*
 * Splits and reads the small pieces of text that the table readers work on. walk is the core: it
 * tells its visitor how deeply each byte is nested in brackets and quotes, and splitTopLevel,
 * outerText and groupAt are built on that depth. The number and quote readers need no nesting and
 * give nothing when the text does not fit. Functions that return a string_view return part of the
 * caller's text, which must outlive the result.
 */
#include "text.hpp"

#include <cmath>

namespace mdtables {
namespace {

using platform::Json;

constexpr std::string_view kTypographicMinus = "\xE2\x88\x92";  // U+2212

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The zero byte for other characters counts as false, so this also serves as the test for an
// opening bracket.
char closerOf(char open) {
  switch (open) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    default: return '\0';
  }
}

// Walks `text` and calls visit(i, depth) for every byte, depth counting the open groups; a
// backtick or quoted run counts as one more level while it lasts.
template <class Visit>
void walk(std::string_view text, Visit visit) {
  std::vector<char> closers;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool inLiteral = !closers.empty() && (closers.back() == '`' || closers.back() == '"');
    // The closer is tested before the openers because a backtick or quote ends with the character
    // that began it. Brackets inside such a run are plain bytes. Opener and closer both count as
    // inside, so "a(b)c" gives depths 0, 1, 1, 1, 0; a group that is not closed keeps the rest of
    // the text above 0.
    if (!closers.empty() && c == closers.back()) {
      closers.pop_back();
      visit(i, closers.size() + 1);
      continue;
    }
    if (!inLiteral) {
      if (c == '`' || c == '"') {
        visit(i, closers.size() + 1);
        closers.push_back(c);
        continue;
      }
      if (const char closer = closerOf(c)) {
        visit(i, closers.size() + 1);
        closers.push_back(closer);
        continue;
      }
    }
    visit(i, closers.size());
  }
}

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // Without the size test the subtraction would wrap round for a short text and substr would
  // throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// With "," as separator, "a, f(b, c), d" gives "a", "f(b, c)" and "d".
std::vector<std::string> splitTopLevel(std::string_view text,
                                       const std::vector<std::string_view>& separators) {
  std::vector<std::string> chunks;
  std::size_t start = 0;
  std::size_t skipUntil = 0;
  walk(text, [&](std::size_t i, std::size_t depth) {
    if (depth != 0 || i < skipUntil) return;
    // The first separator that matches wins, so a longer one must be listed before one that is its
    // prefix.
    for (const std::string_view separator : separators) {
      if (text.substr(i, separator.size()) != separator) continue;
      const std::string_view chunk = trim(text.substr(start, i - start));
      if (!chunk.empty()) chunks.emplace_back(chunk);
      start = i + separator.size();
      // walk still visits the remaining bytes of a longer separator; they must not start another
      // match.
      skipUntil = start;
      return;
    }
  });
  const std::string_view last = trim(text.substr(std::min(start, text.size())));
  if (!last.empty()) chunks.emplace_back(last);
  return chunks;
}

std::string outerText(std::string_view text) {
  std::string out;
  walk(text, [&](std::size_t i, std::size_t depth) {
    // A whole group shrinks to at most one space, so the words around it do not run together:
    // "a(b)c" gives "a c".
    if (depth == 0) out += text[i];
    else if (!out.empty() && out.back() != ' ') out += ' ';
  });
  return out;
}

std::optional<std::string_view> groupAt(std::string_view text, std::size_t open,
                                        std::size_t* end) {
  if (open >= text.size() || !closerOf(text[open])) return std::nullopt;
  std::optional<std::size_t> close;
  // The walk starts at the bracket, so its own closer is the first one at depth 1. Later groups
  // can reach depth 1 as well, hence the test that none is found yet.
  walk(text.substr(open), [&](std::size_t i, std::size_t depth) {
    if (!close && i > 0 && depth == 1 && text[open + i] == closerOf(text[open])) close = i;
  });
  if (!close) return std::nullopt;
  if (end) *end = open + *close + 1;
  // The closer's position is relative to open: for "x(ab)y" with open 1 it is 3, giving the two
  // characters "ab" and an end of 5.
  return text.substr(open + 1, *close - 1);
}

std::optional<Json> leadingNumber(std::string_view text, std::size_t* end) {
  std::size_t i = 0;
  bool negative = false;
  if (startsWith(text, kTypographicMinus)) {
    negative = true;
    i = kTypographicMinus.size();
  } else if (startsWith(text, "-")) {
    negative = true;
    i = 1;
  }
  const std::size_t digits = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i == digits) return std::nullopt;
  bool fraction = false;
  // A point counts only with a digit after it, so "12." reads as 12 and ends before the point.
  if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
    fraction = true;
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  if (end) *end = i;
  // Leaves the sign out, since the typographic minus is not one the standard conversions accept;
  // it is applied to the value afterwards.
  const std::string number(text.substr(digits, i - digits));
  if (fraction) {
    const double value = std::stod(number);
    return Json(negative ? -value : value);
  }
  const long long value = std::stoll(number);
  return Json(negative ? -value : value);
}

std::optional<Json> readNumber(std::string_view text) {
  text = trim(text);
  std::size_t end = 0;
  std::optional<Json> number = leadingNumber(text, &end);
  // The number must fill the text: "12 ms" gives nothing.
  if (!number || end != text.size()) return std::nullopt;
  return number;
}

std::optional<std::string> unquote(std::string_view text) {
  text = trim(text);
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  const std::string_view inside = text.substr(1, text.size() - 2);
  // An inner quote means more than one quoted text, such as "a", "b", which must not be taken as
  // one.
  if (inside.find('"') != std::string_view::npos) return std::nullopt;
  return std::string(inside);
}

std::string_view unbacktick(std::string_view text) {
  text = trim(text);
  if (text.size() >= 2 && text.front() == '`' && text.back() == '`')
    return text.substr(1, text.size() - 2);
  return text;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isSpace(text[i])) ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace mdtables
