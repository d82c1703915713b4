/*
 * Draws a horizontal slider and turns touches along it into an integer from 0 to kMaxValue. The
 * constructor and setValue clamp value_, then layout derives the handle's place and the fill's
 * width from it. onTouch follows one touch at a time, emits moved when the value changes and
 * released at the end.
 */
#include "platform/widgets/slider.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Slider::Slider(Runtime& runtime, const SliderStyle& style, int value)
    : runtime_(runtime),
      style_(style),
      track_(add<Rect>(style.width, style.trackHeight)),
      fill_(add<Rect>(0, style.trackHeight)),
      handle_(add<Circle>(style.handleRadius)) {
  // The whole strip the handle travels takes touches, not just the thin track.
  auto& area = add<Rect>(style_.width + 2 * style_.handleRadius, 2 * style_.handleRadius);
  area.isVisible = false;
  area.isHitTestable = true;
  track_.setFillColor(style_.track);
  fill_.setFillColor(style_.fill);
  fill_.anchorX = 0;
  fill_.x = -style_.width / 2;
  handle_.setFillColor(style_.handle);
  handle_.setStrokeColor(style_.handleStroke);
  handle_.strokeWidth = 1;
  value_ = std::clamp(value, 0, kMaxValue);
  layout();
  touch.add([this](const TouchEvent& event) { return onTouch(event); });
}

// Emits no signal; moved comes from onTouch alone.
void Slider::setValue(int value) {
  value_ = std::clamp(value, 0, kMaxValue);
  layout();
}

void Slider::layout() {
  const double fraction = static_cast<double>(value_) / kMaxValue;
  handle_.x = -style_.width / 2 + fraction * style_.width;
  fill_.setWidth(fraction * style_.width);
}

int Slider::valueAt(const TouchEvent& event) const {
  const double localX = contentToLocal(Point{event.x, event.y}).x;
  // With width 200, localX 50 gives (50 + 100) / 200 = 0.75 of kMaxValue. A width of zero reads as
  // 0 instead of dividing by it.
  const double fraction = style_.width > 0 ? (localX + style_.width / 2) / style_.width : 0;
  return std::clamp(static_cast<int>(std::lround(fraction * kMaxValue)), 0, kMaxValue);
}

bool Slider::onTouch(const TouchEvent& event) {
  if (event.phase == TouchPhase::Began) {
    // A second finger is swallowed while the first still holds the handle.
    if (touch_) return true;
    touch_ = event.id;
    runtime_.touches().setFocus(this, event.id);
  } else if (!touch_ || *touch_ != event.id) {
    return false;
  }
  // Cancelling keeps the value reached so far and emits no released.
  if (event.phase == TouchPhase::Cancelled) {
    touch_.reset();
    return true;
  }
  const int value = valueAt(event);
  if (value != value_) {
    setValue(value);
    moved.emit(value_);
  }
  if (event.phase == TouchPhase::Ended) {
    touch_.reset();
    released.emit(value_);
  }
  return true;
}

}  // namespace platform
