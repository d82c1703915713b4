#pragma once
// Agent ids as the ally search reads them: the text a player types, a scanned code holds or a
// profile link carries. An id is a positive whole number of at most 15 digits, nothing else;
// one of fewer than 5 digits (counted on the number, so leading zeros do not count) is no
// agent's and is dropped without a word.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr std::size_t kAgentIdFieldChars = 9;  // what the search field holds
inline constexpr std::size_t kAgentIdMaxDigits = 15;  // what the ally register takes
inline constexpr std::size_t kAgentIdMinDigits = 5;

enum class AgentIdKind {
  Invalid,   // empty, not only digits, too long, or zero
  TooShort,  // a number of fewer than kAgentIdMinDigits digits
  Agent,
};

struct AgentIdReading {
  AgentIdKind kind = AgentIdKind::Invalid;
  std::int64_t id = 0;  // set for TooShort and Agent
};

AgentIdReading readAgentId(std::string_view text);

// The digits after the first "id=" that is followed by at least one digit; nothing when no
// such part is found.
std::optional<std::string> scannedAgentId(std::string_view code);

// An id handed in a record (`allyId`) as the field would hold it: a whole number's digits, a
// text as given, anything else as its JSON text (which reads as invalid).
std::string agentIdText(const platform::Json& given);

}  // namespace vostrel::overlays
