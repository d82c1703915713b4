#pragma once
// Touch input: hit testing through the display tree and delivery of touch and tap events.
//
// A touch goes to the objects under it from the top down until a listener answers true. An
// object given focus for a touch id receives that touch's later events alone, wherever they
// are. The window turns the mouse into touch id 1; tests inject touches, several at once.
#include <map>
#include <vector>

#include "platform/display/group.hpp"

namespace platform {

// The objects under a content point, topmost first. A group follows the children of it that
// were hit, so listeners on a group see touches on its children. Objects that neither show
// nor are kept hit-testable hide their subtree; containers hide what lies outside their box.
std::vector<DisplayObject*> hitTest(const Stage& stage, Point content);

class TouchInput {
 public:
  explicit TouchInput(Stage& stage) : stage_(stage) {}

  // Delivers one touch event. Returns whether a listener handled it.
  bool inject(TouchId id, TouchPhase phase, double x, double y, double timeMs = 0);

  // Sends the touch's later events to `object` alone; nullptr gives the touch back to hit
  // testing. Focus ends with the touch.
  void setFocus(DisplayObject* object, TouchId id);
  DisplayObject* focus(TouchId id) const;
  // Cancels every touch in progress (a scene change): focused objects get a Cancelled event.
  void cancelAll(double timeMs = 0);

  std::size_t activeTouches() const { return touches_.size(); }

  // The device's multitouch switch: while off, only the first of several fingers down is
  // delivered. On by default.
  void setMultitouch(bool on) { multitouch_ = on; }
  bool multitouch() const { return multitouch_; }

  // A release within this distance of its start, in content units, is also a tap.
  static constexpr double kTapSlop = 10;
  // A tap this soon after the last one, near it, counts as a further tap.
  static constexpr double kMultiTapMs = 350;

 private:
  struct Touch {
    double xStart = 0, yStart = 0;
    Ref<DisplayObject> focus;
  };
  bool deliver(DisplayObject& object, TouchEvent event);
  bool deliverTap(double x, double y, double timeMs);

  Stage& stage_;
  std::map<TouchId, Touch> touches_;
  double lastTapMs_ = -1e9;
  Point lastTap_;
  int tapCount_ = 0;
  bool multitouch_ = true;
};

}  // namespace platform
