// The field behind play: the backdrop, the rays with the clock bars, the clock, the Intoxicate
// line and the layers; and the clock's look while it runs. The skill list is field_skill_rows.
#include "overlays/battle/minigame/field_look.hpp"

#include <algorithm>
#include <string>

#include "core/color_transition.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/minigame/field_marks.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/minigame/play_look.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

constexpr double kGrungeAlpha = 0.4;
constexpr double kDarkAlpha = 0.2;

constexpr const char* kRay = "phaseBannerRay";
constexpr double kTallRayAlpha = 0.3;
constexpr double kTallRayHeight = 100;
constexpr double kTallRayAboveBottom = 50;  // its centre
constexpr double kBandHeight = 10;
constexpr double kBandBackAlpha = 0.7;
// The centres of the middle and the bottom band above the bottom edge; the top band lies along
// the top edge.
constexpr double kMiddleBandAboveBottom = 35;
constexpr double kBottomBandAboveBottom = 5;

constexpr double kClockAlpha = 0.8;
constexpr double kSecondsSize = 30;
constexpr double kFractionSize = 15;
constexpr double kClockAboveBottom = 18;     // the seconds' centre
constexpr double kFractionBelowSeconds = 5;  // so the small digits sit on the big ones' line
// The seconds end this far right of the centre and the fraction starts there.
constexpr double kClockSplitRightOfCentre = 4;
constexpr int kFadedStage = 3;  // past red: showClock colours the clock no more

}  // namespace

double FieldLook::screenTop() const { return overlay_.runtime().screenBounds().yMin; }

void FieldLook::build() {
  rows_.clear();
  bars_.clear();
  bright_.clear();
  clockStage_ = 0;
  buildBackdrop();
  // The renderer blends each picture by its own mode, not by its group's: the path look draws
  // its lines and dots additive, and this layer only keeps them under the rays.
  pathLayer_ = overlay_.view().add<platform::Group>();
  buildRays();
  if (!overlay_.setup().noClock) buildClock();
  buildSkillList();
  if (overlay_.setup().intoxicated) buildIntoxicateLine();
  platform::Group& view = overlay_.view();
  bladeLayer_ = view.add<platform::Group>();
  sphereLayer_ = view.add<platform::Group>();
  markLayer_ = view.add<platform::Group>();
  introLayer_ = view.add<platform::Group>();
}

void FieldLook::buildBackdrop() {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  platform::Group& view = overlay_.view();
  auto& grunge = overlay_.assets().newImageRect(view, AssetClass::Base, "grunge", screen.width(),
                                                screen.height());
  grunge.x = screen.centre().x;
  grunge.y = screen.centre().y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;

  auto& dark = view.add<platform::Rect>(screen.width(), screen.height());
  dark.x = screen.centre().x;
  dark.y = screen.centre().y;
  dark.setFillColor(platform::Color::black());
  dark.alpha = kDarkAlpha;
  dark.blendMode = platform::BlendMode::Multiply;
}

void FieldLook::buildRays() {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  platform::Group& view = overlay_.view();
  const auto ray = [&](double height, double y) -> platform::Image& {
    auto& made =
        overlay_.assets().newImageRect(view, AssetClass::Base, kRay, screen.width(), height);
    made.x = screen.centre().x;
    made.y = y;
    return made;
  };

  auto& tall = ray(kTallRayHeight, screen.yMax - kTallRayAboveBottom);
  tall.alpha = kTallRayAlpha;
  tall.blendMode = platform::BlendMode::Add;

  const double bands[] = {screen.yMin + kBandHeight / 2, screen.yMax - kMiddleBandAboveBottom,
                          screen.yMax - kBottomBandAboveBottom};
  for (std::size_t b = 0; b < std::size(bands); ++b) {
    auto& back = ray(kBandHeight, bands[b]);
    back.setFillColor(platform::Color::black());
    back.alpha = kBandBackAlpha;
    auto& bright = ray(kBandHeight, bands[b]);
    bright.blendMode = platform::BlendMode::Add;
    bright_.emplace_back(bright);
    if (b < 2) bars_.emplace_back(bright);
    if (b > 0) ui::makeNeon(overlay_.runtime().tweens(), bright, overlay_.random());
  }
}

void FieldLook::buildClock() {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  const ClockText shown = clockText(static_cast<double>(overlay_.setup().minigameSeconds) * kMsPerSecond);
  const std::string font(fonts().calculator);
  const auto text = [&](const std::string& words, double size, double anchorX,
                        double y) -> platform::Text& {
    auto& made = overlay_.view().add<platform::Text>(
        platform::TextOptions{.text = words, .font = font, .fontSize = size});
    made.anchorX = anchorX;
    made.x = screen.centre().x + kClockSplitRightOfCentre;
    made.y = y;
    made.alpha = kClockAlpha;
    made.setFillColor(hexColor(colors::yellow));
    ui::makeNeon(overlay_.runtime().tweens(), made, overlay_.random());
    return made;
  };
  const double y = screen.yMax - kClockAboveBottom;
  seconds_ = text(shown.seconds, kSecondsSize, 1, y);
  fraction_ = text(".00", kFractionSize, 0, y + kFractionBelowSeconds);
}

void FieldLook::buildIntoxicateLine() {
  intoxicate_ = blinkingLine(overlay_, overlay_.view(), L("Intoxicate"));
}

void FieldLook::startRays(double maxTimeMs) {
  barsReddening_.clear();
  for (const platform::Ref<platform::DisplayObject>& ray : bright_) {
    if (!ray) continue;
    const platform::TimerHandle reddening =
        transitionFillColor(overlay_.runtime().timers(), ray, colors::white, colors::red, maxTimeMs);
    const bool isBar = std::ranges::any_of(
        bars_, [&ray](const platform::Ref<platform::DisplayObject>& bar) { return bar.get() == ray.get(); });
    if (isBar) barsReddening_.push_back(reddening);
  }
}

void FieldLook::showClock(double timeMs, double maxTimeMs) {
  const double left = maxTimeMs > 0 ? std::clamp(timeMs / maxTimeMs, 0.0, 1.0) : 0.0;
  for (const platform::Ref<platform::DisplayObject>& bar : bars_) {
    if (bar) bar->xScale = left;
  }
  platform::Text* seconds = seconds_.get();
  platform::Text* fraction = fraction_.get();
  if (!seconds || !fraction) return;
  showClockTexts(overlay_, *seconds, *fraction, timeMs, clockStage_);
}

void FieldLook::fadeTime() {
  platform::Timers& timers = overlay_.runtime().timers();
  for (const platform::TimerHandle reddening : barsReddening_) timers.cancel(reddening);
  barsReddening_.clear();
  clockStage_ = kFadedStage;
  const platform::Color grey = hexColor(colors::grey);
  for (const platform::Ref<platform::DisplayObject>& bar : bars_) {
    if (bar) bar->setFillColor(grey);
  }
  for (platform::Text* digits : {seconds_.get(), fraction_.get()}) {
    if (digits) digits->setFillColor(grey);
  }
}

}  // namespace vostrel::overlays
