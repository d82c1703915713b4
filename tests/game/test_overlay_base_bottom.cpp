// The window's bottom: the cash box, the rank button, the one-time rank-up hint, and the
// layout operations on an empty window.
#include <filesystem>
#include <fstream>

#include "data/spec_master.hpp"
#include "fx/arrow.hpp"
#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using platform::TouchPhase;

constexpr const char* kHintFlag = "agency:rankup:03";

class OverlayBaseBottom : public OverlayBaseFixture {
 protected:
  OverlayBaseBottom() {
    // Ranks 1 to 3 cost 100, 200 and 300; rank 4 has no entry.
    const std::filesystem::path table =
        tree.folders().base(platform::Folder::Resource) / "spec" / "agencyRank.json";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table) << "[100, 200, 300]";
    registerFramed("rankedA", ranked);
  }

  // The fixture's Game, without game data, shows "listA"; the ranked one shows "rankedA".
  overlays::Overlay& openOn(Game& on, Json data = Json::object()) {
    const std::string name = &on == &ranked ? "rankedA" : "listA";
    on.showOverlay(name, makeOverlayParams(std::move(data)));
    settle();
    return live(name);
  }
  static int arrowsIn(const overlays::Overlay& overlay) {
    int count = 0;
    const platform::Group& view = overlay.view();
    for (std::size_t i = 0; i < view.numChildren(); ++i) {
      if (dynamic_cast<const fx::ArrowGroup*>(&view.child(i))) ++count;
    }
    return count;
  }
  static Json player(double cash, int shedRank) {
    return Json{{"credits", {{"cash", cash}}}, {"agency", {{"shed", shedRank}, {"trainer", 1}}}};
  }

  SpecMaster spec{tree.folders()};
  data::GameTables tables{spec};
  // The Game as the app makes it, with its game data.
  Game ranked{gameUses(tables)};
};

TEST_F(OverlayBaseBottom, OverlayBaseBottomCashShowsAndUpdates) {
  game.setPlayer(player(1234, 1));
  overlays::Overlay& a = openOn(game);
  a.updateCash();  // nothing to update yet
  EXPECT_EQ(a.currentCashLabel, nullptr);
  a.displayCash();
  ASSERT_NE(a.currentCashLabel, nullptr);
  EXPECT_EQ(a.currentCashLabel->text(), "$1,234");
  game.setPlayer(player(5000000, 1));
  EXPECT_EQ(a.currentCashLabel->text(), "$1,234");
  a.updateCash();
  EXPECT_EQ(a.currentCashLabel->text(), "$5,000,000");
  a.done();
  EXPECT_EQ(a.currentCashLabel, nullptr);
}

TEST_F(OverlayBaseBottom, OverlayBaseBottomHintWaitsUntilTheRankIsAffordable) {
  ranked.setPlayer(player(199, 1));  // rank 2 costs 200
  overlays::Overlay& a = openOn(ranked);
  a.showHint("shed");
  EXPECT_FALSE(ranked.isTutorialDone(kHintFlag));
  EXPECT_EQ(arrowsIn(a), 0);
  ranked.setPlayer(player(200, 1));
  a.showHint("shed");
  EXPECT_TRUE(ranked.isTutorialDone(kHintFlag));
  EXPECT_EQ(arrowsIn(a), 1);
  a.showHint("shed");
  EXPECT_EQ(arrowsIn(a), 1);  // once shown, never again
}

TEST_F(OverlayBaseBottom, OverlayBaseBottomHintNeedsACostEntry) {
  ranked.setPlayer(player(1e9, 3));  // rank 4 is beyond the table
  overlays::Overlay& a = openOn(ranked);
  a.showHint("shed");
  a.showHint("lounge");  // a section the agency lacks
  EXPECT_FALSE(ranked.isTutorialDone(kHintFlag));
  EXPECT_EQ(arrowsIn(a), 0);
}

TEST_F(OverlayBaseBottom, OverlayBaseBottomHintWithoutGameDataShowsNothing) {
  game.setPlayer(player(1e9, 1));
  overlays::Overlay& a = openOn(game);
  a.showHint("shed");
  EXPECT_FALSE(game.isTutorialDone(kHintFlag));
  EXPECT_EQ(arrowsIn(a), 0);
}

TEST_F(OverlayBaseBottom, OverlayBaseBottomRankButtonCallsOnAnyTouchEndingOnIt) {
  overlays::Overlay& a = openOn(game);
  int calls = 0;
  a.displayLeftClickArea("RANK 3", true, [&] { ++calls; });
  const double x = a.originX - 225 + 60, y = a.originY + 150 - 20;
  rt.injectTouch(1, TouchPhase::Began, x, y);
  EXPECT_FALSE(a.scrollView->isDragging());  // consumed
  EXPECT_EQ(calls, 0);
  rt.injectTouch(1, TouchPhase::Ended, x + 30, y);
  EXPECT_EQ(calls, 1);
}

// An empty window draws nothing visible, yet every operation works and the keys still close it.
TEST_F(OverlayBaseBottom, OverlayBaseBottomEmptyWindowKeepsEverythingWorking) {
  std::vector<platform::Json> got;
  game.setPlayer(player(42, 1));
  game.showOverlay("listA", recordWith(recorder(got), {{"empty", true}}));
  settle();
  overlays::Overlay& a = live("listA");
  a.displayCash();
  EXPECT_EQ(a.currentCashLabel->text(), "$42");
  a.displayLeft("HQ 1");
  a.displayLeftClickArea("RANK 1", false, [] {});
  a.makeScrollButton(std::nullopt, 74, nullptr, nullptr);
  a.makeScrollArea(std::nullopt, 60);
  auto& hq = a.windowView->add<platform::Group>();
  a.displayHQ(hq);
  overlays::Drawer& benefits = a.displayAgencyBenefits("2 alliances", std::nullopt, true);
  run(1000);
  EXPECT_TRUE(benefits.showing());
  a.showHint("shed");
  EXPECT_FALSE(a.windowGroup()->isVisible);
  pressKey("back");
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(OverlayBaseBottom, OverlayBaseBottomDrawersHoldTheirTexts) {
  overlays::Overlay& a = openOn(game);
  overlays::Drawer& both = a.displayAgencyBenefits("one", "two", false);
  EXPECT_EQ(both.numChildren(), 3u);  // the heading and two lines
  overlays::Drawer& first = a.displayAgencyBenefits("one", std::nullopt, false);
  ASSERT_EQ(first.numChildren(), 2u);
  EXPECT_EQ(static_cast<const platform::Text&>(first.child(1)).text(), "* one");
  auto& hq = a.windowView->add<platform::Group>();
  overlays::Drawer& drawer = a.displayHQ(hq);
  EXPECT_EQ(hq.parent(), &drawer);
  EXPECT_EQ(hq.x, a.originX - 160);
  EXPECT_EQ(hq.y, a.originY + 150 - 62);
}

}  // namespace
}  // namespace vostrel::testing
