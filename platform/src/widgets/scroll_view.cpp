/*
 * Scrolls a group of content inside a clipped window by drag, fling or tween. The content's
 * negated position is the scroll position, and whatever moves it writes there, so stopMotion()
 * runs before a drag or a scrollTo() takes over. A drag records recent finger samples; its end
 * turns them into a velocity that glide() spends frame by frame, or springs the content back if it
 * lies past an end.
 */
#include "platform/widgets/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/easing.hpp"

namespace platform {
namespace {

// Finger positions older than this play no part in a fling's speed.
constexpr double kFlingWindowMs = 100;
// Slower than this (units per ms) a glide stops.
constexpr double kStopSpeed = 0.02;
// Past an end a glide brakes this many times harder.
constexpr double kOverscrollBrake = 12;

}  // namespace

ScrollView::ScrollView(Runtime& runtime, const ScrollViewStyle& style, ScrollViewOptions options)
    : runtime_(runtime),
      style_(style),
      options_(options),
      clip_(add<Container>(options.width, options.height)),
      background_(clip_.add<Rect>(options.width, options.height)),
      content_(clip_.add<Group>()),
      scrollWidth_(options.width),
      scrollHeight_(options.height) {
  clip_.anchorX = clip_.anchorY = 0;
  background_.anchorX = background_.anchorY = 0;
  background_.setFillColor(style_.background);
  if (options_.backgroundHidden) {
    // Still there for the finger: a drag may start between rows.
    background_.isVisible = false;
    background_.isHitTestable = true;
  }
  touch.add([this](const TouchEvent& event) { return onTouch(event); });
  runtime_.events().frame.add([this](const FrameEvent& event) { glide(event.deltaMs); },
                              lifetime().watch());
}

// Content 1000 high in a view of 400 scrolls as far as 600; content smaller than the view gives 0,
// not a negative range.
Point ScrollView::maxScrollPosition() const {
  return Point{std::max(0.0, scrollWidth_ - width()), std::max(0.0, scrollHeight_ - height())};
}

// The target is clamped, so this never aims past an end. It emits no scrolled signal itself.
void ScrollView::scrollTo(Point position, double timeMs) {
  stopMotion();
  const Point max = maxScrollPosition();
  const Point target{std::clamp(position.x, 0.0, max.x), std::clamp(position.y, 0.0, max.y)};
  if (timeMs <= 0) {
    moveContent(target);
    return;
  }
  tween_ = runtime_.tweens().to(content_, {{Property::X, -target.x}, {Property::Y, -target.y}},
                                {.time = timeMs, .easing = easing::outQuad});
}

// Distance counts along the enabled axes alone, so a sideways swipe does not hand over to a
// vertical list.
bool ScrollView::shouldHandOver(const TouchEvent& event) const {
  return (options_.horizontal && std::abs(event.x - event.xStart) > kHandOverDistance) ||
         (options_.vertical && std::abs(event.y - event.yStart) > kHandOverDistance);
}

bool ScrollView::takeFocus(const TouchEvent& event) {
  if (!scrolls() || drag_) return false;
  // The widget that had the touch hears Cancelled before the focus moves here; a pressed Button
  // then goes back to its normal look without emitting released.
  if (event.target && event.target != this) {
    TouchEvent cancel = event;
    cancel.phase = TouchPhase::Cancelled;
    event.target->touch.emitUntilHandled(cancel);
  }
  runtime_.touches().setFocus(this, event.id);
  beginDrag(event);
  return true;
}

bool ScrollView::onTouch(const TouchEvent& event) {
  if (!scrolls()) return false;
  if (event.phase == TouchPhase::Began) {
    // A second finger is taken but does not restart the drag.
    if (!drag_) {
      runtime_.touches().setFocus(this, event.id);
      beginDrag(event);
    }
    return true;
  }
  if (!drag_ || drag_->id != event.id) return false;
  if (event.phase == TouchPhase::Moved) {
    dragTo(event);
  } else {
    endDrag(event);
  }
  return true;
}

void ScrollView::beginDrag(const TouchEvent& event) {
  stopMotion();
  // Caught past an end: start from where the finger would have had to pull it, so the
  // content does not jump under the finger.
  Point start = scrollPosition();
  const Point max = maxScrollPosition();
  const double r = style_.overscrollResistance;
  // Inverse of resist(). With resistance 0.5 and an end at 600, content caught at 650 stands for a
  // pull to 700, which resist() maps back to 650. At resistance 0 there is no inverse, so the end
  // itself is used.
  auto unresist = [r](double value, double end) {
    if (value < 0) return r > 0 ? value / r : 0.0;
    if (value > end) return r > 0 ? end + (value - end) / r : end;
    return value;
  };
  start = Point{unresist(start.x, max.x), unresist(start.y, max.y)};
  drag_ = Drag{event.id, Point{event.x, event.y}, start};
  samples_.clear();
  samples_.push_back(Sample{event.timeMs, Point{event.x, event.y}});
  scrolled.emit(ScrollEvent{ScrollPhase::Began, scrollPosition()});
}

// Without bounces the factor is 0, which pins the content at its ends.
double ScrollView::resist(double raw, double max) const {
  const double r = options_.bounces ? style_.overscrollResistance : 0;
  if (raw < 0) return raw * r;
  if (raw > max) return max + (raw - max) * r;
  return raw;
}

void ScrollView::dragTo(const TouchEvent& event) {
  const Point max = maxScrollPosition();
  Point position = scrollPosition();
  if (options_.horizontal) {
    // Measured from the drag's start, not from the last position, because that one already has
    // resistance in it. A finger 50 to the left of its start adds 50 to the scroll.
    position.x = resist(drag_->scrollStart.x - (event.x - drag_->fingerStart.x), max.x);
  }
  if (options_.vertical) {
    position.y = resist(drag_->scrollStart.y - (event.y - drag_->fingerStart.y), max.y);
  }
  moveContent(position);
  samples_.push_back(Sample{event.timeMs, Point{event.x, event.y}});
  // Keeps a long drag from piling up samples, but leaves two, the least a velocity needs.
  while (samples_.size() > 2 && samples_.front().timeMs < event.timeMs - kFlingWindowMs) {
    samples_.pop_front();
  }
  scrolled.emit(ScrollEvent{ScrollPhase::Moved, scrollPosition()});
}

void ScrollView::endDrag(const TouchEvent& event) {
  // The lift's time matters as well as its place: after a finger has rested for 200 ms, the older
  // samples lie outside the fling window, the time span is 0 and there is no fling.
  if (event.phase == TouchPhase::Ended) {
    samples_.push_back(Sample{event.timeMs, Point{event.x, event.y}});
  }
  const Point velocity = flingVelocity();
  drag_.reset();
  const Point position = scrollPosition();
  const Point max = maxScrollPosition();
  // Being past an end on either axis wins over a fling: the content springs back and the speed is
  // dropped.
  const bool past = position.x < 0 || position.y < 0 || position.x > max.x || position.y > max.y;
  if (past) {
    springBackIfPast();
  } else if (options_.momentum && std::hypot(velocity.x, velocity.y) >= kStopSpeed) {
    velocity_ = velocity;
  }
  scrolled.emit(ScrollEvent{ScrollPhase::Ended, scrollPosition()});
}

Point ScrollView::flingVelocity() const {
  if (samples_.size() < 2) return Point{};
  const Sample& last = samples_.back();
  const Sample* first = nullptr;
  // Samples run from oldest to newest, so the first match spans as much of the window as possible.
  for (const Sample& sample : samples_) {
    if (sample.timeMs >= last.timeMs - kFlingWindowMs) {
      first = &sample;
      break;
    }
  }
  const double dt = first ? last.timeMs - first->timeMs : 0;
  if (dt <= 0) return Point{};
  // The content moves against the finger's scroll position.
  return Point{options_.horizontal ? -(last.finger.x - first->finger.x) / dt : 0,
               options_.vertical ? -(last.finger.y - first->finger.y) / dt : 0};
}

void ScrollView::glide(double deltaMs) {
  if (!velocity_ || deltaMs <= 0) return;
  const Point max = maxScrollPosition();
  // The floor of 1 keeps a zero deceleration time from dividing by zero below.
  const double tau = std::max(1.0, style_.decelerationMs);
  Point position = scrollPosition();
  Point& v = *velocity_;
  const double r = style_.overscrollResistance;
  auto beyond = [](double value, double end) {
    return value < 0 ? value : (value > end ? value - end : 0.0);
  };
  // Moves one axis by one frame. With resistance 0.5 and an end at 600, travel of 30 from 590
  // first reaches 620, then the 20 past the end is halved, giving 610.
  auto step = [&](double& value, double& speed, double end) {
    const double travel = speed * deltaMs;
    if (beyond(value, end) != 0) {
      value += travel * r;
    } else {
      value += travel;
      value -= beyond(value, end) * (1 - r);  // the part past the end meets resistance
    }
    const bool past = beyond(value, end) != 0;
    // Without bounces the axis stops dead at the end, while the other one may glide on.
    if (past && !options_.bounces) {
      value = std::clamp(value, 0.0, end);
      speed = 0;
      return;
    }
    // Exponential decay makes the braking independent of frame length: two frames of 8 ms slow the
    // glide as much as one of 16. Within the ends, about 37% of the speed is left after tau ms.
    speed *= std::exp(-deltaMs * (past ? kOverscrollBrake : 1) / tau);
  };
  step(position.x, v.x, max.x);
  step(position.y, v.y, max.y);
  moveContent(position);
  scrolled.emit(ScrollEvent{ScrollPhase::Moved, position});
  // Both axes are judged together, so the spring back waits until the whole glide is slow.
  if (std::hypot(v.x, v.y) < kStopSpeed) {
    velocity_.reset();
    springBackIfPast();
  }
}

void ScrollView::stopMotion() {
  velocity_.reset();
  // Checked first because cancelling an empty handle or an ended tween logs a complaint.
  if (!tween_.empty() && runtime_.tweens().running(tween_)) runtime_.tweens().cancel(tween_);
  tween_ = {};
}

void ScrollView::springBackIfPast() {
  const Point position = scrollPosition();
  const Point max = maxScrollPosition();
  const Point target{std::clamp(position.x, 0.0, max.x), std::clamp(position.y, 0.0, max.y)};
  // Exact comparison works here, as clamp returns an in-range value unchanged.
  if (target.x == position.x && target.y == position.y) return;
  tween_ = runtime_.tweens().to(content_, {{Property::X, -target.x}, {Property::Y, -target.y}},
                                {.time = style_.bounceMs, .easing = easing::outQuad});
}

void ScrollView::moveContent(Point position) {
  content_.x = -position.x;
  content_.y = -position.y;
}

}  // namespace platform
