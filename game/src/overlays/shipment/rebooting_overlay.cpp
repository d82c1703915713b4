/*
 * Builds a banner across the middle of the screen and, on the first touch that ends, fades the
 * overlay and reboots the game. touch() sets closing_, while createScene() and exitScene() clear
 * it, so one showing restarts the game once at most.
 */
#include "overlays/shipment/rebooting_overlay.hpp"

#include <memory>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/game.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

constexpr double kBandHeight = 205;
constexpr double kBandAlpha = 0.8;
constexpr double kRayHeight = 200;
constexpr double kFontSize = 30;
constexpr double kTextWidth = 300;
constexpr double kTextHeight = 40;

}  // namespace

void RebootingOverlay::createScene(const platform::SceneParams&) {
  closing_ = false;
  const platform::Bounds screen = runtime().screenBounds();
  auto& banner = view().add<platform::Group>();
  banner.x = screen.centre().x;
  // The band, rays and text are placed relative to this group, so their zero is the centre of the
  // screen.
  banner.y = screen.centre().y;
  auto& band = uses_.context.assets.newImageRect(banner, AssetClass::Base, "phaseBannerBack",
                                                 screen.width(), kBandHeight);
  band.alpha = kBandAlpha;
  // Multiply darkens what lies behind the band, while the rays below use Add and brighten it.
  band.blendMode = platform::BlendMode::Multiply;
  // The rays go to y -102.5 and 102.5, half the band's height above and below the centre.
  for (const double y : {-kBandHeight / 2, kBandHeight / 2}) {
    auto& ray = uses_.context.assets.newImageRect(banner, AssetClass::Base, "phaseBannerRay",
                                                  screen.width(), kRayHeight);
    ray.y = y;
    ray.blendMode = platform::BlendMode::Add;
    ui::makeNeon(runtime().tweens(), ray, uses_.context.random);
  }
  auto& text = banner.add<platform::Text>(platform::TextOptions{.text = L(kDayChangedText),
                                                                .font = std::string(fonts().scrawl),
                                                                .fontSize = kFontSize,
                                                                .width = kTextWidth,
                                                                .height = kTextHeight,
                                                                .align = platform::TextAlign::Center});
  text.setFillColor(hexColor(colors::white));
}

void RebootingOverlay::touch(const platform::TouchEvent& event) {
  Game* opener = game();
  // Began and moved phases fall out here, which is why a held finger does nothing until it is
  // lifted.
  if (event.phase != platform::TouchPhase::Ended || closing_ || !opener) return;
  // Set before the fade starts, so a second touch during the fade cannot reboot again.
  closing_ = true;
  opener->fadeOverlay(OverlayResult{.values = platform::Json::array({false}), .context = {}});
  opener->reboot();
}

void registerRebooting(nav::ScreenRegistry& screens, const RebootingUses& uses) {
  // The factory keeps its own copy of uses, so the caller's may go after registration. Each call
  // makes a new overlay.
  screens.add(kRebootingName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<RebootingOverlay>(uses); });
}

}  // namespace vostrel::overlays
