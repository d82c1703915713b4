/*
 * Builds the title's layers into the view in the order they are added, which is their depth, and
 * passes tilt readings on to the map and the logo. The constructor hands each part the services it
 * needs from uses; without a particle system the drifting particles and the beams are left out.
 */
#include "scenes/title/title_picture.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "scenes/home_map/home_snow.hpp"
#include "ui/animations.hpp"

namespace vostrel::scenes::title {
namespace {

using assets::AssetClass;

constexpr const char* kRightsKey = "TOP Rights";

}  // namespace

TitlePicture::TitlePicture(const TitlePictureUses& uses, platform::Group& view,
                           const platform::Bounds& screen)
    : backdrop_(uses.effects.assets(), view, screen) {
  assets::AssetManager& assets = uses.effects.assets();
  platform::Tweens& tweens = uses.screen.runtime().tweens();
  Random& random = uses.ui.services().random;
  const platform::Point centre = screen.centre();
  backdrop_.startZoom(uses.screen);

  // Multiply darkens what lies under the globe and Screen, on the copy above, brightens it; only
  // that second copy flickers.
  auto& shade = assets.newImageRect(view, AssetClass::Icons, "world", kGlobeSize, kGlobeSize);
  shade.x = centre.x;
  shade.y = centre.y;
  shade.setFillColor(hexColor(colors::grey));
  shade.blendMode = platform::BlendMode::Multiply;
  auto& light = assets.newImageRect(view, AssetClass::Icons, "world", kGlobeSize, kGlobeSize);
  light.x = centre.x;
  light.y = centre.y;
  light.setFillColor(hexColor(colors::yellow));
  light.blendMode = platform::BlendMode::Screen;
  ui::makeNeon(tweens, light, random);

  // The group is made even without particles, so weatherVisualGroup() always has one to return.
  weather_ = &view.add<platform::Group>();
  weather_->name = "weatherVisualGroup";
  if (uses.particles) home::startSnow(*uses.particles, *weather_, screen);

  // Covers only what was added before it; the logo and the texts come later and stay clear of it.
  auto& filter = assets.newImageRect(view, AssetClass::Base, "filter", screen.width(), screen.height());
  filter.x = centre.x;
  filter.y = centre.y;
  filter.alpha = kFilterAlpha;

  logo_ = std::make_unique<TitleLogo>(
      TitleLogoUses{.screen = uses.screen, .effects = uses.effects, .random = random, .particles = uses.particles},
      view, centre);

  uses.effects.filmEffect(view).play();

  strip_ = std::make_unique<SystemStrip>(uses.ui, view, screen, uses.version, uses.playerId, uses.taps);

  rights_ = &view.add<platform::Text>(platform::TextOptions{
      .text = L(kRightsKey), .font = std::string(fonts().text), .fontSize = kRightsSize,
      .align = platform::TextAlign::Center});
  rights_->setFillColor(hexColor(colors::white));
  rights_->x = centre.x;
  rights_->y = screen.yMin + kRightsBelowTop;
  ui::makeNeon(tweens, *rights_, random);
}

void TitlePicture::tilt(const ShapedTilt& tilt) {
  // No beams means no particle system, and then the map and the logo stay still too.
  if (!logo_->beams()) return;
  backdrop_.tilt(tilt);
  logo_->tilt(tilt);
}

}  // namespace vostrel::scenes::title
