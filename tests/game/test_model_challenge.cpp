/*
 * Checks how game events turn into counts and unlocks on achievement rows and daily challenge
 * rows. A test fills the fixture's row tables, calls an entry point of Challenge and reads the
 * result back from AchievementRecords, which keeps its state in the saved fields. Rows, weekday
 * and tutorial mode reach the code through callbacks, so a test may change them after SetUp and
 * the next call sees the change. Records last for a whole test, so counts add up from call to call
 * and the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "model/challenge.hpp"

namespace vostrel {
namespace {

using platform::Json;

// The lock decides everything about a row: type names the event that feeds it, param narrows which
// events match, and count is the target at which it unlocks. An empty param matches any event of
// the type.
Json row(int id, const char* type, int count, Json param = Json::object()) {
  return Json{{"id", id},
              {"rewards", Json::array({Json{{"cash", 100}}})},
              {"lock", Json{{"type", type}, {"count", count}, {"param", std::move(param)}}}};
}

Json daily(int id, const char* type, Json days, Json param = Json::object(), int count = 1) {
  Json r = row(id, type, count, std::move(param));
  // A null days is left out rather than stored, which makes a row without a weekday list. Such a
  // row is open on every day.
  if (!days.is_null()) r["days"] = std::move(days);
  return r;
}

// A unit whose answers are plain fields. By default it is a hero at full health, so a test that
// needs an enemy has to clear hero itself.
struct Unit final : ChallengeUnit {
  bool hero = true;
  std::string team = "ENEMY";
  std::int64_t id = 1;
  double hp = 1.0;
  bool isHero() const override { return hero; }
  bool isType(std::string_view name) const override { return name == team; }
  std::int64_t charId() const override { return id; }
  double hpRatio() const override { return hp; }
};

// Weekdays count from 1 while a row's days list counts from 0, so day d is entry d - 1: Saturday,
// 7, is the last of the seven entries.
constexpr int kSunday = 1;
constexpr int kSaturday = 7;
const Json kEveryDay = Json::array({1, 1, 1, 1, 1, 1, 1});

// The members are destroyed in reverse order, so the challenge goes before the records it was
// built on, and the records before the kept fields. Keep this order when adding members. The two
// optionals are empty until SetUp fills them.
struct ChallengeFixture : ::testing::Test {
  KeptSaveFields kept;
  Json achievements = Json::array();
  Json dailies = Json::array();
  bool tutorialMode = false;
  int weekday = kSunday;
  std::vector<int> reported;
  std::optional<AchievementRecords> records;
  std::optional<Challenge> challenge;

  void SetUp() override {
    kept.restore(Json::object(), false);
    // The row callbacks read the fixture's members at call time, so tables assigned later in a
    // test are seen. The date is the same at each call, which keeps all daily counts of a test
    // within one day.
    records.emplace(AchievementRecordsUses{
        .kept = kept,
        .achievementRows = [this] { return achievements; },
        .dailyRows = [this] { return dailies; },
        .today = [] { return pelkora::CalendarTime{}; },
        .lapseLogin = {},
        .reportUnlock =
            [this](int id, std::function<void(bool)> answer) {
              // The id is noted and the unlock is confirmed at once, inside the call, so a test
              // can check reported straight after the event with nothing to wait for.
              reported.push_back(id);
              answer(true);
            },
        .showPopup = {}});
    challenge.emplace(ChallengeUses{.records = *records,
                                    .achievementRows = [this] { return achievements; },
                                    .dailyRows = [this] { return dailies; },
                                    .tutorialMode = [this] { return tutorialMode; },
                                    .weekday = [this] { return weekday; }});
  }
  // Rows carry their id as a number but records are keyed by its text, hence the conversion in
  // these three helpers.
  std::int64_t count(int id) { return records->getAchievementCount(std::to_string(id)); }
  bool unlocked(int id) { return records->isAchievementUnlocked(std::to_string(id)); }
  std::int64_t dailyCount(int id) { return records->getDailyChallengeCount(std::to_string(id)); }
};

TEST_F(ChallengeFixture, MissionRowsMatchTheirParameters) {
  // Row 1 wants a first clear of one mission, row 2 rain, row 3 another mission, and row 4 takes
  // any finished mission but has a target of only 2.
  achievements = Json::array(
      {row(1, "mission", 1, Json{{"id", "story.1"}, {"isFirst", true}}),
       row(2, "mission", 5, Json{{"weather", "rain"}}),
       row(3, "mission", 5, Json{{"id", "story.2"}}),
       row(4, "mission", 2, Json::object())});
  struct Case {
    const char* name;
    FinishedMission mission;
    std::vector<std::int64_t> counts;  // rows 1..4 afterwards
  };
  const Json rain = {{"weather", "rain"}};
  // The cases share one set of records, so the counts are running totals and the order of the
  // cases matters. Row 4 goes 1, 2 and then stays at its target. Row 3 stays at 0 although the
  // friendly match has its mission id, and row 2 moves only when the rain comes with real weather.
  const Case cases[] = {
      {"a second clear is not a first", {.sid = "story.1", .alreadyCleared = true}, {0, 0, 0, 1}},
      {"rain without real weather", {.sid = "x", .weatherSpec = rain}, {0, 0, 0, 2}},
      {"a friendly match counts nothing", {.sid = "story.2", .friendlyMatch = true}, {0, 0, 0, 2}},
      {"rain with real weather", {.sid = "x", .realWeather = true, .weatherSpec = rain},
       {0, 1, 0, 2}},
      {"a first clear", {.sid = "story.1"}, {1, 1, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    challenge->unlockCompleteMissionAchievement(c.mission);
    // Row ids start at 1 and the expected counts at index 0.
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(count(id), c.counts[id - 1]) << id;
  }
  EXPECT_TRUE(unlocked(1));
  EXPECT_TRUE(unlocked(4));  // capped at its target of 2 and unlocked there
  EXPECT_FALSE(unlocked(2));
}

TEST_F(ChallengeFixture, ATutorialRowUnlocksAtOnceWhateverItsTarget) {
  achievements = Json::array({row(1, "tutorial", 3, Json{{"id", "agency:top:01"}}),
                              row(2, "tutorial", 1, Json{{"id", "menu:story:04"}})});
  challenge->unlockTutorialAchievement("agency:top:01");
  EXPECT_TRUE(unlocked(1));
  // The count is 1 of 3 and yet the row is unlocked: a tutorial row does not wait for its target.
  // The other row shows that the id has to match.
  EXPECT_EQ(count(1), 1);
  EXPECT_FALSE(unlocked(2));
  EXPECT_EQ(reported, std::vector<int>{1});
}

TEST_F(ChallengeFixture, CombosCountByHowManySkillsTheActionUsed) {
  achievements = Json::array({row(1, "skillUsed", 100), row(2, "useDoubleSkills", 100),
                              row(3, "useTripleSkills", 100), row(4, "useQuadrupleSkills", 100)});
  const Unit hero;
  Unit enemy;
  enemy.hero = false;
  // One action that used three skills. The targets of 100 keep every row far from its cap, so the
  // counts show the plain increments.
  const Json three = {{"results", Json{{"skillComboUsed", Json::array({7, 8, 9})}}}};
  challenge->unlockPostActionAchievement(hero, three);
  // The first row grows by the number of skills, 3. The others grow by one for the action if it
  // used at least their number of skills, so a triple also counts as a double but not as a
  // quadruple.
  EXPECT_EQ(count(1), 3);
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(3), 1);
  EXPECT_EQ(count(4), 0);

  // None of these count: an enemy's action, no mini-game result, no combo used.
  challenge->unlockPostActionAchievement(enemy, three);
  challenge->unlockPostActionAchievement(hero, Json::object());
  challenge->unlockPostActionAchievement(hero, Json{{"results", Json::object()}});
  EXPECT_EQ(count(1), 3);
}

TEST_F(ChallengeFixture, KnockOutsCountByTheUnitsTeam) {
  // The type in the parameter is compared with the unit's team. The third row has no parameter and
  // so counts a knock-out of any team: two enemies give 2, 0 and 2.
  achievements = Json::array({row(1, "enemyKO", 10, Json{{"type", "ENEMY"}}),
                              row(2, "enemyKO", 10, Json{{"type", "CIVILIAN"}}),
                              row(3, "enemyKO", 10)});
  Unit enemy;
  enemy.hero = false;
  challenge->unlockEnemyKOAchievement(enemy);
  challenge->unlockEnemyKOAchievement(enemy);
  EXPECT_EQ(count(1), 2);
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(count(3), 2);
}

TEST_F(ChallengeFixture, CountsStopAtTheTargetAndUnlockThere) {
  achievements = Json::array({row(1, "craft", 2), row(2, "useItem", 2)});
  // Three crafts against a target of 2: the second one unlocks the row, the third adds nothing and
  // does not report the unlock a second time.
  for (int i = 0; i < 3; ++i) challenge->unlockCraftAchievement();
  EXPECT_EQ(count(1), 2);
  EXPECT_TRUE(unlocked(1));
  EXPECT_EQ(reported, std::vector<int>{1});
  challenge->unlockUseItemAchievement();
  // One use against a target of 2 leaves the row locked.
  EXPECT_FALSE(unlocked(2));
}

TEST_F(ChallengeFixture, OtherAchievementEntryPoints) {
  achievements = Json::array({row(1, "character", 3, Json{{"id", 21}}),
                              row(2, "counterMinigame", 1, Json{{"condition", "critical"}}),
                              row(3, "v-skillUsed", 1), row(4, "unknownType", 1)});
  challenge->unlockCharacterAchievement(Json{{"charId", 20}});
  EXPECT_FALSE(unlocked(1));
  challenge->unlockCharacterAchievement(Json{{"charId", 21}});
  // A single matching character unlocks the row although its target is 3, as with the tutorial
  // rows. Character 20 before it did not match the id in the parameter.
  EXPECT_TRUE(unlocked(1));
  challenge->unlockCounterMinigameAchievement("counter");
  EXPECT_FALSE(unlocked(2));
  challenge->unlockCounterMinigameAchievement("critical");
  EXPECT_TRUE(unlocked(2));
  challenge->unlockVSkillAchievement();
  EXPECT_TRUE(unlocked(3));
  // A row of a type that no entry point handles stays at 0 and does not disturb the rows around
  // it.
  EXPECT_EQ(count(4), 0);
}

TEST_F(ChallengeFixture, InTutorialModeOnlyTutorialAndCraftRowsCount) {
  // The flag is read through its callback, so setting it after SetUp is enough.
  tutorialMode = true;
  achievements = Json::array({row(1, "tutorial", 1, Json{{"id", "intro:done"}}),
                              row(2, "craft", 5), row(3, "useItem", 5), row(4, "mission", 5),
                              row(5, "v-skillUsed", 5)});
  dailies = Json::array({daily(10, "friendlyMatch", kEveryDay)});
  challenge->unlockTutorialAchievement("intro:done");
  challenge->unlockCraftAchievement();
  challenge->unlockUseItemAchievement();
  challenge->unlockCompleteMissionAchievement({.sid = "a"});
  challenge->unlockVSkillAchievement();
  challenge->unlockFriendlyMatchDailyChallenge();
  EXPECT_TRUE(unlocked(1));
  // The targets of 5 leave room, so a count of 0 below means the event was turned away and not
  // that a cap was met.
  EXPECT_EQ(count(2), 1);
  EXPECT_EQ(count(3), 0);
  EXPECT_EQ(count(4), 0);
  EXPECT_EQ(count(5), 0);
  // The daily row is open on this weekday, so tutorial mode alone keeps it at 0.
  EXPECT_EQ(dailyCount(10), 0);
}

TEST_F(ChallengeFixture, DailyRowsOpenOnTheirWeekdaysOnly) {
  // The first row is open on the last entry's day, Saturday, and the second has no days list.
  // Their boost types differ, so each call can feed one of them at most.
  dailies = Json::array({daily(1011, "loungeBoost", Json::array({0, 0, 0, 0, 0, 0, 1}),
                               Json{{"boostType", 1}}),
                         daily(1012, "loungeBoost", Json(), Json{{"boostType", 2}})});
  for (int day = kSunday; day <= kSaturday; ++day) {
    weekday = day;
    EXPECT_EQ(challenge->isChallengeOpened(dailies[0]), day == kSaturday) << day;
    EXPECT_TRUE(challenge->isChallengeOpened(dailies[1])) << day;
  }
  // Day 6 is closed for row 1011, so a boost of the right type must leave it at 0, and the opened
  // list holds just the row without days.
  weekday = 6;
  challenge->unlockLoungBoostDailyChallenge(1);
  EXPECT_EQ(dailyCount(1011), 0);
  EXPECT_EQ(challenge->getOpenedDailyChallengeList().size(), 1u);
  weekday = kSaturday;
  // Now the day is right but the boost type is the other row's, so row 1011 still does not move.
  challenge->unlockLoungBoostDailyChallenge(2);
  EXPECT_EQ(dailyCount(1011), 0);
  challenge->unlockLoungBoostDailyChallenge(1);
  EXPECT_TRUE(records->isDailyChallengeUnlocked("1011"));
  // Row 1011 has been unlocked by now and is still listed: the list goes by the weekday, not by
  // what is done.
  EXPECT_EQ(challenge->getOpenedDailyChallengeList().size(), 2u);
}

TEST_F(ChallengeFixture, DailyChecksOnTheRow) {
  // The targets of 9 are out of reach here. An unlocked daily row stops counting, which would hide
  // later matches.
  dailies = Json::array({daily(1, "gpsMission", kEveryDay, Json::object(), 9),
                         daily(2, "limitedAgents", kEveryDay, Json{{"characterIds", {5, 6}}}, 9),
                         daily(3, "agentHitPoint", kEveryDay,
                               Json{{"type", "upper"}, {"ratio", 0.3}}, 9),
                         daily(4, "interactionHole", kEveryDay, Json::object(), 9),
                         daily(5, "interactionFire", kEveryDay, Json::object(), 9)});
  // The home place names its town under city while the turf uses town, so the comparison has to go
  // across the two keys.
  const Json hq = {{"country", "JP"}, {"region", "Tokyo"}, {"city", "Shibuya"}};
  struct Place {
    Json turf;
    std::int64_t after;
  };
  // Only the first turf is the home town itself and does not count. Each of the others differs in
  // one part, and a difference in region or country is enough even where the town's name is the
  // same.
  const Place places[] = {
      {{{"country", "JP"}, {"region", "Tokyo"}, {"town", "Shibuya"}}, 0},
      {{{"country", "JP"}, {"region", "Tokyo"}, {"town", "Meguro"}}, 1},
      {{{"country", "JP"}, {"region", "Osaka"}, {"town", "Shibuya"}}, 2},
      {{{"country", "US"}, {"region", "Tokyo"}, {"town", "Shibuya"}}, 3},
  };
  for (const Place& place : places) {
    challenge->unlockGPSMissionDailyChallenge(hq, place.turf);
    EXPECT_EQ(dailyCount(1), place.after) << place.turf.dump();
  }

  Unit five, six, seven;
  five.id = 5;
  six.id = 6;
  seven.id = 7;
  challenge->unlockLimitedAgentsDailyChallenge({});
  challenge->unlockLimitedAgentsDailyChallenge({&five, &six});
  challenge->unlockLimitedAgentsDailyChallenge({&five, &seven});
  // Three calls give 2: the empty team does not count, and in the last team agent 5 is listed
  // while agent 7 is not, so one listed agent suffices.
  EXPECT_EQ(dailyCount(2), 2);

  struct Hp {
    std::vector<double> ratios;
    bool counts;
  };
  // An upper ratio of 0.3 includes 0.3 itself but not 0.31, and one such hero is enough. A ratio
  // of 0.0 does not count, although it lies below the limit.
  const Hp hps[] = {{{1.0, 0.31}, false}, {{1.0, 0.3}, true}, {{0.0, 1.0}, false}, {{0.1}, true}};
  std::int64_t expected = 0;
  for (const Hp& hp : hps) {
    // The vector gets its full size before addresses are taken. Growing it inside the loop could
    // move the units and leave the pointers in heroes dangling.
    std::vector<Unit> units(hp.ratios.size());
    std::vector<const ChallengeUnit*> heroes;
    for (std::size_t i = 0; i < units.size(); ++i) {
      units[i].hp = hp.ratios[i];
      heroes.push_back(&units[i]);
    }
    challenge->unlockAgentHitPointDailyChallenge(heroes);
    expected += hp.counts ? 1 : 0;
    EXPECT_EQ(dailyCount(3), expected);
  }

  // The kind of board effect picks the row type: a hole feeds row 4 and leaves the fire row at 0.
  challenge->unlockInteractionEnemyDailyChallenge(C::BOARD_EFFECTS::KINDS::HOLE);
  EXPECT_EQ(dailyCount(4), 1);
  EXPECT_EQ(dailyCount(5), 0);
  challenge->unlockInteractionEnemyDailyChallenge(C::BOARD_EFFECTS::KINDS::FIRE);
  EXPECT_EQ(dailyCount(5), 1);
}

TEST_F(ChallengeFixture, DailyRowsCountUncappedAndUnlockAtTarget) {
  dailies = Json::array({daily(1, "killInExplosion", kEveryDay, Json::object(), 2)});
  challenge->unlockKillInExplosionDailyChallenge();
  EXPECT_FALSE(records->isDailyChallengeUnlocked("1"));
  challenge->unlockKillInExplosionDailyChallenge();
  EXPECT_TRUE(records->isDailyChallengeUnlocked("1"));
  challenge->unlockKillInExplosionDailyChallenge();
  EXPECT_EQ(dailyCount(1), 2);  // an unlocked row counts no further today
  EXPECT_TRUE(reported.empty());  // daily challenges are not reported to the network
}

TEST_F(ChallengeFixture, TheAchievementsListReadsEveryRow) {
  achievements = Json::array({row(1, "craft", 3), row(2, "tutorial", 1)});
  // Without a count in its lock the second row is listed with a target of 1.
  achievements[1]["lock"].erase("count");
  challenge->unlockCraftAchievement();
  // Building the list is not a pure read: it creates a record for a row that has none. The first
  // row already has one from the craft event.
  const std::vector<ChallengeEntry> list = challenge->getPlayerAchievementsList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].row["id"], 1);
  EXPECT_EQ(list[0].count, 1);
  EXPECT_EQ(list[0].maxCount, 3);
  EXPECT_FALSE(list[0].unlocked);
  EXPECT_EQ(list[1].maxCount, 1);
  // Reading a row without a record made its default one, for the next sync.
  EXPECT_TRUE(kept.get(SaveField::DirtyAchievements).contains("2"));
}

}  // namespace
}  // namespace vostrel
