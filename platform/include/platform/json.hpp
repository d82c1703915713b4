#pragma once
// JSON for server replies, save files and the export tools. Decoding never throws: a text that
// does not decode gives a JsonError saying where it went wrong.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using Json = nlohmann::json;

struct JsonError {
  std::string message;   // the reason, e.g. "syntax error while parsing value - unexpected ']'"
  std::size_t position;  // 0-based byte offset of the offending byte; text.size() at end of input
  std::size_t line;      // 1-based, of position
  std::size_t column;    // 1-based, in bytes
};

// Strict JSON: no comments, no trailing content. The value, or the error (std::get_if).
std::variant<Json, JsonError> decodeJson(std::string_view text);

// Compact by default; pretty indents by two spaces. Never throws: invalid UTF-8 inside strings
// becomes U+FFFD.
std::string encodeJson(const Json& value, bool pretty = false);

}  // namespace platform
