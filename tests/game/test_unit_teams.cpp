// Who sides with whom: current and real team, the side rule with a unit or a team number, the
// list filters and the whole-board lists.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/log.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace T = C::TEAM;

// Sets up one board with a unit from seven sides and checks who counts as whose ally, first with
// plain teams, then with statuses that change the answer, then through the list filters built on
// the same rule. Most tests make a fresh Cast, so a status set in one can't leak into another. The
// world is declared first because the references below are bound to units it creates. The order of
// the add calls matters as well: the filter tests expect ids in that order.
struct Cast {
  UnitWorld world{{"........"}};
  Character& hero = world.add(kHeroId, T::HERO, 1, 1);
  Character& hero2 = world.add(kHeroId, T::HERO, 2, 1);
  Character& friendly = world.add(kMonsterId, T::FRIENDLY, 3, 1);
  Character& civilian = world.add(kCivilianId, T::CIVILIAN, 4, 1);
  Character& enemy = world.add(kMonsterId, T::ENEMY, 5, 1);
  Character& cryptid = world.add(kMonsterId, T::CRYPTID, 6, 1);
  Character& object = world.add(kObjectId, T::NEUTRAL, 7, 1);
};

// Keeps the order of the list, so comparing the result with a vector checks order as well as
// membership, and a failure prints ids instead of pointers.
std::vector<int> ids(const std::vector<Character*>& list) {
  std::vector<int> out;
  for (const Character* u : list) out.push_back(u->getId());
  return out;
}

// Asks with a unit on both sides. Two units hostile to the hero are not allies of one another for
// that reason: enemy and cryptid come out false. The object sides with itself and not with the
// hero.
TEST(UnitTeams, AllyMatrixWithUnits) {
  Cast c;
  struct Row {
    Character* a;
    Character* b;
    bool ally;
  };
  const Row rows[] = {
      {&c.hero, &c.hero2, true},      {&c.hero, &c.friendly, true},
      {&c.friendly, &c.hero, true},   {&c.hero, &c.civilian, true},
      {&c.civilian, &c.friendly, true}, {&c.hero, &c.enemy, false},
      {&c.enemy, &c.cryptid, false},  {&c.enemy, &c.enemy, true},
      {&c.object, &c.object, true},   {&c.object, &c.hero, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.a->isAlly(*r.b), r.ally) << r.a->getId() << " with " << r.b->getId();
  }
}

// The number form is stricter for friendly units and civilians, so the two forms can't be swapped:
// friendly.isAlly(hero) is true, yet the same question put as T::HERO is false.
TEST(UnitTeams, AllyWithTeamNumbersIsNotTheUnitForm) {
  Cast c;
  struct Row {
    Character* a;
    int team;
    bool ally;
  };
  const Row rows[] = {
      {&c.hero, T::PLAYER, true},       {&c.hero, T::FRIENDLY, true},
      {&c.hero, T::CIVILIAN, true},     {&c.hero, T::HERO, true},
      {&c.friendly, T::HERO, false},    {&c.civilian, T::HERO, false},
      {&c.enemy, T::ENEMY, true},       {&c.enemy, T::PLAYER, false},
      {&c.object, T::NEUTRAL, true},   {&c.civilian, T::CIVILIAN, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.a->isAlly(r.team), r.ally) << r.a->getId() << " with team " << r.team;
  }
  // The asymmetries: a friendly unit sides with a hero unit but not with HERO; a hero sides
  // with CIVILIAN, a civilian not with HERO.
  EXPECT_TRUE(c.friendly.isAlly(c.hero));
  EXPECT_TRUE(c.civilian.isAlly(c.hero));
}

// The status of the unit that is asked decides, not that of the other one, so the answer depends
// on which side the call is made from.
TEST(UnitTeams, ConfusedSidesWithNobodyButItself) {
  Cast c;
  c.hero.state().statusEffects.set(Status::Confuse, {});
  EXPECT_FALSE(c.hero.isAlly(c.hero2));
  EXPECT_TRUE(c.hero.isAlly(c.hero));
  EXPECT_TRUE(c.hero2.isAlly(c.hero));  // the others still count it
}

// The source is matched by its id, not by its team: hero2 shares the hero's team and is still
// refused.
TEST(UnitTeams, HallucinatingEnemySidesWithItsSourceOnly) {
  Cast c;
  c.enemy.state().statusEffects.set(Status::Hallucinate, {{"sourceId", c.hero.getId()}});
  EXPECT_TRUE(c.enemy.isAlly(c.hero));
  EXPECT_FALSE(c.enemy.isAlly(c.hero2));
  EXPECT_FALSE(c.enemy.isAlly(c.cryptid));
}

TEST(UnitTeams, StatusTeamIsTheCurrentTeam) {
  Cast c;
  c.hero.state().statusEffects.set(Status::Charm, {{"team", T::ENEMY}});
  EXPECT_EQ(c.hero.getTeam(), T::ENEMY);
  EXPECT_TRUE(c.hero.isEnemy());
  EXPECT_FALSE(c.hero.isHero());
  EXPECT_EQ(c.hero.getRealTeam(), T::HERO);
  EXPECT_TRUE(c.hero.isRealHero());
  // The first status in catalogue order that carries a team decides.
  c.hero.state().statusEffects.set(Status::Berserk, {{"team", T::WILD}});
  EXPECT_EQ(c.hero.getTeam(), T::WILD);
  // This status carries no team, so the real-hero check fails because of the status itself and not
  // because of a changed team.
  c.hero.state().statusEffects.set(Status::Illusion, {});
  EXPECT_FALSE(c.hero.isRealHero());
}

TEST(UnitTeams, KindQueryByNameOrNumber) {
  UnitWorld world({"."});
  // The template gets one team and the token another, which shows where isType looks: "ninja"
  // matches and "enemy" does not, although the unit was built with T::ENEMY.
  world.model.templates[kMonsterId].team = T::NINJA;
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.team = T::ENEMY; }));
  int warnings = 0;
  const int tap = platform::addLogTap([&](std::string_view tag, std::string_view) {
    if (tag == "WARN") ++warnings;
  });
  for (const platform::Json& q : {platform::Json("ninja"), platform::Json("NINJA"),
                                  platform::Json("NiNjA"), platform::Json(28)}) {
    EXPECT_TRUE(u.isType(q)) << q.dump();
  }
  EXPECT_FALSE(u.isType(platform::Json("enemy")));
  EXPECT_FALSE(u.isType(platform::Json(true)));
  EXPECT_FALSE(u.isType(platform::Json("pirates")));
  EXPECT_FALSE(u.isType(platform::Json("pirates")));
  // The tap holds a reference to the local counter, so it has to go before the test returns.
  platform::removeLogTap(tap);
  // One warning for the whole run of queries: asking for the unknown name a second time adds none.
  EXPECT_EQ(warnings, 1);
}

TEST(UnitTeams, Filters) {
  Cast c;
  const std::vector<Character*> all = c.world.mission.units;
  EXPECT_EQ(ids(c.hero.filterByTeam(all, T::NEUTRAL)), (std::vector<int>{c.object.getId()}));
  // Without a team the filter uses the hero's own team, which is narrower than its allies:
  // friendly and civilian are missing here.
  EXPECT_EQ(ids(c.hero.filterByTeam(all)), (std::vector<int>{c.hero.getId(), c.hero2.getId()}));
  EXPECT_EQ(ids(c.hero.filterByEnemyTeam(all)),
            (std::vector<int>{c.enemy.getId(), c.cryptid.getId()}));
  // This one drops allies and keeps the rest, so unlike the enemy filter above it still holds the
  // neutral object.
  EXPECT_EQ(ids(c.hero.filterOutTeam(all)),
            (std::vector<int>{c.enemy.getId(), c.cryptid.getId(), c.object.getId()}));
  EXPECT_EQ(ids(c.hero.filterOutObjectTeam(all)).size(), all.size() - 1);
  c.hero.state().statusEffects.set(Status::Confuse, {});
  // Confusion turns hero2, friendly and civilian into enemies in this filter. The hero itself and
  // the neutral object stay out.
  EXPECT_EQ(ids(c.hero.filterByEnemyTeam(all)),
            (std::vector<int>{c.hero2.getId(), c.friendly.getId(), c.civilian.getId(),
                              c.enemy.getId(), c.cryptid.getId()}));
}

// Counting ids checks presence without fixing an order, and a count of 1 also rules out
// duplicates. Tokens include the knocked-out enemy and the object; characters leave out both.
TEST(UnitTeams, WholeBoardListsLeaveOutTheWave) {
  Cast c;
  Character& wave = c.world.build(token(0, [&](TokenSpec& s) { s.team = T::WAVE; }));
  c.enemy.state().hp.black = 1000;  // knocked out
  const auto tokens = ids(c.hero.getAllTokens());
  const auto characters = ids(c.hero.getAllCharacters());
  EXPECT_EQ(std::count(tokens.begin(), tokens.end(), wave.getId()), 0);
  EXPECT_EQ(std::count(tokens.begin(), tokens.end(), c.enemy.getId()), 1);
  EXPECT_EQ(std::count(tokens.begin(), tokens.end(), c.object.getId()), 1);
  EXPECT_EQ(std::count(characters.begin(), characters.end(), c.enemy.getId()), 0);
  EXPECT_EQ(std::count(characters.begin(), characters.end(), c.object.getId()), 0);
  EXPECT_TRUE(wave.isWave());
}

// Enemy and player are not opposites: PROXY, WAVE and NEUTRAL answer false to both, so a false
// isEnemy() must not be read as a player unit.
TEST(UnitTeams, PredicatesOfTheFactions) {
  UnitWorld world({"."});
  struct Row {
    int team;
    bool enemy, player;
  };
  for (const Row& r : {Row{T::HERO2, true, false}, Row{T::FUMA, true, false},
                       Row{T::PROXY, false, false}, Row{T::WAVE, false, false},
                       Row{T::NEUTRAL, false, false}, Row{T::CIVILIAN, false, true},
                       Row{T::FRIENDLY, false, true}}) {
    Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.team = r.team; }));
    EXPECT_EQ(u.isEnemy(), r.enemy) << r.team;
    EXPECT_EQ(u.isPlayer(), r.player) << r.team;
  }
}

}  // namespace
}  // namespace vostrel::testing
