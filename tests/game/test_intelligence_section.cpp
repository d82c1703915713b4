// The Intelligence section on screen: its two benefit lines by rank, the income row's daily
// income (raised to a whole amount), the rank box at the highest rank, where each row leads,
// and the narration of the first visit.
#include <gtest/gtest.h>

#include <string>

#include "model/agency.hpp"
#include "workshop_fixture.hpp"

namespace vostrel::testing {
namespace {

// Each test sets up a player with one agent and a chosen rank, opens the section and reads its
// rows and rank box, or taps a row and follows where it leads. The rank is handed over as the
// radar value and has to be set before the section opens, which openAt does in that order. Changes
// of overlay take time, so the tests wait until the expected overlay is shown and the scenes are
// idle before they touch anything further.
class IntelligenceSection : public WorkshopFixture {
 protected:
  void openAt(int radar, std::int64_t cash = 0) {
    player(cash, 1, Json::array(), {{"10", hero(kHero)}}, radar);
    open(overlays::kIntelligenceName);
  }
  std::string openOverlayTitle() const {
    // The cast gives null both when no overlay is shown and when the one shown is of another type;
    // either way the title is "".
    const auto* on = dynamic_cast<const overlays::Overlay*>(scenes.overlay());
    return on ? on->titleText() : "";
  }
};

TEST_F(IntelligenceSection, TheBenefitLinesFollowTheRank) {
  struct Case {
    int rank;
    const char* income;
    const char* vwave;
  };
  // Both lines grow evenly with the rank: one per cent of income and 10 vHz for each, so rank 13
  // reads +13% and 130 vHz.
  for (const Case& c : {Case{1, "* Agency Income up by +1%", "* Radar V-Wave frequency 10 vHz"},
                        Case{5, "* Agency Income up by +5%", "* Radar V-Wave frequency 50 vHz"},
                        Case{13, "* Agency Income up by +13%", "* Radar V-Wave frequency 130 vHz"}}) {
    openAt(c.rank);
    EXPECT_TRUE(shows(c.income)) << c.rank;
    EXPECT_TRUE(shows(c.vwave)) << c.rank;
    EXPECT_EQ(intelligence().rankUp()->shownText(), "RANK: " + std::to_string(c.rank));
    EXPECT_TRUE(intelligence().rankUp()->blinking());
    // Closed and given time to settle, so the next rank is read from a newly opened section.
    intelligence().done();
    run(kSettledMs);
  }
}

TEST_F(IntelligenceSection, TheIncomeRowShowsTheDailyIncomeRaisedToTheNextWholeAmount) {
  // One agent at level 1 earns 70 / 2 a day; rank 13 adds 13 %: 39.55.
  openAt(13);
  EXPECT_EQ(game.calculateTotalEarnings(), 40);
  EXPECT_EQ(intelligence().rows()[0].subtitle.get()->text(), "Agents collect $40 / 24h");
  EXPECT_EQ(intelligence().rows()[0].title.get()->text(), "Agency Income");
}

TEST_F(IntelligenceSection, AtTheHighestRankTheBoxReadsMaxAndATapSaysSo) {
  // With a million in cash, a lack of money cannot be what stops the rank from rising.
  openAt(Agency::maxAgencySectionRank(), 1000000);
  EXPECT_EQ(intelligence().rankUp()->shownText(), "RANK: MAX");
  EXPECT_FALSE(intelligence().rankUp()->blinking());
  intelligence().rankUp()->start();
  EXPECT_TRUE(asks("Already at max rank"));
  // The tap ends at the message; nothing is sent.
  EXPECT_TRUE(sent.empty());
}

TEST_F(IntelligenceSection, TheIncomeRowLeadsToTheEarningsBreakdownAndBack) {
  openAt(2);
  tap(*intelligence().rows()[0].row.get());
  // The name alone is not enough: the scenes must be idle too, so that the change is over before
  // the overlay is read and closed.
  ASSERT_TRUE(runUntil([this] { return overlayName() == "agencyTrainer" && scenes.idle(); }));
  const OverlayParamsRef shown = overlayParamsOf(*scenes.overlay());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->data["action"], "earnings");
  live<overlays::Overlay>().done();
  EXPECT_TRUE(runUntil([this] { return overlayName() == overlays::kIntelligenceName && scenes.idle(); }));
}

TEST_F(IntelligenceSection, TheRankingRowsOpenAndCloseTheirRankings) {
  openAt(2);
  // The numbers are row positions counted from 0, where row 0 is the income row.
  for (const auto& [row, title] : std::vector<std::pair<std::size_t, std::string>>{
           {1, "Local Vudos Ranking"}, {2, "Daily Vudos Ranking"}}) {
    tap(*intelligence().rows()[row].row.get());
    ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kAgencyRankingName && scenes.idle(); }));
    EXPECT_EQ(openOverlayTitle(), title);
    live<overlays::Overlay>().done();
    ASSERT_TRUE(runUntil([this] { return overlayName() == overlays::kIntelligenceName && scenes.idle(); }));
    run(kSettledMs);
  }
}

TEST_F(IntelligenceSection, TheCustomisationRowIsDimAndDoesNothing) {
  openAt(2);
  const auto& locked = intelligence().rows()[3];
  EXPECT_EQ(locked.subtitle.get()->text(), "LOCKED");
  EXPECT_DOUBLE_EQ(locked.title.get()->fillColor().a, 0.5);
  tap(*locked.row.get());
  run(kSettledMs);
  EXPECT_EQ(overlayName(), overlays::kIntelligenceName);
  EXPECT_FALSE(dialogOpen());
}

TEST_F(IntelligenceSection, TheNarrationRunsOnce) {
  player(0, 1, Json::array(), {{"10", hero(kHero)}}, 1);
  // Marks the narration as not yet seen; this has to come before the section opens.
  game.setTutorial("agency:intel:01", false);
  open(overlays::kIntelligenceName);
  EXPECT_EQ(storiesUnder(rt.stage()), 1);
  // Taps the middle of the screen until the story is gone, so the test does not depend on how many
  // taps it takes.
  while (storiesUnder(rt.stage()) > 0) {
    rt.injectTouch(1, platform::TouchPhase::Began, 240, 160);
    rt.injectTouch(1, platform::TouchPhase::Ended, 240, 160);
    run(kSettledMs);
  }
  // A refresh of the same section must not start the story again, now that it has been seen.
  intelligence().refresh();
  run(kSettledMs);
  EXPECT_EQ(storiesUnder(rt.stage()), 0);
}

}  // namespace
}  // namespace vostrel::testing
