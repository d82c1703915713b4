/*
 * Builds the revive menu's display objects into the caller's view and sets their animations going.
 * Each builder adds its objects after those already in the view, so the order of the calls decides
 * what covers what. Entrance movements run through the screen's own tweenTo, while the neon
 * flicker takes the shared tweens and random. Places are worked out from the visible bounds,
 * except the banner's height on the screen, which is fixed.
 */
#include "overlays/battle/revive_menu/revive_looks.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

// Darker than the command menus' cover: the whole battle is put aside.
constexpr double kCoverAlpha = 0.5;

constexpr const char* kBand = "phaseBannerBack";
constexpr const char* kRay = "phaseBannerRay";
constexpr double kBandHeight = 205;
constexpr double kBandAlpha = 0.5;
// Of the band's 205 units of height this leaves about 2 at the start: a thin line that opens into
// the full band.
constexpr double kBandStartScale = 0.01;
constexpr double kRayHeight = 200;
constexpr double kSlideFrom = 200;  // above the picture's place

constexpr const char* kKoWord = "KO";
constexpr double kKoSize = 120;
constexpr double kKoTurnDegrees = 10;
constexpr double kKoStartScale = 2;

constexpr const char* kTitleIcon = "revive-button";
constexpr const char* kShadow = "shadow";
constexpr double kShadowWidth = 80, kShadowHeight = 100;
constexpr double kTitleIconSize = 64;
constexpr double kCornerInset = 40;  // the corner icons' centres, from the edges
constexpr double kTitleGap = 8;      // between the icon and its title
constexpr double kTitleSize = 40;
// Shown as written: the title is a fixed label.
constexpr const char* kTitle = "Revive";

constexpr double kHelpHeight = 30;
constexpr double kHelpAboveBottom = 20;
constexpr double kHelpSize = 12;

// Colours a whole picture by walking down to its leaves: a group hands the colour on to its
// children, and only an object that is not a group is filled. Groups may nest, and an empty one is
// left as it is.
void tint(platform::Group& group, platform::Color colour) {
  for (std::size_t k = 0; k < group.numChildren(); ++k) {
    platform::DisplayObject& child = group.child(k);
    if (auto* inner = dynamic_cast<platform::Group*>(&child)) {
      tint(*inner, colour);
    } else {
      child.setFillColor(colour);
    }
  }
}

double centreX(const ReviveLookUses& uses) { return uses.bounds.centre().x; }

}  // namespace

platform::Group& buildReviveBackdrop(const ReviveLookUses& uses) {
  auto& background = uses.view.add<platform::Group>();
  auto& dark = background.add<platform::Rect>(uses.bounds.width(), uses.bounds.height());
  dark.x = centreX(uses);
  dark.y = uses.bounds.centre().y;
  dark.setFillColor(platform::Color::black());
  dark.alpha = kCoverAlpha;
  // Multiplying with black at alpha 0.5 halves the brightness of whatever lies beneath.
  dark.blendMode = platform::BlendMode::Multiply;
  return background;
}

ReviveBanner buildReviveBanner(const ReviveLookUses& uses, const OverlayUnit& target) {
  const double width = uses.bounds.width();
  // The back picture and the portrait are children of this group, so scaling it squeezes and opens
  // both together, and their coordinates count from the band's centre.
  auto& band = uses.view.add<platform::Group>();
  band.x = centreX(uses);
  band.y = kReviveBannerY;
  band.yScale = kBandStartScale;
  uses.screen.tweenTo(band, {{Property::YScale, 1}},
                      {.time = kReviveBannerGrowMs, .easing = platform::easing::inQuad});
  auto& back = uses.assets.newImageRect(band, AssetClass::Base, kBand, width, kBandHeight);
  back.alpha = kBandAlpha;
  back.blendMode = platform::BlendMode::Multiply;

  platform::Group& portrait = target.renderZoomPortrait(band);
  tint(portrait, hexColor(colors::grey));
  // Counted inside the band: at full scale, -200 puts the portrait at 130 - 200 = -70 in the view,
  // and 0 is the band's centre. The slide takes 800 ms against the band's 250, so it goes on after
  // the band is fully open.
  portrait.y = -kSlideFrom;
  uses.screen.tweenTo(portrait, {{Property::Y, 0}},
                      {.time = kReviveSlideMs, .easing = platform::easing::inOutQuad});

  // Added to the view and not to the band, so the band's growing does not flatten the word.
  auto& ko = uses.view.add<platform::Text>(platform::TextOptions{
      .text = L(kKoWord), .font = std::string(fonts().calculator), .fontSize = kKoSize,
      .align = platform::TextAlign::Center});
  ko.x = centreX(uses);
  ko.y = kReviveBannerY;
  ko.setFillColor(hexColor(colors::red));
  ko.xScale = ko.yScale = kKoStartScale;
  ko.alpha = 0;
  uses.screen.tweenTo(
      ko,
      {{Property::XScale, 1}, {Property::YScale, 1}, {Property::Alpha, 1},
       {Property::Rotation, kKoTurnDegrees}},
      {.time = kReviveSlideMs,
       .easing = platform::easing::inOutQuad,
       .onComplete = [&tweens = uses.tweens, &random = uses.random](platform::DisplayObject& word) {
         // The flicker begins only when the zoom is over. The callback keeps references to the
         // tweens and the random themselves, not to `uses`, because the menu passes a local that
         // is gone by then.
         ui::makeNeon(tweens, word, random);
       }});

  // Along the band's upper and lower edges.
  for (const double y : {kReviveBannerY - kBandHeight / 2, kReviveBannerY + kBandHeight / 2}) {
    // The centres are 130 - 102.5 = 27.5 and 130 + 102.5 = 232.5. Being children of the view, the
    // rays have their full height from the start, while the band is still opening.
    auto& ray = uses.assets.newImageRect(uses.view, AssetClass::Base, kRay, width, kRayHeight);
    ray.x = centreX(uses);
    ray.y = y;
    ray.blendMode = platform::BlendMode::Add;
    ui::makeNeon(uses.tweens, ray, uses.random);
  }
  return {.band = band, .portrait = portrait, .ko = ko};
}

void buildReviveTitle(const ReviveLookUses& uses) {
  const double x = uses.bounds.xMin + kCornerInset;
  const double y = uses.bounds.yMin + kCornerInset;
  auto& shadow =
      uses.assets.newImageRect(uses.view, AssetClass::Fx, kShadow, kShadowWidth, kShadowHeight);
  shadow.x = x;
  shadow.y = y;
  shadow.blendMode = platform::BlendMode::Multiply;
  auto& icon = uses.assets.newImageRect(uses.view, AssetClass::Icons, kTitleIcon, kTitleIconSize,
                                        kTitleIconSize);
  icon.x = x;
  icon.y = y;
  icon.setFillColor(hexColor(colors::yellow));
  icon.blendMode = platform::BlendMode::Add;
  ui::makeNeon(uses.tweens, icon, uses.random);

  auto& title = uses.view.add<platform::Text>(platform::TextOptions{
      .text = kTitle, .font = std::string(fonts().calculator), .fontSize = kTitleSize});
  // With the anchor at its left edge the title grows to the right, so its length never pushes it
  // into the icon. It starts 40 + 32 + 8 = 80 from the left of the screen.
  title.anchorX = 0;
  title.x = x + kTitleIconSize / 2 + kTitleGap;
  title.y = y;
  title.setFillColor(hexColor(colors::yellow));
  ui::makeNeon(uses.tweens, title, uses.random);
}

platform::Text& buildReviveHelp(const ReviveLookUses& uses) {
  // Picture and line share the group's origin, which centres the line on the strip. With its
  // centre 20 above the bottom and a height of 30, the strip ends 5 short of the edge.
  auto& strip = uses.view.add<platform::Group>();
  strip.x = centreX(uses);
  strip.y = uses.bounds.yMax - kHelpAboveBottom;
  uses.assets.newImageRect(strip, AssetClass::Base, kBand, uses.bounds.width(), kHelpHeight);
  return strip.add<platform::Text>(platform::TextOptions{
      .text = kReviveHelpLine, .font = std::string(fonts().text), .fontSize = kHelpSize,
      .align = platform::TextAlign::Center});
}

}  // namespace vostrel::overlays
