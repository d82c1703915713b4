#pragma once
// One row of the debug menu's tree. Levels are known by their keys alone: the top level has
// none, every other level the key its opening row names as `child`.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::dev {

// The level of the one text field; a row opening it with a childCallback is an input row.
inline constexpr std::string_view kInputLevel = "commonInputField";

using LevelKey = std::optional<std::string>;

struct DebugMenuEntryOptions {
  std::function<platform::Json()> valueFunction{};  // shown at the right, pre-fills the field
  std::function<void(const platform::Json& typed)> childCallback{};
  std::function<void()> listener{};  // a tap on the row
  bool inputFiled = false;           // the row that holds the text field
};

struct DebugMenuEntry {
  LevelKey parent;
  std::string text1;
  DebugMenuEntryOptions options;
  LevelKey child;

  bool isInput() const { return child == kInputLevel && bool(options.childCallback); }
};

}  // namespace vostrel::dev
