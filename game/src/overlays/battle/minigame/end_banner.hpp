#pragma once
// The banner of how play ended, 33 above the centre on top of the field: a "filter" picture
// and a black layer that open out, a "phaseBannerBack" strip, and over it the end's own
// picture, growing from a thin line and then flickering (Excellent's swells first). Each end
// plays its sound; the failure's banner (a blade, or time up with nothing taken) also greys
// every sphere.
#include <optional>
#include <string_view>

#include "overlays/battle/minigame/play_events.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "platform/steps.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

// What an end shows and sounds.
struct EndLook {
  std::string_view picture;  // "phaseBannerDone", "phaseBannerTimesUp", ...
  std::string_view cue;      // "playCancel", "playBoostGreat", "playFail"
  bool failure = false;      // tinted red, and the spheres turn grey
};
EndLook endLook(const PlayEnded& ended);

class EndBanner {
 public:
  explicit EndBanner(MinigameOverlay& overlay) : overlay_(overlay) {}

  // The banner and sound of `ended`, at the top of the overlay's view.
  void show(const PlayEnded& ended);
  // Excellent's picture is drawn in front of all the end shows: the overlay calls this once
  // the rest of the end (order strip, skill list, result panel) has come to the front.
  void toFront();

  // --- what tests read
  platform::Group* group() const { return group_.get(); }
  platform::Image* picture() const { return picture_.get(); }  // the end's own picture
  const platform::Steps* steps() const { return steps_ ? &*steps_ : nullptr; }

 private:
  MinigameOverlay& overlay_;
  platform::Ref<platform::Group> group_;
  platform::Ref<platform::Image> picture_;
  std::optional<platform::Steps> steps_;  // the picture's growth, swell and flicker
  bool excellent_ = false;                // its picture goes in front of the rest
};

}  // namespace vostrel::overlays
