#pragma once
// The colours monster attack skills name by key ("boost", "fire", "pink"): palette names.
#include <optional>
#include <string>
#include <string_view>

namespace vostrel::battle::skills {

// The palette name for the key; nothing for a key the table lacks.
std::optional<std::string> skillColor(std::string_view key);

}  // namespace vostrel::battle::skills
