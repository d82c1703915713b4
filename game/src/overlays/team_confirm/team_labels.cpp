/*
 * Builds the text lines above the team and runs the leader bonus with its press-and-hold tip. The
 * two build functions add their texts to the parent group and hand back references plus the
 * label's top, which other code uses to place things against the label. LeaderBonus works by touch
 * phases instead: a press opens the tip and takes the touch's focus, and the end of the press
 * closes the tip and gives the focus back. At most one tip is open at a time, held in tip_.
 */
#include "overlays/team_confirm/team_labels.hpp"

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kLeftX = 20;
constexpr double kMissionY = 28;
constexpr double kMissionSize = 16;
constexpr double kClassTop = 42;
constexpr double kClassSize = 13;
constexpr double kPulseAlpha = 0.5;
constexpr double kPulseMs = 1000;
constexpr const char* kMissionText = "MISSION:";
constexpr const char* kClassText = "CLASS-%(alert)s\nTeam Rating: %(rating)";
constexpr const char* kGhostText = "Assign Ghost Team - Rating: %(rating)s";

constexpr platform::Point kBonusIcon{36, 246};
constexpr double kBonusIconSize = 30;
constexpr double kBonusLabelGap = 6;
constexpr double kBonusLabelSize = 12;
constexpr const char* kBonusText = "Leader bonus";
constexpr const char* kBonusTipText = "Leader provides a bonus boost for the mission";
constexpr double kTipWidth = 150;
constexpr double kTipHeight = 50;
constexpr double kTipBelowTouch = 30;
constexpr double kTipBesideTouch = 120;
constexpr double kTipTextSize = 11;
constexpr double kTipTextMargin = 10;
constexpr double kScreenCentreX = 240;

// Anchors at the top left, so x and y give the text's corner and lines of different length share
// the left edge at 20. The caller sets y.
platform::Text& addText(platform::Group& parent, const std::string& words, double size,
                        std::uint32_t colour) {
  auto& text = parent.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(fonts().text), .fontSize = size});
  text.setFillColor(hexColor(colour));
  text.anchorX = 0;
  text.anchorY = 0;
  text.x = kLeftX;
  return text;
}

}  // namespace

TeamLabels buildMissionLabels(platform::Group& parent, platform::Tweens& tweens,
                              const MissionLabelFacts& facts) {
  TeamLabels labels;
  auto& mission = addText(parent, L(kMissionText) + facts.name, kMissionSize, colors::white);
  // The name is centred on its y instead, so 28 is the middle of the line, not its top.
  mission.anchorY = 0.5;
  mission.y = kMissionY;
  labels.mission = mission;
  // Built once and used for both copies below; they must match in words, size and place or the
  // coloured text would not cover the grey.
  const std::string words =
      L(kClassText, {{"alert", L(C::ALERT_LEVEL::TEXT(facts.danger))}, {"rating", facts.rating}});
  auto& grey = addText(parent, words, kClassSize, colors::grey);
  grey.y = kClassTop;
  labels.classGrey = grey;
  auto& pulse =
      addText(parent, words, kClassSize, colors::get(C::ALERT_LEVEL::COLOR(facts.danger)));
  pulse.y = kClassTop;
  // The coloured copy fades towards half alpha, and the grey one beneath shows through, so the
  // words stay readable during the pulse.
  ui::makeRepeater(tweens, pulse, {{Property::Alpha, kPulseAlpha}},
                   {.time = kPulseMs, .easing = platform::easing::continuousLoop});
  labels.classPulse = pulse;
  // Reported for callers that point at the label, such as the tutorial's arrow 25 units below it.
  labels.classTop = kClassTop;
  return labels;
}

// Sets just the ghost reference and the top; the mission references stay empty. The top is the
// same as the class label's, so callers can read classTop in either case.
TeamLabels buildGhostLabel(platform::Group& parent, int rating) {
  TeamLabels labels;
  auto& ghost = addText(parent, L(kGhostText, {{"rating", rating}}), kMissionSize, colors::yellow);
  ghost.y = kClassTop;
  labels.ghost = ghost;
  labels.classTop = kClassTop;
  return labels;
}

LeaderBonus::LeaderBonus(platform::Group& parent, assets::AssetManager& assets, ui::Ui& ui,
                         int boostKind)
    : ui_(ui) {
  auto& icon = assets.newImageRect(parent, assets::AssetClass::Icons, boostIconName(boostKind),
                                   kBonusIconSize, kBonusIconSize);
  icon.x = kBonusIcon.x;
  icon.y = kBonusIcon.y;
  icon.touch.add([this](const platform::TouchEvent& event) { return touched(event); });
  icon_ = icon;
  auto& label = parent.add<platform::Text>(platform::TextOptions{
      .text = L(kBonusText), .font = std::string(fonts().text), .fontSize = kBonusLabelSize});
  label.setFillColor(hexColor(colors::get(C::BOOSTS::COLOR(boostKind))));
  label.anchorX = 0;
  // Half the icon's width and the gap past the icon's x: 36 + 15 + 6 puts the label's left edge at
  // 57.
  label.x = kBonusIcon.x + kBonusIconSize / 2 + kBonusLabelGap;
  label.y = kBonusIcon.y;
  label_ = label;
}

// A press may still be holding the tip open when the screen goes.
LeaderBonus::~LeaderBonus() { closeTip(); }

bool LeaderBonus::touched(const platform::TouchEvent& event) {
  platform::DisplayObject* icon = icon_.get();
  // With the icon gone there is nothing to focus, and the event is reported as not handled.
  if (!icon) return false;
  platform::TouchInput& touches = ui_.services().runtime.touches();
  switch (event.phase) {
    case platform::TouchPhase::Began: {
      // A second press may begin before the first has ended; its tip replaces the old one.
      closeTip();
      // Keeps the rest of this touch coming to the icon when the finger slides off it, so the
      // release is seen and the tip closes.
      touches.setFocus(icon, event.id);
      // The tip opens towards the middle of the screen: a touch at x 40 puts it at 160, one at 300
      // puts it at 180.
      const double side = event.x < kScreenCentreX ? kTipBesideTouch : -kTipBesideTouch;
      tip_.emplace(ui_.showToolTip({.width = kTipWidth,
                                    .height = kTipHeight,
                                    .x = event.x + side,
                                    .y = event.y + kTipBelowTouch}));
      auto& words = tip_->content.add<platform::Text>(
          platform::TextOptions{.text = L(kBonusTipText),
                                .font = std::string(fonts().text),
                                .fontSize = kTipTextSize,
                                .width = kTipWidth - 2 * kTipTextMargin,
                                .align = platform::TextAlign::Center});
      words.setFillColor(hexColor(colors::white));
      break;
    }
    case platform::TouchPhase::Moved:
      break;
    // A cancelled touch is cleaned up like a lifted finger; otherwise the tip and the focus would
    // stay.
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
      closeTip();
      touches.setFocus(nullptr, event.id);
      break;
  }
  return true;
}

// Does nothing without a tip, so it can be called at any time and more than once.
void LeaderBonus::closeTip() {
  if (!tip_) return;
  tip_->close();
  tip_.reset();
}

}  // namespace vostrel::overlays
