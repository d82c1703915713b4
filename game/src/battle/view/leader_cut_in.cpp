/*
 * Builds the whole cut-in in one call as a single group on the context's layer, then leaves it to
 * tweens and one timer. The dim comes first, then the band with its backdrop, speed lines and
 * portrait, then the rays and the bursts. The group's alpha fades everything in and out, while the
 * backdrop and the lines have a shorter fade of their own near the end. The timer removes the
 * group and runs done; the owner also holds the group, so a cancel takes it away earlier.
 */
#include "battle/view/leader_cut_in.hpp"

#include <array>
#include <utility>

#include "battle/view/unit_pictures.hpp"
#include "core/colors.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/filter.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kDimAlpha = 0.5;
// Shares above 1 let the band and the rays run past both edges: on a screen 1000 wide the band is
// 1200, 100 over on each side.
constexpr double kBandWidthOfScreen = 1.2;
constexpr double kRayWidthOfScreen = 1.5;
constexpr double kRayHeight = 100;
constexpr double kSweepMs = 1000;
constexpr double kPortraitScale = 3;
constexpr double kPortraitDesaturate = 0.75;
constexpr double kPortraitAlpha = 0.35;
constexpr double kPortraitFromX = -250, kPortraitToX = 50;
// Longer than the cut-in's 2000 ms, so the portrait is still on its way when the group is removed.
constexpr double kPortraitSlideMs = 2500;
// These fades end together with the group's: 1750 + 250, 1900 + 100 and 1500 + 500 all make 2000
// ms. A change to one needs the others adjusted.
constexpr double kBackdropOutAtMs = 1750, kBackdropOutMs = 250;
constexpr double kLinesOutAtMs = 1900, kLinesOutMs = 100;
constexpr int kBurstSheet = 33, kFlareSheet = 47, kSparkSheet = 36;
constexpr double kSparkTilt = 35;
// Gives 35, -35, 145 and 215 degrees: one slant mirrored sideways and up and down, so a single
// sheet serves all four diagonals.
constexpr std::array<double, 4> kSparkTurns{kSparkTilt, -kSparkTilt, 180 - kSparkTilt, 180 + kSparkTilt};
constexpr const char* kSpeedLines = "speedLines3";
constexpr const char* kRay = "phaseBannerRay";

platform::Rect& dim(platform::Group& group, const platform::Bounds& screen) {
  platform::Rect& shade = group.add<platform::Rect>(screen.width(), screen.height());
  shade.x = screen.centre().x;
  shade.y = screen.centre().y;
  shade.setFillColor(platform::Color::black());
  shade.blendMode = platform::BlendMode::Multiply;
  shade.alpha = kDimAlpha;
  return shade;
}

platform::Rect& speedLines(const TurnViewContext& context, platform::Group& band, double width) {
  platform::Rect& lines = band.add<platform::Rect>(width, kLeaderBandHeight);
  platform::ImagePaint paint = context.effects.assets().newPaint(assets::AssetClass::Fx, kSpeedLines);
  // Repeat fills the rect with further copies of the picture as FillX shifts it, where the edge
  // would otherwise come into view.
  paint.wrapX = platform::PaintWrap::Repeat;
  lines.setFill(paint);
  lines.setFillColor(hexColor(colors::yellowDark));
  lines.blendMode = platform::BlendMode::Add;
  context.effects.runtime().tweens().to(lines, {{Property::FillX, 1}}, {.time = kSweepMs, .iterations = 0});
  return lines;
}

void ray(const TurnViewContext& context, platform::Group& group, double width, double y) {
  platform::Image& shine =
      context.effects.assets().newImage(group, assets::AssetClass::Base, kRay, width, kRayHeight);
  shine.x = context.effects.centre().x;
  shine.y = y;
  shine.blendMode = platform::BlendMode::Add;
}

// A yellow burst at the centre, removed when it has played; a sheet the store lacks is left out.
void burst(const TurnViewContext& context, platform::Group& group, int sheet, double turn) {
  // Caught for each burst on its own, so a missing sheet costs only that burst and the rest of the
  // cut-in goes on.
  try {
    platform::Sprite& sprite = context.effects.spriteSheet(group, sheet, {.loop = 1, .cleanUp = true});
    sprite.x = context.effects.centre().x;
    sprite.y = context.effects.centre().y;
    sprite.rotation = turn;
    sprite.setFillColor(hexColor(colors::yellow));
    sprite.play();
  } catch (const fx_sheets::MissingSheet&) {
  }
}

}  // namespace

void playLeaderCutIn(const TurnViewContext& context, const PresentedUnit* unit, Completion done) {
  platform::Tweens& tweens = context.effects.runtime().tweens();
  const platform::Bounds screen = context.effects.screen();
  const platform::Point centre = context.effects.centre();
  context.ui.services().audio.play(kLeaderCue);

  platform::Group& group = context.owner.keep(context.layer.add<platform::Group>());
  group.name = kLeaderCutInName;
  // Starts invisible, so nothing shows before the fade-in below sets in.
  group.alpha = 0;
  dim(group, screen);

  // The band's origin is the screen's centre, so its children are placed relative to that point.
  platform::Group& band = group.add<platform::Group>();
  band.x = centre.x;
  band.y = centre.y;
  const double bandWidth = kBandWidthOfScreen * screen.width();
  platform::Rect& backdrop = band.add<platform::Rect>(bandWidth, kLeaderBandHeight);
  backdrop.setFillColor(hexColor(colors::purple));
  backdrop.blendMode = platform::BlendMode::Multiply;
  platform::Rect& lines = speedLines(context, band, bandWidth);
  if (unit) {
    const PictureContext pictures{.assets = context.effects.assets(), .tweens = tweens, .cosmetic = context.cosmetic};
    platform::Group& portrait = renderStatusPortrait(pictures, band, unit->picture);
    portrait.xScale = portrait.yScale = kPortraitScale;
    portrait.blendMode = platform::BlendMode::Multiply;
    portrait.setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", kPortraitDesaturate));
    portrait.alpha = kPortraitAlpha;
    // Counted from the band's origin: the slide leads from 250 left of the screen's centre toward
    // 50 right of it.
    portrait.x = kPortraitFromX;
    tweens.to(portrait, {{Property::X, kPortraitToX}}, {.time = kPortraitSlideMs});
  }

  const double rayWidth = kRayWidthOfScreen * screen.width();
  // The offset of 95 is half the band's height of 190, which puts the rays along its upper and
  // lower edges; the two constants belong together.
  ray(context, group, rayWidth, centre.y - kLeaderRayOffset);
  ray(context, group, rayWidth, centre.y + kLeaderRayOffset);
  // Added after the band and the rays, so the bursts are drawn over them.
  burst(context, group, kBurstSheet, 0);
  burst(context, group, kFlareSheet, 0);
  for (const double turn : kSparkTurns) burst(context, group, kSparkSheet, turn);

  tweens.to(group, {{Property::Alpha, 1}}, {.time = kLeaderCutInFadeInMs});
  // Waits until 1500 ms, well after the fade-in has ended at 100, so the two tweens do not work on
  // the group's alpha at the same time.
  tweens.to(group, {{Property::Alpha, 0}}, {.time = kLeaderCutInFadeOutMs, .delay = kLeaderCutInFadeOutAtMs});
  // Works on top of the group's fade: the two alphas multiply, so the backdrop and the lines thin
  // out faster than the rest.
  tweens.to(backdrop, {{Property::Alpha, 0}}, {.time = kBackdropOutMs, .delay = kBackdropOutAtMs});
  tweens.to(lines, {{Property::Alpha, 0}}, {.time = kLinesOutMs, .delay = kLinesOutAtMs});
  platform::Ref<platform::Group> shown = group;
  // The Ref gives null if the group has gone before the timer fires, for example through the
  // owner; the removal is then skipped.
  afterMs(context, kLeaderCutInMs, [shown, done] {
    if (platform::Group* up = shown.get()) up->removeSelf();
    done();
  });
}

}  // namespace vostrel::battle
