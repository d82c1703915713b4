#pragma once
// The floating bubble text of achievement rewards and unlock notices: it fades in while it
// rises into place, stays, then fades out while it drifts on, and is removed.
#include <functional>
#include <string>

#include "fx/effects.hpp"

namespace vostrel::fx {

struct FloatingBubbleOptions {
  // Initialised so that designated initialisers may leave any of them out.
  double time1 = 300;     // fade-in, and the stay after it
  double time2 = 500;     // fade-out
  double offsetY1 = 0;    // it comes in from y + offsetY1
  double offsetY2 = 0;    // it drifts by this while it fades out
  std::function<void()> onComplete{};  // after it is removed, 2 x time1 + time2 after the call
};

// `text` is shown as given (not looked up). Kept in front of its siblings while it shows.
void bubbleTextPopup(Effects& effects, platform::Group& parent, double x, double y,
                     const std::string& text, const FloatingBubbleOptions& options);

}  // namespace vostrel::fx
