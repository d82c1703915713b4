// The combat extra: boost totals with the Berserk and Overload trades and the battle's signed
// boosts, supporters, flankers, the target's combo, sight, and an assumed cell.
#include <gtest/gtest.h>

#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Boost = C::BOOSTS::KINDS;
using battle::CombatExtra;

using CombatExtraTest = StatusTest;

// The four totals, attack to speed.
std::vector<int> totals(const CombatExtra& e) {
  // Listed in the order of the expected vectors, so a whole result compares in one EXPECT_EQ and a
  // failure prints the four numbers together.
  return {e.total(Boost::ATTACK), e.total(Boost::DEFENSE), e.total(Boost::HEALTH),
          e.total(Boost::SPEED)};
}

// Replaces the unit's item boosts with this list. A kind counts once per entry, so {4, 4} is two
// speed boosts; the numbers run 1 attack, 2 defense, 3 health, 4 speed.
void itemBoosts(Character& u, std::vector<int> kinds) {
  u.state().stats["boostBonuses"] = kinds;
}

struct TradeCase {
  const char* name;
  std::vector<int> items;  // boost kinds the unit's items give
  std::optional<Status> status;
  platform::Json record;
  std::vector<int> expected;  // attack, defense, health, speed
};

// Berserk adds its whole level to attack, lowers defense by up to that level, and takes from speed
// just what defense paid. Level 3 against defense 1 and speed 5 gives 3, 0 and 4; with no defense,
// speed 2 stays 2. Overload lowers health and adds its level to speed, plus what health could not
// pay: level 3 against health 1 gives speed 3 + (3 - 1) = 5.
TEST_F(CombatExtraTest, BerserkAndOverloadTradeBoosts) {
  using S = Status;
  const TradeCase cases[] = {
      {"Berserk 2 against 3 and 3", {2, 2, 2, 4, 4, 4}, S::Berserk, {{"berserkLevel", 2}},
       {2, 1, 0, 1}},
      {"Berserk 3 against 1 and 5", {2, 4, 4, 4, 4, 4}, S::Berserk, {{"berserkLevel", 3}},
       {3, 0, 0, 4}},
      {"Berserk 3 without defense spares speed", {4, 4}, S::Berserk, {{"berserkLevel", 3}},
       {3, 0, 0, 2}},
      {"Berserk 4 against 4 and 1: speed never below 0", {2, 2, 2, 2, 4}, S::Berserk,
       {{"berserkLevel", 4}}, {4, 0, 0, 0}},
      {"Overload 3 against 1 gives +5 speed", {3}, S::Overload, {{"overloadLevel", 3}},
       {0, 0, 0, 5}},
      {"Overload 2 against 4", {3, 3, 3, 3, 4}, S::Overload, {{"overloadLevel", 2}},
       {0, 0, 2, 3}},
      {"Overload 0 does nothing", {3}, S::Overload, {{"overloadLevel", 0}}, {0, 0, 1, 0}},
      {"no status", {1, 2, 3, 4, 4}, std::nullopt, platform::Json::object(), {1, 1, 1, 2}},
  };
  for (const TradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps one case's items and status out of the next.
    UnitWorld world({"S"});
    Character& s = *world.mover;
    itemBoosts(s, c.items);
    if (c.status) give(s, *c.status, c.record);
    const CombatExtra e = s.getCombatExtra(nullptr);
    EXPECT_EQ(totals(e), c.expected);
    // The boost values are ten per boost and follow the trade: Berserk 2 against defense 3 leaves
    // a total of 1 and a boostDefense of 10.
    EXPECT_EQ(e.boostAttack, 10 * c.expected[0]);
    EXPECT_EQ(e.boostDefense, 10 * c.expected[1]);
    EXPECT_EQ(e.boostHealing, 10 * c.expected[2]);
    EXPECT_EQ(e.boostSpeed, 10 * c.expected[3]);
  }
}

struct MissionCase {
  const char* name;
  std::vector<int> boosts;
  int attack;
};

TEST_F(CombatExtraTest, BattleBoostsCountInListOrder) {
  // The running total is held at 0 after each entry, not just at the end: {-1, 1} goes 0, 1 where
  // a plain sum gives 0, and {-1, -1, 1, 1, -1} goes 0, 0, 1, 2, 1.
  const MissionCase cases[] = {
      {"a loss before the gain is lost", {-1, 1}, 1},
      {"a gain then a loss", {1, -1}, 0},
      {"never below 0", {-1, -1}, 0},
      {"two losses then a gain", {-1, -1, 1, 1, -1}, 1},
  };
  for (const MissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"S"});
    world.mission.missionBoosts[C::TEAM::HERO] = c.boosts;
    world.mission.missionBoosts[C::TEAM::ENEMY] = {1, 1, 1};  // another team's
    const CombatExtra e = world.mover->getCombatExtra(nullptr);
    EXPECT_EQ(e.total(Boost::ATTACK), c.attack);
    // The record keeps the signed list as the battle gave it, losses included; the floor at 0
    // applies to the total.
    EXPECT_EQ(e.missionBoosts, c.boosts);
  }
}

TEST_F(CombatExtraTest, SupportersWithAKindBoostAndCiviliansOnlyCount) {
  // S supported by H (attack boost), a second hero without a kind and a civilian.
  UnitWorld world({"HSH", ".c.", "..E"});
  Character& s = *world.mover;
  // Cells are column then row, counted from 1, so these are the heroes on either side of S.
  world.at(1, 1).state().boost = Boost::ATTACK;
  world.at(3, 1).state().boost.reset();
  // The civilian must have a kind here. Without one it would drop out of the boosts for the same
  // reason as the second hero, and the civilian rule would go untested.
  ASSERT_TRUE(world.at(2, 2).state().boost.has_value());  // civilians draw one
  s.state().boost = Boost::DEFENSE;
  const CombatExtra e = s.getCombatExtra(nullptr);
  EXPECT_EQ(e.supportList.size(), 3u);
  ASSERT_EQ(e.boosts.size(), 1u);
  EXPECT_EQ(e.boosts[0].character, &world.at(1, 1));
  EXPECT_EQ(e.boosts[0].boost, Boost::ATTACK);
  EXPECT_FALSE(e.boosts[0].highAffinity);
  EXPECT_EQ(e.supportBoosts, (std::vector<int>{Boost::ATTACK}));
  EXPECT_EQ(totals(e), (std::vector<int>{1, 1, 0, 0}));  // the supporter's and its own
  EXPECT_EQ(e.assistTeamSync, 20);
  EXPECT_EQ(e.boostAttack, 10);
  EXPECT_TRUE(e.selfFlankList.empty());
}

TEST_F(CombatExtraTest, AnAssumedCellIsUsedAndTheRealOneKept) {
  UnitWorld world({"S....", "....E"});
  Character& s = *world.mover;
  // The distance is measured from preI and preJ: 3 from column 1 to the assumed column 4, and 0 to
  // the real cell.
  s.state().preI = 1;
  s.state().preJ = 1;
  BoardEffectSpec boost;
  boost.effectsKind = C::BOARD_EFFECTS::KINDS::BOOST;
  boost.subKind = Boost::SPEED;
  // A num of 2 counts as two boosts: the kind appears twice in boardBoosts and adds 2 to the speed
  // total.
  world.mission.lay(boost, 4, 1).num = 2;
  Character& enemy = world.at(5, 2);

  const CombatExtra there = s.getCombatExtra(&enemy, Cell{4, 1});
  EXPECT_EQ(there.moveDistance, 3);
  EXPECT_EQ(there.boardBoosts, (std::vector<int>{Boost::SPEED, Boost::SPEED}));
  EXPECT_EQ(there.total(Boost::SPEED), 2);
  EXPECT_EQ(there.selfFlankList.size(), 1u);  // next to the enemy there
  EXPECT_EQ(s.getCell(), (Cell{1, 1}));

  // Asking again without a cell would show distance 3, the board boosts or the flanker if the
  // first call had left anything of the assumed cell behind.
  const CombatExtra here = s.getCombatExtra(&enemy);
  EXPECT_EQ(here.moveDistance, 0);
  EXPECT_TRUE(here.boardBoosts.empty());
  EXPECT_TRUE(here.selfFlankList.empty());
  EXPECT_EQ(s.getCell(), (Cell{1, 1}));
}

TEST_F(CombatExtraTest, TheTargetsComboFlankersAndSight) {
  UnitWorld world({"S.E", "..H"});
  Character& s = *world.mover;
  Character& enemy = world.at(3, 1);
  // Combo entries are keyed by their number as text, beside count and turn. Two attack entries and
  // one health entry become 2 and 1 in the attacker's totals.
  enemy.state().comboData = {{"count", 3}, {"turn", 0}, {"1", Boost::ATTACK},
                             {"2", Boost::HEALTH}, {"3", Boost::ATTACK}};
  const CombatExtra e = s.getCombatExtra(&enemy);
  ASSERT_TRUE(e.comboBoosts);
  EXPECT_EQ(*e.comboBoosts,
            (std::map<int, int>{{Boost::ATTACK, 2}, {Boost::DEFENSE, 0}, {Boost::HEALTH, 1},
                                {Boost::SPEED, 0}}));
  EXPECT_EQ(totals(e), (std::vector<int>{2, 0, 1, 0}));
  ASSERT_EQ(e.targetFlankList.size(), 1u);
  EXPECT_EQ(e.targetFlankList[0], &world.at(3, 2));
  EXPECT_EQ(e.lineofSight, true);
  EXPECT_EQ(e.coverRatio, 0);
  // With a target the list is set even when nothing stands in between; sight and cover are unset
  // when there is no target.
  ASSERT_TRUE(e.obstacles);
  EXPECT_TRUE(e.obstacles->empty());

  const CombatExtra alone = s.getCombatExtra(nullptr);
  EXPECT_FALSE(alone.comboBoosts);
  EXPECT_FALSE(alone.lineofSight);
  EXPECT_FALSE(alone.coverRatio);
  EXPECT_TRUE(alone.targetFlankList.empty());
}

TEST_F(CombatExtraTest, TheWaveTokenGetsAnEmptyRecord) {
  UnitWorld world({"S.."});
  Character& wave = world.build(token(kMonsterId, [](TokenSpec& t) { t.team = C::TEAM::WAVE; }));
  world.place(wave, 3, 1);
  // The wave's team has a boost and a target is passed, so the empty record comes from the unit
  // being the wave and not from missing input.
  world.mission.missionBoosts[C::TEAM::WAVE] = {1};
  const CombatExtra e = wave.getCombatExtra(world.mover);
  EXPECT_TRUE(e.totalBoosts.empty());
  EXPECT_TRUE(e.missionBoosts.empty());
  EXPECT_FALSE(e.lineofSight);
}

}  // namespace
}  // namespace vostrel::testing
