#pragma once
// A full-screen overlay: one that draws its own layer over the whole screen instead of the
// overlay frame (the battle's menus and mini-games, the result screen, the roulette). It lies
// on an invisible full-screen rectangle, made before anything of its own, that answers every
// touch so that nothing beneath reacts; the screen's touch() hears them while it is visiting.
// It offers no done, so the back and enter keys do nothing over it: it closes only through its
// own controls.
//
// Overlays with timed play or many effects at once stop the garbage collector when they are
// made and run a full collection when they leave, so that no collection pause falls into
// their play.
#include <functional>
#include <utility>

#include "nav/overlay_params.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/touch_event.hpp"

namespace vostrel::nav {

// The garbage collector's control, lent by the application.
struct CollectorHooks {
  std::function<void()> stop{};
  std::function<void()> full{};  // restarts the collector and collects in full
};

struct FullScreenOptions {
  CollectorHooks collector{};
  bool heavyEffects = false;  // stops the collector for the overlay's whole showing
};

class FullScreenOverlay : public SceneScreen {
 public:
  explicit FullScreenOverlay(FullScreenOptions options = {}) : options_(std::move(options)) {}

  // No done: the keys are left to the overlay's own controls.
  void onKeyDone() final {}

  // The record the overlay was shown with; null once it has left.
  const OverlayParamsRef& overlayParams() const { return params_; }
  // The rectangle that takes the touches; null once the overlay has left.
  platform::Rect* touchArea() const { return touchArea_.get(); }

 protected:
  // Every touch on the overlay while it is visiting; the rectangle answers it taken whatever
  // this does. Those that close on a tap act on the ended phase only.
  virtual void touch(const platform::TouchEvent& /*event*/) {}

 private:
  void beforeCreate() final;
  void afterVisit() final;

  FullScreenOptions options_;
  OverlayParamsRef params_;
  platform::Ref<platform::Rect> touchArea_;
  bool collectorStopped_ = false;
};

}  // namespace vostrel::nav
