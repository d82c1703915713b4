#include "overlays/allies/agent_ids.hpp"

#include <algorithm>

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

}  // namespace

AgentIdReading readAgentId(std::string_view text) {
  if (text.empty() || text.size() > kAgentIdMaxDigits || !std::ranges::all_of(text, isDigit)) {
    return {};
  }
  std::int64_t id = 0;
  for (const char c : text) id = id * 10 + (c - '0');  // 15 digits stay far below 2^63
  if (id == 0) return {};
  return {.kind = digitCount(id) < kAgentIdMinDigits ? AgentIdKind::TooShort : AgentIdKind::Agent,
          .id = id};
}

std::optional<std::string> scannedAgentId(std::string_view code) {
  for (std::size_t at = code.find(kIdMarker); at != std::string_view::npos;
       at = code.find(kIdMarker, at + 1)) {
    const std::size_t start = at + kIdMarker.size();
    std::size_t end = start;
    while (end < code.size() && isDigit(code[end])) ++end;
    if (end > start) return std::string(code.substr(start, end - start));
  }
  return std::nullopt;
}

}  // namespace vostrel::overlays
