#pragma once
// An on/off switch, drawn as a sliding knob or as a checkbox, its local origin at its centre.
// A release on it flips the state and reports the new one through `changed`; a release beside
// it changes nothing.
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "platform/widgets/press_tracker.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

enum class SwitchKind { OnOff, Checkbox };

class Switch : public Group {
 public:
  Switch(Runtime& runtime, const SwitchStyle& style, SwitchKind kind, bool on = false);

  Signal<void(bool on)> changed{"switch listener"};

  bool isOn() const { return on_; }
  // Tells no listener.
  void setOn(bool on);

  double width() const override { return size().x; }
  double height() const override { return size().y; }

 private:
  Point size() const;
  bool onTouch(const TouchEvent& event);
  void show(bool animate);

  Runtime& runtime_;
  SwitchStyle style_;
  SwitchKind kind_;
  RoundedRect& body_;  // the track, or the box
  DisplayObject& mark_;  // the knob, or the tick
  PressTracker tracker_;
  bool on_;
};

}  // namespace platform
