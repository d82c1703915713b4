/*
 * Tracks one press per object through a State that the touch listener and the Touchable handle
 * share. handle() takes the event through its phases, and the hooks may answer it early; end() is
 * the common finish for a lifted finger and for release(). The began flag tells a running press
 * from touches that started elsewhere or were refused.
 */
#include "ui/touchable.hpp"

#include <cmath>
#include <utility>

namespace vostrel::ui {

namespace {

using State = Touchable::State;

// The focus is given back only if this object holds it, so another object's hold on the same touch
// stays.
void letGo(State& state, const platform::TouchEvent& event) {
  state.began = false;
  platform::TouchInput& touches = state.services->runtime.touches();
  if (touches.focus(event.id) == state.object.get()) touches.setFocus(nullptr, event.id);
}

// The object's box: its size, taken as absolute values, around its origin on the screen.
bool outside(const platform::DisplayObject& object, const platform::TouchEvent& event) {
  const platform::Point centre = object.localToContent(platform::Point{0, 0});
  const double halfWidth = std::abs(object.width()) / 2;
  const double halfHeight = std::abs(object.height()) / 2;
  // An object 80 wide centred at x = 100 reaches from 60 to 140; a touch at exactly 140 is still
  // inside.
  return std::abs(event.x - centre.x) > halfWidth || std::abs(event.y - centre.y) > halfHeight;
}

// The press is over before a hook runs, so hooks see began as false. An answer from onFocus skips
// the click.
TouchAnswer end(State& state, const platform::TouchEvent& event) {
  letGo(state, event);
  if (state.options.onFocus) {
    if (TouchAnswer answer = state.options.onFocus(event, false)) return answer;
  }
  if (state.options.onClick) {
    if (TouchAnswer answer = state.options.onClick(event)) return answer;
  }
  return std::nullopt;
}

bool handle(State& state, const platform::TouchEvent& event) {
  platform::DisplayObject* object = state.object.get();
  if (!object) return false;
  if (event.phase == platform::TouchPhase::Began && !state.began) {
    if (state.options.onFocus) {
      // A refused press leaves began false, so its later moves and its end run no hook.
      if (TouchAnswer answer = state.options.onFocus(event, true)) return *answer;
    }
    state.began = true;
    state.services->runtime.touches().setFocus(object, event.id);
    if (state.services->audio.hasCue("playClick")) state.services->audio.playClick();
  } else if (event.phase == platform::TouchPhase::Moved && state.began) {
    if (outside(*object, event)) {
      // Coming back over the object does not resume the press, and the hook's answer is ignored
      // here.
      letGo(state, event);
      if (state.options.onFocus) state.options.onFocus(event, false);
    }
  } else if (state.began) {
    if (TouchAnswer answer = end(state, event)) return *answer;
  }
  return state.options.intercept;
}

}  // namespace

Touchable touchable(const Services& services, platform::DisplayObject& object,
                    TouchableOptions options) {
  Touchable handle;
  // The listener holds the state as well, so the handling lives on when the handle is dropped. The
  // services are borrowed and must outlive it.
  handle.state_ = std::make_shared<State>(State{&services, object, std::move(options)});
  if (object.parent() && !object.removed()) {
    handle.listener_ = object.touch.add([state = handle.state_](const platform::TouchEvent& event) {
      return ui::handle(*state, event);
    });
  }
  return handle;
}

TouchAnswer Touchable::release(const platform::TouchEvent& event) {
  if (!state_ || !state_->object) return std::nullopt;
  return end(*state_, event);
}

void Touchable::removeTouchListener() {
  if (!listener_) return;
  if (platform::DisplayObject* object = this->object()) object->touch.remove(*listener_);
  listener_.reset();
}

}  // namespace vostrel::ui
