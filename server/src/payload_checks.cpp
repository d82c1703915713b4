/*
 * Turns loosely typed JSON values into checked counts, maps, lists and id texts, and answers with
 * nothing when the type is wrong.
 */
#include "payload_checks.hpp"

#include <cmath>

#include "protocol/wire.hpp"

namespace vostrel::server {

namespace {
const platform::Json kEmptyObject = platform::Json::object();
}  // namespace

std::optional<std::int64_t> wholeCount(const platform::Json& value) {
  const auto whole = protocol::wholeId(value);
  if (!whole || *whole < 0) return std::nullopt;
  return whole;
}

// The pointer leads into `value` or to the shared empty object, so `value` must outlive its use.
const platform::Json* mapOf(const platform::Json& value) {
  if (value.is_object()) return &value;
  if (value.is_array() && value.empty()) return &kEmptyObject;
  return nullptr;
}

std::optional<platform::Json> listOf(const platform::Json& value) {
  if (value.is_array()) return value;
  if (value.is_object() && value.empty()) return platform::Json::array();
  return std::nullopt;
}

// 7 and "7" both give "7"; a text passes unchanged, even an empty one.
std::optional<std::string> idText(const platform::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (const auto whole = protocol::wholeId(value)) return std::to_string(*whole);
  return std::nullopt;
}

}  // namespace vostrel::server
