/*
 * Draws a framed window with a faint icon, and ties one ad provider's initialisation to the
 * window's creation and its interstitial request to the window's destruction.
 */
#include "overlays/stubs/vungle_overlay.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "platform/display/image.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kIconSize = 260;
constexpr double kIconAlpha = 0.3;

}  // namespace

void VungleOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle)});
  auto& icon = context().assets.newImageRect(*windowView, assets::AssetClass::Icons, "info",
                                             kIconSize, kIconSize);
  icon.x = originX;
  icon.y = originY;
  icon.alpha = kIconAlpha;
  // Black multiplied at 0.3 leaves about 70% of the brightness behind the icon, so it reads as a
  // shadow on the window.
  icon.blendMode = platform::BlendMode::Multiply;
  icon.setFillColor(hexColor(colors::black));
  if (!uses_.network) return;
  if (uses_.appId.empty()) {
    platform::print("WARN", "ads", std::string(setting::kVungleTestAppId),
                    "is not set: the video-ad test window initialises nothing");
    return;
  }
  uses_.network->init(kNetwork, uses_.appId, [](const dorvex::AdEvent&) {});
}

void VungleOverlay::onDestroy() {
  if (!uses_.network) return;
  // show() takes no provider name, so the provider has to be chosen just before it.
  uses_.network->setCurrentProvider(kNetwork);
  uses_.network->show(dorvex::AdType::Interstitial, {});
}

}  // namespace vostrel::overlays
