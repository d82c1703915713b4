/*
 * Builds a scrolling list of tappable rows from the table behind infoRows() and sends each tap on
 * by the row's action. The frame comes first, because the rows are placed in the scroll view it
 * provides. rows_ pairs a copy of each listed row with a plain pointer to its bar, and is emptied
 * when the scene exits.
 */
#include "overlays/support/info_menu_overlay.hpp"

#include <memory>
#include <string>
#include <utility>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/web_overlays.hpp"
#include "platform/display/text.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kLabelLeft = -215;  // from the row's centre
constexpr double kValueRight = 215;  // the right-hand text's end, from the row's centre
constexpr double kLabelSize = 25;

}  // namespace

InfoMenuOverlay::InfoMenuOverlay(InfoMenuUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void InfoMenuOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle)});
  const OverlayParamsRef& record = overlayParams();
  // Without a parameter record the window stays an empty frame: no backdrop and no rows.
  if (!record) return;
  // As faint as the pages it leads to.
  auto& backdrop = uses_.context.assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                                     kBackdropIcon, kWebBackdropSize,
                                                     kWebBackdropSize);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kWebBackdropAlpha;

  // A record without the key counts as opened outside a battle, which lists all eight rows instead
  // of three.
  const bool fromMission = record->data.value("fromMission", false);
  rows_.clear();
  // Slots are handed out to listed rows, not table positions, so a shorter list has no gaps: the
  // battle list fills slots 1 to 3.
  int slot = kFirstSlot;
  for (const InfoRow& row : infoRows(fromMission)) {
    rows_.push_back({row, &buildRow(slot++, row)});
  }
}

// The bars are plain pointers into the scene, so they are dropped before the frame's own exit
// runs.
void InfoMenuOverlay::onExit() {
  rows_.clear();
  Overlay::onExit();
}

platform::Group& InfoMenuOverlay::buildRow(int slot, const InfoRow& row) {
  platform::Group& content = scrollView->content();
  const std::string font(fonts().calculator);
  auto& label = content.add<platform::Text>(
      platform::TextOptions{.text = L(row.label), .font = font, .fontSize = kLabelSize});
  label.setFillColor(hexColor(colors::white));
  label.anchorX = 0;
  label.x = kLabelLeft;
  // The right-hand text stays empty: no row has a value to show.
  auto& value = content.add<platform::Text>(
      platform::TextOptions{.text = "", .font = font, .fontSize = kLabelSize});
  value.anchorX = 1;
  value.x = kValueRight;
  // The row is captured by value because the vector it came from is gone once onCreate's loop
  // ends. Its string views stay valid, as they point at literals in the constant table.
  return makeScrollButton(std::nullopt, ui::getVerticleSlot(slot), &label, &value,
                          [this, row](const platform::TouchEvent&) { tapRow(row); });
}

void InfoMenuOverlay::tapRow(const InfoRow& row) {
  switch (row.action) {
    case InfoRowAction::Page:
      changeOverlay(std::string(row.target));
      return;
    case InfoRowAction::AppStore:
      game().openAppStore();
      return;
    case InfoRowAction::WebSite:
      game().openEventsPage();
      return;
    case InfoRowAction::Scene:
      game().gotoScene(std::string(row.target));
      return;
    case InfoRowAction::LoginBonus: {
      // The way back the frame links names the menu as `from`, which keeps the calendar
      // view-only.
      const platform::Json data{{"accumulation", calendarDayAfter(game().getLoginBonus())}};
      changeOverlay(kLoginBonusName, makeOverlayParams(data));
      return;
    }
  }
}

void registerInfoMenu(nav::ScreenRegistry& screens, const InfoMenuUses& uses) {
  screens.add(kInfoMenuName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<InfoMenuOverlay>(uses); });
}

}  // namespace vostrel::overlays
