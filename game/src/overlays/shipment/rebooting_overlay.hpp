#pragma once
// "rebooting": the notice that the calendar day has changed, a banner across the middle of the
// screen over an invisible layer that takes every touch. The first touch that ends on it fades
// it out, handing false on, and restarts the game at once, without waiting for the fade.
// Pressing and holding leaves it open; it has no frame and the keys leave it open.
#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

inline constexpr const char* kRebootingName = "rebooting";

struct RebootingUses {
  OverlayContext context;
};

class RebootingOverlay : public nav::FullScreenOverlay {
 public:
  static constexpr const char* kDayChangedText = "The day has changed";

  explicit RebootingOverlay(RebootingUses uses) : uses_(std::move(uses)) {}

 protected:
  void createScene(const platform::SceneParams& params) final;
  void exitScene() final { closing_ = false; }
  void touch(const platform::TouchEvent& event) override;

 private:
  RebootingUses uses_;
  bool closing_ = false;
};

void registerRebooting(nav::ScreenRegistry& screens, const RebootingUses& uses);

}  // namespace vostrel::overlays
