#pragma once
// A push button: a face (a shape or an image) with a centred label, its local origin at its
// centre. A press holds the touch on the button; sliding off un-presses it and sliding back on
// presses it again; `released` fires only when the finger lifts on the button.
#include <string>
#include <string_view>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "platform/widgets/press_tracker.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

class Button : public Group {
 public:
  Button(Runtime& runtime, const ButtonStyle& style, std::string_view label);

  Signal<void(const TouchEvent&)> pressed{"button press listener"};
  Signal<void(const TouchEvent&)> released{"button release listener"};

  void setLabel(std::string_view label);
  const std::string& label() const { return label_.text(); }
  Text& labelText() { return label_; }

  // A disabled button ignores touches, which then reach whatever lies below it. Disabling it
  // during a press lets go of the press without a release.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  bool isPressed() const { return tracker_.inside(); }

  double width() const override { return style_.width; }
  double height() const override { return style_.height; }

 private:
  DisplayObject& makeFace();
  Text& makeLabel(std::string_view label);
  bool onTouch(const TouchEvent& event);
  void showPressed(bool down);

  Runtime& runtime_;
  ButtonStyle style_;
  DisplayObject& face_;
  Text& label_;
  PressTracker tracker_;
  bool enabled_ = true;
};

}  // namespace platform
