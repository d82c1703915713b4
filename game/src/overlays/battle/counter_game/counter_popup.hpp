#pragma once
// The pop-up number of a block or a pierce: its per cent in the digit font, rising from the
// marker as it grows, then swelling faintly away.
#include <functional>
#include <string>

#include "platform/display/group.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

// Made in `parent` at `at` (parent's units); `grown` runs once when it has reached its full
// size. It removes itself when it has faded.
platform::Group& popupNumber(CounterGameOverlay& overlay, platform::Group& parent,
                             const std::string& text, platform::Point at,
                             std::function<void()> grown);

}  // namespace vostrel::overlays
