#pragma once
// Reading a client's payload field by field: a wrongly typed entry is told apart, so that the
// action can skip it and book the rest.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::server {

// A count or a time: a finite whole number from 0 below 2^53 (3.0 counts as 3).
std::optional<std::int64_t> wholeCount(const platform::Json& value);

// A map as the client sends one: an object, or [] for an empty one. Nothing for anything else.
const platform::Json* mapOf(const platform::Json& value);
// A list: an array, or {} for an empty one.
std::optional<platform::Json> listOf(const platform::Json& value);

// An id as map keys write it: a text, or a whole number in decimal.
std::optional<std::string> idText(const platform::Json& value);

}  // namespace vostrel::server
