#pragma once
// The challenge screens as the app registers them: the menu, the agency challenges and the
// daily challenges.
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

struct ChallengeScreensUses {
  OverlayContext context;
};

void registerChallengeScreens(nav::ScreenRegistry& screens, const ChallengeScreensUses& uses);

}  // namespace vostrel::overlays
