#pragma once
// The mission result's fixed layers, bottom to top: the multiplied grunge and logo shadow with a
// light black veil over the whole screen, the title band with its verdict typed in flickering
// (yellow after a win, red after a failure), and the cash row under it.
#include <string>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

// The verdicts, shown as written.
inline constexpr const char* kMissionCompleteTitle = "MISSION COMPLETE";
inline constexpr const char* kMissionFailedTitle = "MISSION FAILED";
inline constexpr double kResultTitleTypingMs = 1500;

struct ResultLookUses {
  platform::Group& view;
  assets::AssetManager& assets;
  platform::Tweens& tweens;  // the flicker
  platform::Timers& timers;  // the typing
  Random& random;            // the flicker's draws; outlives the view
  platform::Bounds screen;
};

void buildResultBackdrop(const ResultLookUses& uses);

// The title band with the verdict being typed; the title's text.
platform::Text& buildResultTitle(const ResultLookUses& uses, bool failure);

// The cash row: "Cash:", the amount and the cash icon, yellow and flickering after a win, grey
// and faint after a failure. Returns the amount's text, showing `shown`.
platform::Text& buildCashRow(const ResultLookUses& uses, bool failure, const std::string& shown);
// Where the cash row's centre lies; the items line up under it.
double cashRowY(const platform::Bounds& screen);
// Where the title band's centre lies; the heroes line up under it.
double titleBandY(const platform::Bounds& screen);

}  // namespace vostrel::overlays
