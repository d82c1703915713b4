// Walking back along a chain of framed overlays, and the completion reaching
// the opener.
#include <cstddef>
#include <string>

#include "support/capture.hpp"
#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {
namespace {

struct BackCase {
  const char* from;
  int doneCnt;
  const char* lands;  // "" when the overlay closes altogether
  // The completion in force is the one that came with the overlay shown last:
  // closing altogether from deeper in the chain runs that one (none here), not
  // the opener's.
  std::size_t openerCalls;
};

class OverlayBaseBackChain : public OverlayBaseFixture,
                             public ::testing::WithParamInterface<BackCase> {};

TEST_P(OverlayBaseBackChain, DoneWalksBackAlongFromLinks) {
  const BackCase& c = GetParam();
  openChainOfThree(recorder(results));
  if (std::string(c.from) != "listC") {
    // Step back by hand to the overlay the case starts on.
    live("listC").done(std::string(c.from) == "listB" ? 1 : 2);
    settle();
  }
  ASSERT_EQ(overlayOnScreen(), c.from);
  const OverlayParamsRef landsRecordBefore =
      std::string(c.lands).empty() ? nullptr : framed.firstRecord[c.lands];

  live(c.from).done(c.doneCnt);
  settle();

  EXPECT_EQ(overlayOnScreen(), c.lands);
  if (std::string(c.lands).empty()) {
    EXPECT_EQ(results.size(), c.openerCalls);
    EXPECT_FALSE(game.isPaused());
  } else {
    EXPECT_TRUE(results.empty());
    // Shown again with the very record it had, its way back intact.
    EXPECT_EQ(live(c.lands).overlayParams(), landsRecordBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(OverlayBaseChain, OverlayBaseBackChain,
                         ::testing::Values(BackCase{"listC", 1, "listB", 0},
                                           BackCase{"listC", 2, "listA", 0},
                                           BackCase{"listC", 3, "", 0}, BackCase{"listC", 5, "", 0},
                                           BackCase{"listB", 1, "listA", 0},
                                           BackCase{"listB", 2, "", 0}, BackCase{"listA", 1, "", 1},
                                           BackCase{"listC", 0, "listB", 0}));

TEST_F(OverlayBaseFixture, OverlayBaseResultReachesOpenerOnceAfterWalkingTheChain) {
  openChainOfThree(recorder(results));
  live("listC").done();
  settle();
  EXPECT_TRUE(results.empty());  // returning to listB closes nothing
  live("listB").done();
  settle();
  EXPECT_TRUE(results.empty());
  live("listA").done();
  settle();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], platform::Json::array());  // closed by done: no values
  EXPECT_EQ(framed.cleanUps["listA"], 1);
}

// A completion given as a function rides in listA's own record, so walking back
// to listA brings it back into force even though listB was shown with none.
TEST_F(OverlayBaseFixture, OverlayBaseFunctionCompletionSurvivesChangeAndRefresh) {
  game.showOverlay("listA", recorder(results));
  settle();
  live("listA").refresh();
  settle();
  ASSERT_EQ(framed.creates["listA"], 2);
  live("listA").changeOverlay("listB");
  settle();
  live("listB").refresh();
  settle();
  live("listB").done();
  settle();
  ASSERT_EQ(overlayOnScreen(), "listA");
  live("listA").done();
  settle();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(OverlayBaseFixture, OverlayBaseSecondDoneOnAShowingDoesNothing) {
  openChainOfThree(recorder(results));
  overlays::Overlay& c = live("listC");
  c.done();
  c.done(3);                 // would close altogether if it acted
  c.changeOverlay("listA");  // nor go anywhere else
  c.refresh();
  settle();
  EXPECT_EQ(overlayOnScreen(), "listB");
  EXPECT_EQ(framed.cleanUps["listC"], 1);
  EXPECT_TRUE(results.empty());
}

TEST_F(OverlayBaseFixture, OverlayBaseChangeOverwritesACallersOwnFromLink) {
  game.showOverlay("listA", recorder(results));
  settle();
  live("listA").changeOverlay("listB", makeOverlayParams({{"from", "listC"}}));
  settle();
  live("listB").done();
  settle();
  EXPECT_EQ(overlayOnScreen(), "listA");
}

// An opener may name the way back without handing over a record for it (a link into a
// section screen that should lead back to its parent): going back shows that overlay anew.
TEST_F(OverlayBaseFixture, OverlayBaseDoneFollowsAFromNamedByTheOpener) {
  game.showOverlay("listB", recordWith(recorder(results), {{"from", "listA"}}));
  settle();
  live("listB").done();
  settle();
  ASSERT_EQ(overlayOnScreen(), "listA");
  EXPECT_NE(live("listA").overlayParams(), nullptr);
  EXPECT_TRUE(results.empty());
  live("listA").done();
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_TRUE(results.empty());  // listA came with a record of its own, without a completion
}

// An overlay made for another Game (a context kept over a reboot) is not built by this one's
// navigation: it would walk back and close through the old Game.
TEST_F(OverlayBaseFixture, OverlayBaseAnOverlayMadeForAnotherGameIsNotBuilt) {
  Game previous{gameUses(noTables)};
  registerFramed("stale", previous);
  platform::testing::ErrorCapture errors;
  game.showOverlay("stale");
  settle();
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_NE(errors.errors[0].message.find("was not shown by the Game"), std::string::npos);
  EXPECT_EQ(framed.creates.count("stale"), 0u);
}

}  // namespace
}  // namespace vostrel::testing
