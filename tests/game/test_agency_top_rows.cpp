// The H.Q.'s section rows: the locks of the Command Center, the Shed and the Lounge read from
// the agency rank and the Shed's mission, and what a tap on each row does on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agency_top_fixture.hpp"
#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "overlays/agency/agency_rows.hpp"

namespace vostrel::testing {
namespace {

using overlays::AgencyRow;
using overlays::agencyRows;

// Checks the locks of the section rows, first on the list that agencyRows builds from plain values
// and then by tapping the rows on screen. The Command Center and the Lounge depend on the agency
// rank, the Shed on its mission alone. On screen the agency rank comes from the section ranks a
// test sets, so these and the mission are settled before opening or followed by a refresh.
constexpr int kLounge = C::AGENCY::LOCKS::LOUNGE;
constexpr int kAllies = C::AGENCY::LOCKS::ALLIES;

struct LockCase {
  const char* name;
  int agencyRank;
  bool shedOpen;
  bool alliesShowRank;
  bool shedDimmed;
  bool loungeDimmed;
};

// The ranks stand on both sides of each lock: 4 and 5 for the Command Center, 9 and 10 for the
// Lounge. The last case, rank 15 with the Shed closed, shows that a high rank does not open the
// Shed.
const LockCase kLockCases[] = {
    {"start", 3, false, false, true, true},
    {"just below the allies lock", kAllies - 1, true, false, false, true},
    {"at the allies lock", kAllies, true, true, false, true},
    {"just below the lounge lock", kLounge - 1, true, true, false, true},
    {"at the lounge lock", kLounge, true, true, false, false},
    {"past the lounge lock, shed closed", kLounge + 5, false, true, true, false},
};

class AgencyTopRowLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(AgencyTopRowLocks, EachLockReadsItsRankAndTheCommandCenterIsNeverDimmed) {
  const LockCase& c = GetParam();
  // Four different ranks, so a row showing another section's rank is caught. They need not add up
  // to the case's agency rank, which is passed separately.
  AgencyRecord agency;
  agency.allies = 4;
  agency.trainer = 6;
  agency.shed = 2;
  agency.lounge = 3;
  const std::vector<AgencyRow> rows =
      agencyRows({.agency = agency, .agencyRank = c.agencyRank, .shedOpen = c.shedOpen});
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(rows.size(), 4u);

  EXPECT_EQ(rows[0].rankText, c.alliesShowRank ? "Rank:  4" : "Requires Agency rank 5");
  // Below its lock the Command Center changes only its text. It stays bright, has no alert and
  // still opens.
  EXPECT_FALSE(rows[0].dimmed);
  EXPECT_FALSE(rows[0].lockAlert);
  EXPECT_EQ(rows[0].opens, "agencyAllies");

  EXPECT_EQ(rows[1].rankText, "Rank:  6");
  EXPECT_FALSE(rows[1].dimmed);
  EXPECT_EQ(rows[1].opens, "agencyTrainer");

  // The Shed shows its rank whether or not it is open.
  EXPECT_EQ(rows[2].rankText, "Rank:  2");
  EXPECT_EQ(rows[2].dimmed, c.shedDimmed);
  // A row carries an alert exactly when it is dimmed.
  EXPECT_EQ(rows[2].lockAlert.has_value(), c.shedDimmed);

  EXPECT_EQ(rows[3].dimmed, c.loungeDimmed);
  EXPECT_EQ(rows[3].rankText, c.loungeDimmed ? "Requires Agency rank 10" : "Rank:  3");
  if (c.loungeDimmed) {
    // An absent alert is unequal to any text, so this also checks that there is one.
    EXPECT_EQ(rows[3].lockAlert,
              "You need an Agency rank of 10 or higher before the Lounge is available");
  } else {
    EXPECT_FALSE(rows[3].lockAlert);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranks, AgencyTopRowLocks, ::testing::ValuesIn(kLockCases),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           // Each character is replaced by itself: "past the lounge lock, shed
                           // closed" gets two underscores in a row for the comma and the space.
                           for (char& ch : name)
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(AgencyTopRowTexts, TwoDigitRanksAndTheRowsTitles) {
  AgencyRecord agency;
  agency.trainer = 12;
  const std::vector<AgencyRow> rows =
      agencyRows({.agency = agency, .agencyRank = 14, .shedOpen = true});
  // The number is set to a width of two: 12 follows one space, a single digit such as 6 follows
  // two.
  EXPECT_EQ(rows[1].rankText, "Rank: 12");
  std::vector<std::string> titles, icons;
  for (const AgencyRow& row : rows) {
    titles.push_back(row.title);
    icons.push_back(row.icon);
  }
  // This order also gives the indices used with rows() and tapRow: 0 is the Command Center, 2 the
  // Shed and 3 the Lounge.
  EXPECT_EQ(titles, (std::vector<std::string>{"Command Center", "Training Room", "The Shed",
                                              "Agent Lounge"}));
  EXPECT_EQ(icons, (std::vector<std::string>{"allies", "trainer", "shed", "lounge"}));
}

class AgencyTopRows : public AgencyTopFixture {
 protected:
  // The narrations are done with, so nothing covers the rows.
  AgencyTopRows() {
    pastLocationStep();
    // In this order the flags belong to the narrations of the Lounge, the open Shed and the
    // rank-up.
    for (const char* seen : {"agency:top:04", "agency:rankup:02", "agency:rankup:04"})
      hq.setTutorial(seen, true);
  }
};

TEST_F(AgencyTopRows, AtTheLoungeLockTheLoungeRowIsBrightAndOpensTheLounge) {
  // The first three ranks add up to 8 + 1 + 1 = 10. Once that reaches the lock the Lounge's 4 is
  // added, which makes 14.
  ranks(kLounge - 2, 1, 1, 4);  // exactly the lock
  clearShedMission();
  open();
  ASSERT_EQ(hq.getAgencyRank(), kLounge + 4) << "past the lock the lounge counts too";
  EXPECT_DOUBLE_EQ(live().rows()[3]->child(2).alpha, 1.0);
  EXPECT_TRUE(shows("Rank:  4"));
  tapRow(3);
  EXPECT_EQ(scenes.overlayName(), "agencyLounge");
  EXPECT_FALSE(dialogOpen());
}

TEST_F(AgencyTopRows, BelowTheLoungeLockTheRowIsDimmedAndOnlyAlerts) {
  // 7 + 1 + 1 = 9, one short. The Lounge's 4 is left out, or the sum of 13 would open the Lounge
  // by its own rank.
  ranks(kLounge - 3, 1, 1, 4);
  open();
  ASSERT_EQ(hq.getAgencyRank(), kLounge - 1);
  const platform::Group& row = *live().rows()[3];
  for (std::size_t k = 1; k < row.numChildren(); ++k)
    EXPECT_DOUBLE_EQ(row.child(k).alpha, 0.5) << k;
  tapRow(3);
  EXPECT_EQ(scenes.overlayName(), "agencyTop");
  EXPECT_TRUE(shows("You need an Agency rank of 10 or higher before the Lounge is available"));
}

TEST_F(AgencyTopRows, BeforeItsMissionTheShedIsDimmedShowsItsRankAndAlertsOfVermin) {
  // The second number is the Shed's rank, shown even while the Shed is closed.
  ranks(1, 3, 1);
  open();
  const platform::Group& row = *live().rows()[2];
  EXPECT_DOUBLE_EQ(row.child(1).alpha, 0.5);
  EXPECT_TRUE(shows("Rank:  3"));
  tapRow(2);
  EXPECT_EQ(scenes.overlayName(), "agencyTop");
  EXPECT_TRUE(shows("There are Vermin in the Shed that need to be erradicated first!"));
  answer(true);

  clearShedMission();
  // The H.Q. stays open throughout, so the refresh is what makes the row take up the finished
  // mission.
  live().refresh();
  run(kSettledMs);
  tapRow(2);
  EXPECT_EQ(scenes.overlayName(), "agencyShed");
}

TEST_F(AgencyTopRows, TheCommandCenterOpensBelowItsLockAndClosingItBringsTheHqBack) {
  ranks(1, 1, 1);
  open();
  EXPECT_TRUE(shows("Requires Agency rank 5"));
  const platform::Group& row = *live().rows()[0];
  for (std::size_t k = 1; k < row.numChildren(); ++k)
    EXPECT_DOUBLE_EQ(row.child(k).alpha, 1.0) << k;
  tapRow(0);
  ASSERT_EQ(scenes.overlayName(), "agencyAllies");
  // The sum goes from 3 to 2 + 1 + 2 = 5, which also reaches the Command Center's lock.
  ranks(2, 1, 2);  // what the section changed shows when the H.Q. comes back
  // The cast to a reference throws if the scene's overlay is of another kind, so a wrong overlay
  // fails the test here.
  dynamic_cast<overlays::Overlay&>(*scenes.overlay()).done();
  run(kSettledMs);
  ASSERT_EQ(scenes.overlayName(), "agencyTop");
  EXPECT_TRUE(shows(L("H.Q. RANK: %(rank)s", platform::Json{{"rank", 5}})));
  EXPECT_TRUE(shows("Rank:  2"));
}

}  // namespace
}  // namespace vostrel::testing
