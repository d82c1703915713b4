/*
 * Builds the bar as a stack of pictures and then changes only their colours, alphas, scales and
 * the fill's position as the gauge moves. A refresh slides the fill and picks one of two looks,
 * filling or full; a flag remembers the full one so that its endless tweens start once and are
 * stopped on the way back. Touches on three parts meet in one handler, which asks the rules what a
 * press does and then applies or undoes the looks. The rules must be connected before touches have
 * any effect, while refreshes work without them.
 */
#include "battle/view/team_sync_bar_view.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"

namespace vostrel::battle {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kCentreX = 240;  // the design screen's centre
constexpr double kTopY = 32;      // the bar's centre below the screen's top edge
constexpr double kFillAlpha = 0.8;
constexpr double kFillReach = 260, kFillInset = 10;
// Multiplied by the fill ratio to give the blend factor. The trough is fully yellow from a ratio
// of 0.4 and the gradient's first colour from two thirds, while the label gets no more than
// half-way before the bar is full.
constexpr double kGradientToYellow = 1.5, kLabelToYellow = 0.5, kTroughToYellow = 2.5;
constexpr double kBorderGlowAlphaPerRatio = 2;
constexpr int kGlowPulseMs = 2200;
constexpr double kBorderGlowLow = 0.8, kFullGlowLow = 0.5;
// The glow rises until 250 ms, holds until 350 and is gone at 500, together with the end of the
// fill's slide (kFillMs).
constexpr int kGainUpMs = 250, kGainHoldMs = 100, kGainDownMs = 150;
constexpr int kGainStretchMs = 1000;
constexpr double kGainStretchX = 1.05, kGainStretchY = 1.2;
constexpr int kLabelPulseMs = 3000;
constexpr double kLabelAlphaLow = 0.8, kLabelScaleHigh = 1.1, kLabelScaleLow = 0.9;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kYellowFlashInMs = 200, kYellowFlashOutMs = 500;
constexpr int kWhiteFlashInMs = 50, kWhiteFlashOutMs = 150;

// One cosine period per run: start, start + delta half-way, start again.
double cosineLoop(double t, double tMax, double start, double delta) {
  // Keeps the division below from running on a zero period.
  if (tMax <= 0) return start;
  // For an alpha going from 1 to 0.8, delta is -0.2: a quarter of the way gives 0.9, half-way 0.8,
  // and the end is 1 again. Since a run ends where it began, repeats join without a jump.
  return start + delta * (1 - std::cos(2 * std::numbers::pi * std::clamp(t / tMax, 0.0, 1.0))) / 2;
}

// Factors past 1 run past dark yellow; the channels are held in range here.
platform::Color towardYellow(double factor) {
  const platform::Color c = blendColors(colors::purple, colors::yellowDark, factor);
  const auto hold = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {hold(c.r), hold(c.g), hold(c.b), hold(c.a)};
}

// Only the first colour warms with the ratio; the caller picks the second. Both points lie at y
// 0.5, so the blend runs horizontally.
platform::LinearGradient fillGradient(double ratio, std::uint32_t second) {
  return {.from = towardYellow(kGradientToYellow * ratio),
          .to = hexColor(second),
          .start = {0, 0.5},
          .end = {1, 0.5}};
}

}  // namespace

std::string teamSyncLabel(double value) {
  if (value >= TeamSync::kMax) return "USE";
  // The fraction is cut, not rounded, so 9.9 reads " 9%" and a gauge just short of the maximum
  // never looks full. Negative values read " 0%".
  const int whole = static_cast<int>(std::clamp(value, 0.0, TeamSync::kMax));
  return (whole < 10 ? " " : "") + std::to_string(whole) + "%";
}

double teamSyncFillOffset(double value) {
  // The clamp keeps the offset between 250 (empty) and -10 (full); a half-full gauge gives 260 x
  // 0.5 - 10 = 120.
  const double ratio = std::clamp(value / TeamSync::kMax, 0.0, 1.0);
  return kFillReach * (1 - ratio) - kFillInset;
}

TeamSyncBarView::TeamSyncBarView(TeamSyncBarContext context) : context_(std::move(context)) {
  build();
}

// The timer callbacks and touch listeners capture this view and are registered with a watch on
// this lifetime, so it has to end with the view.
TeamSyncBarView::~TeamSyncBarView() { alive_.end(); }

void TeamSyncBarView::build() {
  assets::AssetManager& assets = context_.assets;
  assets.newImage(*this, AssetClass::Base, "teamSyncBack", kBackWidth, kBackHeight)
      .setFillColor(hexColor(colors::purple));

  // A second copy of the back, inside the mask together with the fill. Refreshes recolour this
  // copy only; the one behind it stays purple.
  trough_ = &add<platform::Group>();
  troughBack_ =
      &assets.newImage(*trough_, AssetClass::Base, "teamSyncBack", kBackWidth, kBackHeight);
  troughBack_->setFillColor(hexColor(colors::purple));
  auto& clip = trough_->add<platform::Container>(kClipWidth, kClipHeight);
  // Mirrored, so the fill's offset shrinks toward the left end as the gauge fills.
  clip.xScale = -1;
  fill_ = &clip.add<platform::Rect>(kClipWidth, kClipHeight);
  fill_->alpha = kFillAlpha;
  fill_->x = teamSyncFillOffset(0);
  fill_->setFill(fillGradient(0, colors::purple));
  trough_->setMask(assets.newMask(AssetClass::Masks, "teamSyncMask"));
  trough_->maskScaleX = trough_->maskScaleY = kMaskScale;

  assets.newImage(*this, AssetClass::Base, "teamSyncBorder", kBackWidth, kBackHeight);
  // The glow has a group of its own because two things drive its alpha: the endless pulse works on
  // the group, and refresh() sets the picture's. On a single object the pulse would overwrite the
  // level set for the gauge.
  borderGlowGroup_ = &add<platform::Group>();
  borderGlow_ = &assets.newImage(*borderGlowGroup_, AssetClass::Base, "teamSyncGlow", kBackWidth,
                                 kBackHeight);
  borderGlow_->blendMode = platform::BlendMode::Add;
  borderGlow_->alpha = 0;
  pulse(*borderGlowGroup_, kBorderGlowLow, kGlowPulseMs);

  gainGlow_ = &assets.newImage(*this, AssetClass::Base, "teamSyncGlow", kBackWidth, kBackHeight);
  gainGlow_->blendMode = platform::BlendMode::Screen;
  gainGlow_->setFillColor(hexColor(colors::yellowDark));
  gainGlow_->alpha = 0;

  fullGlow_ = &assets.newImage(*this, AssetClass::Base, "teamSyncFull", kBackWidth, kBackHeight);
  fullGlow_->blendMode = platform::BlendMode::Add;
  fullGlow_->isVisible = false;
  // The pulse runs even while the glow is hidden, so the looks only have to switch its visibility.
  pulse(*fullGlow_, kFullGlowLow, kGlowPulseMs);

  // The press enlarges the holder, so it shows over the full bar's own pulse of the label.
  labelHolder_ = &add<platform::Group>();
  labelHolder_->x = kLabelX;
  label_ = &labelHolder_->add<platform::Text>(
      platform::TextOptions{.text = teamSyncLabel(0),
                            .font = std::string(fonts().calculator),
                            .fontSize = kLabelSize,
                            .align = platform::TextAlign::Center,
                            .embossed = true});
  label_->setFillColor(hexColor(colors::purple));

  leftEnd_ = &add<platform::Rect>(kTouchWidth, kTouchHeight);
  // -152 + 15 = -137, which puts the strip's left edge on the back's left edge.
  leftEnd_->x = -kBackWidth / 2 + kTouchWidth / 2;
  leftEnd_->isVisible = false;
  // An invisible object needs this to be found by touches; the strip is a touch area and is never
  // drawn.
  leftEnd_->isHitTestable = true;

  auto& marker = add<platform::Group>();
  marker.x = kMarkerX;
  marker.isVisible = false;
  marker_ = &marker;
}

void TeamSyncBarView::pulse(platform::DisplayObject& object, double low, int periodMs) {
  // The tween swings from the current alpha, so 1 has to be set first to become the top of the
  // pulse.
  object.alpha = 1;
  context_.tweens.to(object, {{Property::Alpha, low}},
                     {.time = double(periodMs), .easing = cosineLoop, .iterations = 0});
}

void TeamSyncBarView::refresh(double value) {
  const double ratio = std::clamp(value / TeamSync::kMax, 0.0, 1.0);
  // A slide may still be running from the last refresh; the new one replaces it and goes on from
  // where the fill is now.
  context_.tweens.cancel(*fill_);
  context_.tweens.to(*fill_, {{Property::X, teamSyncFillOffset(value)}}, {.time = kFillMs});
  label_->setText(teamSyncLabel(value));
  // Same limit as the "USE" label, so text and look turn full together.
  if (ratio >= 1) {
    showFull();
  } else {
    showFilling(ratio);
  }
  // The trough and the border glow warm toward yellow; the trough cools back at the gain's peak.
  troughBack_->setFillColor(towardYellow(kTroughToYellow * ratio));
  borderGlow_->setFillColor(towardYellow(kTroughToYellow * ratio));
  // The glow reaches its full level at half a gauge: a ratio of 0.3 gives 0.6, and 0.5 or more
  // gives 1.
  borderGlow_->alpha = std::min(1.0, kBorderGlowAlphaPerRatio * ratio);
  context_.timers.start(
      kGainUpMs,
      [this](const platform::TimerEvent&) { troughBack_->setFillColor(hexColor(colors::purple)); },
      1, alive_.watch());
}

void TeamSyncBarView::showFilling(double ratio) {
  // Ends the label's endless tweens, which would otherwise go on pulsing over the filling look.
  if (full_) stopFullLooks();
  full_ = false;
  fill_->setFill(fillGradient(ratio, colors::purple));
  label_->setFillColor(towardYellow(kLabelToYellow * ratio));
  fullGlow_->isVisible = false;
  // The glow may be part-way through an earlier gain or the full bar's endless stretch, so its
  // tweens are dropped and its size reset before the new gain starts.
  context_.tweens.cancel(*gainGlow_);
  gainGlow_->xScale = gainGlow_->yScale = 1;
  context_.tweens.to(*gainGlow_, {{Property::Alpha, 1}}, {.time = kGainUpMs});
  context_.tweens.to(*gainGlow_, {{Property::Alpha, 0}},
                     {.time = kGainDownMs, .delay = kGainUpMs + kGainHoldMs});
}

void TeamSyncBarView::showFull() {
  // The colours and the visibility are set on each call, even when the bar was already full; the
  // tweens below start only on the change to full.
  fill_->setFill(fillGradient(1, colors::orangeRed));
  label_->setFillColor(hexColor(colors::yellowDark));
  fullGlow_->isVisible = true;
  if (full_) return;  // the endless looks run already
  full_ = true;
  context_.tweens.to(*label_, {{Property::Alpha, kLabelAlphaLow}},
                     {.time = kLabelPulseMs, .easing = cosineLoop, .iterations = 0});
  // Sets the starting size for the cosine, which then swings from 1.1 down to 0.9 and back.
  label_->xScale = label_->yScale = kLabelScaleHigh;
  context_.tweens.to(*label_,
                     {{Property::XScale, kLabelScaleLow}, {Property::YScale, kLabelScaleLow}},
                     {.time = kLabelPulseMs, .easing = cosineLoop, .iterations = 0});
  // A fade-out left over from the last gain would pull the alpha back to 0 against the rise
  // started next.
  context_.tweens.cancel(*gainGlow_);
  context_.tweens.to(*gainGlow_, {{Property::Alpha, 1}},
                     {.time = kGainUpMs, .onComplete = [this](platform::DisplayObject&) {
                        gainGlow_->xScale = gainGlow_->yScale = 1;
                        // Once the glow is up, it fades out while growing 5% wider and 20% taller,
                        // over and over, like a ripple leaving the bar.
                        context_.tweens.to(*gainGlow_,
                                           {{Property::Alpha, 0},
                                            {Property::XScale, kGainStretchX},
                                            {Property::YScale, kGainStretchY}},
                                           {.time = kGainStretchMs,
                                            .easing = platform::easing::outQuad,
                                            .iterations = 0,
                                            .onRepeat = [](platform::DisplayObject& o) {
                                              // Each repeat begins again at full alpha and natural
                                              // size.
                                              o.alpha = 1;
                                              o.xScale = o.yScale = 1;
                                            }});
                      }});
}

void TeamSyncBarView::stopFullLooks() {
  context_.tweens.cancel(*label_);
  label_->alpha = 1;
  label_->xScale = label_->yScale = 1;
}

// The burst plays at once, the yellow flash starts at 150 ms, and at 300 ms `refreshDue` runs just
// ahead of the white flash. The method returns before any of the timed steps, so the callback is
// copied into its timer. Hooks are optional and tested before each use.
void TeamSyncBarView::playFullBurst(Completion refreshDue) {
  const TeamSyncBarHooks& hooks = context_.hooks;
  if (hooks.burst) hooks.burst();
  context_.timers.start(
      kBurstFlashMs,
      [this](const platform::TimerEvent&) {
        if (context_.hooks.flash)
          context_.hooks.flash(colors::yellow, kYellowFlashInMs, kYellowFlashOutMs);
      },
      1, alive_.watch());
  context_.timers.start(
      2 * kBurstFlashMs,
      [this, refreshDue](const platform::TimerEvent&) {
        refreshDue();
        if (context_.hooks.flash) context_.hooks.flash(kWhite, kWhiteFlashInMs, kWhiteFlashOutMs);
      },
      1, alive_.watch());
}

bool TeamSyncBarView::onPart(BarPart part, const platform::TouchEvent& event) {
  if (!rules_) return false;
  const TeamSyncBarHooks& hooks = context_.hooks;
  switch (event.phase) {
    case platform::TouchPhase::Began: {
      // The trough's bounds are larger than its visible shape, so a press on the body also has to
      // hit the mask. The label and the left end answer anywhere in their bounds.
      if (part == BarPart::Body && !onMask({event.x, event.y})) return false;
      const BarPress press = rules_->press(part);
      if (!press.taken) return false;
      // Focus is taken only for a press the rules accepted. It keeps later moves coming here after
      // the finger has left the part, which the check under Moved relies on.
      if (context_.touches && event.target) context_.touches->setFocus(event.target, event.id);
      if (press.clickSound && hooks.click) hooks.click();
      tipOpen_ = press.tooltip;
      if (tipOpen_ && hooks.showTip) hooks.showTip(event.x);
      pressed_ = press.enlargeLabel;
      if (pressed_) labelHolder_->xScale = labelHolder_->yScale = TeamSyncBar::kPressedLabelScale;
      return true;
    }
    case platform::TouchPhase::Moved:
      // A finger that leaves the label or the left end lets go of the press.
      if (pressed_ && event.target && !event.target->contentBounds().contains({event.x, event.y})) {
        letGo();
      }
      return true;
    case platform::TouchPhase::Ended:
      if (part == BarPart::Body) {
        closeTip();
      } else if (pressed_) {
        // After a slide off the part `pressed_` is already false, so lifting the finger there does
        // not reach release(): sliding away calls the press off. The label is back to its normal
        // size before the rules act.
        letGo();
        rules_->release(part);
      }
      return true;
    // Undoes the looks only; a cancelled touch never counts as a release.
    case platform::TouchPhase::Cancelled:
      if (part == BarPart::Body) closeTip();
      if (pressed_) letGo();
      return true;
  }
  return true;
}

bool TeamSyncBarView::onMask(platform::Point content) const {
  const platform::Mask* mask = trough_->mask();
  if (!mask) return true;  // no mask picture: the whole trough answers
  // From content to the trough's frame, then to mask pixels: take off the mask's offset, undo its
  // scale, and move the origin from the centre to the corner. With no offset and a scale of 0.4, a
  // local x of 60 is 150 pixels right of the mask's centre; in a mask 800 wide that is column 550.
  const platform::Point local = trough_->contentToLocal(content);
  const double mx = (local.x - trough_->maskX) / trough_->maskScaleX + mask->width() / 2.0;
  const double my = (local.y - trough_->maskY) / trough_->maskScaleY + mask->height() / 2.0;
  return mask->coverage(mx, my) > 0;
}

void TeamSyncBarView::closeTip() {
  // Lets both the end and the cancel of a touch call this freely; the hook runs only for a tip
  // that was opened.
  if (!tipOpen_) return;
  tipOpen_ = false;
  if (context_.hooks.hideTip) context_.hooks.hideTip();
}

// Resets the looks without telling the rules; onPart calls release() itself where the press
// counts.
void TeamSyncBarView::letGo() {
  pressed_ = false;
  labelHolder_->xScale = labelHolder_->yScale = 1;
}

void TeamSyncBarView::connectTouches(TeamSyncBar& rules) {
  // A bar kept for the screen's next battle answers that battle's rules with the same listeners.
  const bool listening = rules_ != nullptr;
  // The listeners read this pointer when a touch arrives, so replacing it is enough. Adding them
  // again would answer each touch twice.
  rules_ = &rules;
  if (listening) return;
  label_->touch.add([this](const platform::TouchEvent& e) { return onPart(BarPart::Label, e); },
                    alive_.watch());
  leftEnd_->touch.add([this](const platform::TouchEvent& e) { return onPart(BarPart::LeftEnd, e); },
                      alive_.watch());
  trough_->touch.add([this](const platform::TouchEvent& e) { return onPart(BarPart::Body, e); },
                     alive_.watch());
}

TeamSyncBarView& drawTeamSyncBar(platform::Group& parent, TeamSyncBarContext context) {
  auto& view = parent.add<TeamSyncBarView>(std::move(context));
  // The parts are laid out around the view's own origin, so placing the view moves the whole bar.
  view.x = kCentreX;
  view.y = kTopY;
  return view;
}

}  // namespace vostrel::battle
