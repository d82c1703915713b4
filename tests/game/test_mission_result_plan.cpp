// The mission result's plan over the running game: the schedule its stamps and cash count set,
// the percentages as the battle applied them, the heroes' levels before and after (experience
// capped at the top level), which heroes it shows from a record of any shape, and what it books.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "model/agency.hpp"
#include "model/game.hpp"
#include "overlays/battle/mission_result/result_plan.hpp"
#include "support/app_root_rig.hpp"
#include "support/capture.hpp"

namespace vostrel::app::testing {
namespace {

using overlays::planResult;
using overlays::ResultPlan;
using platform::Json;

// Checks planResult, which turns a battle's params and the game's stored heroes into a timed plan,
// and the calls that write that plan back into the game. Planning and booking are separate steps:
// bookAtBuild stores experience and credits cash, while items and the recruit have calls of their
// own. Stored experience must already include the battle's gain, as the plan reads the level after
// from it and the level before from xpBefore.
constexpr int kHero = 10;
// The rewards maps below spell hero ids as text keys, "10" for kHero and "20" for this one, so a
// changed constant needs those literals changed with it.
constexpr int kOtherHero = 20;
constexpr int kGuest = 30;
constexpr int kRecruit = 40;
constexpr int kNotOwned = 9010;

class MissionResultPlan : public ::testing::Test {
 protected:
  MissionResultPlan() {
    rig.start();
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }

  void own(int charId, std::int64_t xp) {
    CharacterBase hero;
    hero.charId = charId;
    hero.xp = xp;
    game().updateCharacter(hero);
  }
  std::int64_t storedXp(int charId) { return game().getCharacter(charId).value().xp; }
  // Gives a copy, so a test has to call it again after booking to see new items. A missing or
  // non-array inventory reads as an empty list, which keeps size() usable as an offset.
  Json inventory() {
    const Json held = game().player().value("items", Json::object()).value("inventory", Json());
    return held.is_array() ? held : Json::array();
  }

  // The experience where that level begins.
  std::int64_t levelStart(int level) {
    // Walks up from 0 by asking each level where the next begins: for level 3 it takes nextXp of
    // level 1, then of level 2. Level 1 skips the loop and starts at 0. The thresholds thus come
    // from the game itself.
    std::int64_t xp = 0;
    for (int reached = 1; reached < level; ++reached) xp = game().getLevel(xp).nextXp;
    return xp;
  }

  static Json member(int charId, bool isKO = false, bool isGuest = false) {
    return Json{{"charId", charId}, {"isGuest", isGuest}, {"_isKO", isKO}};
  }
  static Json record(Json rewards, Json team, bool failure = false) {
    return Json{{"rewards", std::move(rewards)},
                {"mission", Json::object()},
                {"team", std::move(team)},
                {"failure", failure}};
  }
  static std::vector<int> shownIds(const ResultPlan& plan) {
    std::vector<int> ids;
    for (const overlays::ResultHero& hero : plan.heroes) ids.push_back(hero.charId);
    return ids;
  }

  AppRootRig rig;
};

// The expected times follow one chain. The first stamp slot is at 1800 without cash and at 3100
// with it, whether the count takes 250 or 1000. Each stamp adds 200, then come health, heroes 1000
// later and bars 1000 after that. The end is bars plus 500, plus 500 for each item: 5300 + 500 + 3
// * 500 = 7300 in the first case.
TEST_F(MissionResultPlan, TheScheduleFollowsTheCashCountAndTheStamps) {
  own(kHero, 0);
  own(kOtherHero, 0);
  struct Case {
    const char* name;
    bool failure;
    std::int64_t cash;
    std::vector<bool> knockedOut;
    int items;
    std::optional<double> cashCountAt;
    double cashCountMs;
    std::vector<std::optional<double>> stamps;
    double w, h, barsAt, endAt;
  };
  // A hero who is not stamped takes no slot, so in the first case the second hero gets the first
  // one, 3100. The cash count lasts half a millisecond per unit: 500 gives 250, and 50000 stops at
  // the cap.
  const Case cases[] = {
      {"a win with cash, one KO, three items", false, 500, {false, true}, 3,
       1800, 250, {std::nullopt, 3100}, 3300, 4300, 5300, 7300},
      {"a win without cash: no count", false, 0, {true, false}, 0,
       std::nullopt, 0, {1800, std::nullopt}, 2000, 3000, 4000, 4500},
      {"a clean win without cash or items", false, 0, {false, false}, 0,
       std::nullopt, 0, {std::nullopt, std::nullopt}, 1800, 2800, 3800, 4300},
      {"a large sum counts for a second at most", false, 50000, {false, false}, 1,
       1800, 1000, {std::nullopt, std::nullopt}, 3100, 4100, 5100, 6100},
      {"a failure stamps every hero", true, 0, {false, false}, 0,
       std::nullopt, 0, {1800, 2000}, 2200, 3200, 4200, 4700},
  };
  for (const Case& c : cases) {
    Json items = Json::array();
    for (int i = 0; i < c.items; ++i) items.push_back(Json{{"id", 100 + i}});
    const ResultPlan plan = planResult(
        record(Json{{"cash", c.cash}, {"items", items}},
               {member(kHero, c.knockedOut[0]), member(kOtherHero, c.knockedOut[1])}, c.failure),
        game());
    const overlays::ResultSchedule& s = plan.schedule;
    EXPECT_EQ(s.cashCountAt, c.cashCountAt) << c.name;
    EXPECT_EQ(s.cashCountMs, c.cashCountMs) << c.name;
    ASSERT_EQ(plan.heroes.size(), 2U) << c.name;
    EXPECT_EQ(plan.heroes[0].stampAt, c.stamps[0]) << c.name;
    EXPECT_EQ(plan.heroes[1].stampAt, c.stamps[1]) << c.name;
    EXPECT_EQ(s.healthAt, c.w) << c.name;
    EXPECT_EQ(s.heroesAt, c.h) << c.name;
    EXPECT_EQ(s.barsAt, c.barsAt) << c.name;
    EXPECT_EQ(s.skillsFlyAt, c.h + 2000) << c.name;
    EXPECT_EQ(s.endAt, c.endAt) << c.name;
  }
}

// A part of a percent is rounded up, 0.123 to 13, but the rounding has to forgive floating point
// noise: 1.1 * 100 comes out just above 110, and a plain ceiling would show 111.
TEST(MissionResultPercent, PercentagesShowTheFactorTheBattleApplied) {
  struct Case {
    double fraction;
    int shown;
  };
  // 1.1, 1.15 and 0.07 land a hair off their whole percent in floating point.
  const Case cases[] = {{1.1, 110}, {0.5, 50}, {1.54, 154}, {2, 200}, {1.15, 115},
                        {0.07, 7},  {1.95, 195}, {0.123, 13}, {0, 0}};
  for (const Case c : cases) EXPECT_EQ(overlays::shownPercent(c.fraction), c.shown) << c.fraction;
}

TEST(MissionResultPercent, TheHealthBonusClimbsAsTheCountRunsDown) {
  struct Case {
    double h, hpCurrent, factor;
    int shown;
  };
  const Case cases[] = {
      {100, 100, 2, 0},   {50, 100, 1.1, 55}, {0, 100, 1.1, 110},
      {0, 0, 0, 0},       {0, 0, 1.5, 150},  // every hero at 0 HP: no division by 0
  };
  for (const Case c : cases) {
    EXPECT_EQ(overlays::healthBonusPercent(c.h, c.hpCurrent, c.factor), c.shown)
        << c.h << " of " << c.hpCurrent << " at " << c.factor;
  }
}

// The ratio is progress over the level's span: (150 - 100) / (300 - 100) = 0.25. Where the next
// threshold is not above the start, as with 5000 to 5000 or a next of 0, the bar is empty.
TEST(MissionResultPercent, TheRatioWithinALevelIsEmptyWithoutASpan) {
  EXPECT_DOUBLE_EQ(overlays::ratioWithinLevel(150, LevelInfo{2, 100, 300}), 0.25);
  EXPECT_EQ(overlays::ratioWithinLevel(5000, LevelInfo{C::LEVELS::MAX, 5000, 5000}), 0);
  EXPECT_EQ(overlays::ratioWithinLevel(10, LevelInfo{1, 10, 0}), 0);
}

TEST_F(MissionResultPlan, TwoLevelsGainedStartFromTheLevelBeforeTheBattle) {
  const std::int64_t fromStart = levelStart(3);
  ASSERT_EQ(game().getLevel(fromStart).level, 3);
  // A quarter of the way into level 3; the line below is half way into level 5. Integer division
  // can drop a fraction of a point, so the ratios are compared with a tolerance.
  const std::int64_t before = fromStart + (levelStart(4) - fromStart) / 4;
  const std::int64_t after = levelStart(5) + (levelStart(6) - levelStart(5)) / 2;
  own(kHero, after);  // the battle booked its experience before the screen opened
  own(kOtherHero, before + 10);  // gained within its level
  const ResultPlan plan = planResult(
      record(Json{{"xpBefore", {{"10", before}, {"20", before}}}},
             {member(kHero), member(kOtherHero)}),
      game());
  ASSERT_EQ(plan.heroes.size(), 2U);

  const overlays::ResultHero& up = plan.heroes[0];
  EXPECT_EQ(up.levelBefore, 3);
  EXPECT_NEAR(up.startRatio, 0.25, 0.01);
  EXPECT_EQ(up.levelAfter, 5);
  EXPECT_TRUE(up.levelledUp());
  EXPECT_NEAR(up.endRatio, 0.5, 0.01);
  EXPECT_EQ(up.record.xp, after);

  const overlays::ResultHero& same = plan.heroes[1];
  EXPECT_EQ(same.levelBefore, 3);
  EXPECT_EQ(same.levelAfter, 3);
  EXPECT_FALSE(same.levelledUp());
  EXPECT_NEAR(same.startRatio, 0.25, 0.01);
  EXPECT_GT(same.endRatio, same.startRatio);
}

TEST_F(MissionResultPlan, AtTheTopLevelExperienceIsCappedAndTheBarEmpty) {
  const std::int64_t top = levelStart(C::LEVELS::MAX);
  ASSERT_EQ(game().getLevel(top).level, C::LEVELS::MAX);
  const std::int64_t before = levelStart(C::LEVELS::MAX - 1);
  // The 777 points past the top threshold have to be cut off in the plan's record, and booking
  // then replaces the larger stored value with the capped one.
  own(kHero, top + 777);
  const ResultPlan plan =
      planResult(record(Json{{"xpBefore", {{"10", before}}}}, {member(kHero)}), game());
  ASSERT_EQ(plan.heroes.size(), 1U);
  const overlays::ResultHero& hero = plan.heroes[0];
  EXPECT_EQ(hero.levelBefore, C::LEVELS::MAX - 1);
  EXPECT_EQ(hero.levelAfter, C::LEVELS::MAX);
  EXPECT_EQ(hero.record.xp, top);
  EXPECT_EQ(hero.endRatio, 0);

  overlays::bookAtBuild(game(), plan);
  EXPECT_EQ(storedXp(kHero), top) << "the capped record is what is stored";
}

// The guest and the recruit are both stored and both marked as guests; the recruit gets through
// because the rewards' "character" names its charId. The null, the empty object and the member
// with a text charId are dropped silently, so the single warning belongs to the unowned id.
TEST_F(MissionResultPlan, ShownHeroesAreTheOwnedMembersAndTheRecruitedGuest) {
  own(kHero, 0);
  own(kGuest, 0);
  own(kRecruit, 0);
  platform::testing::LogCapture warnings{"WARN"};
  const Json team = Json::array({member(kHero, true), member(kGuest, false, true), Json(),
                                 Json::object(), Json{{"charId", "10"}},
                                 member(kRecruit, false, true), member(kNotOwned)});
  const ResultPlan plan = planResult(
      record(Json{{"character", {{"charId", kRecruit}}}, {"xp", {{"10", 120}}}}, team), game());
  EXPECT_EQ(shownIds(plan), (std::vector<int>{kHero, kRecruit}));
  EXPECT_TRUE(plan.heroes[0].isKO);
  EXPECT_EQ(plan.heroes[0].xp, 120);
  EXPECT_EQ(plan.heroes[0].visualId, kHero);
  ASSERT_EQ(warnings.lines.size(), 1U);
  EXPECT_NE(warnings.lines[0].find(std::to_string(kNotOwned)), std::string::npos)
      << "the member the player has no record of";
}

// Several values here could be converted by a loose reader, such as the text "500" for cash. The
// plan has to fall back to its defaults instead: no cash, no items, no recruit and no failure.
TEST_F(MissionResultPlan, FieldsOfTheWrongTypeCountAsAbsent) {
  own(kHero, 0);
  const Json rewards{{"cash", "500"},
                     {"hpRatioXPBonus", "2"},
                     {"xp", {{"10", "many"}}},
                     {"xpBoosts", {{"10", "1.5"}}},
                     {"skillPoints", Json::array({3})},
                     {"items", {{"id", 1}}},
                     {"character", "someone"}};
  const Json params{{"rewards", rewards},
                    {"mission", {{"forceNextMission", false}}},
                    {"team", Json::array({member(kHero)})},
                    {"failure", "yes"}};
  const ResultPlan plan = planResult(params, game());
  EXPECT_FALSE(plan.failure);
  EXPECT_EQ(plan.cash, 0);
  EXPECT_FALSE(plan.perfect());
  EXPECT_TRUE(plan.items.empty());
  EXPECT_TRUE(plan.recruit.is_null());
  EXPECT_TRUE(plan.forceNextMission.is_null()) << "false forces nothing";
  ASSERT_EQ(plan.heroes.size(), 1U);
  EXPECT_EQ(plan.heroes[0].xp, 0);
  EXPECT_EQ(plan.heroes[0].finalBonus, 50);
  EXPECT_EQ(plan.heroes[0].skillPoints, 0);
  EXPECT_FALSE(plan.schedule.cashCountAt);
  EXPECT_EQ(plan.schedule.endAt, 4300);

  const ResultPlan empty = planResult(Json::object(), game());
  EXPECT_TRUE(empty.heroes.empty());
  EXPECT_EQ(empty.cash, 0);
  EXPECT_EQ(empty.schedule.endAt, 4300) << "an empty record still runs to its end";
}

TEST_F(MissionResultPlan, TheTrainersBonusAndAForcedMissionComeThrough) {
  const ResultPlan plan = planResult(
      Json{{"rewards", {{"hpRatioXPBonus", 2}}}, {"mission", {{"forceNextMission", 7}}}}, game());
  EXPECT_EQ(plan.trainingBonus, getTrainingXPBonus(game().getAgencyRecord()));
  EXPECT_EQ(plan.forceNextMission, 7);
  // The number 2 in hpRatioXPBonus makes the result perfect, while the text "2" in the test above
  // does not.
  EXPECT_TRUE(plan.perfect());
}

TEST_F(MissionResultPlan, TheCashIsCreditedOnceAndThreefoldWithTheTripler) {
  own(kHero, 0);
  // Both rounds share one game, so the round without the tripler has to come first, and setCash
  // puts the balance back to 100. The credit is tripled, not the plan's figure: 100 + 1000 = 1100,
  // then 100 + 3 * 1000 = 3100.
  for (const bool tripler : {false, true}) {
    if (tripler) game().didBuyCashTripler();
    game().setCash(100);
    const ResultPlan plan = planResult(record(Json{{"cash", 1000}}, {member(kHero)}), game());
    overlays::bookAtBuild(game(), plan);
    EXPECT_EQ(plan.cash, 1000) << "the label shows what the battle earned";
    EXPECT_EQ(game().getCash(), tripler ? 3100 : 1100) << tripler;
  }
}

// Items go in after whatever the started game already holds, and the two equal entries with id 5
// stay two instead of merging.
TEST_F(MissionResultPlan, ItemsAreBookedInOrder) {
  const Json items = Json::array({Json{{"id", 5}, {"rarity", 1}}, Json{{"id", 3}, {"rarity", 2}},
                                  Json{{"id", 5}, {"rarity", 1}}});
  const std::size_t held = inventory().size();
  overlays::bookItems(game(), planResult(record(Json{{"items", items}}, Json::array()), game()));
  // The this-> is needed: the local variable has the method's name and is already in scope in its
  // own initializer.
  const Json inventory = this->inventory();
  ASSERT_EQ(inventory.size(), held + 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(inventory[held + i], items[i]) << i;
}

// recruitOf hands over the rewards' character unchanged and bookRecruit stores it. A recruit with
// nothing but a charId is refused: no record appears and one warning is logged.
TEST_F(MissionResultPlan, TheRecruitIsStoredAndABrokenOneOnlyWarned) {
  const Json recruit{{"charId", kRecruit}, {"xp", 300},  {"sp", 2},
                     {"skillRanks", {1, 0, -1, -1, -1}}, {"slots", 0}, {"items", Json::array()}};
  const Json params = record(Json{{"character", recruit}}, Json::array());
  ASSERT_EQ(overlays::recruitOf(params), recruit);
  overlays::bookRecruit(game(), overlays::recruitOf(params));
  ASSERT_TRUE(game().getCharacter(kRecruit));
  EXPECT_EQ(storedXp(kRecruit), 300);
  EXPECT_EQ(game().getCharacter(kRecruit)->sp, 2);

  platform::testing::LogCapture warnings{"WARN"};
  overlays::bookRecruit(game(), Json{{"charId", kNotOwned}});
  EXPECT_FALSE(game().getCharacter(kNotOwned));
  EXPECT_EQ(warnings.lines.size(), 1U);
}

}  // namespace
}  // namespace vostrel::app::testing
