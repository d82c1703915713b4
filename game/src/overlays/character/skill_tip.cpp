/*
 * Turns a skill's JSON record into a small panel. skillTipFacts picks out the usable fields, and
 * fill lays them out as a wrapped description above a trigger line of words and icons. press_
 * handles opening and closing and calls fill with the group to draw into. Positions are relative
 * to the panel's centre, so its left and top edges are negative.
 */
#include "overlays/character/skill_tip.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kTextSize = 10;
constexpr double kMargin = 10;
constexpr double kTriggerFromBottom = 14;  // the trigger line's centre above the panel's bottom
constexpr double kTriggerGap = 6;
constexpr double kBoostIconSize = 16;
constexpr double kBoostIconStep = 18;

platform::Text& tipText(platform::Group& into, const std::string& words, double width = 0) {
  auto& text = into.add<platform::Text>(platform::TextOptions{.text = words,
                                                               .font = std::string(fonts().text),
                                                               .fontSize = kTextSize,
                                                               .width = width});
  text.setFillColor(hexColor(colors::white));
  text.anchorX = 0;
  return text;
}

}  // namespace

// Entries of the wrong type are skipped rather than thrown on, so a partial record gives partly
// empty facts. Order and repeats are kept: a combo of [2, "a", 2] gives {2, 2}.
SkillTipFacts skillTipFacts(const SkillTemplate& skill) {
  SkillTipFacts facts;
  if (!skill.is_object()) return facts;
  if (const auto it = skill.find("description"); it != skill.end() && it->is_string())
    facts.description = it->get<std::string>();
  if (const auto it = skill.find("combo"); it != skill.end() && it->is_array()) {
    for (const Json& kind : *it)
      if (kind.is_number_integer()) facts.combo.push_back(kind.get<int>());
  }
  return facts;
}

// The callback captures this and reads skill_, so the tip must stay at one address for as long as
// press_ can call it.
SkillTip::SkillTip(ui::Ui& ui, assets::AssetManager& assets, SkillSource skill)
    : assets_(assets),
      skill_(std::move(skill)),
      press_(ui,
             PressTipLook{.width = kSkillTipWidth,
                          .height = kSkillTipHeight,
                          .besideTouch = kSkillTipBesideTouch,
                          .aboveTouch = kSkillTipAboveTouch},
             [this](platform::Group& content, const PressTipLook&) { fill(content); }) {}

void SkillTip::fill(platform::Group& content) const {
  const SkillTipFacts facts = skillTipFacts(skill_ ? skill_() : SkillTemplate());
  // -250 / 2 + 10 = -115, and the same margin on both sides leaves the description 230 to wrap in.
  const double left = -kSkillTipWidth / 2 + kMargin;
  platform::Text& description =
      tipText(content, facts.description, kSkillTipWidth - 2 * kMargin);
  description.anchorY = 0;
  description.x = left;
  description.y = -kSkillTipHeight / 2 + kMargin;

  const double triggerY = kSkillTipHeight / 2 - kTriggerFromBottom;
  platform::Text& trigger = tipText(content, L(kTriggerText));
  trigger.x = left;
  trigger.y = triggerY;
  // Icons are placed by their centre, hence the extra half icon after the gap.
  double x = left + trigger.width() + kTriggerGap + kBoostIconSize / 2;
  for (const int kind : facts.combo) {
    platform::Image& icon = assets_.newImageRect(content, assets::AssetClass::Icons,
                                                 boostIconName(kind), kBoostIconSize,
                                                 kBoostIconSize);
    icon.x = x;
    icon.y = triggerY;
    x += kBoostIconStep;
  }
  // One kind makes a streak of it; the words are shown as they stand.
  if (facts.combo.size() == 1) {
    platform::Text& streak = tipText(content, kStreakText);
    // x is already one step past the icon. With the icon at 0, x is 18, and 18 - 18 + 8 + 3 = 11
    // starts the words 3 beyond its right edge.
    streak.x = x - kBoostIconStep + kBoostIconSize / 2 + kTriggerGap / 2;
    streak.y = triggerY;
  }
}

}  // namespace vostrel::overlays
