// The skill list at the top of the field, and how each row answers its tracker during play.
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/flashes.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/minigame/field_look.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

// Shown in place of the rows when the setup has amnesia; buildSkillList makes either this line or
// the rows, not both.
constexpr const char* kAmnesiaText = "-- Amnesia: Skills locked --";
constexpr double kAmnesiaSize = 24;
constexpr double kAmnesiaBelowTop = 16;

// Slot a's row hangs from 3 + 16a below the top.
constexpr double kFirstRowBelowTop = 3;
constexpr double kRowSpacing = 16;
// One less than the row spacing, so a thin gap stays between neighbours: slot 0 covers 3 to 18
// below the top and slot 1 starts at 19.
constexpr double kBandHeight = 15;
constexpr double kOddBandAlpha = 0.7, kEvenBandAlpha = 0.6;  // drawn rows count from 1
constexpr double kTextSize = 12;
constexpr double kTextInset = 10;  // from either edge of the screen
constexpr double kSkillIconSize = 14;
constexpr double kSkillIconFromLeft = 12;
constexpr double kComboSize = 18;
constexpr double kFirstComboFromLeft = 200;
constexpr double kComboSpacing = 14;
constexpr double kComboAlpha = 0.7;
constexpr double kGreyComboAlpha = 0.4;
constexpr double kDimmedRowAlpha = 0.3;  // a skill not activated, once play has ended

// Icons jump to this scale and then shrink back to 1 over one of the two pop times.
constexpr double kPopScale = 3;
constexpr double kStartPopMs = 200;
constexpr double kAdvancePopMs = 500;
constexpr double kNamePopYScale = 2;
constexpr double kNamePopMs = 200;

constexpr double kFlashMs = 100;
// The bubble starts at 64 + 20 = 84 below the top, rises to 64 by 300 ms, rests until 600 ms, then
// climbs to 34 while fading out, done at 1100 ms.
constexpr double kBubbleBelowTop = 64;
constexpr double kBubbleRise = 20;
constexpr double kBubbleRiseMs = 300;
constexpr double kBubbleHoldMs = 300;
constexpr double kBubbleLeave = 30;
constexpr double kBubbleLeaveMs = 500;

}  // namespace

// Under amnesia rows_ stays empty, so the bounds checks in showProgress and dimRows turn their
// work away. Otherwise rows_ gets exactly one entry per skill, in slot order.
void FieldLook::buildSkillList() {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  if (overlay_.setup().amnesia) {
    auto& line = overlay_.view().add<platform::Text>(platform::TextOptions{
        .text = kAmnesiaText, .font = std::string(fonts().calculator), .fontSize = kAmnesiaSize});
    line.x = screen.centre().x;
    line.y = screenTop() + kAmnesiaBelowTop;
    line.setFillColor(hexColor(colors::purpleWhite));
    amnesia_ = line;
    return;
  }
  // Counts only the learned skills, so the band shades alternate over the visible rows while the
  // height still follows the slot. With ranks 1, 0, 2 the third skill hangs at 3 + 16 * 2 = 35 but
  // counts as the second drawn row, alpha 0.6.
  std::size_t drawn = 0;
  const std::vector<ComboSkill>& skills = overlay_.setup().skills;
  for (std::size_t slot = 0; slot < skills.size(); ++slot) {
    // A locked skill still takes an entry, because progress and dimming find their row by slot;
    // skipping it would shift the later rows by one.
    if (skills[slot].rank <= 0) {
      rows_.emplace_back();  // the slot stays empty
      continue;
    }
    addSkillRow(slot, drawn++, skills[slot]);
  }
}

// Makes one row as a group and keeps references to the parts that change during play. The band
// goes in first so that the text and icons lie over it.
void FieldLook::addSkillRow(std::size_t slot, std::size_t drawn, const ComboSkill& skill) {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  // The group's origin is the screen's centre, so positions inside it are measured from minus half
  // the width: on a 480 wide screen the left edge is -240 and the first combo icon's centre is at
  // -40.
  const double left = -screen.width() / 2;
  FieldSkillRow row;
  row.usable = skill.usable;

  auto& group = overlay_.view().add<platform::Group>();
  group.x = screen.centre().x;
  group.y = screenTop() + kFirstRowBelowTop + kRowSpacing * static_cast<double>(slot);
  row.group = group;

  auto& band = group.add<platform::Rect>(screen.width(), kBandHeight);
  band.y = kBandHeight / 2;
  band.setFillColor(platform::Color::black());
  band.alpha = drawn % 2 == 0 ? kOddBandAlpha : kEvenBandAlpha;

  // The text box begins 10 from the edge while the skill icon spans 5 to 19, so the label's
  // leading spaces shift the words to the right.
  auto& name = group.add<platform::Text>(platform::TextOptions{
      .text =
          L("   :%(rank)d  %(name)s", platform::Json{{"rank", skill.rank}, {"name", skill.name}}),
      .font = std::string(fonts().text),
      .fontSize = kTextSize,
      .width = screen.width() - 2 * kTextInset,
      .align = platform::TextAlign::Left});
  name.y = kBandHeight / 2;
  row.name = name;

  auto& icon = overlay_.assets().newImageRect(group, AssetClass::Icons, "skill", kSkillIconSize,
                                              kSkillIconSize);
  icon.x = left + kSkillIconFromLeft;
  icon.y = kBandHeight / 2;
  icon.setFillColor(hexColor(colors::yellow));
  icon.blendMode = platform::BlendMode::Screen;
  row.icon = icon;

  // Added in combo order, since showProgress uses the tracker's icon number as an index into
  // row.combo. Centres are 14 apart and icons 18 wide, so neighbours overlap by 4.
  for (std::size_t c = 0; c < skill.combo.size(); ++c) {
    auto& kind = overlay_.assets().newImageRect(group, AssetClass::Icons,
                                                boostIconName(skill.combo[c], !skill.usable),
                                                kComboSize, kComboSize);
    kind.x = left + kFirstComboFromLeft + kComboSpacing * static_cast<double>(c);
    kind.y = kBandHeight / 2;
    kind.alpha = skill.usable ? kComboAlpha : kGreyComboAlpha;
    if (!skill.usable) kind.setFillColor(hexColor(colors::grey));
    row.combo.emplace_back(kind);
  }
  // Overrides the yellow given to the icon above; this must stay after it.
  if (!skill.usable) {
    name.setFillColor(hexColor(colors::grey));
    icon.setFillColor(hexColor(colors::grey));
  }
  rows_.push_back(std::move(row));
}

// Pops an icon and leaves it fully opaque; only a Broken report puts the alpha back. Any earlier
// pop is cancelled first, or it would go on writing the scales this one sets.
void FieldLook::lightIcon(platform::Image& icon, double popMs) {
  overlay_.runtime().tweens().cancel(icon);
  icon.alpha = 1;
  icon.xScale = icon.yScale = kPopScale;
  overlay_.tweenTo(icon, {{Property::XScale, 1}, {Property::YScale, 1}}, {.time = popMs});
}

void FieldLook::showProgress(const TrackerProgress& progress) {
  // Turns away slots beyond the list, the empty entries of locked skills and rows whose group is
  // gone.
  if (progress.slot >= rows_.size() || !rows_[progress.slot].group) return;
  const FieldSkillRow& row = rows_[progress.slot];
  // An icon number that is negative or past the combo gives null; the cases below then skip the
  // icon's pop, while Started still stretches the name.
  platform::Image* icon =
      progress.icon >= 0 && static_cast<std::size_t>(progress.icon) < row.combo.size()
          ? row.combo[static_cast<std::size_t>(progress.icon)].get()
          : nullptr;
  switch (progress.change) {
    case TrackerChange::Started:
      if (icon) lightIcon(*icon, kStartPopMs);
      if (platform::Text* name = row.name.get()) {
        name->yScale = kNamePopYScale;
        overlay_.tweenTo(*name, {{Property::YScale, 1}}, {.time = kNamePopMs});
      }
      break;
    case TrackerChange::Advanced:
      if (icon) lightIcon(*icon, kAdvancePopMs);
      break;
    case TrackerChange::Tolerated:
      if (icon) lightIcon(*icon, kStartPopMs);
      break;
    // The whole combo starts over, so each icon goes back to its resting look, lit or not. Running
    // pops are cancelled first so that they can't overwrite the scale of 1.
    case TrackerChange::Broken:
      for (const platform::Ref<platform::Image>& kind : row.combo) {
        platform::Image* shown = kind.get();
        if (!shown) continue;
        overlay_.runtime().tweens().cancel(*shown);
        shown->alpha = kComboAlpha;
        shown->xScale = shown->yScale = 1;
      }
      break;
    case TrackerChange::Activated:
      // The slot was checked against rows_, which holds one entry per skill, so at() finds the
      // name. Without the flash flag an activation draws nothing here.
      if (progress.flash) showActivation(row, overlay_.setup().skills.at(progress.slot).name);
      break;
  }
}

// Marks the row itself for good, then adds a short screen flash and a bubble with the skill's
// name.
void FieldLook::showActivation(const FieldSkillRow& row, const std::string& name) {
  if (platform::Text* text = row.name.get()) {
    text->setFillColor(hexColor(colors::yellow));
    ui::makeNeon(overlay_.runtime().tweens(), *text, overlay_.random());
  }
  fx::fadeInOut(overlay_.effects(), overlay_.ui(),
                {.color = colors::white, .time = kFlashMs, .ignoreTouch = true});

  ui::BubbleText& bubble = ui::bubbleText(overlay_.view(), name);
  const double y = screenTop() + kBubbleBelowTop;
  bubble.x = overlay_.runtime().screenBounds().centre().x;
  bubble.y = y + kBubbleRise;
  overlay_.tweenTo(bubble, {{Property::Y, y}}, {.time = kBubbleRiseMs});
  // The delay is the rise plus the hold, so this tween takes over Y only after the first one has
  // finished with it.
  overlay_.tweenTo(
      bubble, {{Property::Y, y - kBubbleLeave}, {Property::Alpha, 0}},
      {.time = kBubbleLeaveMs, .delay = kBubbleRiseMs + kBubbleHoldMs, .cleanUp = true});
  bubble_ = bubble;
}

// Receives the slots that endPlay found not done. Locked skills have no group and are passed over.
void FieldLook::dimRows(const std::vector<std::size_t>& slots) {
  for (const std::size_t slot : slots) {
    if (slot >= rows_.size()) continue;
    if (platform::Group* row = rows_[slot].group.get()) row->alpha = kDimmedRowAlpha;
  }
}

// Rows are raised in slot order, which keeps their order among themselves.
void FieldLook::raiseSkillList() {
  for (const FieldSkillRow& row : rows_) {
    if (platform::Group* group = row.group.get()) group->toFront();
  }
  if (platform::Text* line = amnesia_.get()) line->toFront();
}

}  // namespace vostrel::overlays
