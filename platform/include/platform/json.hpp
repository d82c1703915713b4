#pragma once
// JSON for server replies, save files and the export tools. Decoding never throws: a text that
// does not decode gives a JsonError saying where it went wrong.
//
// Every decoded text comes from outside (replies, saves, tables, settings, mission files), so
// decoding holds it to one limit, before a tree is built: copies, comparisons and the encoder
// recurse once per level of nesting, and an unbounded depth would overflow the stack.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using Json = nlohmann::json;

// Arrays and objects open at once; the game's data needs about a dozen.
inline constexpr std::size_t kJsonMaxDepth = 128;
// The longest text: a sync reply carrying every game-data table and mission file.
inline constexpr std::size_t kJsonMaxBytes = 16 * 1024 * 1024;

struct JsonError {
  std::string message;   // the reason, e.g. "syntax error while parsing value - unexpected ']'"
  std::size_t position;  // 0-based byte offset of the offending byte; text.size() at end of input
  std::size_t line;      // 1-based, of position
  std::size_t column;    // 1-based, in bytes
  // Refused for its depth or length, not its syntax; the message then quotes none of the text.
  bool overLimit = false;
};

// Strict JSON: no comments, no trailing content, valid UTF-8. The value, or the error
// (std::get_if). A text longer than kJsonMaxBytes is refused at that byte ("longer than
// 16777216 bytes"), one nested deeper than kJsonMaxDepth at the bracket that goes too deep
// ("nested deeper than 128 levels").
std::variant<Json, JsonError> decodeJson(std::string_view text);

// Why the encoder would not give back `value` as it is, or nothing: nested deeper than
// kJsonMaxDepth (it could not be decoded again), a text or key that is not valid UTF-8 (it
// would become U+FFFD), a number that is not finite (it would become null), a binary or
// discarded value. Walks the value without recursion, so any depth is safe to ask about.
std::optional<std::string> unencodableReason(const Json& value);

// Compact by default; pretty indents by two spaces. Never throws: invalid UTF-8 inside strings
// becomes U+FFFD. Recurses once per level: values nested deeper than kJsonMaxDepth are for
// unencodableReason() to refuse first.
std::string encodeJson(const Json& value, bool pretty = false);

}  // namespace platform
