/*
 * Makes the shared pieces of the lists, adding each to the parent it is given and returning it so
 * that the caller can place or restyle it. newBadge combines listLabel with pulsingCopy, and
 * globeBackdrop is shadeBackdrop with a fixed icon and size. A label has to be in its final place
 * before pulsingCopy is called, because the copy reads the position once and does not follow later
 * moves.
 */
#include "overlays/mission_lists/list_looks.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kGlobeId = "world";
constexpr double kGlobeSide = 250;
constexpr double kShadeAlpha = 0.3;

}  // namespace

// Only the horizontal anchor is set here; x and y are left to the caller.
platform::Text& listLabel(platform::Group& parent, const std::string& words, double size,
                          std::uint32_t colour, double alpha) {
  auto& text = parent.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(fonts().text), .fontSize = size});
  text.setFillColor(hexColor(colour, alpha));
  text.anchorX = 0;
  return text;
}

platform::Text& pulsingCopy(platform::Tweens& tweens, const platform::Text& label,
                            std::uint32_t colour, double toAlpha, double periodMs) {
  // The copy joins the label's own group, where the same x and y put it exactly over the label.
  // The label must therefore already belong to a group.
  platform::Group* parent = label.parent();
  auto& copy = parent->add<platform::Text>(platform::TextOptions{
      .text = label.text(), .font = label.font(), .fontSize = label.fontSize()});
  copy.setFillColor(hexColor(colour));
  // Anchors and position are carried over, but rotation and text alignment are not: a caller whose
  // label uses them sets them again on the returned copy.
  copy.anchorX = label.anchorX;
  copy.anchorY = label.anchorY;
  copy.x = label.x;
  copy.y = label.y;
  ui::makeRepeater(tweens, copy, {{platform::Property::Alpha, toAlpha}},
                   {.time = periodMs, .easing = platform::easing::continuousLoop});
  return copy;
}

platform::Text& newBadge(platform::Group& parent, platform::Tweens& tweens, double x, double y) {
  platform::Text& badge = listLabel(parent, L(kNewBadgeText), kNewBadgeSize, colors::grey);
  badge.x = x;
  badge.y = y;
  // Comes after the badge is placed, so that the copy picks up the final x and y.
  pulsingCopy(tweens, badge, colors::yellowDark, 0, kNewPulseMs);
  return badge;
}

platform::DisplayObject& shadeBackdrop(platform::Group& parent, assets::AssetManager& assets,
                                       const std::string& icon, double width, double height,
                                       double x, double y) {
  auto& shade = assets.newImageRect(parent, assets::AssetClass::Icons, icon, width, height);
  shade.x = x;
  shade.y = y;
  shade.setFillColor(hexColor(colors::black, kShadeAlpha));
  shade.blendMode = platform::BlendMode::Multiply;
  return shade;
}

platform::DisplayObject& globeBackdrop(platform::Group& parent, assets::AssetManager& assets,
                                       double x, double y) {
  return shadeBackdrop(parent, assets, kGlobeId, kGlobeSide, kGlobeSide, x, y);
}

}  // namespace vostrel::overlays
