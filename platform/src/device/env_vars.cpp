/*
 * Makes environment lookups, over the real process or over a fixed map; a variable with an empty
 * value still counts as found.
 */
#include "platform/device/env_vars.hpp"

#include <cstdlib>

namespace platform::device {

EnvLookup processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // A string_view need not end in a zero byte, which getenv relies on.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

EnvLookup fixedEnvironment(std::map<std::string, std::string, std::less<>> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace platform::device
