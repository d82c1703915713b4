/*
 * Moves each view's alpha along its part of a shared time span and tells the caller when the span
 * is over.
 */
#include "scenes/view_fade.hpp"

#include <algorithm>

namespace platform {
namespace {

// Stepped frame times (k * 1000 / 30) carry rounding; a span due within this counts as over.
constexpr double kEpsilonMs = 1e-6;

}  // namespace

void ViewFade::add(DisplayObject& view, double fromAlpha, double toAlpha, double beginFraction,
                   double endFraction) {
  tracks_.push_back(Track{view, fromAlpha, toAlpha, beginFraction, endFraction});
  // Set at once, so the view is not drawn at its former alpha before the first step.
  view.alpha = fromAlpha;
}

bool ViewFade::step(double nowMs) {
  const double elapsed = nowMs - startMs_;
  const bool over = elapsed >= durationMs_ - kEpsilonMs;
  // A zero span counts as over from its start time, which keeps it from the division.
  const double t = over ? 1 : std::clamp(elapsed / durationMs_, 0.0, 1.0);
  for (const Track& track : tracks_) {
    DisplayObject* view = track.view.get();
    if (!view) continue;
    double part = 1;
    // A part from 0.5 to 1 is half done at t = 0.75; an empty part jumps to its end.
    if (track.end > track.begin) part = std::clamp((t - track.begin) / (track.end - track.begin), 0.0, 1.0);
    else if (t < track.begin) part = 0;
    view->alpha = track.from + (track.to - track.from) * part;
  }
  return over;
}

}  // namespace platform
