// Which units the battle lists: one-unit look-ups, the team's heroes and the unit lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/control/roster_queries.hpp"
#include "battle/control/token_ids.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::RosterQueries;
using platform::Json;

// Keeps the order of the list, so the comparisons below check board order as well as membership.
// Every entry must be non-null.
std::vector<int> idsOf(const std::vector<Character*>& units) {
  std::vector<int> ids;
  for (const Character* unit : units) ids.push_back(unit->getId());
  return ids;
}

// Ids: 1 hero, 2 fallen hero, 3 enemy, 4 object, 5 fallen object, 6 civilian, then the wave
// token, in that board order.
class RosterBoard {
 public:
  // The order of these calls fixes the ids that the tests expect, since unit() finds a unit by its
  // position. A unit added in the middle would renumber all the later ones, so new ones belong
  // after the civilian and before the wave token.
  RosterBoard() {
    hero(1, 1);
    knockOut(hero(1, 2));
    world.add(kMonsterId, C::TEAM::ENEMY, 5, 3);
    world.add(kObjectId, C::TEAM::NEUTRAL, 3, 3);
    knockOut(world.add(kObjectId, C::TEAM::NEUTRAL, 3, 4));
    world.add(kCivilianId, C::TEAM::CIVILIAN, 2, 1);
    world.build(token(0, [](TokenSpec& s) {
      s.id = battle::kWaveTokenId;
      s.team = C::TEAM::WAVE;
    }));
    // The world keeps ownership; these are plain pointers, taken once everything is built. A unit
    // a test adds to the world later is not in this list.
    for (const auto& unit : world.owned) units.push_back(unit.get());
  }
  // Writes the state directly, with no battle step. Units 2 and 5 get this: they drop out of
  // getCharacters and getObjectCharacters but stay in getTokens.
  static void knockOut(Character& unit) { unit.state().hp.black = 1000; }
  // A hero as the team brings it: with the fields its record is rebuilt from.
  Character& hero(int i, int j) {
    Character& unit = world.build(token(kHeroId, [](TokenSpec& s) {
      s.team = C::TEAM::HERO;
      s.xp = 0;
      s.sp = 0;
      s.skillRanks = Json::array();
      s.slots = 0;
    }));
    world.place(unit, i, j);
    return unit;
  }
  // Ids start at 1 and positions at 0, so unit(3) reads units[2], the enemy. Only ids 1 to 6 may
  // be asked for: nothing checks the range, and the wave token has an id of its own.
  Character& unit(int id) { return *units[static_cast<std::size_t>(id - 1)]; }

  UnitWorld world{{".....", ".....", ".....", "....."}};
  std::vector<Character*> units;
  Json team = Json::array({{{"id", 1}}, {{"id", 2}}});
};

TEST(RosterQueries, EachListHasItsRuleOfInclusion) {
  RosterBoard b;
  const RosterQueries roster(b.units, b.team);
  Character& hero = b.unit(1);
  // Fallen units 2 and 5 count as tokens; the wave token is the only one left out.
  EXPECT_EQ(idsOf(roster.getTokens()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(idsOf(roster.getCharacters()), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(idsOf(roster.getAllyCharacters(hero)), (std::vector<int>{1, 6}));
  EXPECT_EQ(idsOf(roster.getEnemyCharacters(hero)), (std::vector<int>{3}));
  EXPECT_EQ(idsOf(roster.getObjectCharacters()), (std::vector<int>{4}));
  // The side decides here, not health: the fallen hero and the civilian are both in.
  EXPECT_EQ(idsOf(roster.getPlayerCharacters()), (std::vector<int>{1, 2, 6}));
  EXPECT_EQ(idsOf(roster.getHeroCharacters()), (std::vector<int>{1, 2})) << "fallen heroes count";
}

TEST(RosterQueries, AConfusedSourceHasOnlyItselfForAnAlly) {
  RosterBoard b;
  const RosterQueries roster(b.units, b.team);
  Character& hero = b.unit(1);
  // Confusion moves the civilian from the ally list to the enemy list. Hero 2 is in neither, being
  // fallen.
  hero.state().statusEffects.set(battle::Status::Confuse, {});
  EXPECT_EQ(idsOf(roster.getAllyCharacters(hero)), (std::vector<int>{1}));
  EXPECT_EQ(idsOf(roster.getEnemyCharacters(hero)), (std::vector<int>{3, 6}));
}

TEST(RosterQueries, AnEmptyBattleListsNothing) {
  const std::vector<Character*> none;
  const Json team = Json::array();
  const RosterQueries roster(none, team);
  EXPECT_TRUE(roster.getTokens().empty());
  EXPECT_TRUE(roster.getPlayerCharacters().empty());
  EXPECT_EQ(roster.getLeader(), nullptr);
  EXPECT_EQ(roster.getCharacterByCharId(kHeroId), nullptr);
  // With no heroes the maximum is 0 too, so a plain division would give NaN and fail this
  // comparison.
  EXPECT_EQ(roster.getHeroAddedHPRatio().ratio, 0);
}

TEST(RosterQueries, TeamMembersAreCountedOverOccupiedSlots) {
  RosterBoard b;
  // Slots {A, empty, B, C}: the hero, nobody, the civilian, the enemy.
  const Json team = Json::array({{{"id", 1}}, Json::object(), {{"id", 6}}, {{"id", 3}}});
  const RosterQueries roster(b.units, team);
  // The index starts at 1 and skips empty slots, so index 2 is the civilian in the third slot.
  EXPECT_EQ(roster.getTeamMemberByIndex(1), &b.unit(1));
  EXPECT_EQ(roster.getTeamMemberByIndex(2), &b.unit(6));
  EXPECT_EQ(roster.getTeamMemberByIndex(3), &b.unit(3));
  // The second argument turns off the fallback to the last occupied slot that the next line relies
  // on.
  EXPECT_EQ(roster.getTeamMemberByIndex(4, true), nullptr);
  EXPECT_EQ(roster.getTeamMemberByIndex(4), &b.unit(3)) << "past the end: the last occupied";
  EXPECT_EQ(roster.getTeamMemberByIndex(std::nullopt), nullptr);

  // The leader is the first occupied slot's unit, whether or not it is a hero.
  const Json emptyFirst = Json::array({Json::object(), {{"id", 6}}});
  EXPECT_EQ(RosterQueries(b.units, emptyFirst).getLeader(), &b.unit(6));
}

TEST(RosterQueries, TheTeamAsDataPacksTheHeroesToTheFront) {
  RosterBoard b;
  const Json team = Json::array({{{"id", 1}}, Json::object(), {{"id", 2}}, Json::object()});
  const RosterQueries roster(b.units, team);
  const auto data = roster.getHeroTeamAsData();
  // Asserted, not expected, because the lines below dereference both entries.
  ASSERT_TRUE(data[0] && data[1]);
  EXPECT_EQ(data[0]->record.id, 1);
  EXPECT_EQ(data[1]->record.id, 2);
  EXPECT_TRUE(data[1]->isKO);
  EXPECT_FALSE(data[2]);
  EXPECT_FALSE(data[3]);
}

// A mission state not made by the game's set-up may give a slot's id to a token without a
// hero's record: asking it for one would stop the end of the battle, so it is left out and the
// heroes after it still pack to the front.
TEST(RosterQueries, ASlotsUnitWithoutAHeroRecordIsLeftOutOfTheTeamData) {
  const std::vector<std::function<void(TokenSpec&)>> strips{
      [](TokenSpec& s) { s.xp.reset(); }, [](TokenSpec& s) { s.sp.reset(); },
      [](TokenSpec& s) { s.skillRanks.reset(); }, [](TokenSpec& s) { s.slots.reset(); }};
  // Each round removes one field from hero 1, on a fresh board so that the removals don't add up.
  // Any one missing field is enough to leave it out, which puts hero 2, from the third slot, in
  // data[0].
  for (const auto& strip : strips) {
    RosterBoard b;
    strip(b.unit(1).state().spec);
    const Json team = Json::array({{{"id", 1}}, {{"id", 3}}, {{"id", 2}}});
    const auto data = RosterQueries(b.units, team).getHeroTeamAsData();
    ASSERT_TRUE(data[0]);
    EXPECT_EQ(data[0]->record.id, 2) << "the hero without its record and the enemy are left out";
    EXPECT_FALSE(data[1]);
    EXPECT_FALSE(data[2]);
    EXPECT_FALSE(data[3]);
  }
}

TEST(RosterQueries, OneUnitLookUpsAndTheHeroesHealth) {
  RosterBoard b;
  const RosterQueries roster(b.units, b.team);
  EXPECT_EQ(roster.getCharacter(3), &b.unit(3));
  EXPECT_EQ(roster.getCharacter(99), nullptr);
  EXPECT_EQ(roster.getCharacterByCharId(kMonsterId), &b.unit(3));
  EXPECT_EQ(roster.getGuestTeamMember(), nullptr);
  b.unit(6).state().isGuest = true;
  EXPECT_EQ(roster.getGuestTeamMember(), &b.unit(6));
  // The fallen hero adds nothing to the current health, but its maximum still counts. With equal
  // maxima and hero 1 unhurt, the ratio would be one half.
  const battle::HeroHealth health = roster.getHeroAddedHPRatio();
  EXPECT_EQ(health.current, b.unit(1).getHp());
  EXPECT_EQ(health.maximum, b.unit(1).getHpMax().number() + b.unit(2).getHpMax().number());
  EXPECT_DOUBLE_EQ(health.ratio, health.current / health.maximum);
}

}  // namespace
}  // namespace vostrel::testing
