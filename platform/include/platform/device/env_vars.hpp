#pragma once
// Reading environment variables through a function, so tests can hand the device services an
// environment of their own instead of the process's.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::device {

// The value of a variable; nothing when it is unset. An empty value counts as set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
EnvLookup processEnvironment();
// A fixed table (tests).
EnvLookup fixedEnvironment(std::map<std::string, std::string, std::less<>> values);

}  // namespace platform::device
