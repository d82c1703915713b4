/*
 * Checks how AchievementRecords counts, unlocks, rewards and saves achievements and daily
 * challenges, with the game around it replaced by recorders. Callbacks log the reports, popups and
 * login lapses, while kept holds the save fields in which the tests read what the records wrote.
 * An achievement's unlock goes to the reporter first, and the test plays the network by calling
 * the stored answer: false leads to a popup, true to none. A daily challenge pops up without a
 * report and expires with the fixture's date. The later tests cover reward lists and texts, then
 * the exchange with server and player records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/achievement_records.hpp"

namespace vostrel {
namespace {

using platform::Json;

// Row ids are numbers, while the records and the calls on them use the id as text, so "1001" has
// to find the row of 1001.
Json achievementRows() {
  return Json::array({Json{{"id", 1001}, {"rewards", Json::array({Json{{"cash", 500}}})},
                           {"lock", Json{{"type", "tutorial"}, {"count", 1}}}},
                      Json{{"id", 1002}, {"rewards", Json::array({Json{{"cash", 1000}}})},
                           {"lock", Json{{"type", "craft"}, {"count", 3}}}}});
}

Json dailyRows() {
  return Json::array({Json{{"id", 2001}, {"rewards", Json::array({Json{{"cash", 5000}}})},
                           {"lock", Json{{"type", "friendlyMatch"}, {"count", 1}}}}});
}

pelkora::CalendarTime dayOf(int year, int yearDay) {
  pelkora::CalendarTime time;
  time.year = year;
  time.yearDay = yearDay;
  return time;
}

// The callbacks capture this and refer to the members above records; as records is declared last,
// it is destroyed before anything they use.
struct RecordsFixture : ::testing::Test {
  KeptSaveFields kept;
  pelkora::CalendarTime today = dayOf(2026, 100);
  int lapses = 0;
  std::vector<int> reported;
  // Filled together with reported, so answers[i] belongs to the unlock in reported[i]. Nothing is
  // answered until a test calls it.
  std::vector<std::function<void(bool)>> answers;  // pending network answers
  bool network = true;
  std::vector<std::string> shown;
  // Holds the done callback of the latest popup; calling it closes that popup and lets the next
  // one show.
  std::function<void()> popupDone;
  bool skip = false;
  std::optional<AchievementRecords> records;

  void SetUp() override {
    kept.restore(Json::object(), false);
    make();
  }
  // Builds new records over the same kept fields. The date is asked for at each call, so a test
  // may just change today, but skip is copied here and needs another make() to take effect.
  void make() {
    records.emplace(AchievementRecordsUses{
        .kept = kept,
        .achievementRows = achievementRows,
        .dailyRows = dailyRows,
        .today = [this] { return today; },
        .lapseLogin = [this] { ++lapses; },
        .reportUnlock =
            [this](int id, std::function<void(bool)> answer) {
              reported.push_back(id);
              answers.push_back(std::move(answer));
            },
        .showPopup =
            [this](const std::string& text, std::function<void()> done) {
              shown.push_back(text);
              popupDone = std::move(done);
            },
        .grantRewards = {},
        .showRewardTexts = {},
        .skipAchievement = skip});
  }
  const Json& unsent() const { return kept.get(SaveField::DirtyAchievements); }
};

// The read itself creates the record: asking for 77 writes a zero record to both the unsent set
// and the full map, so the call must come before the lookups.
TEST_F(RecordsFixture, AnIdNeverSeenReadsZeroAndBecomesUnsent) {
  EXPECT_EQ(records->getAchievementCount("77"), 0);
  EXPECT_EQ(unsent()["77"], (Json{{"unlocked", false}, {"reward", false}, {"count", 0}}));
  EXPECT_EQ(kept.get(SaveField::Achievements)["77"], unsent()["77"]);
}

// Each round sets the count back to 9 and adds 5: a cap of 10 cuts the 14 to 10, while no cap or a
// cap of 20 leaves it at 14. The capped value is what is returned, read back and kept as unsent.
TEST_F(RecordsFixture, CountsAddUpToTheirCap) {
  struct Case {
    std::optional<std::int64_t> max;
    std::int64_t expected;
  };
  for (const Case& c : {Case{10, 10}, Case{std::nullopt, 14}, Case{20, 14}}) {
    records->setAchievement("5", Json{{"count", 9}});
    EXPECT_EQ(records->addAchievementCount("5", 5, c.max), c.expected);
    EXPECT_EQ(records->getAchievementCount("5"), c.expected);
    EXPECT_EQ(unsent()["5"]["count"], c.expected);
  }
}

// Fields missing from the data keep their values, so the count of 2 survives the unlock. A call
// without data instead puts the record back to zero and locked.
TEST_F(RecordsFixture, SetMergesIntoTheRecordAndNullDataResetsIt) {
  records->setAchievement("5", Json{{"count", 2}});
  records->setAchievement("5", Json{{"unlocked", true}});
  EXPECT_EQ(records->getAchievement("5"),
            (Json{{"unlocked", true}, {"reward", false}, {"count", 2}}));
  records->setAchievement("5");
  EXPECT_EQ(records->getAchievementCount("5"), 0);
  EXPECT_FALSE(records->isAchievementUnlocked("5"));
}

// The record is unlocked and the login lapsed before the network answers. A second unlock finds
// the record already unlocked and neither reports nor lapses again.
TEST_F(RecordsFixture, UnlockReportsOnceAndLapsesTheLogin) {
  records->unlockAchievement("1001");
  ASSERT_EQ(reported, std::vector<int>{1001});
  EXPECT_TRUE(records->isAchievementUnlocked("1001"));
  EXPECT_EQ(lapses, 1);
  answers[0](true);  // the network showed its own banner
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(records->popupQueue().empty());

  records->unlockAchievement("1001");
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(lapses, 1);
  EXPECT_TRUE(records->popupQueue().empty());
}

TEST_F(RecordsFixture, AnUnreportedUnlockPopsUpItsOwnTextOnly) {
  records->unlockAchievement("1001");
  answers[0](true);
  records->unlockAchievement("1002");
  answers[1](false);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Unlock Achievement:AchievementName:1002");
}

// The daily challenge needs no answer and is on screen first, so answers[0] is the achievement's.
// The popup being shown is no longer in the queue, which leaves just one waiting until popupDone()
// brings it up.
TEST_F(RecordsFixture, PopupsPlayOneAtATimeInOrder) {
  records->unlockDailyChallenge("2001");
  records->unlockAchievement("1002");
  answers[0](false);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Unlock Challenge:DailyChallengeName:2001");
  EXPECT_EQ(records->popupQueue().size(), 1u);
  popupDone();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "Unlock Achievement:AchievementName:1002");
}

// Each record is written on day 100 of 2026 and read after the clock has moved. The third case has
// the same day number in 2027, so comparing the day alone would wrongly keep the record.
TEST_F(RecordsFixture, DailyRecordsLastOneLocalDay) {
  struct Case {
    const char* name;
    pelkora::CalendarTime later;
    bool kept;
  };
  const Case cases[] = {{"same day", dayOf(2026, 100), true},
                        {"next day", dayOf(2026, 101), false},
                        {"same day a year on", dayOf(2027, 100), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    today = dayOf(2026, 100);
    records->setDailyChallenge("2001");
    records->addDailyChallengeCount("2001", 1);
    records->unlockDailyChallenge("2001");
    today = c.later;
    EXPECT_EQ(records->isDailyChallengeUnlocked("2001"), c.kept);
    EXPECT_EQ(records->getDailyChallengeCount("2001"), c.kept ? 1 : 0);
  }
}

// The date is saved under short keys: yearDay as yday and weekday as wday.
TEST_F(RecordsFixture, DailyWritesCarryTheirDate) {
  today.weekday = 7;
  records->addDailyChallengeCount("2001", 2);
  const Json& record = kept.get(SaveField::DirtyDailyChallenges)["2001"];
  EXPECT_EQ(record["count"], 2);
  EXPECT_EQ(record["time"]["yday"], 100);
  EXPECT_EQ(record["time"]["year"], 2026);
  EXPECT_EQ(record["time"]["wday"], 7);
}

TEST_F(RecordsFixture, SkippingAchievementsChangesNothing) {
  skip = true;
  make();
  EXPECT_EQ(records->addAchievementCount("1002", 2), 0);
  records->unlockAchievement("1001");
  records->unlockDailyChallenge("2001");
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(lapses, 0);
  EXPECT_FALSE(records->isAchievementUnlocked("1001"));
  EXPECT_EQ(records->getAchievementCount("1002"), 0);
  EXPECT_FALSE(records->isDailyChallengeUnlocked("2001"));
}

// Only unlocked records with an unpaid reward and a master row are listed. 1001 stands in both
// maps yet comes once, 1002 comes from the full map alone, and 999 is dropped for want of a row.
TEST_F(RecordsFixture, UngainedRewardsListEachIdOnceWithItsMessage) {
  records->setAchievement("1001", Json{{"unlocked", true}});
  // Also in the records map (the unsent record is its copy), and a stale copy there for 1002.
  Json all = kept.get(SaveField::Achievements);
  all["1002"] = Json{{"unlocked", true}, {"reward", false}, {"count", 3}};
  all["999"] = Json{{"unlocked", true}, {"reward", false}, {"count", 1}};  // no row
  kept.set(SaveField::Achievements, all);
  // This puts a plain true under isLoggedIn among the records, which the list has to pass over.
  records->setGameNetworkLoggedIn(true);

  const Json list = records->getUngainedAchivementRewards();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], "1001");
  EXPECT_EQ(list[0]["rewards"], Json::array({Json{{"cash", 500}}}));
  EXPECT_EQ(list[0]["msg"],
            "Here is your reward, $500, for completing the \"AchievementName:1001\" achievement.");
  EXPECT_EQ(list[1]["id"], "1002");

  records->setAchievement("1001", Json{{"reward", true}});
  EXPECT_EQ(records->getUngainedAchivementRewards().size(), 1u);
}

TEST_F(RecordsFixture, UngainedDailyRewardsNameTheChallenge) {
  records->unlockDailyChallenge("2001");
  const Json list = records->getUngainedDailyChallengeRewards();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["msg"],
            "Here is your reward, $5,000, for completing the \"DailyChallengeName:2001\" daily "
            "challenge.");
}

// The daily text is its prefix plus the core text of the reward, and an unknown kind of reward
// adds nothing. The achievement text adds the cash amount, but for an item or null rewards it is
// the bare prefix.
TEST_F(RecordsFixture, RewardTexts) {
  struct Case {
    Json reward;
    std::string core;
  };
  const Case cases[] = {{Json{{"cash", 1234}}, "$1,234"},
                        {Json{{"item", 12}}, "itemName:12"},
                        {Json{{"entryBoost", 1}}, "boost"},
                        {Json{{"other", 1}}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward.dump());
    EXPECT_EQ(records->getRewardMessageCore(c.reward), c.core);
    EXPECT_EQ(records->getDailyChallengeRewardText(Json::array({c.reward})),
              "DailyChallengeReward" + c.core);
  }
  EXPECT_EQ(records->getAchievementRewardText(Json::array({Json{{"cash", 1000}}})),
            "AchievementReward$1,000");
  EXPECT_EQ(records->getAchievementRewardText(Json::array({Json{{"item", 3}}})),
            "AchievementReward");
  EXPECT_EQ(records->getAchievementRewardText(Json()), "AchievementReward");
}

// For an id on both sides the unsent record wins, so 1001 keeps its count of 4 over the server's
// 1, while 1002 comes from the server. The nested dailyChallenges are moved to their own save
// field and joined there with the unsent 2001.
TEST_F(RecordsFixture, ServerRecordsTakeTheUnsentOnesOver) {
  records->setAchievement("1001", Json{{"count", 4}});
  records->addDailyChallengeCount("2001", 1);
  const Json server = {
      {"1001", Json{{"unlocked", false}, {"reward", false}, {"count", 1}}},
      {"1002", Json{{"unlocked", true}, {"reward", true}, {"count", 3}}},
      {"isLoggedIn", true},
      {"dailyChallenges", Json{{"2002", Json{{"unlocked", true}, {"reward", false}, {"count", 1}}}}}};
  records->replaceFrom(server);
  EXPECT_EQ(records->getAchievementCount("1001"), 4);
  EXPECT_TRUE(records->isAchievementUnlocked("1002"));
  EXPECT_TRUE(records->gameNetworkLoggedInWish());
  EXPECT_FALSE(kept.get(SaveField::Achievements).contains("dailyChallenges"));
  EXPECT_EQ(kept.get(SaveField::DailyChallenges)["2001"]["count"], 1);
  EXPECT_TRUE(kept.get(SaveField::DailyChallenges).contains("2002"));
}

TEST_F(RecordsFixture, CommitWritesTheUnsentRecordsIntoThePlayerRecord) {
  records->setAchievement("1001", Json{{"unlocked", true}});
  records->addDailyChallengeCount("2001", 1);
  // A player record without stats is left untouched.
  Json noStats = Json{{"achievements", Json::object()}};
  records->commitInto(noStats);
  EXPECT_TRUE(noStats["achievements"].empty());

  Json player = {{"stats", Json::object()},
                 {"achievements", Json{{"1002", Json{{"unlocked", true}}}}}};
  records->commitInto(player);
  EXPECT_EQ(player["achievements"]["1001"]["unlocked"], true);
  EXPECT_EQ(player["achievements"]["1002"]["unlocked"], true);
  EXPECT_EQ(player["achievements"]["dailyChallenges"]["2001"]["count"], 1);
  // The commit also works backwards: 1002, known only to the player record, is now in the kept
  // map. The daily challenges are nested in the player record alone.
  EXPECT_TRUE(kept.get(SaveField::Achievements).contains("1002"));
  EXPECT_FALSE(kept.get(SaveField::Achievements).contains("dailyChallenges"));
  EXPECT_TRUE(unsent().contains("1001"));  // only a login sync empties the unsent sets
}

// The wish is stored as an isLoggedIn entry beside the records in both maps, so whatever walks
// those maps must expect a value that is not a record.
TEST_F(RecordsFixture, TheLoggedInWishTravelsWithTheUnsentRecords) {
  EXPECT_FALSE(records->gameNetworkLoggedInWish());
  records->setGameNetworkLoggedIn(true);
  EXPECT_EQ(unsent()["isLoggedIn"], true);
  EXPECT_EQ(kept.get(SaveField::Achievements)["isLoggedIn"], true);
  EXPECT_TRUE(records->gameNetworkLoggedInWish());
  EXPECT_TRUE(records->getUngainedAchivementRewards().empty());
}

// An id without a row, or one that is not a number, gives null rather than an error. The daily row
// is found under the first argument 1 and not under 2.
TEST_F(RecordsFixture, MasterRowsByNumberValue) {
  EXPECT_EQ(records->getAchievementMasterById("1002")["id"], 1002);
  EXPECT_TRUE(records->getAchievementMasterById("1003").is_null());
  EXPECT_TRUE(records->getAchievementMasterById("x").is_null());
  EXPECT_EQ(records->getChallengesMasterById(1, "2001")["id"], 2001);
  EXPECT_TRUE(records->getChallengesMasterById(2, "2001").is_null());
}

}  // namespace
}  // namespace vostrel
