#include "overlays/battle/revive_menu/revive_boost_badge.hpp"

#include <string>

#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

constexpr const char* kShadow = "shadow";
constexpr double kShadowWidth = 80, kShadowHeight = 100;
constexpr double kIconSize = 64;
constexpr double kCornerInset = 40;  // the icon's centre, from the top and right edges
constexpr double kTipWidth = 150, kTipHeight = 50;
constexpr double kTipBeside = 120;  // from the finger, away from the nearer side
constexpr double kTipTextSize = 12;
constexpr double kTipTextInset = 10;  // the text is as wide as the tip less this

bool isBoost(int kind) { return kind >= C::BOOSTS::KINDS::ATTACK && kind <= C::BOOSTS::KINDS::MAX; }

}  // namespace

ReviveBoostBadge::ReviveBoostBadge(ui::Ui& ui, assets::AssetManager& assets,
                                   platform::Group& view, platform::Bounds screen, int kind)
    : ui_(ui), screen_(screen) {
  if (!isBoost(kind)) return;
  const double x = screen.xMax - kCornerInset;
  const double y = screen.yMin + kCornerInset;
  auto& shadow = assets.newImageRect(view, AssetClass::Fx, kShadow, kShadowWidth, kShadowHeight);
  shadow.x = x;
  shadow.y = y;
  shadow.blendMode = platform::BlendMode::Multiply;
  auto& icon = assets.newImageRect(view, AssetClass::Icons, boostIconName(kind), kIconSize,
                                   kIconSize);
  icon.x = x;
  icon.y = y;
  icon_ = icon;
  press_ = ui_.touchable(
      icon, {.onFocus = [this](const platform::TouchEvent& event, bool down) -> ui::TouchAnswer {
        // A second finger going down while a tip is open replaces it.
        close();
        if (down) open({event.x, event.y});
        return std::nullopt;
      }});
}

ReviveBoostBadge::~ReviveBoostBadge() { clear(); }

void ReviveBoostBadge::open(platform::Point finger) {
  const double x =
      finger.x < screen_.centre().x ? finger.x + kTipBeside : finger.x - kTipBeside;
  const ui::ToolTip shown =
      ui_.showToolTip({.width = kTipWidth, .height = kTipHeight, .x = x, .y = finger.y});
  shown.content.add<platform::Text>(platform::TextOptions{
      .text = L(kReviveBoostTip),
      .font = std::string(fonts().text),
      .fontSize = kTipTextSize,
      .width = kTipWidth - kTipTextInset,
      .align = platform::TextAlign::Center});
  tip_ = shown.window;
}

void ReviveBoostBadge::close() {
  if (ui::ToolTipWindow* window = tip_.get()) window->close();
  tip_.reset();
}

void ReviveBoostBadge::clear() {
  press_.removeTouchListener();
  // The tip lies on the stage, above the menu.
  if (ui::ToolTipWindow* window = tip_.get(); window && !window->removed()) window->removeSelf();
  tip_.reset();
}

}  // namespace vostrel::overlays
