// The challenges menu and the agency challenges: the menu's rows opening both lists with what
// the rules list at the tap, its narration once per account, the rows' lines and colours, the
// counter, the list opening unlocked first whatever its starting key, and the sort row's cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge_screens_fixture.hpp"
#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

// Opens the real overlays and reads them back. Each helper fetches the open list anew instead of
// keeping a reference, so it still works after a test closes the list and opens another, but it
// needs the agency list to be open. The order can be read in two ways: sortedIds gives the sorted
// records, idsOnScreen the places where the rows really stand.
class AgencyChallenges : public ChallengeScreensFixture {
 protected:
  // stepSort waits this long; a longer glide would leave rows between slots and make idsOnScreen
  // read a half-finished order.
  static constexpr double kGlideMs = 1000;  // the longest glide of a short list

  overlays::AchievementsOverlay& list() { return live(agency()); }
  overlays::SortedList& sorted() { return *list().sortedList(); }
  std::string sortLabel() { return sorted().sortLabel()->text(); }
  void stepSort() {
    tap(*sorted().sortRow());
    run(kGlideMs);
  }
  std::vector<int> sortedIds() {
    std::vector<int> ids;
    for (const Json& r : sorted().records()) ids.push_back(r.value("id", 0));
    return ids;
  }
  // The ids of the rows from the top of the list as they stand on screen.
  std::vector<int> idsOnScreen() {
    // With y first in the pair, the plain sort orders by height on screen and falls back to the id
    // only for equal heights. Rows at y 40 with id 5 and y 10 with id 2 give 2, 5, whatever order
    // entryRows holds them in.
    std::vector<std::pair<double, int>> placed;
    for (const auto& row : list().entryRows()) placed.emplace_back(row.row->y, row.entry.value("id", 0));
    std::sort(placed.begin(), placed.end());
    std::vector<int> ids;
    for (const auto& [y, id] : placed) ids.push_back(id);
    return ids;
  }
  // Entries 1 to 6, of which 2 and 5 are unlocked.
  static Json sixEntries() {
    // The input order matches none of the three sorted orders, so a list that was never sorted
    // cannot pass.
    Json list = Json::array();
    for (int id : {4, 2, 6, 1, 5, 3}) list.push_back(entry(id, id == 2 || id == 5));
    return list;
  }
};

TEST_F(AgencyChallenges, TheMenuOpensBothListsWithWhatTheRulesListAtTheTap) {
  open(overlays::kChallengeTopName);
  tellAway();
  ASSERT_EQ(live(menu()).rows().size(), 2u);
  // Unlocked after the menu is already open, so finding 1003 on top below shows that the list was
  // taken at the tap and not when the menu was built.
  challenged.setAchievement("1003", Json{{"unlocked", true}, {"count", 1}});
  tapAndSettle(*live(menu()).rows()[0]);
  ASSERT_NE(agency(), nullptr);
  // The total comes from the rules, so the test survives a longer table; with a single entry,
  // finding 1003 in front would prove nothing about order.
  const std::size_t all = challenged.challenge().getPlayerAchievementsList().size();
  ASSERT_GT(all, 1u);
  EXPECT_EQ(list().entryRows().size(), all);
  EXPECT_EQ(list().entryRows().front().entry.value("id", 0), 1003);
  EXPECT_EQ(list().counter().figures->text(), "(1/" + std::to_string(all) + ")");

  pressKey("back");
  run(kSettledMs);
  ASSERT_NE(menu(), nullptr) << "closing a list comes back to the menu";
  // Unlocked entries are ordered by id, so 1001 now goes ahead of 1003 and the counter moves from
  // 1 to 2.
  challenged.setAchievement("1001", Json{{"unlocked", true}, {"count", 1}});
  tapAndSettle(*live(menu()).rows()[0]);
  EXPECT_EQ(idsOf(list().entryRows()).front(), 1001) << "the list is taken at the tap";
  EXPECT_EQ(list().counter().figures->text(), "(2/" + std::to_string(all) + ")");

  pressKey("back");
  run(kSettledMs);
  tapAndSettle(*live(menu()).rows()[1]);
  ASSERT_NE(daily(), nullptr);
  // Checks the data handed to the daily overlay, not the rows it draws.
  const Json& data = daily()->overlayParams()->data;
  EXPECT_EQ(data["type"], Json(C::CHALLENGE::TYPES::DAILY));
  EXPECT_EQ(data["challenges"],
            overlays::entryList(challenged.challenge().getOpenedDailyChallengeList()));
  pressKey("back");
  run(kSettledMs);
  EXPECT_NE(menu(), nullptr);
}

TEST_F(AgencyChallenges, TheMenusNarrationRunsOncePerAccount) {
  open(overlays::kChallengeTopName);
  std::vector<std::string> expected;
  for (const char* key :
       {"achievementsTop:10", "achievementsTop:20", "achievementsTop:30", "achievementsTop:40"})
    expected.push_back(L(key));
  EXPECT_EQ(tellAway(), expected);
  EXPECT_FALSE(challenged.needsTutorial(overlays::kChallengeTopTutorial));

  pressKey("back");
  run(kSettledMs);
  // A second overlay over the same account tells nothing, so what was told is remembered outside
  // the menu itself.
  open(overlays::kChallengeTopName);
  EXPECT_TRUE(tellAway().empty());
}

TEST_F(AgencyChallenges, RowsShowProgressOnlyAboveOneStepAndTheCashRewardAlone) {
  open(overlays::kAchievementsName,
       {{"achievements",
         Json::array({entry(1001, false, 0, 1), entry(1002, false, 3, 10),
                      entry(1003, true, 1, 1, Json::array({{{"item", 5201}}, {{"cash", 900}}}))})}});
  const auto& rows = list().entryRows();
  // The only unlocked entry comes first and the locked ones follow by id, so below rows[0] is
  // 1003, rows[1] is 1001 and rows[2] is 1002.
  ASSERT_EQ(idsOf(rows), (std::vector<int>{1003, 1001, 1002}));

  const std::string name1001 = L("AchievementName:1001");
  // Two spaces straight after the name leave no room for a "(0/1)". A title shorter than the
  // requested length is merely cut short by substr, which fails the comparison without throwing.
  EXPECT_EQ(rows[1].lines.title->text().substr(0, name1001.size() + 2), name1001 + "  ")
      << "no progress for one step";
  const std::string name1002 = L("AchievementName:1002");
  // The 7 is the length of " (3/10)", the leading space included.
  EXPECT_EQ(rows[2].lines.title->text().substr(0, name1002.size() + 7), name1002 + " (3/10)");
  EXPECT_TRUE(rows[1].lines.detail->text().ends_with(L("AchievementReward") + "$500"));
  // The second reward is 900 in cash, yet the line must end with the bare word: a later cash
  // reward is not searched for.
  EXPECT_TRUE(rows[0].lines.detail->text().ends_with(L("AchievementReward")))
      << "a first reward that is not cash shows the word alone: " << rows[0].lines.detail->text();
  EXPECT_TRUE(rows[0].lines.title->text().ends_with(L("[UNLOCKED]")));
  EXPECT_FALSE(rows[1].lines.title->text().ends_with(L("[UNLOCKED]")));

  EXPECT_EQ(rows[0].lines.title->fillColor(), hexColor(colors::green));
  EXPECT_EQ(rows[0].lines.detail->fillColor(), hexColor(colors::green));
  EXPECT_EQ(rows[1].lines.title->fillColor(), hexColor(colors::yellow));
  EXPECT_EQ(rows[2].lines.detail->fillColor(), hexColor(colors::yellow));
  EXPECT_EQ(list().counter().word->text(), L("unlocked"));
  EXPECT_EQ(list().counter().figures->text(), "(1/3)");
}

TEST_F(AgencyChallenges, FiveUnlockedOfTwentyStandOnTopInGreen) {
  Json twenty = Json::array();
  // Ids go in from 1020 down to 1001, so the ascending order within both groups must come from the
  // sort. The multiples of four, 1004, 1008, 1012, 1016 and 1020, are the five unlocked.
  for (int id = 1020; id > 1000; --id) twenty.push_back(entry(id, id % 4 == 0));
  open(overlays::kAchievementsName, {{"achievements", twenty}});
  EXPECT_EQ(list().counter().figures->text(), "(5/20)");
  EXPECT_EQ(idsOnScreen(), (std::vector<int>{1004, 1008, 1012, 1016, 1020, 1001, 1002, 1003,
                                             1005, 1006, 1007, 1009, 1010, 1011, 1013, 1014,
                                             1015, 1017, 1018, 1019}));
  for (std::size_t k = 0; k < 5; ++k)
    EXPECT_EQ(list().entryRows()[k].lines.title->fillColor(), hexColor(colors::green)) << k;
  // Index 5 is entry 1001, the first locked row, so the colour changes exactly at the border
  // between the groups.
  EXPECT_EQ(list().entryRows()[5].lines.title->fillColor(), hexColor(colors::yellow));
}

TEST_F(AgencyChallenges, TheSortRowStepsUnlockedLockedIdAndBackAndTheRowsGlideThere) {
  open(overlays::kAchievementsName, {{"achievements", sixEntries()}});
  EXPECT_EQ(sortLabel(), "Sort by " + L("unlocked"));
  EXPECT_EQ(idsOnScreen(), (std::vector<int>{2, 5, 1, 3, 4, 6}));

  stepSort();
  EXPECT_EQ(sortLabel(), "Sort by " + L("locked"));
  EXPECT_EQ(sortedIds(), (std::vector<int>{1, 3, 4, 6, 2, 5}));
  EXPECT_EQ(idsOnScreen(), (std::vector<int>{1, 3, 4, 6, 2, 5}));
  // entryRows still holds the rows in their opening order 2, 5, 1, 3, 4, 6, so index 2 is entry 1.
  // It now leads the sorted ids, and the first entry's place is rowY(2).
  EXPECT_DOUBLE_EQ(list().entryRows()[2].row->y, sorted().rowY(2)) << "entry 1 glides to slot 2";

  stepSort();
  EXPECT_EQ(sortLabel(), "Sort by " + L("id"));
  EXPECT_EQ(idsOnScreen(), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  stepSort();
  EXPECT_EQ(sortLabel(), "Sort by " + L("unlocked"));
  EXPECT_EQ(idsOnScreen(), (std::vector<int>{2, 5, 1, 3, 4, 6}));
  EXPECT_EQ(challenged.getSetting(overlays::kAchievementSortSetting, Json()),
            Json(overlays::kAchievementDefaultSort))
      << "the setting is read, never written";
}

// One way of choosing the starting key. nextKey follows shownKey in the cycle unlocked, locked,
// id, unlocked, even though the rows do not open in shownKey's order.
struct StartCase {
  const char* label;
  Json sortOrder;  // the parameter; null: none
  Json setting;    // the stored setting; null: unset
  const char* shownKey;
  const char* nextKey;
};

class AgencyChallengesStart : public AgencyChallenges,
                              public ::testing::WithParamInterface<StartCase> {};

TEST_P(AgencyChallengesStart, TheRowNamesTheStartingKeyButTheListOpensUnlockedFirst) {
  const StartCase& c = GetParam();
  // Stored before the opening, because the label is already checked right after it.
  if (!c.setting.is_null()) challenged.setSetting(overlays::kAchievementSortSetting, c.setting);
  Json data{{"achievements", sixEntries()}};
  if (!c.sortOrder.is_null()) data["sortOrder"] = c.sortOrder;
  open(overlays::kAchievementsName, data);
  EXPECT_EQ(sortLabel(), "Sort by " + L(c.shownKey));
  // The same order is expected in every case. With parameter "id" and setting "locked", the
  // parameter wins and the label says id, the rows still stand 2, 5, 1, 3, 4, 6, and one step
  // leads to unlocked.
  EXPECT_EQ(idsOnScreen(), (std::vector<int>{2, 5, 1, 3, 4, 6}));
  stepSort();
  EXPECT_EQ(sorted().key(), c.nextKey);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, AgencyChallengesStart,
    ::testing::Values(StartCase{"Default", Json(), Json(), "unlocked", "locked"},
                      StartCase{"ParameterId", Json("id"), Json("locked"), "id", "unlocked"},
                      StartCase{"SettingLocked", Json(), Json("locked"), "locked", "id"},
                      StartCase{"UnknownKeyCountsAsTheFirst", Json("level"), Json(), "unlocked",
                                "locked"}),
    [](const ::testing::TestParamInfo<StartCase>& shown) { return std::string(shown.param.label); });

TEST_F(AgencyChallenges, ANewOpeningStartsAtUnlockedAgain) {
  open(overlays::kChallengeTopName);
  tellAway();
  tapAndSettle(*live(menu()).rows()[0]);
  // Two steps lead from unlocked through locked to id, so the reopened list would show a key that
  // had been carried over.
  stepSort();
  stepSort();
  ASSERT_EQ(sorted().key(), "id");
  pressKey("back");
  run(kSettledMs);
  tapAndSettle(*live(menu()).rows()[0]);
  EXPECT_EQ(sorted().key(), "unlocked");
  EXPECT_EQ(sortLabel(), "Sort by " + L("unlocked"));
}

TEST_F(AgencyChallenges, AnEntryThatCannotBeSortedLogsASortIssueAndTheRowsStay) {
  Json entries = sixEntries();
  entries.push_back(Json{{"unlocked", false}});  // no id to sort by
  open(overlays::kAchievementsName, {{"achievements", entries}});
  const std::vector<int> before = idsOnScreen();
  // Capturing starts after the opening, so only warnings from the step itself are counted.
  platform::testing::LogCapture warnings("WARN");
  stepSort();
  ASSERT_FALSE(warnings.lines.empty());
  EXPECT_NE(warnings.lines[0].find("sort issue"), std::string::npos) << warnings.lines[0];
  EXPECT_EQ(idsOnScreen(), before);
  // The key moves on although the sort failed, so the label and the order of the rows differ here.
  EXPECT_EQ(sortLabel(), "Sort by " + L("locked"));
}

TEST_F(AgencyChallenges, WithoutAGameNetworkThereIsNoNetworkButton) {
  open(overlays::kAchievementsName, {{"achievements", sixEntries()}});
  EXPECT_EQ(list().networkButton(), nullptr);
}

}  // namespace
}  // namespace vostrel::testing
