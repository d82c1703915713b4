// The rows of the window's list: banner areas and buttons in the scroll view.
#include <algorithm>
#include <utility>

#include "core/colors.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/image.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kRowWidth = 450;
constexpr double kButtonHeight = 48;
constexpr double kShiftX = -10;
constexpr double kAreaShiftY = -44;
constexpr double kButtonShiftY = -26;
constexpr double kAreaRoom = 100;    // below an area's bar
constexpr double kButtonRoom = 150;  // below a button's centre
constexpr double kBarAlpha = 0.8;

void tintAtRest(platform::DisplayObject& bar) {
  bar.setFillColor(hexColor(colors::purplePanel, kBarAlpha));
}

}  // namespace

platform::Group& Overlay::makeScrollArea(std::optional<double> y, double barHeight,
                                         RowClick onClick) {
  const double top = y.value_or(originY);
  auto& area = scrollView->content().add<platform::Group>();
  area.x = originX + kShiftX;
  area.y = top + kAreaShiftY;
  auto& bar = context_.assets.newImageRect(area, assets::AssetClass::Menu, "hbarBlack", kRowWidth,
                                           barHeight);
  bar.anchorY = 0;
  tintAtRest(bar);
  // Each row sets it outright: the row built last decides, even when it lies higher. A list
  // shorter than the scroll area does not scroll.
  scrollView->setScrollHeight(std::max(scrollView->height(), top + barHeight + kAreaRoom));
  if (onClick) {
    context_.ui.touchable(area,
                          {.onClick = [onClick = std::move(onClick)](
                                          const platform::TouchEvent& event) -> ui::TouchAnswer {
                            onClick(event);
                            return true;
                          }});
  }
  return area;
}

platform::Group& Overlay::makeScrollButton(std::optional<double> x, std::optional<double> y,
                                           platform::DisplayObject* leftPart,
                                           platform::DisplayObject* rightPart, RowClick onClick) {
  const double centreY = y.value_or(originY);
  auto& row = scrollView->content().add<platform::Group>();
  row.x = x.value_or(originX) + kShiftX;
  row.y = centreY + kButtonShiftY;
  auto& bar = context_.assets.newImageRect(row, assets::AssetClass::Menu, "hbarBlack", kRowWidth,
                                           kButtonHeight);
  tintAtRest(bar);
  if (rightPart) row.insert(*rightPart);
  if (leftPart) row.insert(*leftPart);
  scrollView->setScrollHeight(std::max(scrollView->height(), centreY + kButtonRoom));

  platform::Ref<platform::Image> barRef(bar);
  platform::Ref<platform::ScrollView> list(scrollView);
  context_.ui.touchable(
      row,
      {.onClick = [onClick =
                       std::move(onClick)](const platform::TouchEvent& event) -> ui::TouchAnswer {
         if (onClick) onClick(event);
         return true;
       },
       .onFocus = [barRef, list](const platform::TouchEvent& event, bool began) -> ui::TouchAnswer {
         platform::Image* shown = barRef.get();
         if (began) {
           if (shown) shown->setFillColor(hexColor(colors::yellow, 1.0));
           return std::nullopt;
         }
         if (shown) tintAtRest(*shown);
         // The finger left the row while still down: the list scrolls on from here. A lift
         // ends the touch, so there is nothing left to hand over then.
         if (event.phase == platform::TouchPhase::Moved) {
           if (platform::ScrollView* view = list.get()) view->takeFocus(event);
         }
         return std::nullopt;
       }});
  return row;
}

}  // namespace vostrel::overlays
