#pragma once
// "agencyUpgrade": the moment between a section's rank-up and its rebuilding. It draws nothing,
// plays the cash cue when made and closes as soon as it is entered, which cross-fades back to
// the section with the section's own record, so the section shows its new rank.
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

struct AgencyUpgradeUses {
  OverlayContext context;
};

class AgencyUpgradeOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Upgrade";

  explicit AgencyUpgradeOverlay(const AgencyUpgradeUses& uses) : Overlay(uses.context) {}

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
};

void registerAgencyUpgrade(nav::ScreenRegistry& screens, const AgencyUpgradeUses& uses);

}  // namespace vostrel::overlays
