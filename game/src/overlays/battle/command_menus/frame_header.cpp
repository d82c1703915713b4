// The action header at the top left, and the leader's and the agent's boost icons at the top
// right.
#include <string>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_look.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"
#include "text/text_factory.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

// Draws the action's icon and name from the variant, then the two boost badges, straight into the
// menu's view. Later children lie over earlier ones, so each shadow goes in before the picture it
// darkens. The leader's kind comes from the mission's team data and the agent's from the hero, and
// both pass through one badge builder. That builder drops kinds that are no boost, and otherwise
// keeps a reference to the icon and gives it a touch tip.
constexpr const char* kShadow = "shadow";
constexpr double kShadowWidth = 80, kShadowHeight = 100;
constexpr double kHeaderRightOfLeft = 32;
constexpr double kIconAboveTop = 8;
constexpr double kIconSize = 36;
constexpr double kTitleHeight = 30;
constexpr double kTitleSize = 30;
constexpr double kTitleNarrower = 100;  // than the screen
constexpr double kLeaderLeftOfRight = 30, kLeaderAboveTop = 7, kLeaderSize = 40;
constexpr double kAgentLeftOfRight = 60, kAgentSize = 50;
constexpr double kBadgeTouched = 1.2;
constexpr double kBadgeTipWidth = 150, kBadgeTipHeight = 50;
constexpr double kLeaderTipBelowTop = 6, kAgentTipBelowTop = 16;

// The leader's boost kind: that of the team's first entry, none without one.
int leaderBoost(const platform::Json& team) {
  // The array and emptiness tests must come before front(), which needs an element. A missing
  // "boost", or one that is a string or a fraction, counts as no boost.
  if (!team.is_array() || team.empty() || !team.front().is_object()) return C::BOOSTS::KINDS::NONE;
  const auto it = team.front().find("boost");
  return it != team.front().end() && it->is_number_integer() ? it->get<int>()
                                                              : C::BOOSTS::KINDS::NONE;
}

// Takes for granted that the boost kinds are numbered without gaps from ATTACK to MAX; a kind
// placed outside that range would get no badge.
bool isBoost(int kind) { return kind >= C::BOOSTS::KINDS::ATTACK && kind <= C::BOOSTS::KINDS::MAX; }

}  // namespace

void FrameLook::buildHeader() {
  const MenuLayout& at = menu_.layout();
  const MenuVariant& variant = menu_.variant();
  platform::Group& view = menu_.view();
  platform::Tweens& tweens = menu_.runtime().tweens();

  const auto shadowAt = [this, &view](double x, double y) {
    auto& shadow = menu_.assets().newImageRect(view, AssetClass::Fx, kShadow, kShadowWidth,
                                               kShadowHeight);
    shadow.x = x;
    shadow.y = y;
    shadow.blendMode = platform::BlendMode::Multiply;
  };
  shadowAt(at.left + kHeaderRightOfLeft, at.top);
  auto& icon = menu_.assets().newImageRect(view, AssetClass::Icons, std::string(variant.headerIcon),
                                           kIconSize, kIconSize);
  icon.x = at.left + kHeaderRightOfLeft;
  icon.y = at.top - kIconAboveTop;
  icon.setFillColor(hexColor(colors::yellow));
  icon.blendMode = platform::BlendMode::Add;

  // The action's name is a fixed label, shown as it is.
  const std::string title(variant.title);
  // Leaves 100 units free beside the title: a layout from 0 to 480 gives a text 380 wide.
  const double width = screenWidth() - kTitleNarrower;
  platform::DisplayObject* name = nullptr;
  // Both branches set `name`, so the neon step below can use it unchecked. The kit takes position
  // and colour in its request, while the plain text gets them after it is made.
  if (typeloom::BitmapTextKit* kit = menu_.uses().kit) {
    typeloom::TextRequest request;
    request.text = title;
    request.x = at.centre;
    request.y = at.top - kIconAboveTop;
    request.font = std::string(fonts().calculator);
    request.fontSize = kTitleSize;
    request.width = width;
    request.height = kTitleHeight;
    request.bitmap = true;
    request.color = ColorValue(colors::yellow);
    name = &typeloom::newText(*kit, view, request).object();
  } else {
    auto& plain = view.add<platform::Text>(platform::TextOptions{
        .text = title, .font = std::string(fonts().calculator), .fontSize = kTitleSize,
        .width = width, .height = kTitleHeight});
    plain.x = at.centre;
    plain.y = at.top - kIconAboveTop;
    plain.setFillColor(hexColor(colors::yellow));
    name = &plain;
  }
  if (variant.neon) {
    ui::makeNeon(tweens, icon, menu_.random());
    ui::makeNeon(tweens, *name, menu_.random());
  }

  // Both shadows go in before either badge. They are 80 wide and their centres only 30 apart, so
  // the agent's shadow, if added later, would darken the leader's icon too. They are drawn even
  // when a badge is left out.
  shadowAt(at.right - kLeaderLeftOfRight, at.top - kLeaderAboveTop);
  shadowAt(at.right - kAgentLeftOfRight, at.top);
  buildBoostBadge(leaderBoost(menu_.mission().team()), at.right - kLeaderLeftOfRight,
                  at.top - kLeaderAboveTop, kLeaderSize,
                  "Leader provides a bonus boost for the mission.", kLeaderTipBelowTop, leaderIcon_);
  buildBoostBadge(menu_.hero().boost(), at.right - kAgentLeftOfRight, at.top, kAgentSize,
                  "This Agent's bonus boost.", kAgentTipBelowTop, agentIcon_);
}

void FrameLook::buildBoostBadge(int kind, double x, double y, double size, const char* tip,
                                double tipBelowTop, platform::Ref<platform::Image>& into) {
  // Returning here leaves `into` as it was, so a first build without a boost keeps the reference
  // null.
  if (!isBoost(kind)) return;
  platform::Image& icon = boostIconOf(menu_.view(), kind, size);
  icon.x = x;
  icon.y = y;
  into = icon;
  const double tipY = menu_.layout().top + tipBelowTop;
  CommandMenuFrame& menu = menu_;
  attachToolTip(menu_, icon,
                FrameTip{.text = L(tip),
                         .width = kBadgeTipWidth,
                         .height = kBadgeTipHeight,
                         .place = [&menu, tipY](const platform::TouchEvent& event) {
                           return besideTouch(menu, event, tipY);
                         },
                         .pressed = growWhilePressed(menu_, icon, kBadgeTouched)});
}

}  // namespace vostrel::overlays
