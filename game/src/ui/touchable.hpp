#pragma once
// Press handling that turns any display object into a button: the press takes the touch's
// focus and clicks (the cue playClick), dragging off the object lets go without a click, and
// lifting the finger while pressed clicks. By default the object consumes its touches.
#include <functional>
#include <memory>
#include <optional>

#include "platform/display/object.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "ui/services.hpp"

namespace vostrel::ui {

// A hook's answer: a value ends the handling of the event and becomes the listener's answer
// (true: handled; false: the event goes on to what lies below). Nothing lets it go on.
using TouchAnswer = std::optional<bool>;

struct TouchableOptions {
  std::function<TouchAnswer(const platform::TouchEvent&)> onClick{};
  // With true when the press begins, false when it ends. A value on "began" refuses the press.
  std::function<TouchAnswer(const platform::TouchEvent&, bool)> onFocus{};
  double scaleUp = 1;     // taken and kept; the press does not change the object's size
  bool intercept = true;  // the answer to every event the hooks did not answer
};

// The handle of an object's press handling. It borrows the object: every call is harmless once
// the object is gone.
class Touchable {
 public:
  Touchable() = default;

  platform::DisplayObject* object() const { return state_ ? state_->object.get() : nullptr; }
  bool began() const { return state_ && state_->began; }
  // Runs the end of a press, as a finger lifting would: the click without the press (which is
  // how the trapped keys answer a dialog, and why they make no sound).
  TouchAnswer release(const platform::TouchEvent& event);
  // Removes the handling again; harmless when none was installed.
  void removeTouchListener();

  struct State {
    const Services* services = nullptr;
    platform::Ref<platform::DisplayObject> object;
    TouchableOptions options;
    bool began = false;
  };

 private:
  friend Touchable touchable(const Services&, platform::DisplayObject&, TouchableOptions);

  std::shared_ptr<State> state_;
  std::optional<platform::ListenerId> listener_;
};

// Installs the handling when the object is in the display; otherwise the handle does nothing.
Touchable touchable(const Services& services, platform::DisplayObject& object,
                    TouchableOptions options);
inline Touchable touchable(const Services& services, platform::DisplayObject& object,
                           std::function<TouchAnswer(const platform::TouchEvent&)> onClick) {
  return touchable(services, object, TouchableOptions{.onClick = std::move(onClick)});
}

}  // namespace vostrel::ui
