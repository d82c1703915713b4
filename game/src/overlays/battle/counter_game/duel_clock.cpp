/*
 * Builds the seconds and fraction texts and two bars across the bottom of the screen, then redraws
 * them from the time left that each show() call passes in. Each bar is a dark full-width ray with
 * a bright one over it, and show() narrows just the bright one. The reddening runs by itself from
 * build(), while the widths and texts follow show(), so build() has to come as the clock starts.
 */
#include "overlays/battle/counter_game/duel_clock.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/color_transition.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/counter_game/duel_play.hpp"
#include "overlays/battle/minigame/play_look.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

constexpr double kSecondsSize = 30;
constexpr double kFractionSize = 15;
constexpr double kClockAboveBottom = 15;     // the seconds' centre
constexpr double kFractionBelowSeconds = 5;  // so the small digits sit on the big ones' line
// The seconds end this far right of the centre and the fraction starts there.
constexpr double kClockSplitRightOfCentre = 4;

constexpr const char* kRay = "phaseBannerRay";
constexpr double kBarHeight = 100;
constexpr double kBarBackAlpha = 0.7;
// At a height of 100 the two rays overlap: the upper reaches from 85 above the screen's bottom to
// 15 below it, the lower from 55 above to 45 below.
constexpr std::array<double, 2> kBarsAboveBottom{35, 5};  // their centres

}  // namespace

void DuelClock::build(platform::Group& parent) {
  CounterGameOverlay& o = overlay_;
  const platform::Bounds screen = o.runtime().screenBounds();
  stage_ = kClockCalm;
  const ClockText shown = clockText(kDuelClockMs);
  const std::string font(fonts().calculator);
  const auto text = [&](const std::string& words, double size, double anchorX,
                        double y) -> platform::Text& {
    auto& made = parent.add<platform::Text>(
        platform::TextOptions{.text = words, .font = font, .fontSize = size});
    // Both texts share one x: anchor 1 lets the seconds grow leftwards from it and anchor 0 the
    // fraction rightwards, so a change of digits leaves the split in place.
    made.anchorX = anchorX;
    made.x = screen.centre().x + kClockSplitRightOfCentre;
    made.y = y;
    made.setFillColor(hexColor(colors::yellow));
    return made;
  };
  const double y = screen.yMax - kClockAboveBottom;
  seconds_ = text(shown.seconds, kSecondsSize, 1, y);
  fraction_ = text(shown.fraction, kFractionSize, 0, y + kFractionBelowSeconds);

  for (std::size_t b = 0; b < kBarsAboveBottom.size(); ++b) {
    const auto ray = [&]() -> platform::Image& {
      auto& made = o.assets().newImageRect(parent, AssetClass::Base, kRay, screen.width(), kBarHeight);
      made.x = screen.centre().x;
      made.y = screen.yMax - kBarsAboveBottom[b];
      return made;
    };
    platform::Image& back = ray();
    back.setFillColor(platform::Color::black());
    back.alpha = kBarBackAlpha;
    platform::Image& bright = ray();
    bright.blendMode = platform::BlendMode::Add;
    ui::makeNeon(o.runtime().tweens(), bright, o.random());
    transitionFillColor(o.runtime().timers(), bright, colors::white, colors::red, kDuelClockMs);
    bars_[b] = bright;
  }
}

void DuelClock::show(double remainingMs) {
  const double visible = overlay_.runtime().screenBounds().width();
  // Clamped so that the width stays between 0 and the full screen: 2500 ms gives 0.5, and anything
  // above 5000 still gives 1.
  const double left = std::clamp(remainingMs / kDuelClockMs, 0.0, 1.0);
  for (const platform::Ref<platform::Image>& bar : bars_) {
    if (bar) bar->setWidth(visible * left);
  }
  platform::Text* seconds = seconds_.get();
  platform::Text* fraction = fraction_.get();
  if (!seconds || !fraction) return;
  showClockTexts(overlay_, *seconds, *fraction, remainingMs, stage_);
}

}  // namespace vostrel::overlays
