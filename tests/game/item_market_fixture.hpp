#pragma once
// The item market in the running game, its listing and purchases answered by canned replies:
// a market opened from the home map with {shopId = 1}, read as the player reads it. The
// shipped items it lists: 3 (priced $50), 1 ($60), 11 ($250, agency rank 5 required) and -100
// (priced 0); 999999 has no template. The market's tutorial counts as told unless a test
// clears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "platform/json.hpp"
#include "support/screen_rig.hpp"
#include "support/screen_text.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {

class ItemMarketFixture : public ::testing::Test {
 protected:
  static constexpr int kCheap = 3;
  static constexpr int kPlain = 1;
  static constexpr int kRankFive = 11;
  static constexpr int kPricedZero = -100;
  static constexpr int kUnknown = 999999;
  static constexpr double kLimitMs = 20000;
  static constexpr double kWindowMiddle = 120;  // below the list's top

  static platform::Json listingOf(const std::vector<int>& ids) {
    platform::Json list = platform::Json::array();
    for (const int id : ids) list.push_back({{"id", id}});
    return {{"id", 1}, {"list", list}};
  }

  void SetUp() override {
    rig.start();
    rig.settle();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    game().setTutorial(overlays::ItemMarketOverlay::kTutorialFlag, true);
  }

  Game& game() { return rig.game(); }

  overlays::ItemMarketOverlay* market() {
    return rig.root.scenes().overlayName() == overlays::kShopMarketName
               ? dynamic_cast<overlays::ItemMarketOverlay*>(rig.root.scenes().overlay())
               : nullptr;
  }
  std::string front() { return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : ""; }

  // As the home map opens it, until the overlay stands (its rows may still be appearing).
  void open(platform::Json data = {{"shopId", 1}}) {
    game().showOverlay(overlays::kShopMarketName, makeOverlayParams(std::move(data)));
    ASSERT_TRUE(runUntil([this] { return market() && rig.root.scenes().idle(); }))
        << "the market did not open; in front: " << front();
  }
  // Until every row is shown and nothing moves.
  void openListed(platform::Json data = {{"shopId", 1}}) {
    open(std::move(data));
    ASSERT_TRUE(runUntil([this] { return market() && market()->sellSurplusRow(); }));
    rig.settle();
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }

  std::vector<int> listedIds() {
    std::vector<int> ids;
    for (const auto& row : market()->items()) ids.push_back(row.item.id);
    return ids;
  }
  const overlays::ItemMarketOverlay::ItemRow& rowOf(int id) {
    for (const auto& row : market()->items())
      if (row.item.id == id) return row;
    throw std::runtime_error("no row of item " + std::to_string(id));
  }
  // Scrolled to the window's middle first, clear of the bottom bar.
  void tapItem(int id) {
    const platform::Group& row = *rowOf(id).row.get();
    market()->scrollView->scrollTo(platform::Point{0, std::max(0.0, row.y - kWindowMiddle)});
    rig.run(AppRootRig::kStepMs);
    rig.tap(row);
  }

  bool dialogSays(const std::string& words) {
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }
  // The open dialog answered with "Cancel" where it offers it, else "OK".
  bool dismiss() {
    const ui::ToolTipWindow* window = openDialogWindow(rig);
    if (!window) return false;
    const bool offersCancel = platform::testing::showsText(*window, "Cancel");
    const bool answered = answerDialog(rig, offersCancel ? "Cancel" : "OK");
    rig.settle();
    return answered;
  }
  // Whether an object of type T stands anywhere on the stage.
  template <class T>
  bool onStage() {
    return holds<T>(rig.runtime.stage());
  }
  template <class T>
  static bool holds(const platform::DisplayObject& object) {
    if (dynamic_cast<const T*>(&object)) return true;
    const auto* group = dynamic_cast<const platform::Group*>(&object);
    if (!group) return false;
    for (std::size_t k = 0; k < group->numChildren(); ++k)
      if (holds<T>(group->child(k))) return true;
    return false;
  }
  // Frame by frame, for what happens between two of the rig's steps.
  bool runFramesUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += rig.runtime.frameIntervalMs()) {
      if (reached()) return true;
      rig.runtime.stepFrames();
    }
    return reached();
  }
  bool shows(const std::string& words) {
    return platform::testing::showsText(rig.runtime.stage(), words);
  }

  ScreenRig rig;
};

}  // namespace vostrel::app::testing
