#pragma once
// The frame's tool tips: a tip of one 12-point text opens when a finger goes down on its
// element and closes when the finger lifts or leaves it. The font follows the menu's variant.
#include <functional>
#include <string>

#include "platform/display/object.hpp"
#include "platform/display/touch_event.hpp"
#include "platform/geometry.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

class CommandMenuFrame;

struct FrameTip {
  std::string text;  // shown as given (callers look it up)
  double width = 150, height = 50;
  bool centred = true;  // else left-aligned
  // Where the tip opens for the touch that went down.
  std::function<platform::Point(const platform::TouchEvent&)> place{};
  // With true when the finger goes down, false when the tip closes (the element's own look).
  std::function<void(bool down)> pressed{};
};

// Installs the handling on `element` (added to the menu's touch list). A tip still open when
// the menu exits goes with it.
ui::Touchable attachToolTip(CommandMenuFrame& menu, platform::DisplayObject& element, FrameTip tip);

// A `pressed` that grows the object to `scale` over 150 ms while the finger is down and shrinks
// it back over 150 ms when the tip closes.
std::function<void(bool down)> growWhilePressed(CommandMenuFrame& menu,
                                                platform::DisplayObject& object, double scale);

// 120 to the right of the touch in the screen's left half, 120 to its left otherwise, at `y`.
platform::Point besideTouch(const CommandMenuFrame& menu, const platform::TouchEvent& event, double y);

}  // namespace vostrel::overlays
