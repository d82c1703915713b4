#pragma once
// What a font descriptor line is made of: blanks, literal words and key=number fields. Each
// search is one pass over the line without backtracking or recursion, so a line of any length
// costs time in proportion to it and no stack.
#include <cstddef>
#include <optional>
#include <string_view>

namespace vostrel::typeloom::fields {

// Space, tab, line feed, vertical tab, form feed or carriage return.
bool isBlank(char c);
bool isDigit(char c);

// The position after the blanks from `at`.
std::size_t skipBlanks(std::string_view line, std::size_t at);
// Whether `word` stands at `at`; moves `at` past it when it does.
bool take(std::string_view line, std::size_t& at, std::string_view word);
// Whether digits stand at `at`; moves `at` past all of them when they do.
bool takeDigits(std::string_view line, std::size_t& at);

enum class Sign { none, allowed };  // whether a minus sign may stand before the digits

// A key with its number, "xoffset=-2": from the key's first character to the number's end.
struct Field {
  std::string_view key;  // without its "="
  std::size_t start = 0;
  std::size_t end = 0;
  std::string_view number;  // digits, after the minus sign when there is one
  bool negative = false;
};

// The field `key` (written with its "=") at `at`, all of it before `to`.
std::optional<Field> fieldAt(std::string_view line, std::size_t at, std::size_t to,
                             std::string_view key, Sign sign);
// The first and the last field `key` lying wholly in [from, to).
std::optional<Field> firstField(std::string_view line, std::size_t from, std::size_t to,
                                std::string_view key, Sign sign);
std::optional<Field> lastField(std::string_view line, std::size_t from, std::size_t to,
                               std::string_view key, Sign sign);

// The field's value when it lies in [-largest, largest]; nothing otherwise, however many
// digits it has.
std::optional<int> valueWithin(const Field& field, int largest);

}  // namespace vostrel::typeloom::fields
