/*
 * Draws two kinds of callout on the layer over the board and reports through a completion when
 * each is over. The tooltip is built in one pass: a group at the clamped place, the toolkit's
 * panel with icon and bars, the reason box, and an invisible touch catcher on top. From then on
 * the catcher's listener alone closes it, holding weak references because the token or the window
 * may be gone by then. The talk bubble needs no touch and completes on a timer.
 */
#include "battle/view/unit_callouts.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "ui/bubble_text.hpp"
#include "ui/gauge_bar.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::battle {
namespace {

constexpr double kMarginX = 50, kMarginTop = 135, kMarginBottom = 45, kRaise = 65;
constexpr double kPanelWidth = 90, kPanelHeight = 80, kPanelAlpha = 0.5;
constexpr double kIconSize = 80, kShadowShift = 4, kShadowAlpha = 0.8;
constexpr double kBarLength = 84, kBarY = 34;
constexpr double kBarBackStrokeAlpha = 0.8;
constexpr double kHpFontSize = 8, kHpWidth = 90, kHpX = 5, kHpY = 25;
constexpr double kReasonY = 60, kReasonFontSize = 12, kReasonWidth = 78;
constexpr double kReasonPadX = 10, kReasonPadY = 5, kReasonRadius = 3;
constexpr double kReasonBoxAlpha = 0.5, kReasonStrokeAlpha = 0.8;

// The icon without its mask; non-objects at 80 x 80.
platform::Group& tooltipIcon(const CalloutContext& context, platform::Group& parent,
                             const PictureFacts& unit) {
  platform::Group& icon =
      renderIcon({.assets = context.ui.assets, .tweens = context.ui.runtime.tweens(),
                  .cosmetic = context.cosmetic},
                 parent, unit, true);
  // Only pictures up to the first object id are forced to the fixed size; objects keep the size
  // they were rendered with. The child count is checked because the icon group can be empty.
  if (unit.charId <= kFirstObjectCharId && icon.numChildren() > 0) {
    icon.child(0).setWidth(kIconSize);
    icon.child(0).setHeight(kIconSize);
  }
  return icon;
}

}  // namespace

// On a screen of 480 by 320 from (0, 0), a unit at (10, 300) is held to (50, 275) and raised to
// (50, 210). The screen must be at least 100 wide and 180 high, or std::clamp gets a lower bound
// above its upper one.
platform::Point tooltipPlace(platform::Point unit, const platform::Bounds& screen) {
  const double x = std::clamp(unit.x, screen.xMin + kMarginX, screen.xMax - kMarginX);
  const double y = std::clamp(unit.y, screen.yMin + kMarginTop, screen.yMax - kMarginBottom);
  return {x, y - kRaise};
}

platform::Group* renderTooltip(const CalloutContext& context, UnitToken& unit,
                               const TooltipFacts& facts, const std::string& reason,
                               Completion done) {
  // The completion still has to come, or a caller waiting for the tooltip to close would wait for
  // ever.
  if (facts.faded) {
    done();
    return nullptr;
  }
  // The unit's origin goes through content coordinates into the layer's own, since token and layer
  // need not share a parent.
  const platform::Point at =
      tooltipPlace(context.layer.contentToLocal(unit.localToContent({0, 0})), context.screen);
  auto& group = context.layer.add<platform::Group>();
  group.x = at.x;
  group.y = at.y;
  const platform::Point panelAt = group.localToContent({0, 0});
  const ui::ToolTip panel = ui::showToolTip(
      context.ui, {.width = kPanelWidth, .height = kPanelHeight, .x = panelAt.x, .y = panelAt.y,
                   .alpha = kPanelAlpha});
  platform::Group& content = panel.content;

  // The same icon is drawn twice. The first copy is filled black and shifted 4 to the left for the
  // player's side, to the right for others, so it shows as a shadow beneath the second.
  platform::Group& shadow = tooltipIcon(context, content, facts.picture);
  if (shadow.numChildren() > 0) shadow.child(0).setFillColor(hexColor(colors::black, kShadowAlpha));
  shadow.x = facts.picture.playerSide ? -kShadowShift : kShadowShift;
  tooltipIcon(context, content, facts.picture);

  platform::Tweens& tweens = context.ui.runtime.tweens();
  // The red bar goes in first and at the same place as the hit point bar, so it lies underneath.
  auto& red = ui::makeBar(content, context.ui.assets, tweens, kBarLength, facts.redRatio,
                          {.x = 0, .y = kBarY, .xScale = -1,
                           .blendMode = platform::BlendMode::Multiply,
                           .color = ColorValue(colors::red)});
  red.back().strokeWidth = 1;
  red.back().setStrokeColor(hexColor(colors::yellow, kBarBackStrokeAlpha));
  const std::uint32_t hpColour = facts.weak ? colors::yellow : colors::green;
  auto& hp = ui::makeBar(content, context.ui.assets, tweens, kBarLength, facts.hpRatio,
                         {.x = 0, .y = kBarY, .xScale = -1, .color = ColorValue(hpColour)});
  // With its own back hidden, this bar leaves the red one visible where the hit points end.
  hp.back().isVisible = false;

  // Units of the other side get an empty label, so their exact hit points are not given away.
  const std::string hpText = facts.picture.playerSide
                                 ? std::to_string(facts.hp) + " / " + std::to_string(facts.hpMax)
                                 : std::string();
  auto& hpLabel = content.add<platform::Text>(platform::TextOptions{
      .text = hpText, .font = std::string(fonts().calculator), .fontSize = kHpFontSize,
      .width = kHpWidth, .align = platform::TextAlign::Left, .embossed = true});
  hpLabel.anchorX = 0;
  hpLabel.x = kHpX;
  hpLabel.y = kHpY;
  hpLabel.setFillColor(hexColor(hpColour));

  // The reason under the panel, on its own box.
  auto& reasonBox = group.add<platform::Group>();
  reasonBox.y = kReasonY;
  auto& label = reasonBox.add<platform::Text>(platform::TextOptions{
      .text = reason, .font = std::string(fonts().text), .fontSize = kReasonFontSize,
      .width = kReasonWidth, .align = platform::TextAlign::Center});
  label.setFillColor(hexColor(colors::yellow));
  // The box takes its size from the laid-out text, so it can only be made after the label; the
  // insert at index 0 then moves it behind.
  auto& box = reasonBox.add<platform::RoundedRect>(label.width() + kReasonPadX,
                                                   label.height() + kReasonPadY, kReasonRadius);
  box.setFillColor(hexColor(colors::black, kReasonBoxAlpha));
  box.strokeWidth = 1;
  box.setStrokeColor(hexColor(colors::yellow, kReasonStrokeAlpha));
  reasonBox.insert(0, box);

  // The tooltip holds every touch until one ends: a catcher over the whole screen stands for
  // the stage's touch focus.
  auto& catcher = group.add<platform::Rect>(context.screen.width() * 3, context.screen.height() * 3);
  // It draws nothing yet still takes touches. Its size is three times the screen because the group
  // stands near the unit, not at the screen's centre, and the whole screen must be covered.
  catcher.isVisible = false;
  catcher.isHitTestable = true;
  platform::Ref<UnitToken> owner(unit);
  platform::Ref<ui::ToolTipWindow> window(panel.window);
  auto playCue = context.playCue;
  platform::Ref<platform::Group> shown(group);
  platform::Timers& timers = context.ui.runtime.timers();
  // Each path returns true, so began and moved touches are swallowed as well; only an ended or
  // cancelled one closes the tooltip.
  catcher.touch.add([owner, window, playCue, done, shown, &timers](const platform::TouchEvent& event) {
    if (event.phase != platform::TouchPhase::Ended && event.phase != platform::TouchPhase::Cancelled)
      return true;
    // The group lives on until the next frame, so a second touch could end in between; it must not
    // close the window or play the cue again.
    if (done.called()) return true;
    if (UnitToken* token = owner.get()) token->outlineBackToNormal();
    if (ui::ToolTipWindow* w = window.get()) w->close();
    if (playCue) playCue(kTooltipCue);
    done();
    // Not from inside its own listener: the group goes on the next frame.
    timers.start(0, [shown](const platform::TimerEvent&) {
      if (shown) shown->removeSelf();
    });
    return true;
  }, group.lifetime().watch());
  if (context.playCue) context.playCue(kTooltipCue);
  return &group;
}

void renderTalkBubble(const CalloutContext& context, const std::string& message, Completion done) {
  ui::bubbleTextPopup(context.layer, context.ui.runtime.tweens(), context.screen, message);
  // Timed apart from the bubble, which ends quietly when its layer is cleared first.
  context.ui.runtime.timers().start(kTalkBubbleMs, [done = std::move(done)](const platform::TimerEvent&) {
    done();
  });
}

}  // namespace vostrel::battle
