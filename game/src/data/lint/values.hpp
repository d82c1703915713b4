#pragma once
// Small readings of JSON values the checks share, and the places they name in messages.
//
// A place is written from the file's top: object keys joined by ".", list entries in brackets
// counted from 1, as the game counts its lists ("tokens.waves[2][1].charId").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::data::lint {

using platform::Json;

// A whole number (3 and 3.0 alike), or nothing.
std::optional<long long> whole(const Json& value);
// A key written as a whole number in decimal, without leading zeros or "+": "12", "-100".
std::optional<long long> wholeKey(std::string_view key);

// The field, or null when it is absent or null; also null when `object` is no object.
const Json* field(const Json& object, std::string_view key);

// A list, or {}: an empty Lua table reads back as an empty object.
bool isList(const Json& value);
// The entries of such a list (none for {}).
const Json& entries(const Json& list);

std::string member(std::string_view at, std::string_view key);  // "a.b"; "b" at the top
std::string entry(std::string_view at, std::size_t index);      // "a[1]" for index 0

// A value as a message shows it: numbers plainly, texts in double quotes.
std::string show(const Json& value);
std::string show(long long value);

}  // namespace vostrel::data::lint
