#include "overlays/battle/counter_game/counter_backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/colors.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/display/paint.hpp"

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

// The platform fills a shape with an image untinted, so the tint is laid into a copy of the
// picture once: every pixel times the tint, its alpha too.
std::shared_ptr<const platform::Texture> tinted(const platform::Texture& picture,
                                                platform::Color tint) {
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const auto byte = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const platform::Color c = picture.pixel(px, py);
      const double a = c.a * tint.a;  // premultiplied below
      pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(px)] = byte(a) << 24 | byte(c.r * tint.r * a) << 16 |
                                             byte(c.g * tint.g * a) << 8 | byte(c.b * tint.b * a);
    }
  }
  return platform::Texture::fromPixels(w, h, pixels.data());
}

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
  platform::Rect& lines = cover(view, screen, kLinesOfScreen);
  lines.blendMode = platform::BlendMode::Add;
  lines.alpha = kLinesAlpha;
  const platform::Color tint =
      hexColor(overlay_.defence() ? colors::pink : colors::cyan, kLinesTintAlpha);
  lines.setFillColor(tint);  // what the lines are tinted, for whoever reads them
  platform::ImagePaint paint = overlay_.assets().newPaint(AssetClass::Fx, kSpeedLines);
  if (paint.texture) paint.texture = tinted(*paint.texture, tint);
  paint.wrapX = paint.wrapY = platform::PaintWrap::Repeat;
  lines.setFill(paint);
  lines.fill = {.x = kLinesFromX, .y = kLinesFromY, .scaleX = kLinesScaleX, .scaleY = kLinesScaleY};
  overlay_.tweenTo(lines, {{Property::FillX, kLinesToX}},
                   {.time = kLinesSweepXMs, .iterations = 0});
  overlay_.tweenTo(lines, {{Property::FillY, kLinesToY}},
                   {.time = kLinesSweepYMs, .iterations = 0});
  speedLines_ = lines;
}

void CounterBackdrop::fadeOut(double ms) {
  if (speedLines_) overlay_.tweenTo(*speedLines_, {{Property::Alpha, 0}}, {.time = ms});
}

}  // namespace vostrel::overlays
