/*
 * Runs the montage from one constructor: it stacks map, beams and heroes in a new layer, moves the
 * shared film in, adds the logo, and sets timers that start the later effects. Map, heroes and
 * layer are held as platform::Ref, so a timer that outlives its target finds null and does
 * nothing. The last timer leads to end(), which stops the music and hands the stage's completion
 * callback to the logo's spin.
 */
#include "scenes/intro/hero_montage.hpp"

#include <utility>

#include "assets/asset_manager.hpp"
#include "core/color_transition.hpp"
#include "core/colors.hpp"
#include "fx/shining.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "platform/filters/filter_track.hpp"
#include "platform/tween.hpp"

namespace vostrel::scenes::intro {
namespace {

using assets::AssetClass;
using platform::Property;

// A desaturation falling from full to none, ease in expo.
void greyToColour(platform::Tweens& tweens, platform::Image& image, double timeMs) {
  // The filter has to be on the image before the track is built, because the track finds it
  // through the image at run time. Once the image is gone the lookup yields null.
  image.setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", 1));
  tweens.toValues(image,
                  {platform::filterTrack([target = platform::Ref<platform::Image>(image)] {
                     platform::Image* shown = target.get();
                     return shown ? shown->filter() : nullptr;
                   }, "intensity", 0)},
                  {.time = timeMs, .easing = platform::easing::inExpo});
}

}  // namespace

HeroMontage::HeroMontage(const StageUses& uses, platform::Group& parent, Random& random,
                         platform::Particles* particles, MusicEnd musicEnd,
                         std::function<void()> next)
    : uses_(uses) {
  platform::Group& layer = parent.add<platform::Group>();
  layer.name = "montage";
  layer_ = layer;
  buildMap(layer);
  if (particles) buildBeams(layer, *particles);
  buildHeroes(layer);
  // There is one film sprite for the whole intro, so inserting it here takes it over from the last
  // splash; coming after buildHeroes, it lies over the heroes.
  layer.insert(uses.film);
  uses.film.play();
  logo_ = std::make_unique<IntroLogo>(uses, layer, random);
  // Both callbacks move into the timer, which is the only path to the next stage. With the spin's
  // 150 ms, next runs at about 7650 ms.
  uses.screen.startTimer(kMusicEndsAtMs, [this, musicEnd = std::move(musicEnd),
                                          next = std::move(next)](const platform::TimerEvent&) {
    end(musicEnd, next);
  });
}

void HeroMontage::buildMap(platform::Group& layer) {
  const platform::Bounds screen = filmScreen(uses_);
  const platform::Point centre = screen.centre();
  const double w = screen.width(), h = screen.height();
  platform::Group& map = layer.add<platform::Group>();
  map.name = "map";
  map.x = centre.x;
  map.y = centre.y;
  map.xScale = map.yScale = kMapStartScale;
  map_ = map;

  assets::AssetManager& assets = uses_.effects.assets();
  // Laid plainly: multiplied over the film's black nothing of it would show.
  platform::Image& picture = assets.newImageRect(map, AssetClass::Base, "map", w, w);
  picture.setFillColor(hexColor(colors::purpleDark));
  greyToColour(uses_.screen.runtime().tweens(), picture, kMapGreyMs);
  platform::Image& grunge = assets.newImageRect(map, AssetClass::Base, "grunge", w, h);
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;
  platform::Image& filter = assets.newImageRect(map, AssetClass::Base, "filter", w, h);
  filter.alpha = kFilterAlpha;
  filter.blendMode = platform::BlendMode::Multiply;

  // The handle is kept because this zoom is cut short. At 5500 of its 5700 ms the scale is still
  // near 1.19, and the timer below covers the rest in 100 ms, so the map stands still at 5600 ms,
  // just as the logo's slam lands.
  const platform::TweenHandle zoom = uses_.screen.tweenTo(
      map, {{Property::XScale, 1}, {Property::YScale, 1}},
      {.time = kMapZoomMs, .easing = platform::easing::inSine});
  uses_.screen.startTimer(kMapSettlesAtMs, [this, zoom](const platform::TimerEvent&) {
    platform::Group* shown = map_.get();
    if (!shown) return;
    // Without the cancel, two tweens would write the same scales until 5700 ms.
    uses_.screen.runtime().tweens().cancel(zoom);
    uses_.screen.tweenTo(*shown, {{Property::XScale, 1}, {Property::YScale, 1}},
                         {.time = kMapSettleMs});
  });
}

void HeroMontage::buildBeams(platform::Group& layer, platform::Particles& particles) {
  // The layer is created now, though it starts at 2000 ms, so that it keeps its place between the
  // map and the heroes.
  fx::ShiningLayer& beams = fx::shining(uses_.effects, particles, layer);
  const platform::Point centre = filmScreen(uses_).centre();
  beams.x = centre.x;
  beams.y = centre.y;
  uses_.screen.startTimer(kBeamsAtMs, [beams = platform::Ref<fx::ShiningLayer>(beams)](
                                          const platform::TimerEvent&) {
    if (fx::ShiningLayer* shown = beams.get()) shown->start();
  });
}

void HeroMontage::buildHeroes(platform::Group& layer) {
  const platform::Point centre = filmScreen(uses_).centre();
  platform::Group& heroes = layer.add<platform::Group>();
  heroes.name = "heroes";
  heroes.x = centre.x + kHeroesRight;
  heroes.y = centre.y;
  heroes.xScale = heroes.yScale = kHeroesScale;
  heroes.alpha = 0;
  heroes_ = heroes;

  assets::AssetManager& assets = uses_.effects.assets();
  for (const MontageHero& hero : kMontageHeroes) {
    platform::Image& image =
        assets.newImageRect(heroes, AssetClass::Profiles, hero.profile, kProfileWidth, kProfileHeight);
    image.x = hero.offset.x;
    image.y = hero.offset.y;
    // A negative horizontal scale mirrors the picture. The group's scale multiplies it: size 0.9
    // in a group at 1.5 shows at 1.35 when the montage begins.
    image.xScale = (hero.mirrored ? -1 : 1) * hero.size;
    image.yScale = hero.size;
    image.setFillColor(platform::Color::black());
    image.alpha = hero.shownAtStart ? 1 : 0;
    // The colour starts returning at once, not at lightsUpAtMs. The curve is so slow at first that
    // little of it shows before the light-up, which runs from 300 to 1300 ms.
    if (hero.fromGrey) greyToColour(uses_.screen.runtime().tweens(), image, kGreyMs);
    // Holding hero by reference is sound because kMontageHeroes has static storage; the image may
    // go earlier, hence the Ref.
    uses_.screen.startTimer(hero.lightsUpAtMs, [this, &hero, target = platform::Ref<platform::Image>(image)](
                                                   const platform::TimerEvent&) {
      if (platform::Image* shown = target.get()) lightUp(*shown, hero);
    });
  }

  uses_.screen.tweenTo(heroes, {{Property::Alpha, 1}}, {.time = kHeroesFadeInMs});
  uses_.screen.tweenTo(heroes, {{Property::XScale, kHeroesEndScale}, {Property::YScale, kHeroesEndScale}},
                       {.time = kHeroesShrinkMs, .easing = platform::easing::inSine});
  // The shrink lasts until 6000 ms, but the group fades out from 5500 to 5600 ms, so the end scale
  // of 0.2 is never seen.
  uses_.screen.startTimer(kHeroesVanishAtMs, [this](const platform::TimerEvent&) {
    if (platform::Group* shown = heroes_.get()) {
      uses_.screen.tweenTo(*shown, {{Property::Alpha, 0}}, {.time = kHeroesVanishMs});
    }
  });
}

// The fill runs from black to white, turning the silhouette into the full picture. A hidden hero
// also fades in, over 300 of the 1000 ms, so it first appears as a dark shape.
void HeroMontage::lightUp(platform::Image& image, const MontageHero& hero) {
  transitionFillColor(uses_.screen.runtime().timers(), image, colors::black, colors::white,
                      kLightUpMs, platform::easing::inExpo);
  if (!hero.shownAtStart) uses_.screen.tweenTo(image, {{Property::Alpha, 1}}, {.time = kAppearMs});
}

void HeroMontage::end(MusicEnd musicEnd, std::function<void()> next) {
  if (musicEnd) musicEnd();
  logo_->spin(std::move(next));
}

}  // namespace vostrel::scenes::intro
