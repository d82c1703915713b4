// The section rank-up as the Agent Lounge carries it: the question with the cost and the cash,
// the request, the detour through "agencyUpgrade" that plays the cash cue once and brings the
// section back rebuilt, the top rank, a player short of cash before and after the market's
// first visit, a failed request, and a section opened to rank up at once.
#include <gtest/gtest.h>

#include "agency_lounge_fixture.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::testing {
namespace {

class SectionRankUpFlow : public AgencyLoungeFixture {
 protected:
  // A part of the lounge now on screen, which a rebuilding takes away.
  platform::Ref<platform::Group> firstRow() { return platform::Ref<platform::Group>(*live().rows()[0].row.get()); }
  // The lounge built anew since `before` was taken, and settled.
  bool rebuiltSince(const platform::Ref<platform::Group>& before) {
    return runUntil([&] { return !before && lounge() && scenes.idle() && !dialogOpen(); });
  }
  int loungeRank() { return sections.getAgencyRecord().lounge; }
};

TEST_F(SectionRankUpFlow, CashEqualToTheCostBuysTheRankAndTheLoungeComesBackRebuilt) {
  player(4000, {{"lounge", 4}});
  answer("agencyUpgrade", {{"rank", 5}, {"cost", 4000}});
  openLounge();
  ASSERT_EQ(live().rankUp()->shownText(), "RANK: 4");
  ASSERT_TRUE(live().rankUp()->blinking());
  const auto before = firstRow();

  tapRankControl();
  ASSERT_TRUE(asks("Upgrade for $4,000 ($4,000) cash"));
  ok();
  ASSERT_TRUE(rebuiltSince(before));

  EXPECT_EQ(sent["agencyUpgrade"], 1);
  EXPECT_EQ(audio.count("playCash"), 1) << "agencyUpgrade plays the cash cue once";
  EXPECT_EQ(loungeRank(), 5);
  EXPECT_EQ(sections.getCash(), 0);
  EXPECT_EQ(live().rankUp()->shownText(), "RANK: 5");
  EXPECT_TRUE(shows("$0"));
  EXPECT_TRUE(shows("* Team Sync starts at 2%"));
  EXPECT_TRUE(shows("* Peps last 1:40:00"));
  EXPECT_EQ(live().rankUp()->nextCost(), 5000);

  // The way back still leads to whatever opened the lounge.
  EXPECT_EQ(completions, 0);
  pressKey("back");
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(completions, 1);
}

TEST_F(SectionRankUpFlow, TheRankBelowTheTopRanksUpToItAndThenStaysThere) {
  player(99000, {{"lounge", 99}});
  answer("agencyUpgrade", {{"rank", 100}, {"cost", 99000}});
  openLounge();
  const auto before = firstRow();
  tapRankControl();
  ASSERT_TRUE(asks("Upgrade for $99,000 ($99,000) cash"));
  ok();
  ASSERT_TRUE(rebuiltSince(before));
  ASSERT_EQ(loungeRank(), 100);

  EXPECT_EQ(live().rankUp()->shownText(), "RANK: MAX");
  EXPECT_TRUE(shows("RANK: MAX"));
  EXPECT_FALSE(live().rankUp()->blinking());
  EXPECT_EQ(live().rankUp()->nextCost(), std::nullopt);
  tapRankControl();
  EXPECT_TRUE(asks("Already at max rank"));
  ok();
  EXPECT_EQ(sent["agencyUpgrade"], 1) << "the top rank asks the server nothing";
}

TEST_F(SectionRankUpFlow, ShortOfCashTellsThePlayerOrOffersTheCashShopOnceTheMarketWasVisited) {
  struct Case {
    const char* what;
    bool marketVisited;
    const char* says;
    const char* opensOnOk;  // the overlay in front once the dialog is answered OK
  };
  for (const Case& c : {Case{"before the market's visit", false, "Not enough cash", "agencyLounge"},
                        Case{"after it", true, "Not enough cash, do you want to get more?",
                             "shopCash"}}) {
    SCOPED_TRACE(c.what);
    player(3999, {{"lounge", 4}});
    sections.setTutorial(kShopTutorial, c.marketVisited);
    openLounge();
    tapRankControl();
    ASSERT_TRUE(asks("Upgrade for $4,000 ($3,999) cash"));
    ok();
    ASSERT_TRUE(asks(c.says));
    ok();
    run(kSettledMs);
    EXPECT_EQ(overlayName(), c.opensOnOk);
    EXPECT_FALSE(dialogOpen());
    EXPECT_EQ(sent["agencyUpgrade"], 0) << "the server is not asked";

    // Closing the shop brings the lounge back; a new tap asks again.
    if (c.marketVisited) {
      pressKey("back");
      ASSERT_TRUE(runUntil([this] { return lounge() && scenes.idle(); }));
      run(kSettledMs);
      tapRankControl();
      EXPECT_TRUE(asks("Upgrade for $4,000 ($3,999) cash"));
      cancel();
    }
    sections.fadeOverlay();
    run(kSettledMs);
  }
}

TEST_F(SectionRankUpFlow, AFailedRequestIsAlertedAndTheLoungeRebuiltUnchanged) {
  player(10000, {{"lounge", 4}});
  failing("agencyUpgrade");
  openLounge();
  tapRankControl();
  ASSERT_TRUE(asks("Upgrade for $4,000 ($10,000) cash"));
  ok();
  ASSERT_TRUE(asks("ERROR: there was a network problem, please try again"));
  const auto before = firstRow();
  ASSERT_TRUE(before) << "the lounge stands until the alert is closed";
  ok();
  ASSERT_TRUE(rebuiltSince(before));

  EXPECT_GE(sent["agencyUpgrade"], 1);
  EXPECT_EQ(loungeRank(), 4);
  EXPECT_EQ(sections.getCash(), 10000);
  EXPECT_EQ(live().rankUp()->shownText(), "RANK: 4");
  EXPECT_EQ(audio.count("playCash"), 0);
}

TEST_F(SectionRankUpFlow, OpenedToRankUpItAsksAtOnceAndAgainAfterEveryRebuild) {
  player(10000, {{"lounge", 2}});
  answer("agencyUpgrade", {{"rank", 3}, {"cost", 2000}});
  openLounge({{"action", "upgrade"}});
  ASSERT_TRUE(asks("Upgrade for $2,000 ($10,000) cash"));
  cancel();
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(sent["agencyUpgrade"], 0) << "Cancel sends nothing";

  live().refresh();
  ASSERT_TRUE(asks("Upgrade for $2,000 ($10,000) cash")) << "a rebuilding asks again";
  ok();
  // The rebuilt lounge, one rank up, asks for the next rank.
  ASSERT_TRUE(asks("Upgrade for $3,000 ($8,000) cash"));
  EXPECT_EQ(sent["agencyUpgrade"], 1);
  EXPECT_EQ(live().rankUp()->shownText(), "RANK: 3");
  cancel();
}

}  // namespace
}  // namespace vostrel::testing
