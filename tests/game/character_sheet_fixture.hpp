#pragma once
// The character sheet over the running game: the player owns hero 10 (a ranged hero with two
// alternate forms in the shipped tables), given the experience, items and forms a test asks
// for, and the sheet is shown as the roster shows it, by name with its parameter record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/character_base.hpp"
#include "model/game.hpp"
#include "overlays/character/character_sheet_overlay.hpp"
#include "platform/json.hpp"
#include "support/screen_rig.hpp"
#include "support/screen_text.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::app::testing {

class CharacterSheetFixture : public ::testing::Test {
 protected:
  static constexpr int kHero = 10;
  static constexpr int kAttackPlusThree = 5601;  // attack +3, speed +2
  static constexpr double kOpenedMs = 1500;      // the pictures' fade-ins have ended

  CharacterSheetFixture() {
    rig.start();
    rig.settle();
  }

  Game& game() { return rig.game(); }

  // The least experience at which hero records stand at `level`.
  std::int64_t xpFor(int level) {
    std::int64_t xp = 0;
    while (game().getLevel(xp).level < level) ++xp;
    return xp;
  }

  // Stores hero 10 with that experience, these worn items and forms.
  void ownHero(std::int64_t xp, const std::vector<int>& items = {},
               const std::vector<int>& forms = {}, int form = 0) {
    CharacterBase base;
    base.charId = kHero;
    base.xp = xp;
    base.skillRanks = {1, 1, 0, -1, -1};
    for (const int id : items) base.items.push_back(InventoryEntry{.id = id, .charId = kHero});
    base.alterList = forms;
    base.alterSet = form;
    game().updateCharacter(base);
  }

  // The sheet shown with `data`, until it stands with its fade-ins done.
  void open(platform::Json data) {
    record = makeOverlayParams(std::move(data));
    record->onComplete = [this](const OverlayResult&) { ++completions; };
    game().showOverlay(overlays::kCharacterSheetName, record);
    rig.run(kOpenedMs);
    ASSERT_NE(sheet(), nullptr) << "the sheet did not open";
  }

  overlays::CharacterSheetOverlay* sheet() {
    return dynamic_cast<overlays::CharacterSheetOverlay*>(rig.root.scenes().overlay());
  }
  overlays::CharacterSheetOverlay& live() {
    overlays::CharacterSheetOverlay* shown = sheet();
    if (!shown) throw std::runtime_error("no character sheet on screen");
    return *shown;
  }

  // Tooltips standing open beside the finger (not closing).
  int openTips() {
    std::vector<const ui::ToolTipWindow*> windows;
    screen_text_detail::collectOpenWindows(rig.runtime.stage(), windows);
    return static_cast<int>(windows.size());
  }
  void press(const platform::DisplayObject& object) {
    const platform::Point at = object.contentBounds().centre();
    rig.runtime.injectTouch(ScreenRig::kFinger, platform::TouchPhase::Began, at.x, at.y);
    rig.runtime.stepFrames();
  }
  void lift(const platform::DisplayObject& object) {
    const platform::Point at = object.contentBounds().centre();
    rig.runtime.injectTouch(ScreenRig::kFinger, platform::TouchPhase::Ended, at.x, at.y);
    rig.runtime.stepFrames();
  }

  ScreenRig rig;
  OverlayParamsRef record;
  int completions = 0;
};

}  // namespace vostrel::app::testing
