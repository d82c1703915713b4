// The Command Center: the server's list laid out row by row and sorted, the five sort keys and
// their ties, the stored order, "Find new Allies" against the free slots, the failure, and
// the rank-up asked for by the record while the list still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ally_screens_fixture.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "ui/layout.hpp"

namespace vostrel::testing {
namespace {

using Center = overlays::CommandCenterOverlay;
constexpr double kClockStepMs = 1000;  // the game clock counts the server's whole seconds

class CommandCenterScreen : public AllyScreensFixture {
 protected:
  CommandCenterScreen() { answer("/user/getMessages", Json::object()); }
  void serverAllies(const std::vector<Json>& allies) {
    answer("/user/getAllies", Json{{"allies", allies}});
  }
  Center& center() { return live<Center>(); }
  // Waits until the rows are laid out and then lets the screen settle, so callers can read
  // positions and tap at once. A failed ASSERT leaves only this helper, not the test that called
  // it.
  void openLaidOut(Json data = Json::object()) {
    open(overlays::kCommandCenterName, std::move(data));
    ASSERT_TRUE(runUntil([this] { return center().laidOut(); }));
    run(kSettledMs);
  }
  // The names of the rows, in the list's order.
  std::vector<std::string> names() {
    std::vector<std::string> shown;
    for (const Json& sort : center().sortedList()->records()) shown.push_back(sort["name"]);
    return shown;
  }
  // Slots are counted in rows: the ally at place p stands in slot p + 2, and "Find new Allies"
  // follows the last ally, at slot 2 with no allies and slot 4 with two.
  double rowY(double slot) { return center().sortedList()->rowY(slot); }
  // Replaces the agency ranks of the basic record and adds lastActive, the two values that the
  // "rank" and "active" orders are tested with.
  static Json ally(std::int64_t id, const std::string& name, const Json& agencyRanks,
                   const Json& location, std::int64_t lastActive) {
    Json record = otherAgency(id, name, location);
    record["agency"] = agencyRanks;
    record["lastActive"] = lastActive;
    return record;
  }
};

TEST_F(CommandCenterScreen, NoAlliesLeavesTheSortRowAndFindNewAllies) {
  serverAllies({});
  openLaidOut();
  EXPECT_EQ(center().sortedList()->size(), 0u);
  ASSERT_NE(center().findRow(), nullptr);
  EXPECT_DOUBLE_EQ(center().findRow()->y, rowY(2));
  tap(*center().findRow());
  EXPECT_TRUE(waitFor(overlays::kFindAgentsName)) << "rank 1 has a free slot";
}

TEST_F(CommandCenterScreen, AsManyAlliesAsSlotsKeepTheSearchShut) {
  // At this rank two allies fill the slots, so the tap on the find row must end in a dialog and
  // leave the Command Center on screen.
  player(Json{{"allies", 2}});
  serverAllies({ally(501, "A", {}, tokyo(), 1), ally(502, "B", {}, tokyo(), 1)});
  openLaidOut();
  EXPECT_DOUBLE_EQ(center().findRow()->y, rowY(4));
  tap(*center().findRow());
  EXPECT_TRUE(asks(L(Center::kMaxedText)));
  ok();
  EXPECT_EQ(overlayName(), overlays::kCommandCenterName);
}

TEST_F(CommandCenterScreen, EveryListedAllyIsRegistered) {
  serverAllies({ally(501, "A", {}, tokyo(), 1), ally(502, "B", {}, Json::object(), 1)});
  openLaidOut();
  EXPECT_TRUE(agency.isAlly(501));
  EXPECT_TRUE(agency.isAlly(502));
  // B comes without a location: its row falls back to the city "Unknown", and its sort record to
  // the country "_unknown".
  EXPECT_TRUE(shows(L(Center::kRowRankText, Json{{"rank", 3}, {"city", "Unknown"}})));
  EXPECT_EQ(center().sortedList()->records()[1]["country"], "_unknown");
}

TEST_F(CommandCenterScreen, TheStoredDefaultSortsByAllianceAndIsSavedAsAllied) {
  // The alliances are made a clock step apart in the order C, A, B, while the server lists A, B,
  // C. The expected order can therefore come only from the alliance times.
  agency.addAlly(Json{{"id", 503}});
  run(kClockStepMs);
  agency.addAlly(Json{{"id", 501}});
  run(kClockStepMs);
  agency.addAlly(Json{{"id", 502}});
  serverAllies({ally(501, "A", {}, tokyo(), 1), ally(502, "B", {}, tokyo(), 1),
                ally(503, "C", {}, tokyo(), 1)});
  ASSERT_EQ(agency.getSetting(overlays::kAllySortSetting, overlays::kAllyDefaultSort), "registered");
  openLaidOut();
  EXPECT_EQ(center().sortedList()->key(), "allied");
  EXPECT_EQ(names(), (std::vector<std::string>{"C", "A", "B"}));
  pressKey("back");
  run(kSettledMs);
  EXPECT_EQ(agency.getSetting(overlays::kAllySortSetting, overlays::kAllyDefaultSort), "allied");
}

TEST_F(CommandCenterScreen, FiveTapsOnTheSortRowComeBackToAllied) {
  serverAllies({ally(501, "A", {}, tokyo(), 1)});
  openLaidOut();
  std::vector<std::string> stepped;
  // Starting from "allied", the taps walk through the other four keys, and the fifth closes the
  // circle.
  for (int tapped = 0; tapped < 5; ++tapped) {
    tap(*center().sortedList()->sortRow());
    run(kSettledMs);
    stepped.push_back(center().sortedList()->key());
  }
  EXPECT_EQ(stepped, (std::vector<std::string>{"name", "rank", "country", "active", "allied"}));
  EXPECT_TRUE(shows(overlays::sortRowLabel("allied")));
}

// The name becomes the test's suffix, the key goes in as sortOrder, and the order is the expected
// list of names.
struct SortCase {
  const char* name;
  std::string key;
  std::vector<std::string> order;
};

class CommandCenterSorted : public CommandCenterScreen,
                            public ::testing::WithParamInterface<SortCase> {};

TEST_P(CommandCenterSorted, EachKeyOrdersTheListTiesByTheOlderAlliance) {
  // Registered in the order Bo, Al, Cy, Di.
  for (std::int64_t id : {502, 501, 503, 504}) {
    agency.addAlly(Json{{"id", id}});
    // Without a clock step between them the alliances would fall in the same second, and the tie
    // between Al and Bo at rank 5 would have no older side.
    run(kClockStepMs);
  }
  // Al differs from Bo and Di only in the country code, and Cy has no location. By country that
  // gives Bo and Di in alliance order, then Al, then Cy at the end.
  Json us = tokyo();
  us["code"] = "US";
  serverAllies({ally(501, "Al", {{"trainer", 5}}, us, 400),
                ally(502, "Bo", {{"trainer", 5}}, tokyo(), 100),
                ally(503, "Cy", {{"trainer", 9}}, Json::object(), 300),
                ally(504, "Di", {{"trainer", 1}}, tokyo(), 200)});
  openLaidOut(Json{{"sortOrder", GetParam().key}});
  EXPECT_EQ(names(), GetParam().order);
  // The row objects must stand in the sorted places too, not just the records behind the names.
  const auto rows = center().sortedList()->rows();
  for (std::size_t place = 0; place < rows.size(); ++place) {
    EXPECT_DOUBLE_EQ(rows[place]->y, rowY(static_cast<double>(place + 2))) << place;
  }
}

// Rank and activity sort downwards: 9, 5, 5, 1 gives Cy, Bo, Al, Di, and 400, 300, 200, 100 gives
// Al, Cy, Di, Bo. "registered" is none of the five keys and falls back to the alliance order.
INSTANTIATE_TEST_SUITE_P(
    , CommandCenterSorted,
    ::testing::Values(SortCase{"Allied", "allied", {"Bo", "Al", "Cy", "Di"}},
                      SortCase{"Name", "name", {"Al", "Bo", "Cy", "Di"}},
                      SortCase{"RankTiesByAlliance", "rank", {"Cy", "Bo", "Al", "Di"}},
                      SortCase{"Country", "country", {"Bo", "Di", "Al", "Cy"}},
                      SortCase{"Active", "active", {"Al", "Cy", "Di", "Bo"}},
                      SortCase{"NoKey", "registered", {"Bo", "Al", "Cy", "Di"}}),
    [](const ::testing::TestParamInfo<SortCase>& tried) { return std::string(tried.param.name); });

TEST_F(CommandCenterScreen, TheRowsAppearOneAfterAnotherAndCloseWaitsForThem) {
  serverAllies({ally(501, "A", {}, tokyo(), 1), ally(502, "B", {}, tokyo(), 1)});
  record = makeOverlayParams();
  record->game = &agency;
  record->onComplete = [this](const OverlayResult&) { ++completions; };
  agency.showOverlay(overlays::kCommandCenterName, record);
  ASSERT_TRUE(runUntil([this] { return sentCount("user", "getAllies") == 1; }));
  // Steps of 1 ms let the test stop right where the list appears, before the 50 ms row steps have
  // filled it.
  runStepMs = 1;
  ASSERT_TRUE(runUntil([this] { return center().sortedList() != nullptr; }));
  EXPECT_TRUE(center().isOpening);
  // Pressed while the screen is still opening. Had this press closed it or been kept for later,
  // the overlay would be gone once the rows are laid out.
  pressKey("back");
  run(Center::kRowStepMs);
  EXPECT_EQ(center().sortedList()->size(), 1u) << "one row every 50 ms";
  ASSERT_TRUE(runUntil([this] { return center().laidOut(); }));
  EXPECT_EQ(overlayName(), overlays::kCommandCenterName) << "the back key did nothing meanwhile";
  EXPECT_FALSE(center().isOpening);
  pressKey("back");
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(completions, 1);
}

TEST_F(CommandCenterScreen, AFailureTellsAndClosesOnceDismissed) {
  failing("/user/getAllies");
  open(overlays::kCommandCenterName);
  ASSERT_TRUE(asks(L(Center::kFailedText)));
  // The screen still counts as opening behind the failure dialog; dismissing the dialog closes it
  // and reports completion once.
  EXPECT_TRUE(center().isOpening);
  ok();
  EXPECT_TRUE(runUntil([this] { return overlayName().empty(); }));
  EXPECT_EQ(completions, 1);
}

TEST_F(CommandCenterScreen, AnUpgradeAskedAtTheTopRankSaysSoOverTheLoadingList) {
  player(Json{{"allies", Agency::maxAgencySectionRank()}});
  answer("/user/getAllies", Json{{"allies", Json::array()}});
  // Holds the reply back for 2 s, so the rank-up dialog must come up before there is a list. After
  // it is dismissed the list still has to finish loading.
  replies["/user/getAllies"].delayMs = 2000;
  open(overlays::kCommandCenterName, Json{{"action", "upgrade"}});
  EXPECT_TRUE(asks(L(overlays::kAlreadyMaxRankText)));
  EXPECT_TRUE(center().isOpening) << "the list is still loading";
  ok();
  EXPECT_TRUE(runUntil([this] { return center().laidOut(); }));
}

TEST_F(CommandCenterScreen, AnAllysRowOpensItsProfileWithTheOrder) {
  serverAllies({ally(501, "A", {}, tokyo(), 1)});
  openLaidOut(Json{{"sortOrder", "name"}});
  tap(*center().sortedList()->rows()[0]);
  ASSERT_TRUE(waitFor(overlays::kAgencyProfileName));
  const Json& shown = live<overlays::AgencyProfileOverlay>().player();
  EXPECT_EQ(shown["id"], 501);
  EXPECT_TRUE(agency.isAlly(501));
}

}  // namespace
}  // namespace vostrel::testing
