#pragma once
// The screen-touch sparkle: every touch that begins anywhere on the screen leaves a small
// purple flash where it landed. It lies over the screens and never claims a touch, so what is
// under the finger still gets it. Screens that need the touches plain (the mini-game) turn it
// off while they run.
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"

namespace vostrel {

struct ScreenTouchUses {
  platform::Runtime& runtime;
  fx::Effects& effects;
  Random& random;  // the cosmetic stream: each flash's turn
};

class ScreenTouchEffect {
 public:
  static constexpr int kSheet = 47;
  static constexpr double kSpeed = 1.5;
  static constexpr double kScale = 0.5;
  static constexpr int kLastDegree = 359;

  explicit ScreenTouchEffect(ScreenTouchUses uses) : uses_(uses) {}
  // The layer goes with the effect.
  ~ScreenTouchEffect() { remove(); }
  ScreenTouchEffect(const ScreenTouchEffect&) = delete;
  ScreenTouchEffect& operator=(const ScreenTouchEffect&) = delete;

  // Lays the touch layer over the stage as it is now; once (a second call does nothing).
  void activate();
  // Takes the layer away (a reboot).
  void remove();

  // The layer the flashes go into; null before activate and after remove.
  platform::Group* touchGroup() const { return group_.get(); }
  bool toucherOff = false;

 private:
  bool onTouch(const platform::TouchEvent& event);

  ScreenTouchUses uses_;
  platform::Ref<platform::Group> group_;
};

}  // namespace vostrel
