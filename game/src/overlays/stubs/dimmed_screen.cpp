/*
 * Adds two screen-sized layers to `view`, the picture first and the black over it. Both multiply,
 * so they darken what the view already holds: black at 0.2 leaves 80 % of the brightness.
 */
#include "overlays/stubs/dimmed_screen.hpp"

#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::overlays::stubs {
namespace {

constexpr double kGrungeAlpha = 0.4;
constexpr double kBlackAlpha = 0.2;

}  // namespace

void addDimmedScreen(platform::Group& view, assets::AssetManager& assets, platform::Bounds screen) {
  // Taken from the bounds and not as half the width, so bounds from -40 to 360 are centred on 160.
  const platform::Point centre = screen.centre();
  auto& grunge = assets.newImageRect(view, assets::AssetClass::Base, "grunge", screen.width(),
                                     screen.height());
  grunge.x = centre.x;
  grunge.y = centre.y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;
  auto& black = view.add<platform::Rect>(screen.width(), screen.height());
  black.x = centre.x;
  black.y = centre.y;
  black.setFillColor(hexColor(colors::black));
  black.alpha = kBlackAlpha;
  black.blendMode = platform::BlendMode::Multiply;
}

}  // namespace vostrel::overlays::stubs
