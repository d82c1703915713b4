/*
 * Builds a menu of three scroll rows inside the overlay frame. onCreate builds the frame before
 * anything is drawn into its windowView and scrollView, and goes no further when the overlay has
 * no parameters. Each row is made by row(), which passes a label and a click handler to
 * makeScrollButton, and the groups it returns stay in rows_ until onExit clears them.
 */
#include "overlays/mission_lists/duvi_daru_menu.hpp"

#include <memory>
#include <string>
#include <utility>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "platform/display/text.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kLabelLeft = -215;  // from the row's centre
constexpr double kLabelSize = 25;

constexpr const char* kBackdropIcon = "leaderboards";
constexpr double kBackdropWidth = 180;
constexpr double kBackdropHeight = 260;

}  // namespace

DuviDaruMenuOverlay::DuviDaruMenuOverlay(DuviDaruMenuUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void DuviDaruMenuOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kTitle)});
  // Without parameters only the titled frame stands, and the entries of rows_ stay null.
  if (!overlayParams()) return;
  shadeBackdrop(*windowView, uses_.context.assets, kBackdropIcon, kBackdropWidth, kBackdropHeight,
                originX, originY);
  int slot = kFirstSlot;
  // The slot counts up as the rows are made: 1 here, 2 for the help row, and the ranking takes the
  // 3 that is left.
  rows_[0] = &row(slot++, kGhostTeamText, colors::white, [this](const platform::TouchEvent&) {
    crossFadeOverlay(kConfirmName, makeOverlayParams({{"editGhostTeam", true}}));
  });
  rows_[1] = &row(slot++, kHelpText, colors::white,
                  [this](const platform::TouchEvent&) { crossFadeOverlay(kHelpName); });
  // The ranking is announced, not open: its row answers a tap with nothing.
  rows_[2] = &row(slot, kRankingText, colors::purpleWhite, {});
}

void DuviDaruMenuOverlay::onExit() {
  // These pointers do not own the groups, so they are dropped on exit rather than left pointing at
  // rows of a past showing.
  rows_.fill(nullptr);
  Overlay::onExit();
}

platform::Group& DuviDaruMenuOverlay::row(int slot, std::string_view label, std::uint32_t colour,
                                          RowClick onClick) {
  auto& words = scrollView->content().add<platform::Text>(platform::TextOptions{
      .text = L(label), .font = std::string(fonts().calculator), .fontSize = kLabelSize});
  words.setFillColor(hexColor(colour));
  // With the anchor at the left edge, labels of different lengths all begin at kLabelLeft.
  words.anchorX = 0;
  words.x = kLabelLeft;
  return makeScrollButton(std::nullopt, ui::getVerticleSlot(slot), &words, nullptr,
                          std::move(onClick));
}

void registerDuviDaruMenu(nav::ScreenRegistry& screens, const DuviDaruMenuUses& uses) {
  // The factory holds its own copy of the uses, so the caller's object need not outlive this call.
  screens.add(kDuviDaruMenuName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<DuviDaruMenuOverlay>(uses); });
}

}  // namespace vostrel::overlays
