/*
 * Opens a banner with three tweens that start together and takes it away with a fourth. A table of
 * times gives each outcome its picture, tint, durations and easings. The image sits in a group of
 * its own, so that width and height are tweened on the image while alpha and the leaving scale are
 * tweened on the group. The fourth tween waits for the opening to end, because it drives the same
 * alpha.
 */
#include "overlays/battle/counter_game/counter_banner.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/colors.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/easing.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kLineWidth = 1;  // it widens from a line
constexpr double kOpenHeight = 200;
constexpr double kLeaveScale = 1.5;

// How each banner opens and leaves. The leave starts once the opening is done, after its wait.
struct BannerTimes {
  const char* picture;
  std::optional<ColorValue> tint;
  double widenMs;
  platform::Easing widenEasing;
  double openMs;  // its height and alpha
  platform::Easing openEasing;
  double startAlpha;
  double leaveAfterMs;
  double leaveMs;
  platform::Easing leaveEasing;
};

BannerTimes timesOf(CounterBanner banner) {
  using namespace platform::easing;
  switch (banner) {
    case CounterBanner::Failed:
      return {"phaseBannerFailed", colors::red, 50, inQuad, 100, inBack, 0, 750, 1000, {}};
    case CounterBanner::Weak:
      return {"phaseBannerWeak", std::nullopt, 250, outBack, 150, inQuad, 0.5, 750, 750, {}};
    case CounterBanner::Perfect: break;
  }
  return {"phaseBannerPerfect", std::nullopt, 250, outBack, 250, inQuad, 0.5, 0, 1000, inCubic};
}

}  // namespace

// The pointer is to a string literal, so it stays valid after the temporary BannerTimes is gone.
const char* bannerPicture(CounterBanner banner) { return timesOf(banner).picture; }

platform::Group& showBanner(CounterGameOverlay& overlay, platform::Group& parent,
                            CounterBanner banner, std::function<void()> gone) {
  const BannerTimes times = timesOf(banner);
  platform::Group& group = parent.add<platform::Group>();
  group.name = times.picture;
  const platform::Point centre = parent.contentToLocal(overlay.effects().centre());
  group.x = centre.x;
  group.y = centre.y;
  group.alpha = times.startAlpha;

  platform::Image& picture =
      overlay.assets().newImageRect(group, AssetClass::Base, times.picture, kLineWidth, 0);
  if (times.tint) picture.setFillColor(hexColor(*times.tint));

  // Width and height are separate tweens because their durations and easings differ: a failed
  // banner is full width after 50 ms and full height after 100.
  overlay.tweenTo(picture, {{Property::Width, overlay.effects().screen().width()}},
                  {.time = times.widenMs, .easing = times.widenEasing});
  overlay.tweenTo(picture, {{Property::Height, kOpenHeight}},
                  {.time = times.openMs, .easing = times.openEasing});
  overlay.tweenTo(group, {{Property::Alpha, 1}}, {.time = times.openMs, .easing = times.openEasing});
  // The delay counts from this call, so it has to cover the slower half of the opening: Failed
  // waits max(50, 100) + 750 = 850 ms and ends at 1850, Perfect waits 250 + 0 and ends at 1250.
  overlay.tweenTo(
      group, {{Property::XScale, kLeaveScale}, {Property::YScale, kLeaveScale}, {Property::Alpha, 0}},
      {.time = times.leaveMs,
       .delay = std::max(times.widenMs, times.openMs) + times.leaveAfterMs,
       .easing = times.leaveEasing,
       .onComplete = [gone = std::move(gone)](platform::DisplayObject&) {
         // `gone` is empty by default, and calling an empty std::function throws.
         if (gone) gone();
       },
       .cleanUp = true});
  return group;
}

}  // namespace vostrel::overlays
