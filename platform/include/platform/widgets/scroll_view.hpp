#pragma once
// A scroll view: a clipped window onto a content group that the finger drags along the axes
// that scroll. Its local origin is its top-left corner, and the content's origin lies at the
// window's top-left when the view is scrolled to (0, 0).
//
// Past an end the content follows the finger with resistance and springs back when it lifts
// (bounce on), or stops at the end (bounce off). A fling glides on and slows down (momentum).
// With neither axis scrolling the view is a plain clipping window and lets touches through.
//
// A row inside the content that takes touches itself can hand a drag to the view: once the
// finger has moved past kHandOverDistance along a scrolling axis (shouldHandOver), the row
// calls takeFocus(event); the row's listeners get a Cancelled event and the view carries on
// with the touch from there.
#include <deque>
#include <optional>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

struct ScrollViewOptions {
  double width = 0, height = 0;
  bool horizontal = true;  // scrolls left and right
  bool vertical = true;    // scrolls up and down
  bool bounces = true;
  bool momentum = true;
  bool backgroundHidden = false;
};

enum class ScrollPhase { Began, Moved, Ended };

struct ScrollEvent {
  ScrollPhase phase = ScrollPhase::Began;
  Point position;  // the scroll position after the change
};

class ScrollView : public Group {
 public:
  // How far a finger moves along a scrolling axis before a row hands its drag to the view.
  static constexpr double kHandOverDistance = 10;

  ScrollView(Runtime& runtime, const ScrollViewStyle& style, ScrollViewOptions options);

  Group& content() { return content_; }

  // The size of the scrollable area; by default the view's own size. Setting it keeps the
  // position, which may then lie past an end until the next drag or scrollTo.
  void setScrollWidth(double w) { scrollWidth_ = w; }
  void setScrollHeight(double h) { scrollHeight_ = h; }
  double scrollWidth() const { return scrollWidth_; }
  double scrollHeight() const { return scrollHeight_; }

  // How far the content is scrolled: the content point at the window's top-left corner.
  Point scrollPosition() const { return Point{-content_.x, -content_.y}; }
  // The largest position on each axis (0 when the content fits).
  Point maxScrollPosition() const;
  // Scrolls there (clamped to the ends) over timeMs, or at once. A drag cancels the animation.
  void scrollTo(Point position, double timeMs = 0);

  bool shouldHandOver(const TouchEvent& event) const;
  // Takes the touch over from the object whose listener received `event`. Returns false when
  // neither axis scrolls or the view already follows that touch.
  bool takeFocus(const TouchEvent& event);
  bool isDragging() const { return drag_.has_value(); }
  bool isMoving() const { return velocity_.has_value(); }

  Signal<void(const ScrollEvent&)> scrolled{"scroll listener"};

  void setBackgroundColor(Color c) { background_.setFillColor(c); }
  double width() const override { return clip_.width(); }
  double height() const override { return clip_.height(); }
  Bounds localBounds() const override { return Bounds{0, 0, width(), height()}; }

 private:
  struct Drag {
    TouchId id = 0;
    Point fingerStart;
    Point scrollStart;
  };
  struct Sample {
    double timeMs;
    Point finger;
  };

  bool scrolls() const { return options_.horizontal || options_.vertical; }
  bool onTouch(const TouchEvent& event);
  void beginDrag(const TouchEvent& event);
  void dragTo(const TouchEvent& event);
  void endDrag(const TouchEvent& event);
  void glide(double deltaMs);
  void stopMotion();
  void springBackIfPast();
  void moveContent(Point position);
  // Where the finger's pull puts an axis, with resistance past its ends.
  double resist(double raw, double max) const;
  Point flingVelocity() const;

  Runtime& runtime_;
  ScrollViewStyle style_;
  ScrollViewOptions options_;
  Container& clip_;
  Rect& background_;
  Group& content_;
  double scrollWidth_, scrollHeight_;
  std::optional<Drag> drag_;
  std::deque<Sample> samples_;           // recent finger positions, for the fling's speed
  std::optional<Point> velocity_;        // units per ms while gliding
  TweenHandle tween_;
};

}  // namespace platform
