/*
 * Plays a splash stage: picture strips that pan, a hero that drifts into place, film effects over
 * them and a vignette on top. playClipSplash adds the parts in drawing order and starts their
 * tweens at once, then sets one timer to fade the layer and another to call the next stage.
 * Filtered pictures go through bakeLook before they move, so the tweens carry plain images. The
 * tweens and timers are started on uses.screen.
 */
#include "scenes/intro/clip_splash.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "assets/asset_manager.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"
#include "platform/tween.hpp"
#include "scenes/intro/baked_picture.hpp"

namespace vostrel::scenes::intro {
namespace {

using assets::AssetClass;
using platform::Property;

// From the centre to a corner, in fractions of the picture's width and height.
constexpr double kCornerDistance = std::numbers::sqrt2 / 2;
// The blurred black picture shows no detail a finer bake would keep.
constexpr int kSilhouetteBakeScale = 1;

// Each strip is centred in its third of the screen: at a height of 480 the centres lie at 80, 240
// and 400 below the top. A fourth strip would fall beyond the bottom edge.
void addStrips(const StageUses& uses, platform::Group& layer, const SplashLook& look) {
  const platform::Bounds screen = filmScreen(uses);
  const double height = screen.height() / 3 - ClipSplash::kStripGap;
  for (std::size_t k = 0; k < look.strips.size(); ++k) {
    const ClipStrip& strip = look.strips[k];
    platform::Image& image = uses.effects.assets().newImageRect(
        layer, AssetClass::Intro, std::string(strip.picture), screen.width() * strip.widthFactor,
        height);
    image.x = screen.centre().x;
    image.y = screen.yMin + screen.height() * (static_cast<double>(k) + 0.5) / 3;
    bakeLook(uses.renderer, image,
             {.filter = platform::Filter(platform::FilterKind::Contrast).with("contrast", strip.contrast)},
             uses.scale);
    // The anchor moves while x stays: for a strip 800 wide, going from 0.5 to 0.4 shifts the
    // picture 80 to the right.
    uses.screen.tweenTo(image, {{Property::AnchorX, strip.anchorTo}}, {.time = strip.panMs});
  }
}

void addOwnFilm(const StageUses& uses, platform::Group& layer) {
  uses.effects.filmEffect(layer).play();
}

// The shadow, the silhouette and the greyscale profile, drifting into place together.
void addHero(const StageUses& uses, platform::Group& layer, const SplashHero& hero) {
  const platform::Bounds screen = filmScreen(uses);
  const platform::Point place{screen.centre().x + hero.place.x, screen.centre().y + hero.place.y};
  // The sign goes on the whole group, so the shadow's offset is mirrored together with the
  // pictures.
  const double mirror = hero.mirrored ? -1 : 1;

  platform::Group& group = layer.add<platform::Group>();
  group.name = "hero";
  // The start is counted in screen widths from the resting place: 0.5 on a screen 320 wide begins
  // 160 to the right, a negative value to the left.
  group.x = place.x + hero.driftFromWidths * screen.width();
  group.y = place.y + ClipSplash::kDriftDown;
  group.xScale = mirror * ClipSplash::kDriftScale;
  group.yScale = ClipSplash::kDriftScale;

  const double w = ClipSplash::kProfileWidth * ClipSplash::kProfileScale;
  const double h = ClipSplash::kProfileHeight * ClipSplash::kProfileScale;
  assets::AssetManager& assets = uses.effects.assets();

  platform::Image& shadow = assets.newImageRect(group, AssetClass::Profiles, hero.profile, w, h);
  // Must come before the silhouette is added below, which takes over the baked texture and the
  // size grown by the margin. The margin equals the blur radius to give the soft edge room.
  bakeLook(uses.renderer, shadow,
           {.tint = platform::Color::black(),
            .filter = platform::Filter(platform::FilterKind::Blur).with("radius", ClipSplash::kBlurRadius),
            .margin = ClipSplash::kBlurRadius},
           kSilhouetteBakeScale);
  shadow.x = ClipSplash::kShadowOffset.x;
  shadow.y = ClipSplash::kShadowOffset.y;
  shadow.alpha = ClipSplash::kShadowAlpha;

  // The same blurred black picture.
  group.add<platform::Image>(shadow.texture(), shadow.width(), shadow.height());

  // Added last, so it fades in over the black silhouette, which holds its place until then.
  platform::Image& profile = assets.newImageRect(group, AssetClass::Profiles, hero.profile, w, h);
  bakeLook(uses.renderer, profile, {.filter = platform::Filter(platform::FilterKind::Greyscale)},
           uses.scale);
  profile.alpha = 0;
  uses.screen.tweenTo(profile, {{Property::Alpha, 1}}, {.time = ClipSplash::kProfileFadeInMs});

  // XScale ends at `mirror`, not 1; otherwise a mirrored hero would shrink through zero and turn
  // round on the way.
  uses.screen.tweenTo(group,
                      {{Property::X, place.x},
                       {Property::Y, place.y},
                       {Property::XScale, mirror},
                       {Property::YScale, 1}},
                      {.time = ClipSplash::kDriftMs});
}

}  // namespace

// The inner and outer radii are shares of the way from centre to corner. With 0.5 and 1, aperture
// and smoothness would both be about 0.354 and together reach the corner at 0.707.
platform::Rect& addVignette(platform::Group& parent, const platform::Bounds& screen) {
  auto& vignette = parent.add<platform::Rect>(screen.width(), screen.height());
  vignette.name = "vignette";
  vignette.x = screen.centre().x;
  vignette.y = screen.centre().y;
  vignette.setFillColor(platform::Color::black());
  // The iris's radii count in the picture's heights; with an aspect of 1 its circle is the
  // picture's own ellipse, whose corners lie kCornerDistance from the centre.
  vignette.setFilter(platform::Filter(platform::FilterKind::Iris)
                         .with("aperture", ClipSplash::kVignetteInner * kCornerDistance)
                         .with("smoothness",
                               (ClipSplash::kVignetteOuter - ClipSplash::kVignetteInner) * kCornerDistance)
                         .with("aspectRatio", 1));
  return vignette;
}

platform::Group& playClipSplash(const StageUses& uses, platform::Group& parent,
                                const SplashLook& look, std::function<void()> next) {
  platform::Group& layer = parent.add<platform::Group>();
  layer.name = "splash";
  addStrips(uses, layer, look);
  // Later children are drawn over earlier ones, so this order decides whether the layer's own film
  // covers the hero.
  if (look.hero.underOwnFilm) {
    addHero(uses, layer, look.hero);
    addOwnFilm(uses, layer);
  } else {
    addOwnFilm(uses, layer);
    addHero(uses, layer, look.hero);
  }
  // As a child of the layer, the film passed in lies above strips and hero and fades out with
  // them.
  layer.insert(uses.film);
  uses.film.play();
  // Added to the parent, so it lies above the layer and keeps its strength while the layer fades.
  addVignette(parent, filmScreen(uses));

  // The layer may be gone when the timer fires, so it is held by a Ref and looked up then. The
  // capture binds the screen itself, not `uses`, which need not outlast this call.
  uses.screen.startTimer(ClipSplash::kFadeAtMs, [&screen = uses.screen, layer = platform::Ref<platform::Group>(layer)](
                                                    const platform::TimerEvent&) {
    if (platform::Group* shown = layer.get()) {
      screen.tweenTo(*shown, {{Property::Alpha, 0}}, {.time = ClipSplash::kFadeMs});
    }
  });
  // Runs whether or not the layer still exists. `next` must hold a function, since calling an
  // empty one throws.
  uses.screen.startTimer(ClipSplash::kNextStageAtMs,
                         [next = std::move(next)](const platform::TimerEvent&) { next(); });
  return layer;
}

}  // namespace vostrel::scenes::intro
