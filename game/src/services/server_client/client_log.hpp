#pragma once
// The client's debug lines and the masks that keep secrets out of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "services/server_client/client_options.hpp"
#include "protocol/wire.hpp"

namespace vostrel::pelkora {

inline constexpr std::string_view kMask = "***";

// A body with the value of every field named "token" or "uuid", at any depth, masked; a body
// that is not JSON is returned as it is, one past the JSON limits not at all ("(body not
// shown: " and the reason ")").
std::string maskedBody(std::string_view body);
// An address with the signature's value masked.
std::string maskedUrl(std::string_view url);

void writeDebug(const DebugLog& log, const std::vector<std::string>& parts);

inline std::string debugPart(std::string_view text) { return std::string(text); }
inline std::string debugPart(const char* text) { return text; }
inline std::string debugPart(bool flag) { return flag ? "true" : "false"; }
template <class Number>
requires std::is_arithmetic_v<Number> std::string debugPart(Number value) {
  return protocol::numberText(static_cast<double>(value));
}

template <class... Parts>
void debugLine(const DebugLog& log, const Parts&... parts) {
  if (!log.on) return;
  writeDebug(log, {debugPart(parts)...});
}

}  // namespace vostrel::pelkora
