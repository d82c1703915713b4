#pragma once
// What the reward pop-ups share: the group with its touch catcher and shade, the wait for a
// tap or a fixed time, and the close. Only the pop-ups' own files use it.
#include <functional>
#include <memory>

#include "fx/effects.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx::detail {

// One pop-up from its opening to its end, shared by the callbacks that drive it.
struct PopupRun {
  PopupRun(Effects& fx, ui::Ui& toolkit) : effects(fx), ui(toolkit) {}

  Effects& effects;
  ui::Ui& ui;
  platform::Ref<platform::Group> group;
  platform::Ref<platform::DisplayObject> picture;  // grows and fades first at the close
  platform::Ref<platform::DisplayObject> glow;     // none for some
  platform::Ref<platform::DisplayObject> fading;   // faded last: the shade, or the whole group
  // Whether touches stop at the group before its wait for a tap begins; once it has begun,
  // every touch and tap does, until the group is gone.
  bool swallowTouches = false;
  bool tapAwaited = false;  // waiting for the tap now
  bool tapMode = false;     // the wait for a tap has begun
  bool closing = false;
  std::function<void()> onClosed;  // after the last fade; removes the group and reports
};

using Run = std::shared_ptr<PopupRun>;

// Adds the screen-wide invisible rectangle that catches the touches to the run's group, whose
// origin lies at (originX, originY) in content units.
platform::Rect& addTouchCatcher(const Run& run, double originX, double originY);
// The picture "shade" of the menu pictures, multiplied, fading in to 0.5 over `fadeMs`.
platform::Image& addShade(const Run& run, double width, double height, double fadeMs);
// The pop-up has settled: with `touch` it waits for a tap, else it closes after `holdMs`.
// `onTapWait` runs when the wait for a tap begins.
void waitThenClose(const Run& run, bool touch, double holdMs,
                   const std::function<void()>& onTapWait);
// The picture and glow grow and fade in 300 ms, then the fading part in 150 ms, then onClosed.
void close(const Run& run);

}  // namespace vostrel::fx::detail
