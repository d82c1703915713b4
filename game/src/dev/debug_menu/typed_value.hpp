#pragma once
// How the debug menu reads what a developer types and shows what an entry holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::dev {

// A number when the whole text is a finite decimal (a sign, a fraction and an exponent
// allowed: "0042" is 42, "-3", "1.5e2"), a whole one as an integer; otherwise the text as
// typed ("12abc", "", " 7").
platform::Json typedValue(std::string_view text);

// The text of a value at the right of a row: a number in its shortest decimal, a text as it
// is, true and false as words, nothing for null.
std::string shownText(const platform::Json& value);

// What a value pre-fills the input field with: its shown text, except that "false" (an
// entry switched off) leaves the field empty.
std::string prefillText(const platform::Json& value);

// A whole number as typed, or nothing for any other value (a fraction, a text).
std::optional<std::int64_t> wholeNumber(const platform::Json& value);

// Whether the value is the empty text, which switches an entry off.
bool isEmptyText(const platform::Json& value);

}  // namespace vostrel::dev
