/*
 * Feeds the touches that land on an undrawn rectangle to the pinch rules, and lets those rules
 * steer touch focus through the same object. The constructor only places the rectangle; touches
 * reach the rules after listen(true), until listen(false) or destruction takes the listener off.
 * The rectangle is held by a Ref, so each method has to cope with it being gone.
 */
#include "battle/view/pinch_gesture_view.hpp"

namespace vostrel::battle {

namespace {

PinchPhase phaseOf(platform::TouchPhase phase) {
  switch (phase) {
    case platform::TouchPhase::Began: return PinchPhase::Down;
    case platform::TouchPhase::Moved: return PinchPhase::Move;
    case platform::TouchPhase::Ended: return PinchPhase::Up;
    case platform::TouchPhase::Cancelled: return PinchPhase::Cancelled;
  }
  return PinchPhase::Cancelled;
}

}  // namespace

PinchDetector::PinchDetector(platform::Group& layer, platform::TouchInput& input, PinchArea area)
    : input_(input) {
  platform::Rect& rect = layer.add<platform::Rect>(area.width, area.height);
  rect.x = area.centreX;
  rect.y = area.centreY;
  rect.isVisible = false;
  rect.isHitTestable = true;
  rect.name = "pinchGesture";
  rect_ = platform::Ref<platform::Rect>(&rect);
}

// The listener captures `this`, while the rectangle belongs to the layer and may live on, so the
// listener has to come off first.
PinchDetector::~PinchDetector() { listen(false); }

void PinchDetector::listen(bool on) {
  platform::Rect* rect = rect_.get();
  if (!rect) return;
  if (!on) {
    rect->touch.remove(listener_);
    listener_ = 0;
    return;
  }
  // A repeated listen(true) keeps the one listener, so a touch is not fed twice.
  if (listener_ != 0) return;
  listener_ = rect->touch.add([this](const platform::TouchEvent& e) {
    return gesture_.touch(phaseOf(e.phase), e.id, PinchPoint{e.x, e.y});
  });
}

void PinchDetector::focus(long long touchId) { input_.setFocus(rect_.get(), touchId); }

void PinchDetector::release(long long touchId) {
  if (input_.focus(touchId) == rect_.get()) input_.setFocus(nullptr, touchId);
}

void PinchDetector::remove() {
  if (platform::Rect* rect = rect_.get()) rect->removeSelf();
}

std::unique_ptr<PinchDetector> makePinchGesture(platform::Group& layer,
                                                platform::TouchInput& input, PinchArea area) {
  return std::make_unique<PinchDetector>(layer, input, area);
}

}  // namespace vostrel::battle
