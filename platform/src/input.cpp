/*
 * Turns raw touch phases into touch and tap events on the display tree. An event goes to the
 * touch's focused object if it has one, otherwise to the objects under the point, topmost first,
 * until a listener handles it. The record made at Began holds the start point and focus that later
 * phases rely on, and is dropped at Ended or Cancelled. An Ended close to its start point also
 * becomes a tap, hit-tested afresh and without regard to focus.
 */
#include "platform/input.hpp"

#include <cmath>

namespace platform {
namespace {

// Visits children from last to first and adds a group after its hit descendants, never for its own
// area. If group G holds A and then B, both under the point, the result is B, A, G.
void collectHits(const DisplayObject& object, const Affine& parentToContent, Point content,
                 std::vector<DisplayObject*>& out) {
  if (!object.receivesHits()) return;
  const Affine toContent = parentToContent * object.localTransform();
  // A zero scale, for example, has no inverse to map the point back with, so the whole subtree is
  // skipped.
  if (!toContent.invertible()) return;
  const Point local = toContent.inverse().apply(content);
  if (object.isGroup()) {
    const auto& group = static_cast<const Group&>(object);
    if (group.clips() && !group.clipBox().contains(local)) return;
    const std::size_t before = out.size();
    for (std::size_t i = group.numChildren(); i-- > 0;) {
      collectHits(group.child(i), toContent, content, out);
    }
    if (out.size() > before) out.push_back(const_cast<DisplayObject*>(&object));
    return;
  }
  if (object.hitLocal(local)) out.push_back(const_cast<DisplayObject*>(&object));
}

}  // namespace

std::vector<DisplayObject*> hitTest(const Stage& stage, Point content) {
  std::vector<DisplayObject*> hits;
  collectHits(stage, Affine{}, content, hits);
  // The stage itself is not a target.
  if (!hits.empty() && hits.back() == &stage) hits.pop_back();
  return hits;
}

bool TouchInput::deliver(DisplayObject& object, TouchEvent event) {
  if (object.removed() || object.touch.empty()) return false;
  event.target = &object;
  return object.touch.emitUntilHandled(event);
}

bool TouchInput::inject(TouchId id, TouchPhase phase, double x, double y, double timeMs) {
  if (phase == TouchPhase::Began) {
    // With multitouch off a finger that lands while another is down is not seen at all.
    if (!multitouch_ && !touches_.empty() && !touches_.contains(id)) return false;
    touches_[id] = Touch{x, y, {}};
  }
  auto it = touches_.find(id);
  if (it == touches_.end()) return false;  // moves of a touch that never began

  TouchEvent event{phase, id, x, y, it->second.xStart, it->second.yStart, timeMs, nullptr};
  bool handled = false;
  if (DisplayObject* focused = it->second.focus.get()) {
    handled = deliver(*focused, event);
  } else {
    // Ref each hit: an earlier listener may remove later candidates.
    std::vector<Ref<DisplayObject>> hits;
    for (DisplayObject* hit : hitTest(stage_, Point{x, y})) hits.emplace_back(hit);
    for (const auto& hit : hits) {
      if (DisplayObject* object = hit.get(); object && deliver(*object, event)) {
        handled = true;
        break;
      }
    }
  }

  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // The listener may have ended or restarted the touch; look it up again.
    it = touches_.find(id);
    const bool isTap = phase == TouchPhase::Ended && it != touches_.end() &&
                       std::hypot(x - it->second.xStart, y - it->second.yStart) <= kTapSlop;
    if (it != touches_.end()) touches_.erase(it);
    // The touch is already erased when tap listeners run. deliverTap stands left of || so that it
    // runs even if the release was handled.
    if (isTap) handled = deliverTap(x, y, timeMs) || handled;
  }
  return handled;
}

// Three taps in one place, each within kMultiTapMs of the previous one, count 1, 2, 3, handled or
// not; a late or distant tap starts again at 1.
bool TouchInput::deliverTap(double x, double y, double timeMs) {
  const bool repeated =
      timeMs - lastTapMs_ <= kMultiTapMs && std::hypot(x - lastTap_.x, y - lastTap_.y) <= kTapSlop;
  tapCount_ = repeated ? tapCount_ + 1 : 1;
  lastTapMs_ = timeMs;
  lastTap_ = Point{x, y};

  std::vector<Ref<DisplayObject>> hits;
  for (DisplayObject* hit : hitTest(stage_, Point{x, y})) hits.emplace_back(hit);
  for (const auto& hit : hits) {
    DisplayObject* object = hit.get();
    if (!object || object->tap.empty()) continue;
    if (object->tap.emitUntilHandled(TapEvent{x, y, tapCount_, object})) return true;
  }
  return false;
}

void TouchInput::setFocus(DisplayObject* object, TouchId id) {
  auto it = touches_.find(id);
  if (it != touches_.end()) it->second.focus = Ref<DisplayObject>(object);
}

DisplayObject* TouchInput::focus(TouchId id) const {
  auto it = touches_.find(id);
  return it == touches_.end() ? nullptr : it->second.focus.get();
}

void TouchInput::cancelAll(double timeMs) {
  // Taken out before any listener runs, so that one may begin new touches without disturbing this
  // loop.
  auto touches = std::move(touches_);
  touches_.clear();
  for (auto& [id, touch] : touches) {
    if (DisplayObject* focused = touch.focus.get()) {
      deliver(*focused, TouchEvent{TouchPhase::Cancelled, id, touch.xStart, touch.yStart,
                                   touch.xStart, touch.yStart, timeMs, nullptr});
    }
  }
}

}  // namespace platform
