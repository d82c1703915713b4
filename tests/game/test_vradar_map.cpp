// The V-Radar map in the running developer game (its GPS the simulator): the search and the
// brief, stepping and going in, the position step's retries and give-ups, the unchanged
// position, failed and empty searches, the two modes, the tour, relocation and the close held
// back while an update runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fx/tutorial_cards.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "vradar_map_fixture.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Adds mixed replies, a movable agency, request counts and a search of the display tree to the
// shared fixture.
class VRadarMap : public VRadarMapFixture {
 protected:
  // Traders go to index 1 and to the end, so the reply is not in order of danger and the map has
  // to sort it.
  Json mixedList() {
    Json list = outbreakPlaces(3);
    list.insert(list.begin() + 1, traderPlace("plTRADE01", "Corner Store"));
    list.push_back(traderPlace("plTRADE02", "Night Market"));
    return list;
  }
  // Works on a copy of the player and sets it back whole, so the other fields stay as they were.
  void placeAgency(const Json& location) {
    Json player = game().player();
    player["location"] = location;
    game().setPlayer(std::move(player));
  }
  // This count and the next one run on from the start of the rig, so a test that cares about new
  // requests compares with a number taken earlier.
  int searches() { return rig.sentCount("location", "get"); }
  int geocodes() { return rig.sentCount("location", "geocode"); }
  // Goes depth first and tests an object before its children, so the outermost match in drawing
  // order wins. Gives nullptr when the tree holds no T.
  template <class T>
  static T* find(platform::DisplayObject& object) {
    if (auto* hit = dynamic_cast<T*>(&object)) return hit;
    if (auto* group = dynamic_cast<platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k)
        if (T* hit = find<T>(group->child(k))) return hit;
    }
    return nullptr;
  }
};

TEST_F(VRadarMap, TradersAndOutbreaksBriefTheLeastDangerousOutbreak) {
  rig.answer("location", "get", reply(mixedList()));
  // A fatal failure inside a helper only leaves the helper. The wrapper ends the test as well,
  // before it reads a map that did not open.
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const std::vector<Json>& list = map()->encounters();
  ASSERT_EQ(list.size(), 5u);
  // Equal dangers pass too, since the comparison is a strict less-than.
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const Json& a, const Json& b) {
    return a["danger"].get<int>() < b["danger"].get<int>();
  }));
  EXPECT_TRUE(list[0].value("isShop", false) && list[1].value("isShop", false))
      << "traders, with danger 0, come first";
  ASSERT_NE(map()->briefed(), nullptr);
  EXPECT_EQ(*map()->briefedIndex(), 2u) << "the least dangerous outbreak, not the first trader";
  EXPECT_EQ(map()->brief().detailLine.get()->text(), list[2]["name"].get<std::string>());
  EXPECT_EQ(map()->brief().code.get()->text(), "CODE:");
  EXPECT_TRUE(map()->brief().classLabel.get()->isVisible);
  for (const Json& e : list) EXPECT_EQ(e["turfInfo"], turf());
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(VRadarMap, TradersOnlyBriefTheFirstAndTheNextTargetWraps) {
  rig.answer("location", "get",
             reply(Json::array({traderPlace("plTRADE01", "Corner Store"), traderPlace("plTRADE02", "Bazaar")})));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  EXPECT_EQ(map()->briefedIndex(), 0u);
  EXPECT_EQ(map()->brief().placeLine.get()->text(), "Corner Store");
  EXPECT_EQ(map()->goColour(), "yellowDark");
  // From index 0 the first tap leads to 1, and the second runs past the end of the two entries
  // back to 0.
  for (const std::size_t expected : {1u, 0u}) {
    rig.tap(*map()->controls().next.get());
    // The tap starts a new brief, and briefReady stays false until it is in place, so the index is
    // read after this wait.
    ASSERT_TRUE(runUntil([&] { return map()->briefReady(); }));
    settled();
    EXPECT_EQ(map()->briefedIndex(), expected);
  }
}

TEST_F(VRadarMap, OneEncounterStaysBriefedAndGoDuringTheFadeDoesNothing) {
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  rig.tap(*map()->controls().next.get());
  rig.run(AppRootRig::kStepMs);
  // With one entry the next target is the one already shown. If it were briefed again, briefReady
  // would be false this soon after the tap, as it is with two entries below.
  EXPECT_TRUE(map()->briefReady()) << "the same encounter is not briefed again";
  rig.pressBack();
  // The first map has to be gone before the second is opened with the longer list.
  ASSERT_TRUE(runUntil([this] { return front().empty(); }));

  rig.answer("location", "get", reply(outbreakPlaces(2)));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  rig.tap(*map()->controls().next.get());
  ASSERT_FALSE(map()->briefReady());
  rig.tap(*map()->controls().go.get());
  rig.settle();
  EXPECT_EQ(front(), overlays::kVRadarMapName) << "go waits for the brief";
}

TEST_F(VRadarMap, ARivalIsBriefedByItsAgentTurfAndRankWithItsPvPStage) {
  Json list = outbreakPlaces(1);
  list[0]["isPvP"] = true;
  list[0]["ghostId"] = 77;
  list[0]["ghost"] = {{"turf", "Shibuya"}, {"rank", 3}};
  rig.answer("location", "get", reply(list));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const Json& rival = *map()->briefed();
  EXPECT_EQ(rival["name"], "????? - Shibuya #3");
  EXPECT_EQ(map()->brief().classLabel.get()->text(), "     VS Agency");
  EXPECT_EQ(map()->goColour(), "purpleWhite");
  // The expected stage is asked of the game for the same record, so the test holds whichever stage
  // is picked.
  EXPECT_EQ(rival["sid"], *game().getPvPStage(rival));
}

TEST_F(VRadarMap, FailedFixesRetryQuietlyAndAskAtTheFifthAndEleventh) {
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  rig.answer("location", "geocode", Json());  // no address: no city
  const int before = geocodes();  // the home map's own
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(runUntil([&] { return geocodes() > before; }));
  // Time is taken at the first geocode and not at the opening, so only the retries are measured.
  const double first = rig.runtime.now();
  ASSERT_TRUE(nativeSays(Map::kRetryQuestion));
  EXPECT_EQ(map()->failures(), 5);
  EXPECT_EQ(geocodes() - before, 5);
  // Five attempts have four pauses between them: 4 * 2000 = 8000 ms. The upper bound leaves
  // another 1000 ms for the steps of the run.
  EXPECT_GE(rig.runtime.now() - first, 4 * Map::kRetryMs) << "four retries 2000 ms apart";
  EXPECT_LT(rig.runtime.now() - first, 4 * Map::kRetryMs + 1000);

  // A good fix in between does not reset the count.
  rig.answer("location", "geocode", address());
  answerNative(true);
  ASSERT_TRUE(runUntil([this] { return map()->mapOpen() && !map()->isOpening; }));
  settled();
  EXPECT_EQ(map()->failures(), 5);
  rig.answer("location", "geocode", Json());
  rig.tap(*map()->controls().refresh.get());
  ASSERT_TRUE(nativeSays(Map::kRetryQuestion));
  // The count goes on from 5, so failures 6 to 10 pass quietly and the sixth new one asks. Had the
  // good fix reset it, the question would have come at 5 again.
  EXPECT_EQ(map()->failures(), 11);
}

TEST_F(VRadarMap, CancelAfterAFailingGeocodeShowsTheGpsCardThenCloses) {
  // The request itself fails here, unlike a reply without a city in the next test; that difference
  // decides whether the GPS card is shown.
  rig.fail("location", "geocode");
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(nativeSays(Map::kRetryQuestion, 5 * kLimitMs));
  answerNative(false);
  // The answer alone turns isOpen false, while front() goes on naming the map until the card is
  // closed.
  EXPECT_FALSE(map()->isOpen());
  fx::TutorialCards* card = nullptr;
  // The assignment inside the condition keeps the card that ended the wait, so it can be closed
  // below. The search starts at the stage and so does not depend on which layer holds the card.
  ASSERT_TRUE(runUntil([&] { return (card = find<fx::TutorialCards>(rig.runtime.stage())); }));
  EXPECT_EQ(front(), overlays::kVRadarMapName) << "open until the card is dismissed";
  card->close();
  EXPECT_TRUE(runUntil([this] { return front().empty(); }));
}

TEST_F(VRadarMap, CancelAfterAnAddressWithoutACityClosesAtOnce) {
  rig.answer("location", "geocode", address(""));
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(nativeSays(Map::kRetryQuestion));
  answerNative(false);
  // An address did arrive and only its city is empty, so no GPS card comes before the close.
  EXPECT_EQ(find<fx::TutorialCards>(rig.runtime.stage()), nullptr);
  EXPECT_TRUE(runUntil([this] { return front().empty(); }));
}

TEST_F(VRadarMap, AnUnchangedPositionWithinTheHourOnlyRecentres) {
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  ASSERT_EQ(searches(), 1);
  rig.tap(*map()->controls().refresh.get());
  // Shows that the tap was taken. Without this check, an ignored tap would also leave the number
  // of searches at 1.
  EXPECT_TRUE(map()->isOpening);
  ASSERT_TRUE(runUntil([this] { return !map()->isOpening; }));
  rig.settle();
  EXPECT_EQ(searches(), 1) << "same hour, same place: no search";
}

TEST_F(VRadarMap, AFailedSearchSaysSoAndCloses) {
  // Either sign is enough for a failure: a problem beside a well-formed list, or a list that is
  // not an array. An empty array alone means an area without encounters.
  for (const Json& bad : {Json{{"problem", "quota"}, {"list", Json::array()}},
                          Json{{"list", Json::object()}}}) {
    SCOPED_TRACE(bad.dump());
    rig.answer("location", "get", bad);
    open();
    ASSERT_TRUE(nativeSays(Map::kSearchFailedText));
    EXPECT_EQ(front(), overlays::kVRadarMapName);
    answerNative(true);
    // The next round opens the map anew, so this one has to be gone first.
    EXPECT_TRUE(runUntil([this] { return front().empty(); }));
  }
}

TEST_F(VRadarMap, AnEmptyAreaIsSafeAndGoAndNextDoNothing) {
  ASSERT_NO_FATAL_FAILURE(openSearched());
  EXPECT_TRUE(nativeSays(Map::kSafeAreaText));
  answerNative(true);
  // Nothing is briefed, so both taps below have no target, and the map has to stay in front.
  EXPECT_EQ(map()->briefed(), nullptr);
  rig.tap(*map()->controls().next.get());
  rig.tap(*map()->controls().go.get());
  rig.settle();
  EXPECT_EQ(front(), overlays::kVRadarMapName);
  EXPECT_EQ(map()->brief().code.get()->text(), "CODE: -");
  EXPECT_EQ(map()->brief().placeLine.get()->text(), "----");
}

TEST_F(VRadarMap, GoingToATraderOpensItsShopAndComesBackToANewSearch) {
  rig.answer("location", "get", reply(Json::array({traderPlace("plTRADE01", "Corner Store")})));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  rig.answer("shop", "marketView", Json{{"id", 1}, {"list", Json::array()}});
  // True marks a tutorial as done, the opposite of the false that makes the radar tour run in the
  // tests below.
  game().setTutorial(overlays::ItemMarketOverlay::kTutorialFlag, true);
  // Copied, because briefed() points to a record of the map, and the map gives way to the shop
  // before the values are compared.
  const Json shop = *map()->briefed();
  rig.tap(*map()->controls().go.get());
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kShopMarketName; }));
  const OverlayParamsRef params = overlayParamsOf(*rig.root.scenes().overlay());
  EXPECT_EQ(params->data["shopId"], shop["sid"]);
  EXPECT_EQ(params->data["shopName"], shop["name"]);
  rig.settle();
  rig.pressBack();
  // map() can be null while the shop is closing, so it is tested before use.
  ASSERT_TRUE(runUntil([this] { return map() && map()->mapOpen() && !map()->isOpening; }));
  // The return counts as a new opening. The rule that an unchanged position is not searched again
  // within the hour, which holds for a refresh, does not spare this second search.
  EXPECT_EQ(searches(), 2);
}

TEST_F(VRadarMap, GoingIntoAnOutbreakCarriesItsLocationAndTheRadarMark) {
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  const Json outbreak = *map()->briefed();
  rig.tap(*map()->controls().go.get());
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kTeamConfirmName; }));
  const Json& data = overlayParamsOf(*rig.root.scenes().overlay())->data;
  EXPECT_EQ(data["gps"], true);
  EXPECT_EQ(data["mission"]["vradar"], true);
  EXPECT_EQ(data["mission"]["location"], overlays::missionLocation(outbreak));
  EXPECT_EQ(data["mission"]["sid"], outbreak["sid"]);
}

TEST_F(VRadarMap, AVisitHasNoRelocationNoTourAndNoRadarMark) {
  // The tour is made due on purpose; otherwise its absence below would prove nothing about the
  // visit.
  game().setTutorial(overlays::kRadarTourFlag, false);
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(openSearched({{"lat", 51.5072}, {"lng", -0.1276}}));
  EXPECT_TRUE(map()->visitMode());
  EXPECT_FALSE(map()->tourRunning());
  // In a visit the control is null and not merely hidden, so code that uses it has to check first.
  EXPECT_EQ(map()->controls().relocate.get(), nullptr);
  EXPECT_NEAR(*map()->currentPosition().lat, 51.5072, 1e-9) << "the given place is searched";
  rig.tap(*map()->controls().go.get());
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kTeamConfirmName; }));
  // The field is left out altogether, not set to false.
  EXPECT_FALSE(overlayParamsOf(*rig.root.scenes().overlay())->data["mission"].contains("vradar"));
}

TEST_F(VRadarMap, TheFirstOwnVisitTellsTheTourOnceAndItsShieldGoesBeforeTheFirstFix) {
  game().setTutorial(overlays::kRadarTourFlag, false);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_TRUE(map()->tourRunning());
  EXPECT_TRUE(rig.root.ui().isShowShield(overlays::kRadarTourShield));
  bool shieldUpAtFix = false;
  const platform::Point centre = rig.runtime.screenBounds().centre();
  const int before = geocodes();
  // Each step taps the centre to move the tour on, until the first new geocode. That is tested
  // before the tap, so the shield is read as it stood when the fix was asked for.
  ASSERT_TRUE(runUntil([&] {
    if (geocodes() > before) return true;
    if (map()->tourRunning()) rig.tap(centre.x, centre.y);
    return false;
  }, 5 * kLimitMs)) << "the tour never ended";
  shieldUpAtFix = rig.root.ui().isShowShield(overlays::kRadarTourShield);
  EXPECT_FALSE(shieldUpAtFix);
  EXPECT_TRUE(game().isTutorialDone(overlays::kRadarTourFlag));
}

TEST_F(VRadarMap, CloseWaitsForTheUpdateAndWorksOnceTheMapHasOpened) {
  // The reply is delayed by 3000 ms, so that the back key below falls into the running search.
  rig.answer("location", "get", reply(outbreakPlaces(1)), 3000);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(runUntil([this] { return searches() == 1; }));
  rig.pressBack();
  rig.settle();
  EXPECT_EQ(front(), overlays::kVRadarMapName) << "the search is still running";
  // The early press is dropped and not kept for later: the map still finishes opening and needs a
  // second press to close.
  ASSERT_TRUE(runUntil([this] { return map()->mapOpen() && !map()->isOpening; }));
  rig.pressBack();
  EXPECT_TRUE(runUntil([this] { return front().empty(); }));
}

TEST_F(VRadarMap, RelocationComparesOnlyTheLatitude) {
  rig.answer("location", "get", reply(Json::array()));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  answerNative(true);  // the safe area
  rig.settle();
  const double lat = *map()->currentPosition().lat;
  // Longitude and city differ plainly here, yet 0.004 degrees of latitude still count as the same
  // place. The 0.006 below are enough for a move, so the limit lies between the two.
  placeAgency({{"lat", lat + 0.004}, {"lng", 0}, {"city", "Elsewhere"}});
  rig.tap(*map()->controls().relocate.get());
  EXPECT_TRUE(nativeSays("Your Agency is already located in Setagaya"));
  answerNative(true);
  rig.settle();

  placeAgency({{"lat", lat + 0.006}, {"lng", 0}});
  rig.fail("user", "relocate");
  rig.tap(*map()->controls().relocate.get());
  ASSERT_TRUE(nativeSays("Relocate Agency to Setagaya, Tokyo"));
  answerNative(true);
  ASSERT_TRUE(nativeSays(Map::kRelocateFailedText, 5 * kLimitMs));
  answerNative(true);
  // A failed request leaves the agency where it was placed, with no change made ahead of the
  // answer.
  EXPECT_NEAR(game().getAgencyLocation()["lat"].get<double>(), lat + 0.006, 1e-9);
}

}  // namespace
}  // namespace vostrel::app::testing
