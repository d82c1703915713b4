/*
 * Shows one arc's missions as scroll rows, with an optional hint row above them. onCreate takes
 * the arc from the overlay parameters for the title, builds the frame, then lets missionRowsOf
 * filter and order the missions before a row is made for each. The looks of a row come from the
 * free buildMissionRow, while the member of that name turns them into a button that passes its
 * mission on. cleanUp resets all that a showing has gathered.
 */
#include "overlays/mission_lists/mission_select_overlay.hpp"

#include <memory>
#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/mission_lists/mission_order.hpp"
#include "overlays/mission_lists/mission_select_row.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "ui/layout.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kHintSize = 24;

// A missing field or one that is not a string gives an empty string, which buildHintRow takes as
// no hint.
std::string textOf(const Json& record, const char* key) {
  const Json& value = util::member(record, key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

MissionSelectOverlay::MissionSelectOverlay(MissionSelectUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void MissionSelectOverlay::onCreate(const platform::SceneParams&) {
  // The window is built with the arc's name as its title, before the frame takes up the record.
  const OverlayParamsRef shown = overlayParamsOf(*this);
  // Held by value, because the fallback is a temporary; without parameters the arc is null.
  const Json arc = shown ? util::member(shown->data, "arc") : Json();
  buildFrame({.title = L(textOf(arc, "name"))});
  const OverlayParamsRef record = overlayParams();
  if (!record) return;
  globeBackdrop(*windowView, uses_.context.assets, originX, originY);
  buildHintRow(arc);
  missions_ = missionRowsOf(record->data);
  int slot = kFirstMissionSlot;
  // Rows and missions run in step: missions_[0] becomes rows_[0] at slot 1, missions_[1] becomes
  // rows_[1] at slot 2.
  for (const Json& mission : missions_) buildMissionRow(mission, slot++);
}

void MissionSelectOverlay::onExit() {
  cleanUp();
  Overlay::onExit();
}

// Puts the members back to their initial state, so a second call does no harm.
void MissionSelectOverlay::cleanUp() {
  missions_ = Json::array();
  hintRow_ = nullptr;
  rows_.clear();
}

void MissionSelectOverlay::buildHintRow(const Json& arc) {
  const std::string hint = textOf(arc, "hint");
  // Without a hint, slot 0 stays empty and the missions still begin at slot 1.
  if (hint.empty()) return;
  auto& words = scrollView->content().add<platform::Text>(platform::TextOptions{
      .text = L(hint),
      .font = std::string(fonts().text),
      .fontSize = kHintSize,
      .align = platform::TextAlign::Center});
  words.setFillColor(hexColor(colors::purpleWhite));
  hintRow_ = &makeScrollButton(std::nullopt, ui::getVerticleSlot(kHintSlot), &words, nullptr);
}

void MissionSelectOverlay::buildMissionRow(const Json& mission, int slot) {
  // The namespace has to be spelled out, as the member function of the same name hides the free
  // one.
  const MissionRowParts parts = overlays::buildMissionRow(
      scrollView->content(), uses_.context.assets, runtime().tweens(), mission);
  // The handler captures its own copy of the mission, so a tap does not depend on missions_, which
  // cleanUp empties.
  platform::Group& row = makeScrollButton(
      std::nullopt, ui::getVerticleSlot(slot), parts.words, parts.arrow,
      [this, mission](const platform::TouchEvent&) {
        crossFadeOverlay(kConfirmName, makeOverlayParams({{"mission", mission}}));
      });
  rows_.push_back(&row);
}

void registerMissionSelect(nav::ScreenRegistry& screens, const MissionSelectUses& uses) {
  screens.add(kMissionSelectName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<MissionSelectOverlay>(uses); });
}

}  // namespace vostrel::overlays
