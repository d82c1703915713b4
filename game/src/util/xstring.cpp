/*
 * Cuts, searches, escapes and converts byte strings, keeping no state between calls. Positions
 * passed in count from 1 while the loops count from 0, and the shift between them is made in at()
 * and firstMatch(). The trims and utf8ByteSub return views into the caller's text, which must
 * outlive them; the other functions that yield text build new strings. toNumber builds on trim, so
 * blanks around a number do not matter.
 */
#include "util/xstring.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "util/patches_assert.hpp"

namespace vostrel::xstring {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The cast is needed because isalnum is undefined for negative values, which bytes from 128 on
// have where char is signed.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// The bytes a UTF-8 character takes, from its first byte; stray bytes count as one.
std::size_t utf8Length(unsigned char lead) {
  // Tested from the highest lead down: 0xE2 fails the first test and gives 3. Continuation bytes
  // (0x80 to 0xBF) fall through to 1.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The position (from 1) where `word` first occurs in `text`.
std::optional<std::size_t> firstMatch(std::string_view text, std::string_view word) {
  const std::size_t at = text.find(word);
  if (at == std::string_view::npos) return std::nullopt;
  return at + 1;
}

}  // namespace

std::string at(std::string_view text, std::size_t position) {
  // Position 0 is refused before the subtraction below, which would wrap around.
  if (position < 1 || position > text.size()) return {};
  return std::string(1, text[position - 1]);
}

std::string_view ltrim(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  return text.substr(i);
}

std::string_view rtrim(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && isSpace(text[n - 1])) --n;
  return text.substr(0, n);
}

std::string_view trim(std::string_view text) { return rtrim(ltrim(text)); }

bool starts(std::string_view text, std::string_view word, std::size_t offset) {
  // An absent word gives an empty optional, which equals no offset.
  return firstMatch(text, word) == offset;
}

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool ends(std::string_view text, std::string_view word, long offset) {
  const auto at = firstMatch(text, word);
  if (!at) return false;
  // Compared as a distance from the last place the word fits, so no offset can overflow.
  const long lastFit = static_cast<long>(text.size()) - static_cast<long>(word.size()) + 1;
  // For "hello!" and "lo" the match is at 4 and the last fit at 5, so the difference is -1 and
  // only offset -1 answers true.
  return static_cast<long>(*at) - lastFit == offset;
}

std::string capitalize(std::string_view text) {
  std::string out(text);
  const std::size_t n = out.size() >= 2 ? 1 : out.size();
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
  }
  return out;
}

std::string escape(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      // A backslash followed by a real line feed, not by the letter n.
      case '\n': out += "\\\n"; break;
      case '\r': out += "\\r"; break;
      // Three digits, so a digit that follows in the text is not taken into the escape.
      case '\0': out += "\\000"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string repeat(std::string_view text, long count) {
  std::string out;
  // A zero or negative count gives an empty text.
  for (long i = 0; i < count; ++i) out.append(text);
  return out;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && !isWordChar(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && isWordChar(text[i])) ++i;
    // Nothing was read when the text ends in other characters, so no empty word is added.
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  auto isBreak = [](char c) { return c == '\n' || c == '\r' || c == '^'; };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBreak(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBreak(text[i])) ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  // An empty separator would be found at p every time without moving p on, and the loop below
  // would never end.
  assertThat(!separator.empty(), "split: the separator is empty");
  std::vector<std::string> out;
  std::size_t p = 0;
  for (std::size_t q = text.find(separator); q != std::string_view::npos;
       q = text.find(separator, p)) {
    out.emplace_back(text.substr(p, q - p));
    // "a,,b" has separators at 1 and 2: after the first, p is 2, so the second cuts an empty
    // piece.
    p = q + separator.size();
  }
  return out;
}

// Each pass takes an optional capital and the lower-case run after it. In "PoisonDelta_KO" that
// yields "Poison" and "Delta"; "_", "K" and "O" have no lower-case letters after them and are
// dropped.
std::string splitCamelCase(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    if (isUpper(text[i])) ++i;
    const std::size_t lowerStart = i;
    while (i < text.size() && isLower(text[i])) ++i;
    if (i > lowerStart) {
      if (!out.empty()) out += ' ';
      out.append(text.substr(start, i - start));
    } else {
      // Counted from start, so the loop moves on even when nothing was read. After "A" in "ABc" it
      // resumes at "B" and still finds "Bc".
      i = start + 1;  // not a word: drop the byte
    }
  }
  return out;
}

std::string fromUtf8(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i++]);
    std::size_t more = 0;
    unsigned long value = b;
    // The remainder strips the length marker from the lead byte. Bytes matching no range here,
    // such as stray continuation bytes, keep their own value and take no others.
    if (b >= 192 && b <= 223) more = 1, value = b % 32;
    else if (b >= 224 && b <= 239) more = 2, value = b % 16;
    else if (b >= 240 && b <= 247) more = 3, value = b % 8;
    else if (b >= 248 && b <= 251) more = 4, value = b % 4;
    else if (b >= 252 && b <= 253) more = 5, value = b % 2;
    for (; more > 0 && i < text.size(); --more) {
      // Each further byte adds six bits: for 0xC3 0xA9, 3 * 64 + 41 gives 233. The loop also stops
      // at the end of the text, leaving the value built so far.
      value = value * 64 + static_cast<unsigned char>(text[i++]) % 64;
    }
    if (value < 255) out += static_cast<char>(value);
  }
  return out;
}

std::string toUtf8(std::string_view latin1) {
  std::string out;
  for (char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 128) {
      out += c;
    } else {
      // The reverse split: 233 becomes 192 + 3 and 128 + 41, the bytes 0xC3 0xA9.
      out += static_cast<char>(192 + b / 64);
      out += static_cast<char>(128 + b % 64);
    }
  }
  return out;
}

std::string_view utf8ByteSub(std::string_view text, std::size_t limit) {
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t next = p + utf8Length(static_cast<unsigned char>(text[p]));
    // The cut falls before the character that would pass the limit: with limit 2, "a" followed by
    // a two-byte character gives just "a".
    if (next > limit) return text.substr(0, p);
    p = next;
  }
  return text;
}

std::optional<double> toNumber(std::string_view text) {
  const std::string_view t = trim(text);
  if (t.empty()) return std::nullopt;
  // strtod needs a terminating zero, which a view does not promise.
  const std::string s(t);
  // strtod would also read "inf" and "nan", which are no numbers in the game's data.
  if (s.find_first_of("iInN") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  // strtod reads decimals, exponents and hexadecimal ("0x1F") the way the data writes them.
  const double v = std::strtod(s.c_str(), &end);
  // The whole text must be used up: "12x" stops after two of three bytes and gives nothing.
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

}  // namespace vostrel::xstring
