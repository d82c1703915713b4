/*
 * Shows a short text that springs up at a point, rises and fades away. Three offset copies share
 * one group, so the tweens move, scale and fade them as one. The group cleans itself up when its
 * last tween ends, so a caller that keeps it longer needs a reference that notices this.
 */
#include "overlays/battle/counter_game/counter_popup.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kTextSize = 64;
constexpr double kShadowAlpha = 0.8;  // the two white copies, one unit off either way
constexpr double kShadowOffset = 1;
constexpr double kFaceAlpha = 0.5;  // the cyan copy on top

constexpr double kStartScale = 0.1;
constexpr double kRise = 100;
constexpr double kRiseMs = 2000;
constexpr double kGrowMs = 250;
constexpr double kLeaveAfterMs = 500;  // once grown
constexpr double kLeaveMs = 500;
constexpr double kLeaveAlpha = 0.3, kLeaveScale = 1.2;

}  // namespace

platform::Group& popupNumber(CounterGameOverlay& overlay, platform::Group& parent,
                             const std::string& text, platform::Point at,
                             std::function<void()> grown) {
  platform::Group& group = parent.add<platform::Group>();
  group.x = at.x;
  group.y = at.y;
  group.xScale = group.yScale = kStartScale;
  // Kept on one line, centred on its place: a box 100 wide would break "25%" between digits.
  const auto copy = [&](ColorValue colour, double alpha, double offset) {
    auto& shown = group.add<platform::Text>(
        platform::TextOptions{.text = text, .font = std::string(fonts().calculator),
                              .fontSize = kTextSize, .align = platform::TextAlign::Center});
    shown.x = shown.y = offset;
    shown.setFillColor(hexColor(colour, alpha));
  };
  copy(colors::white, kShadowAlpha, -kShadowOffset);
  copy(colors::white, kShadowAlpha, kShadowOffset);
  copy(colors::cyan, kFaceAlpha, 0);

  // Planned for 2000 ms, but the group is gone after 1250 ms, so it leaves while still rising.
  overlay.tweenTo(group, {{Property::Y, at.y - kRise}}, {.time = kRiseMs});
  overlay.tweenTo(group, {{Property::XScale, 1}, {Property::YScale, 1}},
                  {.time = kGrowMs, .onComplete = [grown = std::move(grown)](platform::DisplayObject&) {
                     if (grown) grown();
                   }});
  // Starts at 250 + 500 = 750 ms, when the growth is long over, so the two scale tweens do not
  // overlap, and ends at 1250 ms.
  overlay.tweenTo(group,
                  {{Property::Alpha, kLeaveAlpha},
                   {Property::XScale, kLeaveScale},
                   {Property::YScale, kLeaveScale}},
                  {.time = kLeaveMs, .delay = kGrowMs + kLeaveAfterMs, .cleanUp = true});
  return group;
}

}  // namespace vostrel::overlays
