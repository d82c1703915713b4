/*
 * Follows the first two fingers on the detector and reports a scale whenever the distance between
 * them changes enough. Enabling must come first, since touches are ignored until then. The first
 * move with both fingers down only sets the reference distance, and later moves are measured
 * against it.
 */
#include "battle/control/pinch_gesture.hpp"

#include <cmath>
#include <utility>

namespace vostrel::battle {

double lengthOf(PinchPoint a, PinchPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

void pinchZoom(double scale, bool cameraZoomed, const std::function<void()>& menuZoomOut,
               const std::function<void()>& menuZoomIn) {
  if (scale < 1 && cameraZoomed) {
    menuZoomOut();
  } else if (scale > 1 && !cameraZoomed) {
    menuZoomIn();
  }
}

void PinchGesture::enable(Callback callback) {
  if (enabled_) return;
  input_.setMultitouch(true);
  touchCount_ = 0;
  callback_ = std::move(callback);
  input_.listen(true);
  enabled_ = true;
}

void PinchGesture::disable() {
  if (!enabled_) return;
  input_.setMultitouch(false);
  touchCount_ = 0;
  clear();
  input_.listen(false);
  enabled_ = false;
}

void PinchGesture::clear() {
  dots_.clear();
  touchCount_ = 0;
  oldDistance_.reset();
}

void PinchGesture::finish() {
  disable();
  input_.remove();
}

bool PinchGesture::touch(PinchPhase phase, long long touchId, PinchPoint point) {
  if (!enabled_) return false;
  switch (phase) {
    case PinchPhase::Down:
      ++touchCount_;
      // Further fingers are counted but not tracked, so they cannot disturb the measured pair.
      if (touchCount_ == 1) {
        dots_[touchId] = point;
      } else if (touchCount_ == 2) {
        input_.focus(touchId);
        dots_[touchId] = point;
      }
      break;
    case PinchPhase::Move:
      if (auto dot = dots_.find(touchId); dot != dots_.end()) dot->second = point;
      if (dots_.size() == 2) measure();
      break;
    case PinchPhase::Up:
    case PinchPhase::Cancelled:
      // Either finger lifting ends the gesture; a new pinch starts from nothing.
      input_.release(touchId);
      clear();
      break;
  }
  // The first finger alone is left to the board; from the second on, presses and moves are taken.
  return touchCount_ > 1;
}

void PinchGesture::measure() {
  const double d = lengthOf(dots_.begin()->second, std::next(dots_.begin())->second);
  if (!oldDistance_) {
    oldDistance_ = d;
    return;
  }
  // Small moves add up because the reference stays put: from 100, a distance of 115 does nothing,
  // then 125 reports kApart and becomes the new reference.
  if (std::abs(d - *oldDistance_) <= kThreshold) return;
  const double scale = *oldDistance_ < d ? kApart : kTogether;
  oldDistance_ = d;
  if (callback_) callback_(scale);
}

}  // namespace vostrel::battle
