/*
 * Puts a label, four boost icons and one undrawn touch area into a group of its own under the
 * given parent. The constructor only places them; the look of running or idle comes from
 * updateBoosts(), which the owner calls afterwards and may call again whenever the times change.
 * Until the first call active() answers false for every icon.
 */
#include "overlays/team_confirm/team_boost_bar.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/filters/filter.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kLabelText = "Lounge Boosts:";
constexpr double kBarY = 294;
constexpr double kLabelX = 20;
constexpr double kLabelSize = 12;
constexpr double kFirstIconX = 128;
constexpr double kIconStep = 30;
constexpr double kIconSize = 26;
constexpr double kIdleAlpha = 0.5;
constexpr double kIdleDesaturation = 1;
// The touch area takes the label and the icons together.
constexpr double kAreaLeft = kLabelX;
// Four icons have three steps between them, so the right edge is 128 + 3 * 30 + 13 = 231. The area
// is then 211 wide and centred on x = 125.5.
constexpr double kAreaRight = kFirstIconX + 3 * kIconStep + kIconSize / 2;
constexpr double kAreaHeight = 32;

}  // namespace

TeamBoostBar::TeamBoostBar(platform::Group& parent, assets::AssetManager& assets,
                           const ui::Services& services, std::function<void()> onTap) {
  auto& group = parent.add<platform::Group>();
  group_ = group;
  auto& area = group.add<platform::Rect>(kAreaRight - kAreaLeft, kAreaHeight);
  area.x = (kAreaLeft + kAreaRight) / 2;
  area.y = kBarY;
  // The area is not drawn but still takes touches, so the gaps between the icons count as part of
  // the bar.
  area.isVisible = false;
  area.isHitTestable = true;
  auto& label = group.add<platform::Text>(platform::TextOptions{
      .text = L(kLabelText), .font = std::string(fonts().text), .fontSize = kLabelSize});
  label.setFillColor(hexColor(colors::white));
  label.anchorX = 0;
  label.x = kLabelX;
  label.y = kBarY;
  for (std::size_t index = 0; index < kLoungeBoostOrder.size(); ++index) {
    auto& icon = assets.newImageRect(group, assets::AssetClass::Icons,
                                     boostIconName(kLoungeBoostOrder[index]), kIconSize, kIconSize);
    icon.x = kFirstIconX + static_cast<double>(index) * kIconStep;
    icon.y = kBarY;
    icons_.at(index) = icon;
  }
  // An empty onTap is allowed; the touch is answered with true either way.
  touch_ = ui::touchable(services, area, [onTap = std::move(onTap)](const platform::TouchEvent&) {
    if (onTap) onTap();
    return ui::TouchAnswer(true);
  });
}

// The callback is given the boost's kind, not its position: index 2 asks for kind 4 and index 3
// for kind 3. A remaining time of 0 or less counts as idle.
void TeamBoostBar::updateBoosts(const std::function<std::int64_t(int kind)>& remaining) {
  for (std::size_t index = 0; index < icons_.size(); ++index) {
    platform::DisplayObject* icon = icons_.at(index).get();
    const bool running = remaining(kLoungeBoostOrder[index]) > 0;
    active_.at(index) = running;
    // The state is stored before this check, so active() stays right even when the icon's
    // reference is empty.
    if (!icon) continue;
    if (running) {
      // Undoes all three things the idle branch sets, so an icon can switch either way on repeated
      // calls.
      icon->setFillColor(hexColor(colors::white));
      icon->alpha = 1;
      icon->clearFilter();
    } else {
      icon->setFillColor(hexColor(colors::grey));
      icon->alpha = kIdleAlpha;
      icon->setFilter(platform::Filter(platform::FilterKind::Desaturate)
                          .with("intensity", kIdleDesaturation));
    }
  }
}

}  // namespace vostrel::overlays
