/*
 * Follows one finger from press to lift and names what each of its events means for a widget,
 * keeping the finger's id and whether it was last inside.
 */
#include "platform/widgets/press_tracker.hpp"

namespace platform {

PressTracker::Step PressTracker::track(TouchInput& touches, DisplayObject& widget,
                                       const TouchEvent& event, const Bounds& box) {
  const bool onWidget = box.contains(widget.contentToLocal(Point{event.x, event.y}));
  if (event.phase == TouchPhase::Began) {
    if (tracking()) return Step::None;  // a second finger does not press again
    touch_ = event.id;
    inside_ = true;
    touches.setFocus(&widget, event.id);
    return Step::Pressed;
  }
  if (!tracking() || *touch_ != event.id) return Step::None;
  switch (event.phase) {
    case TouchPhase::Moved:
      if (onWidget == inside_) return Step::Moved;
      inside_ = onWidget;
      return onWidget ? Step::Entered : Step::Left;
    // The lift's own position decides, not inside_, so a finger that left the box without a Moved
    // event is still Abandoned.
    case TouchPhase::Ended:
      touch_.reset();
      return onWidget ? Step::Released : Step::Abandoned;
    case TouchPhase::Cancelled:
    case TouchPhase::Began:
      break;
  }
  touch_.reset();
  return Step::Abandoned;
}

// Does nothing without a press, so callers need not check first.
void PressTracker::abandon(TouchInput& touches) {
  if (!touch_) return;
  touches.setFocus(nullptr, *touch_);
  touch_.reset();
}

}  // namespace platform
