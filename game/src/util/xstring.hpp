#pragma once
// Text helpers and placeholder interpolation.
//
// Texts are byte strings (UTF-8 where they hold characters); positions count bytes from 1, as
// the game's data does. A placeholder is "%(" name ")" format, where the name is letters,
// digits and "_", and the format is printf's flags, width and precision ("-", "+", "0"-"9",
// ".") followed by conversion letters (c d e E f g G i o u x X s q); the first letter converts
// and the others stay as plain text. An empty format means "s".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::xstring {

using platform::Json;

// Fills every placeholder from `values` (an object, or an array whose entries a numeric name
// finds counting from 1). It never fails: a missing value (absent, null or false) becomes the
// text "(missing key:name)", which "s" and "q" format as any text and the numeric letters show
// as it is; a value the format cannot show, or flags out of printf's order, "(bad value:name)";
// and no values at all "(missing format-data table". Texts keep every byte; only a precision
// shortens them. Widths, and the precisions of numbers, stop at 256.
std::string interpolate(std::string_view text, const Json* values);
inline std::string interpolate(std::string_view text, const Json& values) {
  return interpolate(text, &values);
}

std::string at(std::string_view text, std::size_t position);
std::string_view ltrim(std::string_view text);
std::string_view rtrim(std::string_view text);
std::string_view trim(std::string_view text);
// Both ask where the first match of `word` begins, so a word that also occurs earlier answers
// false. starts: at byte `offset` (from 1).
bool starts(std::string_view text, std::string_view word, std::size_t offset = 1);
bool contains(std::string_view text, std::string_view word);
// ends: where the word would end the text `offset` bytes after its end (0: at the very end;
// -1: one byte before).
bool ends(std::string_view text, std::string_view word, long offset = 0);
// The first byte upper-cased; a text of one byte wholly.
std::string capitalize(std::string_view text);
// A double-quoted literal: quotes, backslashes and line feeds escaped, "\r" and "\000".
std::string escape(std::string_view text);
std::string repeat(std::string_view text, long count);

// Runs of letters, digits and "_".
std::vector<std::string> words(std::string_view text);
// Non-empty runs between line feeds, carriage returns and carets.
std::vector<std::string> lines(std::string_view text);
// The piece before each separator: what follows the last one is no piece ("a,b,c" gives a and
// b, "a,,b" gives a and an empty piece, a text without the separator gives none). A separator
// of several bytes is stepped over whole. An empty separator raises AssertionError.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// "PoisonDelta_KO" gives "Poison Delta": capitalised and lower-case words, blank-joined.
std::string splitCamelCase(std::string_view text);

// UTF-8 to one byte per character (characters above 254 are dropped) and back.
std::string fromUtf8(std::string_view text);
std::string toUtf8(std::string_view latin1);
// The longest beginning of whole UTF-8 characters that holds at most `limit` bytes.
std::string_view utf8ByteSub(std::string_view text, std::size_t limit);

// The number a text reads as ("12", " 1.5 ", "0x1F", "1e3"), or nothing.
std::optional<double> toNumber(std::string_view text);

}  // namespace vostrel::xstring
