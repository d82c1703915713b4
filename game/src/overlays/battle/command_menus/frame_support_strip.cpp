// The support strip: the allies whose boosts the hero has at its cell, or a red notice that
// none is near.
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_look.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"

namespace vostrel::overlays {
namespace {

// Lays out one slot per supporting ally, centred on the strip, with the boost icon to the left and
// the ally's round icon to the right. With no allies it shows a notice that shrinks under the
// finger, and stops there. It also records the strip's centre and bottom edge, which the bottom
// ray and the brief panels are placed by, so it has to run before them.
constexpr double kStripBelowTop = 107;
constexpr double kStripHeight = 52;
constexpr double kStripBackHeight = 70;
constexpr double kNoSupportSize = 14;
constexpr double kNoSupportWidth = 320;
constexpr double kNoSupportAlpha = 0.8;
constexpr double kNoSupportTouched = 0.9;
constexpr double kSlotSpacing = 80;
constexpr double kBoostSize = 48;
constexpr double kBoostLeftOfSlot = 15;
constexpr double kAllyRightOfSlot = 15;
constexpr double kAllyScale = 0.7;
constexpr double kBoostTouched = 1.2;
constexpr double kRangeTipWidth = 150, kRangeTipHeight = 35;
constexpr double kRangeTipAboveTouch = 50;

}  // namespace

void FrameLook::buildSupportStrip() {
  const MenuLayout& at = menu_.layout();
  supportCentre_ = at.top + kStripBelowTop;
  // The edge of the 52-high container, not of its 70-high back, which reaches 9 units further:
  // with the top at 40 the centre is 147 and the edge 173.
  supportBottom_ = supportCentre_ + kStripHeight / 2;
  supportBoosts_.clear();
  auto& strip = menu_.view().add<platform::Container>(screenWidth(), kStripHeight);
  strip.x = at.centre;
  strip.y = supportCentre_;
  menu_.assets().newImageRect(strip, assets::AssetClass::Base, "phaseBannerBack", screenWidth(),
                              kStripBackHeight);

  const std::vector<SupportingAlly>& allies = menu_.extra().boosts;
  if (allies.empty()) {
    const bool calculator = menu_.variant().calculatorFont;
    auto& notice = strip.add<platform::Text>(platform::TextOptions{
        .text = L("No Support\nYou are not close to any active allies"),
        .font = std::string(calculator ? fonts().calculator : fonts().text),
        .fontSize = kNoSupportSize,
        .width = kNoSupportWidth,
        .align = platform::TextAlign::Center});
    notice.setFillColor(hexColor(colors::red, kNoSupportAlpha));
    menu_.commit().add(menu_.ui().touchable(
        notice, {.onFocus = [shrink = growWhilePressed(menu_, notice, kNoSupportTouched)](
                                const platform::TouchEvent&, bool down) -> ui::TouchAnswer {
          shrink(down);
          return std::nullopt;
        }}));
    noSupport_ = notice;
    return;
  }

  // Kept as a double so that n / 2 keeps its half. Three allies give slots at -80, 0 and 80, two
  // give -40 and 40; whole-number division would push an odd row off centre.
  const double n = static_cast<double>(allies.size());
  std::vector<double> slots;
  for (std::size_t c = 1; c <= allies.size(); ++c) {
    slots.push_back((static_cast<double>(c) - 0.5 - n / 2) * kSlotSpacing);
  }
  for (std::size_t k = 0; k < allies.size(); ++k) {
    platform::Image& boost = boostIconOf(strip, allies[k].boost, kBoostSize);
    boost.x = slots[k] - kBoostLeftOfSlot;
    // Stored before the ally is looked up, so the list keeps one icon per entry in order. An ally
    // the mission does not find still shows its boost, but without a range tip.
    supportBoosts_.emplace_back(boost);
    const OverlayUnit* ally = menu_.mission().unit(allies[k].unitId);
    if (!ally) continue;
    attachToolTip(menu_, boost,
                  FrameTip{.text = L("Ally Support Range: " + std::to_string(ally->getSupportRange())),
                           .width = kRangeTipWidth,
                           .height = kRangeTipHeight,
                           .place = [](const platform::TouchEvent& event) {
                             return platform::Point{event.x, event.y - kRangeTipAboveTouch};
                           },
                           .pressed = growWhilePressed(menu_, boost, kBoostTouched)});
  }
  // The allies' round icons lie above every boost icon.
  for (std::size_t k = 0; k < allies.size(); ++k) {
    const OverlayUnit* ally = menu_.mission().unit(allies[k].unitId);
    // Skipping leaves that slot's right half empty; the other allies keep their places.
    if (!ally) continue;
    platform::Group& icon = ally->renderIcon(strip);
    icon.x = slots[k] + kAllyRightOfSlot;
    icon.xScale = icon.yScale = kAllyScale;
  }
}

}  // namespace vostrel::overlays
