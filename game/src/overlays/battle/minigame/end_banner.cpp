#include "overlays/battle/minigame/end_banner.hpp"

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

EndLook endLook(const PlayEnded& ended) {
  if (ended.miss) return {.picture = "phaseBannerFailed", .cue = "playFail", .failure = true};
  switch (ended.reason) {
    case EndReason::Quit: return {.picture = "phaseBannerDone", .cue = "playCancel"};
    case EndReason::TimesUp: return {.picture = "phaseBannerTimesUp", .cue = "playCancel"};
    case EndReason::Excellent: return {.picture = "phaseBannerExcellent", .cue = "playBoostGreat"};
    case EndReason::Failure: break;
  }
  return {.picture = "phaseBannerFailed", .cue = "playFail", .failure = true};
}

void EndBanner::show(const PlayEnded&) {}

void EndBanner::toFront() {}

}  // namespace vostrel::overlays
