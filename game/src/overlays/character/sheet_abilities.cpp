/*
 * Turns a hero's skill info into a short list of icons, names and tooltip texts, then draws each
 * entry at one of four fixed places. The choice of entries is kept apart from the drawing, so the
 * list can be computed without a display. The shown entries, their name texts and their tooltips
 * are stored in the same order, so one index fits all three.
 */
#include "overlays/character/sheet_abilities.hpp"

#include <algorithm>
#include <array>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "overlays/character/sheet_context.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The member pointer lets one loop read five different fields of SkillInfo. The order of the rows
// below is the order in which abilities claim places.
struct AbilityKind {
  const SkillTemplate SkillInfo::*entry;
  const char* icon;
  const char* prefix;
};

constexpr std::array<AbilityKind, 5> kAbilities{{
    {&SkillInfo::assistAbility, "assist-button", "Assist Ability:\t"},
    {&SkillInfo::focusAbility, "focus-button", "Focus Ability:\t"},
    {&SkillInfo::moveAbility, "move", "Movement Ability:\t"},
    {&SkillInfo::reactiveAbility, "reactive-skill", "Reactive Ability:\t"},
    {&SkillInfo::defaultAbility, "gps-star", "Default Ability:\t"},
}};
constexpr const char* kLeaderIcon = "x-button";
constexpr const char* kLeaderPrefix = "V-Skill Ability:\t";
constexpr int kLastPlace = 3;

// The places' tops and left edges, the block above the skill rows.
constexpr std::array<double, 4> kPlaceX{14, 14, 122, 122};
// Read together with kPlaceX, the places run down the left column and then up the right one: (14,
// 84), (14, 104), (122, 104), (122, 84).
constexpr std::array<double, 4> kPlaceY{84, 104, 104, 84};
// A name starts 16 + 4 = 20 after its place's left edge, so in the left column it spans 34 to 120
// at most and stops 2 short of the right column at 122.
constexpr double kIconSize = 16, kNameGap = 4, kNameSize = 10, kNameWidth = 86;
constexpr PressTipLook kTip{.width = 250, .height = 50, .besideTouch = 150, .aboveTouch = 20};

// A skill that is no object, a missing key and a value that is no string all give "", so callers
// need no checks of their own.
std::string textOf(const SkillTemplate& skill, const char* key) {
  if (!skill.is_object()) return {};
  const auto found = skill.find(key);
  return found != skill.end() && found->is_string() ? found->get<std::string>() : std::string();
}

ShownAbility shownOf(const SkillTemplate& skill, const char* icon, const char* prefix, int place) {
  const std::string name = textOf(skill, "name");
  return ShownAbility{.icon = icon,
                      .name = name,
                      .tipText = prefix + name + "\n" + textOf(skill, "description"),
                      .place = place};
}

}  // namespace

std::vector<ShownAbility> shownAbilities(const SkillInfo& info) {
  // The leader goes in without a test of its name, so the list is never empty and the first
  // ability gets place 1.
  std::vector<ShownAbility> shown{shownOf(info.leader, kLeaderIcon, kLeaderPrefix, 0)};
  for (const AbilityKind& kind : kAbilities) {
    const SkillTemplate& skill = info.*kind.entry;
    if (textOf(skill, "name").empty()) continue;
    // The list's size before the push is the next place, capped at 3. Four named abilities after
    // the leader get places 1, 2, 3 and 3.
    const int place = std::min(static_cast<int>(shown.size()), kLastPlace);
    shown.push_back(shownOf(skill, kind.icon, kind.prefix, place));
  }
  return shown;
}

SheetAbilities::SheetAbilities(SheetContext& sheet, platform::Group& into)
    : shown_(shownAbilities(sheet.hero.skillInfo)) {
  assets::AssetManager& assets = sheet.overlay.context().assets;
  for (const ShownAbility& ability : shown_) {
    const auto place = static_cast<std::size_t>(ability.place);
    auto& icon = assets.newImageRect(into, assets::AssetClass::Icons, ability.icon, kIconSize,
                                     kIconSize);
    // The table holds left edges while the icon is placed by its centre, hence half its size: 14 +
    // 8 = 22.
    icon.x = kPlaceX[place] + kIconSize / 2;
    icon.y = kPlaceY[place];
    icon.setFillColor(hexColor(colors::yellow));
    auto& name = into.add<platform::Text>(platform::TextOptions{
        .text = ability.name, .font = std::string(fonts().text), .fontSize = kNameSize});
    // Anchored at its left end, so names of different lengths in a column start at the same x.
    name.anchorX = 0;
    name.x = kPlaceX[place] + kIconSize + kNameGap;
    name.y = kPlaceY[place];
    name.setFillColor(hexColor(colors::yellow));
    // A long name is squeezed into its place rather than run into the next one.
    if (name.width() > kNameWidth) name.xScale = kNameWidth / name.width();
    names_.emplace_back(name);
    auto tip = std::make_unique<PressTip>(sheet.overlay.context().ui, kTip, ability.tipText);
    tip->attach(name);
    tips_.push_back(std::move(tip));
  }
}

void SheetAbilities::closeTips() {
  for (const auto& tip : tips_) tip->close();
}

}  // namespace vostrel::overlays
