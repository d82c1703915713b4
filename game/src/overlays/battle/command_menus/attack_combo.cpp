// The combo-boost panel and the combo counters arriving one every 150 ms.
#include <array>
#include <map>
#include <string>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

namespace Kinds = C::BOOSTS::KINDS;
using platform::Property;

// The cells in the total-boost panel's order.
constexpr std::array<int, 4> kKinds{Kinds::ATTACK, Kinds::DEFENSE, Kinds::SPEED, Kinds::HEALTH};
constexpr double kPanelLeftOfRight = 84;
constexpr double kPanelAboveBanner = 85;
constexpr double kEmptyAlpha = 0.5;
constexpr double kTipWidth = 150, kTipHeight = 50;
constexpr double kTipLeftOfTouch = 120;
constexpr double kPopScale = 1.5;
constexpr double kPopMs = 100;

// Shorter than kArriveMs, so counters overlap: the second starts at 300 ms, while the first,
// started at 150 ms, is still arriving until 350 ms.
constexpr double kCounterEveryMs = 150;
constexpr double kCounterLeftOfRight = 110;
constexpr double kCounterBelowTop = 45;
constexpr double kCounterTurn = 10;
constexpr double kCounterSize = 24;
constexpr double kCounterWidth = 64;
constexpr double kCounterSqueeze = 0.8;
constexpr double kShadowOffset = 1;
constexpr double kArriveScale = 1.5;
constexpr double kArriveScalePerCount = 0.1;
constexpr double kArriveAlpha = 0.3;
constexpr double kArriveMs = 200;
constexpr double kLeaveAlpha = 0.2;
constexpr double kLeaveMs = 200;

// Turns a boost kind into an index of comboCells_. This works only while the kinds are consecutive
// numbers from ATTACK, which gives 0. A lower kind would wrap to a huge index, so the public
// lookups check the range first.
std::size_t cellOf(int kind) { return static_cast<std::size_t>(kind - Kinds::ATTACK); }

}  // namespace

void AttackMenuLook::buildComboPanel() {
  const MenuLayout& at = menu_.layout();
  auto& panel = menu_.view().add<platform::Group>();
  // The cells have to be built before updateCombo() below, which writes into them and tints their
  // icons.
  platform::DisplayObject& pad = menu_.look().buildBoostCells(
      panel, {at.right - kPanelLeftOfRight, at.bannerY - kPanelAboveBanner}, comboCells_);
  attachToolTip(menu_, pad,
                FrameTip{.text = L("Bonus boosts earned through combos on this enemy"),
                         .width = kTipWidth,
                         .height = kTipHeight,
                         .place = [](const platform::TouchEvent& event) {
                           // Puts the tip to the left of the finger: a touch at x 300 places it at
                           // 180.
                           return platform::Point{event.x - kTipLeftOfTouch, event.y};
                         }});
  comboPanel_ = panel;
  updateCombo();
}

// Writes the hero's current combo boosts against this target into the cells and returns the same
// counts, so callers can style icons without a second query. The map has an entry for each kind in
// kKinds; a missing table or a missing kind counts as 0.
std::map<int, int> AttackMenuLook::writeComboNumbers() {
  const OverlayExtra extra = menu_.hero().combatExtra(&menu_.target());
  std::map<int, int> counts;
  for (const int kind : kKinds) {
    int count = 0;
    if (extra.comboBoosts) {
      const auto it = extra.comboBoosts->find(kind);
      if (it != extra.comboBoosts->end()) count = it->second;
    }
    counts[kind] = count;
    comboCells_[cellOf(kind)].number.set(std::to_string(count));
  }
  return counts;
}

// Refreshes the numbers first, then tints each cell by its count: full colour above zero, grey and
// half transparent otherwise.
void AttackMenuLook::updateCombo() {
  for (const auto& [kind, count] : writeComboNumbers()) {
    const FrameLook::BoostCell& cell = comboCells_[cellOf(kind)];
    platform::Image* icon = cell.icon.get();
    if (!icon) continue;
    if (count > 0) {
      icon->clearFilter();
      icon->alpha = 1;
      // White is the neutral tint, which undoes the grey given to an empty cell.
      icon->setFillColor(platform::Color::white());
      continue;
    }
    icon->setFillColor(hexColor(colors::grey));
    icon->alpha = kEmptyAlpha;
    if (platform::DisplayObject* number = cell.number.object()) {
      number->setFillColor(hexColor(colors::grey));
      number->alpha = kEmptyAlpha;
    }
  }
}

// Gives null for a kind outside the range, and also when the cell's icon is gone, so callers need
// one check for both.
platform::Image* AttackMenuLook::comboIcon(int kind) const {
  if (kind < Kinds::ATTACK || kind > Kinds::MAX) return nullptr;
  return comboCells_[cellOf(kind)].icon.get();
}

std::string AttackMenuLook::comboNumber(int kind) const {
  if (kind < Kinds::ATTACK || kind > Kinds::MAX) return {};
  return comboCells_[cellOf(kind)].number.shown();
}

platform::DisplayObject* AttackMenuLook::comboNumberObject(int kind) const {
  if (kind < Kinds::ATTACK || kind > Kinds::MAX) return nullptr;
  return comboCells_[cellOf(kind)].number.object();
}

// Schedules one timer per combo: a count of 3 fires at 150, 300 and 450 ms, and a count of 0
// schedules none. The total is stored first because showCounter() compares with it to recognise
// the last counter, so it must not change while timers are pending.
void AttackMenuLook::startComboCounters() {
  totalCount_ = menu_.target().comboCount();
  // The menu's own timers: none runs once the menu has left.
  for (int i = 1; i <= totalCount_; ++i) {
    // The index is captured by value, since the loop variable is gone by the time the timer fires.
    menu_.startTimer(kCounterEveryMs * i, [this, i](const platform::TimerEvent&) { showCounter(i); });
  }
}

// Adds the i-th counter to the result layer, pops the boosted icons and starts the arrival.
// Without a result layer the whole step is skipped, the pop included.
void AttackMenuLook::showCounter(int i) {
  platform::Group* layer = menu_.look().resultLayer();
  if (!layer) return;
  const MenuLayout& at = menu_.layout();
  FrameLook& look = menu_.look();
  auto& group = layer->add<platform::Group>();
  group.x = at.right - kCounterLeftOfRight;
  group.y = at.top + kCounterBelowTop;
  group.rotation = kCounterTurn;
  // Shown without the text lookup.
  const std::string words = std::to_string(i) + " x COMBO";
  // Braced initialisers are evaluated in order, so the shadow text is made before the face, which
  // then comes later in the group.
  Counter counter{.group = group,
                  .shadow = look.calculatorText(group, words, kCounterSize, kCounterWidth),
                  .face = look.calculatorText(group, words, kCounterSize, kCounterWidth)};
  if (platform::DisplayObject* shadow = counter.shadow.object()) {
    shadow->x = kShadowOffset;
    shadow->y = kShadowOffset;
    shadow->xScale = kCounterSqueeze;
    shadow->setFillColor(hexColor(colors::purpleDark));
  }
  if (platform::DisplayObject* face = counter.face.object()) {
    face->xScale = kCounterSqueeze;
    face->setFillColor(hexColor(colors::yellow));
    ui::makeNeon(menu_.runtime().tweens(), *face, menu_.random());
  }
  // Entries stay in the list after their counter has faded; counters() filters them out when
  // asked.
  counters_.push_back(counter);

  // The numbers are read afresh with each counter, and every icon with a positive count pops
  // again, not just one per counter.
  for (const auto& [kind, count] : writeComboNumbers()) {
    platform::Image* icon = comboCells_[cellOf(kind)].icon.get();
    if (!icon || count <= 0) continue;
    icon->xScale = icon->yScale = kPopScale;
    menu_.tweenTo(*icon, {{Property::XScale, 1}, {Property::YScale, 1}}, {.time = kPopMs});
  }

  // Later counters start larger: the first at 1.6, the fifth at 2.0, all shrinking to 1.
  const double from = kArriveScale + i * kArriveScalePerCount;
  group.xScale = group.yScale = from;
  // Overrides the turn set above, so that the tween can swing the group from 0 to its final 10
  // degrees.
  group.rotation = 0;
  group.alpha = kArriveAlpha;
  // Fixed now and captured by value, as the completion callback runs after this function has
  // returned.
  const bool last = i == totalCount_;
  menu_.tweenTo(group,
                {{Property::XScale, 1}, {Property::YScale, 1}, {Property::Rotation, kCounterTurn},
                 {Property::Alpha, 1}},
                {.time = kArriveMs, .onComplete = [this, last](platform::DisplayObject& arrived) {
                   // Only the last counter stays.
                   if (last) return;
                   menu_.tweenTo(arrived, {{Property::Alpha, kLeaveAlpha}},
                                 {.time = kLeaveMs, .cleanUp = true});
                 }});
}

// Lists the counters still on screen, in order of arrival. An entry is dropped when its reference
// is empty or its group has been removed.
std::vector<platform::Group*> AttackMenuLook::counters() const {
  std::vector<platform::Group*> shown;
  for (const Counter& counter : counters_) {
    if (platform::Group* group = counter.group.get(); group && !group->removed()) shown.push_back(group);
  }
  return shown;
}

// Matches by address, so a group that showCounter() did not make yields an empty string.
std::string AttackMenuLook::counterText(const platform::Group& counter) const {
  for (const Counter& made : counters_) {
    if (made.group.get() == &counter) return made.face.shown();
  }
  return {};
}

}  // namespace vostrel::overlays
