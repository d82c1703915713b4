/*
 * Shows an on/off state as either a checkbox with a tick or a track with a sliding knob, and flips
 * it on a completed press. The constructor builds body and mark once for the chosen kind, and show
 * later brings them in line with on_. User presses animate and emit changed, while setOn does
 * neither.
 */
#include "platform/widgets/switch.hpp"

#include <algorithm>

#include "platform/easing.hpp"

namespace platform {
namespace {

RoundedRect& makeBody(Group& group, const SwitchStyle& style, SwitchKind kind) {
  if (kind == SwitchKind::Checkbox) {
    auto& box = group.add<RoundedRect>(style.checkboxSize, style.checkboxSize, 4);
    box.setFillColor(style.box);
    box.setStrokeColor(style.boxStroke);
    box.strokeWidth = 2;
    return box;
  }
  return group.add<RoundedRect>(style.trackWidth, style.trackHeight, style.trackHeight / 2);
}

DisplayObject& makeMark(Group& group, const SwitchStyle& style, SwitchKind kind) {
  if (kind == SwitchKind::Checkbox) {
    const double s = style.checkboxSize;
    // For a box of 20 the tick runs from (-6, 0) down to (-1.6, 4.4) and up to (6, -5).
    auto& tick = group.add<Line>(Point{-0.3 * s, 0}, Point{-0.08 * s, 0.22 * s});
    tick.append(Point{0.3 * s, -0.25 * s});
    tick.setStrokeColor(style.check);
    tick.strokeWidth = std::max(2.0, s / 8);
    return tick;
  }
  auto& knob = group.add<Circle>(style.trackHeight / 2 - 2);
  knob.setFillColor(style.knob);
  return knob;
}

}  // namespace

Switch::Switch(Runtime& runtime, const SwitchStyle& style, SwitchKind kind, bool on)
    : runtime_(runtime),
      style_(style),
      kind_(kind),
      body_(makeBody(*this, style_, kind)),
      mark_(makeMark(*this, style_, kind)),
      on_(on) {
  show(false);
  touch.add([this](const TouchEvent& event) { return onTouch(event); });
}

Point Switch::size() const {
  if (kind_ == SwitchKind::Checkbox) return Point{style_.checkboxSize, style_.checkboxSize};
  return Point{style_.trackWidth, style_.trackHeight};
}

// Setting the current state returns early, so a knob animation already under way runs on.
void Switch::setOn(bool on) {
  if (on == on_) return;
  on_ = on;
  show(false);
}

bool Switch::onTouch(const TouchEvent& event) {
  const Point s = size();
  const Bounds box{-s.x / 2, -s.y / 2, s.x / 2, s.y / 2};
  const auto step = tracker_.track(runtime_.touches(), *this, event, box);
  // Without a step, the event counts as handled only while the press is still being tracked.
  if (step == PressTracker::Step::None) return tracker_.tracking();
  if (step == PressTracker::Step::Released) {
    on_ = !on_;
    show(true);
    changed.emit(on_);
  }
  return true;
}

void Switch::show(bool animate) {
  if (kind_ == SwitchKind::Checkbox) {
    mark_.isVisible = on_;
    return;
  }
  body_.setFillColor(on_ ? style_.on : style_.off);
  // Track 50 by 30: the knob's centre rests at 10 or -10, and its radius of 13 leaves 2 at the
  // end, as above and below.
  const double travel = (style_.trackWidth - style_.trackHeight) / 2;
  const double knobX = on_ ? travel : -travel;
  // An earlier animation must stop first, or it would go on moving the knob against the new
  // target.
  runtime_.tweens().cancel(mark_);
  if (animate && style_.animationMs > 0) {
    runtime_.tweens().to(mark_, {{Property::X, knobX}},
                         {.time = style_.animationMs, .easing = easing::outQuad});
  } else {
    mark_.x = knobX;
  }
}

}  // namespace platform
