#include "overlays/battle/counter_game/duel_bar.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/counter_game/counter_particles.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/texture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::BlendMode;
using platform::Property;

constexpr double kFullRatio = 100;
constexpr double kFadeInMs = 200;

constexpr const char* kSpeedLines = "speedLines";
constexpr double kStripAlpha = 0.5;  // the speed lines' tint and the plain strip
// The lines' texture offset runs over two strip widths a sweep; the picture repeats every
// width, so the tiles move one width in half a sweep.
constexpr double kLinesSweepMs = 600;
constexpr double kLinesSweepWidths = 2;

constexpr double kMeetingWidth = 150;

// The muzzles stand this far from the centre at first, this far from the meeting point after a
// push; their vertical scale grows by the side's share over kMuzzleGrowth.
constexpr double kMuzzleStartAside = 90;
constexpr double kMuzzleAside = 80;
constexpr double kMuzzleXScale = 2, kMuzzleYScale = 3;
constexpr double kMuzzlePushScale = 2;
constexpr double kMuzzleGrowth = 35;

// A horizontal gradient `width` units wide as a picture at the screen's pixels, two pixels
// tall: stretched to any height it shows the same.
std::shared_ptr<const platform::Texture> bakedGradient(const platform::LinearGradient& gradient,
                                                       double width, double pixelsPerUnit) {
  const int w = std::max(1, static_cast<int>(std::lround(width * pixelsPerUnit)));
  constexpr int kRows = 2;
  platform::Stage stage;
  auto& strip = stage.add<platform::Rect>(w, kRows);
  strip.anchorX = strip.anchorY = 0;
  strip.setFill(gradient);
  platform::Canvas canvas(w, kRows, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  return platform::Texture::fromPixels(w, kRows, canvas.packedPixels().data());
}

}  // namespace

void DuelBar::build(platform::Group& parent) {
  CounterGameOverlay& o = overlay_;
  const platform::Bounds screen = o.runtime().screenBounds();
  const double centreX = screen.centre().x;
  platform::Group& bar = parent.add<platform::Group>();
  group_ = bar;
  tileWidth_ = screen.width() / 2;

  player_ = buildSide(bar, {.edge = screen.xMin, .inwards = 1, .lines = colors::green,
                            .plain = colors::yellow, .gradientEdge = colors::yellow,
                            .gradientInner = colors::green});
  computer_ = buildSide(bar, {.edge = screen.xMax, .inwards = -1, .lines = colors::red,
                              .plain = colors::pink, .gradientEdge = colors::purple,
                              .gradientInner = colors::red});

  platform::Image& meeting = bar.add<platform::Image>(
      bakedGradient({.from = hexColor(colors::green), .to = hexColor(colors::red),
                     .start = {0, 0.5}, .end = {1, 0.5}},
                    kMeetingWidth, o.runtime().options().scale),
      kMeetingWidth, kDuelBarHeight);
  meeting.x = centreX;
  meeting.y = kDuelBarY;
  meeting.blendMode = BlendMode::Screen;
  meeting_ = meeting;
  const platform::Ref<platform::DisplayObject> fading[] = {player_.group, computer_.group, meeting};
  for (const platform::Ref<platform::DisplayObject>& part : fading) {
    part->alpha = 0;
    o.tweenTo(*part, {{Property::Alpha, 1}}, {.time = kFadeInMs});
  }

  // The player's left of the centre, the computer's right of it and turned over.
  const auto muzzle = [&](double aside, double xScale, double yScale) -> platform::Sprite& {
    platform::Sprite& flash = o.effects().muzzleEffect(bar);
    flash.x = centreX + aside;
    flash.y = kDuelBarY;
    flash.xScale = xScale;
    flash.yScale = yScale;
    flash.play();
    return flash;
  };
  playerMuzzle_ = muzzle(-kMuzzleStartAside, kMuzzleXScale, kMuzzleYScale);
  computerMuzzle_ = muzzle(kMuzzleStartAside, -kMuzzleXScale, -kMuzzleYScale);

  if (platform::Particles* particles = o.particles()) {
    placeDuelEmitters(*particles, bar, centreX, kDuelBarY);
  }
}

DuelSide DuelBar::buildSide(platform::Group& bar, const SideLook& look) {
  DuelSide side;
  platform::Group& group = bar.add<platform::Group>();
  side.group = group;
  // Every strip hangs from the edge: anchored there, it widens inwards.
  const double anchor = look.inwards > 0 ? 0 : 1;
  const auto atEdge = [&](platform::DisplayObject& strip) {
    strip.anchorX = anchor;
    strip.x = look.edge;
    strip.y = kDuelBarY;
    strip.blendMode = BlendMode::Add;
  };

  platform::Container& lines = group.add<platform::Container>(tileWidth_, kDuelBarHeight);
  atEdge(lines);
  side.lines = lines;
  buildLines(side, look);

  platform::Rect& plain = group.add<platform::Rect>(tileWidth_, kDuelBarHeight);
  atEdge(plain);
  plain.setFillColor(hexColor(look.plain, kStripAlpha));
  side.plain = plain;

  platform::Rect& gradient = group.add<platform::Rect>(tileWidth_, kDuelBarHeight);
  atEdge(gradient);
  gradient.setFill(platform::LinearGradient{.from = hexColor(look.gradientEdge),
                                            .to = hexColor(look.gradientInner),
                                            .start = {anchor, 0.5},
                                            .end = {1 - anchor, 0.5}});
  side.gradient = gradient;
  return side;
}

void DuelBar::buildLines(DuelSide& side, const SideLook& look) {
  CounterGameOverlay& o = overlay_;
  // A repeating fill stretches its picture with the strip: the tiles are laid at the first
  // width in a group scaled with the strip, and moved as plain images (far cheaper to draw).
  platform::Group& scale = side.lines->add<platform::Group>();
  side.linesScale = scale;
  platform::Group& scroll = scale.add<platform::Group>();
  const platform::Color tint = hexColor(look.lines, kStripAlpha);
  for (const double tile : {0.5, 1.5}) {
    platform::Image& picture = o.assets().newImageRect(scroll, AssetClass::Fx, kSpeedLines,
                                                       tileWidth_, kDuelBarHeight);
    picture.x = look.inwards * tile * tileWidth_;
    picture.blendMode = BlendMode::Add;
    picture.setFillColor(tint);
  }
  o.tweenTo(scroll, {{Property::X, -look.inwards * tileWidth_}},
            {.time = kLinesSweepMs / kLinesSweepWidths, .iterations = 0});
}

void DuelBar::setWidths(double playerShare) {
  const double visible = overlay_.runtime().screenBounds().width();
  const auto setSide = [visible, this](DuelSide& side, double share) {
    const double width = visible * share;
    if (!side.group) return;
    side.lines->setWidth(width);
    side.plain->setWidth(width);
    side.gradient->setWidth(width);
    // A side with nothing to show is hidden, its tiles left unsqueezed (no zero scale).
    side.group->isVisible = width > 0;
    if (width > 0) side.linesScale->xScale = width / tileWidth_;
  };
  setSide(player_, playerShare);
  setSide(computer_, 1 - playerShare);
}

void DuelBar::show(const DuelPush& push) {
  if (!group_) return;
  CounterGameOverlay& o = overlay_;
  const platform::Bounds screen = o.runtime().screenBounds();
  const double ratio = push.ratio;
  // The last push may overshoot to 101, 102 or -1: the bar stops at the screen's edges.
  const double share = std::clamp(ratio / kFullRatio, 0.0, 1.0);
  setWidths(share);

  const double meeting = screen.xMin + screen.width() * share;
  if (meeting_) meeting_->x = meeting;
  if (platform::Particles* particles = o.particles()) {
    moveDuelEmitters(*particles, meeting);
    setCounterColour(*particles, blendColors(colors::red, colors::green, share));
  }
  if (platform::Sprite* muzzle = playerMuzzle_.get()) {
    muzzle->x = meeting - kMuzzleAside;
    muzzle->yScale = kMuzzlePushScale + ratio / kMuzzleGrowth;
  }
  if (platform::Sprite* muzzle = computerMuzzle_.get()) {
    muzzle->x = meeting + kMuzzleAside;
    muzzle->yScale = -kMuzzlePushScale - (kFullRatio - ratio) / kMuzzleGrowth;
  }

  // The bar's children stand about its centre line, the group at the content's origin: scaled
  // about that line, the group moves by what the scale moves the line.
  group_->yScale = push.barScale;
  group_->y = kDuelBarY * (1 - push.barScale);
}

}  // namespace vostrel::overlays
