/*
 * Reads key=number fields by moving a position through a line, without copying any text. The take
 * functions advance that position only on a match; fieldAt() chains them, and firstField() and
 * lastField() try it wherever the key occurs. The views in a Field point into the caller's line
 * and key, so both must outlive it until valueWithin() has read the digits.
 */
#include "text/descriptor_fields.hpp"

namespace vostrel::typeloom::fields {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && isBlank(line[at])) ++at;
  return at;
}

// `at` must not exceed line.size(), or substr throws; a remainder shorter than `word` simply does
// not match.
bool take(std::string_view line, std::size_t& at, std::string_view word) {
  if (line.substr(at).substr(0, word.size()) != word) return false;
  at += word.size();
  return true;
}

bool takeDigits(std::string_view line, std::size_t& at) {
  const std::size_t start = at;
  while (at < line.size() && isDigit(line[at])) ++at;
  return at > start;
}

std::optional<Field> fieldAt(std::string_view line, std::size_t at, std::size_t to,
                             std::string_view key, Sign sign) {
  // Cut at `to` but not at `at`, so the positions stored in the field stay those of the whole
  // line.
  const std::string_view span = line.substr(0, to);
  Field field;
  field.key = key.substr(0, key.find('='));
  field.start = at;
  if (!take(span, at, key)) return std::nullopt;
  if (sign == Sign::allowed && at < span.size() && span[at] == '-') {
    field.negative = true;
    ++at;
  }
  const std::size_t digits = at;
  if (!takeDigits(span, at)) return std::nullopt;
  field.number = span.substr(digits, at - digits);
  field.end = at;
  return field;
}

std::optional<Field> firstField(std::string_view line, std::size_t from, std::size_t to,
                                std::string_view key, Sign sign) {
  const std::string_view span = line.substr(0, to);
  for (std::size_t at = span.find(key, from); at != std::string_view::npos;
       at = span.find(key, at + 1)) {
    if (auto field = fieldAt(line, at, to, key, sign)) return field;
  }
  return std::nullopt;
}

std::optional<Field> lastField(std::string_view line, std::size_t from, std::size_t to,
                               std::string_view key, Sign sign) {
  const std::string_view span = line.substr(0, to);
  std::optional<Field> last;
  for (std::size_t at = span.find(key, from); at != std::string_view::npos;
       at = span.find(key, at + 1)) {
    // A later key without a number leaves the last complete field in place.
    if (auto field = fieldAt(line, at, to, key, sign)) last = field;
  }
  return last;
}

// Leading zeros do no harm, so "007" gives 7. With a largest value of 100, "1234" is refused on
// reaching 123.
std::optional<int> valueWithin(const Field& field, int largest) {
  long long value = 0;
  for (char c : field.number) {
    value = value * 10 + (c - '0');
    if (value > largest) return std::nullopt;  // stops before the digits can overflow
  }
  return static_cast<int>(field.negative ? -value : value);
}

}  // namespace vostrel::typeloom::fields
