// The total-boost panel: one cell per boost kind with the hero's totals at its cell.
#include <string>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_look.hpp"
#include "overlays/battle/command_menus/frame_tool_tip.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/filter.hpp"

namespace vostrel::overlays {
namespace {

namespace Kinds = C::BOOSTS::KINDS;

// Places are the icon centres in the panel's own coordinates, before buildBoostCells moves the
// panel to its corner.
struct CellPlace {
  int kind;
  double x, y;
};
// Attack and defense above, speed and health below.
constexpr std::array<CellPlace, 4> kCells{{{Kinds::ATTACK, -50, 0},
                                            {Kinds::DEFENSE, -18, 0},
                                            {Kinds::SPEED, -50, 24},
                                            {Kinds::HEALTH, -18, 24}}};
constexpr double kPanelRightOfLeft = 20;
constexpr double kPanelAboveBanner = 85;
constexpr double kIconSize = 25;
constexpr double kIconAlpha = 0.7;
constexpr double kNumberRight = 13;
constexpr double kNumberBelow = 6;
constexpr double kNumberSize = 12;
constexpr double kNumberWidth = 20;
constexpr double kTipRightOfTouch = 120;

}  // namespace

// Fills `panel` with the icons and numbers, records them in `cells`, moves the panel so that its
// top-left lands on `corner`, and returns a hidden pad over the whole for the caller to attach
// touches to. It changes no member, so it can serve a panel other than the frame's own.
platform::DisplayObject& FrameLook::buildBoostCells(platform::Group& panel, platform::Point corner,
                                                    std::array<BoostCell, 4>& cells) const {
  for (const CellPlace& place : kCells) {
    // Cells are stored by kind, not by their order in kCells, so lookups need no search; kinds
    // count from 1 and the array from 0.
    BoostCell& cell = cells[static_cast<std::size_t>(place.kind - 1)];
    platform::Image& icon = boostIconOf(panel, place.kind, kIconSize);
    icon.x = place.x;
    icon.y = place.y;
    icon.alpha = kIconAlpha;
    // Blurred and dimmed until fillBoosts clears both.
    icon.setFilter(platform::Filter(platform::FilterKind::Blur));
    cell.icon = icon;
    cell.number = calculatorText(panel, "0", kNumberSize, kNumberWidth);
    if (platform::DisplayObject* number = cell.number.object()) {
      number->x = place.x + kNumberRight;
      number->y = place.y + kNumberBelow;
    }
  }
  // Its top-left corner stands at the place, whatever the cells span.
  const platform::Bounds spans = panel.localBounds();
  // With spans.xMin at -62.5 and corner.x at 100, panel.x becomes 162.5, and the leftmost edge
  // lands at 162.5 - 62.5 = 100.
  panel.x = corner.x - spans.xMin;
  panel.y = corner.y - spans.yMin;

  // Added after the bounds were measured and centred on them, so the pad covers the cells exactly,
  // gaps included, without shifting the panel.
  auto& pad = panel.add<platform::Rect>(spans.width(), spans.height());
  pad.x = spans.centre().x;
  pad.y = spans.centre().y;
  // The pad must not be seen but still has to take touches, hence the hit-test flag on the next
  // line.
  pad.isVisible = false;
  pad.isHitTestable = true;
  return pad;
}

void FrameLook::buildBoostPanel() {
  const MenuLayout& at = menu_.layout();
  auto& panel = menu_.view().add<platform::Group>();
  boostPanelCorner_ = {at.left + kPanelRightOfLeft, at.bannerY - kPanelAboveBanner};
  platform::DisplayObject& pad = buildBoostCells(panel, boostPanelCorner_, boostCells_);
  const MenuVariant& variant = menu_.variant();
  attachToolTip(menu_, pad,
                FrameTip{.text = L(variant.boostTip),
                         .width = variant.boostTipWidth,
                         .height = variant.boostTipHeight,
                         .centred = variant.boostTipCentred,
                         .place = [](const platform::TouchEvent& event) {
                           return platform::Point{event.x + kTipRightOfTouch, event.y};
                         }});
  boostPanel_ = panel;
}

// Null totals blank every number, while totals that lack a kind show 0 for it: a map holding only
// attack 3 gives 3, 0, 0, 0.
void FrameLook::fillBoosts(const std::map<int, int>* totals) {
  for (const CellPlace& place : kCells) {
    const BoostCell& cell = boostCells_[static_cast<std::size_t>(place.kind - 1)];
    std::string number;
    if (totals) {
      const auto it = totals->find(place.kind);
      number = std::to_string(it == totals->end() ? 0 : it->second);
    }
    cell.number.set(number);
    if (platform::Image* icon = cell.icon.get()) {
      // The blur goes whether or not there are totals, so a panel filled from null shows sharp
      // icons without numbers.
      icon->clearFilter();
      icon->alpha = 1;
      icon->setFillColor(platform::Color::white());
    }
  }
}

platform::Image* FrameLook::boostIcon(int kind) const {
  // Tested before the cast: a kind of 0 would become -1, which as a size_t is a huge index.
  if (kind < Kinds::ATTACK || kind > Kinds::MAX) return nullptr;
  return boostCells_[static_cast<std::size_t>(kind - 1)].icon.get();
}

// An unknown kind gives an empty string, not "0", so it can be told from a total of nothing.
std::string FrameLook::boostNumber(int kind) const {
  if (kind < Kinds::ATTACK || kind > Kinds::MAX) return {};
  return boostCells_[static_cast<std::size_t>(kind - 1)].number.shown();
}

}  // namespace vostrel::overlays
