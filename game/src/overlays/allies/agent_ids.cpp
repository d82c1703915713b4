/*
 * Turns typed text, scanned codes and record values into agent ids. Scanning and record conversion
 * hand back plain text without judging it. readAgentId is the step that checks length, digits and
 * size, so their results must pass through it before they count as an id.
 */
#include "overlays/allies/agent_ids.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel::overlays {
namespace {

constexpr std::string_view kIdMarker = "id=";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitCount(std::int64_t number) {
  std::size_t count = 1;
  while (number >= 10) {
    number /= 10;
    ++count;
  }
  return count;
}

// Beyond 2^53 a double holds no whole ids reliably; it also keeps the cast defined.
constexpr double kLargestExact = 9007199254740992.0;

}  // namespace

AgentIdReading readAgentId(std::string_view text) {
  if (text.empty() || text.size() > kAgentIdMaxDigits || !std::ranges::all_of(text, isDigit)) {
    return {};
  }
  std::int64_t id = 0;
  for (const char c : text) id = id * 10 + (c - '0');  // 15 digits stay far below 2^63
  if (id == 0) return {};
  // The digits are counted on the value: "00042" gives 42, two digits, hence TooShort, while
  // "012345" is an Agent.
  return {.kind = digitCount(id) < kAgentIdMinDigits ? AgentIdKind::TooShort : AgentIdKind::Agent,
          .id = id};
}

std::optional<std::string> scannedAgentId(std::string_view code) {
  // An "id=" with no digit behind it is passed over: "id=x&id=12345" yields "12345".
  for (std::size_t at = code.find(kIdMarker); at != std::string_view::npos;
       at = code.find(kIdMarker, at + 1)) {
    const std::size_t start = at + kIdMarker.size();
    std::size_t end = start;
    while (end < code.size() && isDigit(code[end])) ++end;
    if (end > start) return std::string(code.substr(start, end - start));
  }
  return std::nullopt;
}

std::string agentIdText(const platform::Json& given) {
  if (given.is_string()) return given.get<std::string>();
  if (given.is_number_unsigned()) return std::to_string(given.get<std::uint64_t>());
  if (given.is_number_integer()) return std::to_string(given.get<std::int64_t>());
  if (given.is_number()) {
    // A whole double is written without its fraction, 12345.0 giving "12345"; 12.5 falls through
    // to its JSON text.
    const double value = given.get<double>();
    if (std::fabs(value) <= kLargestExact && std::floor(value) == value)
      return std::to_string(static_cast<std::int64_t>(value));
  }
  return given.dump();
}

}  // namespace vostrel::overlays
