#pragma once
// One touch followed from a press on a widget to its end. The widget holds the touch's focus
// while it lasts, so it hears of the finger wherever it goes and can tell a release on itself
// from one beside it.
#include <optional>

#include "platform/display/object.hpp"
#include "platform/input.hpp"

namespace platform {

class PressTracker {
 public:
  enum class Step {
    None,       // not the tracked touch: the event is not ours
    Pressed,    // a press began
    Moved,      // the finger moved and stayed on the same side of the widget's edge
    Entered,    // it came back onto the widget
    Left,       // it moved off the widget
    Released,   // it lifted on the widget
    Abandoned,  // it lifted beside the widget, or the touch was cancelled
  };

  // `box` is the pressable area in the widget's local coordinates.
  Step track(TouchInput& touches, DisplayObject& widget, const TouchEvent& event,
             const Bounds& box);

  bool tracking() const { return touch_.has_value(); }
  bool inside() const { return tracking() && inside_; }
  // Lets go of the touch in progress: its later events go back to hit testing.
  void abandon(TouchInput& touches);

 private:
  std::optional<TouchId> touch_;
  bool inside_ = false;
};

}  // namespace platform
