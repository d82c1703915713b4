#pragma once
// The boss warning's stripe: a flickering band of warning marks that scrolls sideways.
#include "fx/effects.hpp"
#include "platform/display/shapes.hpp"
#include "platform/tween.hpp"
#include "core/random.hpp"

namespace vostrel::fx {

class WarningScrollBar : public platform::Rect {
 public:
  explicit WarningScrollBar(platform::Tweens& tweens);

  // Stops the scroll and removes the stripe. Calling it again does nothing.
  void cleanUp();

 private:
  friend WarningScrollBar& warningScrollBar(Effects&, Random&);
  platform::Tweens& tweens_;
  platform::TweenHandle scroll_;
};

// A 640 x 18 stripe at (0, 0) on the stage, for the caller to move into its group and place.
// Its picture repeats along it and scrolls one stripe's length every 600 ms, for ever; it
// flickers as neon, drawing from `random`, which must outlive it.
WarningScrollBar& warningScrollBar(Effects& effects, Random& random);

}  // namespace vostrel::fx
