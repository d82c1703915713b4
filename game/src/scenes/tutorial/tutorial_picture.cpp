/*
 * Stacks the backdrop in one view: map, grunge, filter, film, then the silhouettes. The order of
 * the calls is the order of the layers, so moving one changes what the multiply blends darken and
 * what covers what.
 */
#include "scenes/tutorial/tutorial_picture.hpp"

#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"

namespace vostrel::scenes::tutorial {
namespace {

using assets::AssetClass;

constexpr double kGrungeAlpha = 0.8;
constexpr double kFilterAlpha = 0.3;

platform::Image& centred(platform::Image& image, const platform::Point& at) {
  image.x = at.x;
  image.y = at.y;
  return image;
}

}  // namespace

void buildTutorialPicture(assets::AssetManager& assets, fx::Effects& effects,
                          platform::Group& view, const platform::Bounds& screen) {
  const platform::Point centre = screen.centre();
  const double w = screen.width();
  const double h = screen.height();

  // Width is used for both sides, so the map is square: on a 320 by 480 screen it covers 320 by
  // 320, leaving 80 above and below.
  platform::Image& map = centred(assets.newImageRect(view, AssetClass::Base, "map", w, w), centre);
  map.setFillColor(hexColor(colors::purpleDark));
  map.blendMode = platform::BlendMode::Multiply;

  platform::Image& grunge =
      centred(assets.newImageRect(view, AssetClass::Base, "grunge", w, h), centre);
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;

  platform::Image& filter =
      centred(assets.newImageRect(view, AssetClass::Base, "filter", w, h), centre);
  filter.alpha = kFilterAlpha;

  effects.filmEffect(view).play();

  for (const Silhouette& hero : kSilhouettes) {
    platform::Image& shadow = centred(
        assets.newImageRect(view, AssetClass::Profiles, hero.charId, kProfileWidth, kProfileHeight),
        {centre.x + hero.fromCentre.x, centre.y + hero.fromCentre.y});
    // A negative horizontal scale mirrors the image at the same size. Hero 10 is 450 * 1.5 = 675
    // wide and centred 280 right of the middle, so it reaches from 57.5 left of the middle to
    // 617.5 right of it.
    shadow.xScale = hero.mirrored ? -kSilhouetteScale : kSilhouetteScale;
    shadow.yScale = kSilhouetteScale;
    shadow.setFillColor(hexColor(colors::black));
    shadow.setFilter(platform::Filter(platform::FilterKind::Blur));
  }
}

}  // namespace vostrel::scenes::tutorial
