#pragma once
// The still shot: a blurred, darkened, greyed picture of a scene's view that lies behind an
// overlay while the view itself is hidden. It is made once per chain of overlays and reused by
// every overlay of the chain until the last one closes.
//
// It is drawn small (a third of the screen) and stretched back, which both softens it and keeps
// the capture cheap.
#include <functional>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"

namespace vostrel {

class StillShot {
 public:
  static constexpr double kShrink = 0.33;
  static constexpr double kStretch = 1.01;  // hides the soft border the shrinking leaves
  static constexpr double kFadeOutMs = 300;

  StillShot(platform::Runtime& runtime, assets::AssetManager& assets)
      : runtime_(runtime), assets_(assets) {}
  StillShot(const StillShot&) = delete;
  StillShot& operator=(const StillShot&) = delete;

  // The still shot, made of `view` when there is none yet (an empty one without a view). A new
  // one lies on top of the stage, centred on the screen.
  platform::Group& prepare(platform::Group* view);
  // Fades the still shot out, removes it and then calls onComplete; at once without one.
  void clear(std::function<void()> onComplete);
  // Removes it at once.
  void remove();

  platform::Group* get() const { return screen_.get(); }

 private:
  platform::Runtime& runtime_;
  assets::AssetManager& assets_;
  platform::Ref<platform::Group> screen_;
  platform::Lifetime lifetime_;  // silences the fade's timer when this goes
};

}  // namespace vostrel
