#pragma once
// "vungle": the test window of the video-ad network, in the overlay frame. It shows nothing of
// the network: when made it initialises the network directly through the platform's ad
// facility, with the window's own app id (a setting) and a listener that ignores every event,
// and once its scene is destroyed it asks that network for an interstitial. Without the setting
// it initialises nothing and says so in the log.
#include "core/settings.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "services/ad_network.hpp"

namespace vostrel::overlays {

inline constexpr const char* kVungleName = "vungle";

struct VungleUses {
  dorvex::AdNetwork* network = nullptr;  // none: nothing is initialised or asked for
  Secret appId{};                        // empty: the setting is missing
};

class VungleOverlay final : public Overlay {
 public:
  static constexpr const char* kTitle = "Vungle";
  static constexpr std::string_view kNetwork = "vungle";

  VungleOverlay(const OverlayContext& context, VungleUses uses)
      : Overlay(context), uses_(std::move(uses)) {}

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onDestroy() override;

 private:
  VungleUses uses_;
};

}  // namespace vostrel::overlays
