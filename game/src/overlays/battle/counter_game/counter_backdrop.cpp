#include "overlays/battle/counter_game/counter_backdrop.hpp"

#include <cmath>
#include <cstddef>

#include "core/colors.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kGrungeAlpha = 0.3;
// `back` darkens in once the cut-in has begun to open.
constexpr double kBackFromAlpha = 0.1, kBackToAlpha = 0.7;
constexpr double kBackDelayMs = 100, kBackDarkenMs = 200;

constexpr const char* kSpeedLines = "speedLines2";
constexpr double kLinesOfScreen = 1.2;
constexpr double kLinesAlpha = 0.5;
constexpr double kLinesTintAlpha = 0.8;
constexpr double kLinesScaleX = 1, kLinesScaleY = 0.5;
// One sweep from the first offset to the second, over and over.
constexpr double kLinesFromX = -1, kLinesToX = 1, kLinesSweepXMs = 2000;
constexpr double kLinesFromY = 1, kLinesToY = -1, kLinesSweepYMs = 3000;

constexpr double kDimmingAlpha = 0.5;

platform::Rect& cover(platform::Group& view, const platform::Bounds& area, double share) {
  auto& rect = view.add<platform::Rect>(area.width() * share, area.height() * share);
  rect.x = area.centre().x;
  rect.y = area.centre().y;
  return rect;
}

platform::Rect& blackCover(platform::Group& view, const platform::Bounds& area, double alpha) {
  platform::Rect& rect = cover(view, area, 1);
  rect.setFillColor(platform::Color::black());
  rect.alpha = alpha;
  return rect;
}

}  // namespace

void CounterBackdrop::build() {
  const platform::Bounds screen = overlay_.effects().screen();
  platform::Group& view = overlay_.view();

  platform::Image& grunge = overlay_.assets().newImageRect(view, AssetClass::Base, "grunge",
                                                           screen.width(), screen.height());
  grunge.x = screen.centre().x;
  grunge.y = screen.centre().y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;
  grunge_ = grunge;

  platform::Rect& back = blackCover(view, screen, kBackFromAlpha);
  overlay_.tweenTo(back, {{Property::Alpha, kBackToAlpha}},
                   {.time = kBackDarkenMs, .delay = kBackDelayMs});
  back_ = back;

  buildSpeedLines(view, screen);

  // Drawn before the cut-in and rail, so it dims only what lies behind them.
  if (!overlay_.defence()) dimming_ = blackCover(view, screen, kDimmingAlpha);
}

void CounterBackdrop::buildSpeedLines(platform::Group& view, const platform::Bounds& screen) {
  // The picture repeats over an area 1.2 times the screen, one tile wide and two tall, sliding
  // by its offsets. Laid as a grid of plain images, which draw far cheaper than a repeating
  // fill; the area is wider than the screen, so nothing needs clipping.
  const double width = screen.width() * kLinesOfScreen, height = screen.height() * kLinesOfScreen;
  const double tileW = width * kLinesScaleX, tileH = height * kLinesScaleY;
  // Where a tile's corner stands at the first offsets, from the area's top left.
  const double firstX = width * (0.5 - 0.5 * kLinesScaleX + kLinesFromX);
  const double firstY = height * (0.5 - 0.5 * kLinesScaleY + kLinesFromY);
  const double phaseX = firstX - tileW * std::floor(firstX / tileW);
  const double phaseY = firstY - tileH * std::floor(firstY / tileH);

  platform::Group& lines = view.add<platform::Group>();
  lines.x = screen.centre().x - width / 2;
  lines.y = screen.centre().y - height / 2;
  lines.alpha = kLinesAlpha;
  const platform::Color tint =
      hexColor(overlay_.defence() ? colors::pink : colors::cyan, kLinesTintAlpha);
  // One tile more on each side than the area needs: the grid slides up to a tile either way.
  const int columns = static_cast<int>(std::ceil(width / tileW)) + 1;
  const int rows = static_cast<int>(std::ceil(height / tileH)) + 1;
  for (int row = -1; row < rows; ++row) {
    for (int column = -1; column < columns; ++column) {
      platform::Image& tile =
          overlay_.assets().newImageRect(lines, AssetClass::Fx, kSpeedLines, tileW, tileH);
      tile.x = phaseX + column * tileW + tileW / 2;
      tile.y = phaseY + row * tileH + tileH / 2;
      tile.blendMode = platform::BlendMode::Add;
      tile.setFillColor(tint);
    }
  }
  // A sweep moves the picture by (to - from) area widths; a whole tile brings back the same
  // picture, so the grid slides one tile at that speed and starts over.
  const auto slide = [&](Property property, double from, double to, double sweepMs, double tile,
                         double size) {
    const double tileMs = sweepMs * tile / (std::abs(to - from) * size);
    const double start = property == Property::X ? lines.x : lines.y;
    overlay_.tweenTo(lines, {{property, start + std::copysign(tile, to - from)}},
                     {.time = tileMs, .iterations = 0});
  };
  slide(Property::X, kLinesFromX, kLinesToX, kLinesSweepXMs, tileW, width);
  slide(Property::Y, kLinesFromY, kLinesToY, kLinesSweepYMs, tileH, height);
  speedLines_ = lines;
}

void CounterBackdrop::fadeOut(double ms) {
  if (speedLines_) overlay_.tweenTo(*speedLines_, {{Property::Alpha, 0}}, {.time = ms});
}

void CounterBackdrop::tintSpeedLines(ColorValue colour) {
  platform::Group* lines = speedLines_.get();
  if (!lines) return;
  const platform::Color tint = hexColor(colour, kLinesTintAlpha);
  for (std::size_t i = 0; i < lines->numChildren(); ++i) lines->child(i).setFillColor(tint);
}

}  // namespace vostrel::overlays
