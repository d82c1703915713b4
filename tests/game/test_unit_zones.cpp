// Zones of control (Chebyshev, strict sight), ranges (Manhattan, or the zone), flanking,
// support and the collection queries, on drawn boards with real units.
#include <gtest/gtest.h>

#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;

// Draws small boards as rows of letters, builds a UnitWorld from each, and checks which units or
// cells the zone, range, flank, support and line queries answer with. Cells count from 1 with the
// column first, so world.at(5, 2) is the fifth letter of the second row. The helpers turn unit
// lists and zones into values that can be compared. Several tests change a unit through state()
// between two queries, so the order of their lines matters.
std::vector<int> ids(const std::vector<Character*>& list) {
  std::vector<int> out;
  for (const Character* u : list) out.push_back(u->getId());
  return out;
}

// Compares addresses, so only this very unit counts as found.
bool contains(const std::vector<Character*>& list, const Character& u) {
  return std::find(list.begin(), list.end(), &u) != list.end();
}

// The cells of the board in the unit's zone of control, drawn as '*'.
std::vector<std::string> zocMap(const Character& u, std::vector<std::string> rows) {
  // Cells count from 1 and the strings from 0, hence the shift: Cell{4, 1} is rows[0][3]. Each row
  // must be as wide as the first, which sets the limit for i.
  for (int j = 1; j <= static_cast<int>(rows.size()); ++j) {
    for (int i = 1; i <= static_cast<int>(rows.front().size()); ++i) {
      if (u.withinZoc(Cell{i, j})) {
        rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)] = '*';
      }
    }
  }
  return rows;
}

TEST(UnitZones, RingOfEightUnlessTheSightIsBlocked) {
  const std::vector<std::string> open = {".....", "..S..", "....."};
  UnitWorld world(open);
  // The unit's own cell is starred too, so an open zone is nine cells: columns 2 to 4 of all three
  // rows.
  EXPECT_EQ(zocMap(*world.mover, open),
            (std::vector<std::string>{".***.", ".***.", ".***."}));
  // Two walls meeting at a corner block the diagonal between them; the wall cells themselves
  // are next door and seen.
  const std::vector<std::string> corner = {"S#.", "#..", "..."};
  UnitWorld walled(corner);
  EXPECT_EQ(zocMap(*walled.mover, corner),
            (std::vector<std::string>{"**.", "*..", "..."}));
}

TEST(UnitZones, RangeIsADiamondPlusTheZone) {
  UnitWorld world({".....", "..S.E", "...E."});
  Character& s = *world.mover;
  Character& far = world.at(5, 2);
  Character& diagonal = world.at(4, 3);
  // One column and one row away gives a distance of 1 + 1 = 2, more than the range of 1. The
  // answer is still within, and the distance is reported unchanged.
  const auto diag = s.withinRange(&diagonal, 1);
  EXPECT_TRUE(diag.within);  // through the zone of control
  EXPECT_EQ(diag.distance, 2);
  EXPECT_FALSE(s.withinZoc(&far));
  EXPECT_FALSE(s.withinRange(&far, 1).within);
  EXPECT_TRUE(s.withinRange(&far, 2).within);
  // Both units stand in row 2, so the distance is 5 - 3 = 2 by either measure.
  EXPECT_TRUE(s.withinChebyshevRange(&far, 2).within);
  EXPECT_FALSE(s.withinChebyshevRange(&far, 1).within);
}

TEST(UnitZones, KnockedOutUnitIsMeasuredFromItsLastCell) {
  UnitWorld world({"SE..."});
  Character& s = *world.mover;
  Character& e = world.at(2, 1);
  s.state().hp.black = 1000;
  s.removeFromGrid();
  // The last cell was (1, 1), next to e at (2, 1).
  EXPECT_TRUE(s.withinZoc(&e));
  EXPECT_FALSE(s.withinRange(&e, 5).within);  // range needs a current cell
  EXPECT_FALSE(e.withinZoc(&s));              // off the board: in nobody's zone
}

TEST(UnitZones, RangedUnitsStrikeInMeleeOnlyInsideTheZone) {
  UnitWorld world({"S.E"});
  Character& s = *world.mover;
  Character& e = world.at(3, 1);
  // The enemy is two cells off, inside the range both times but outside the zone. A ranged unit
  // gets no melee from its range of 3; a unit that is not ranged strikes in melee over its range
  // of 2.
  s.state().stats["range"] = 3;
  s.state().stats["ranged"] = true;
  EXPECT_FALSE(s.withinMeleeRange(&e));
  s.state().stats["ranged"] = false;
  s.state().stats["range"] = 2;
  EXPECT_TRUE(s.withinMeleeRange(&e));
}

TEST(UnitZones, FlankCountWithSourceAndOutOfCombat) {
  UnitWorld world({"E..", ".S.", "..E"});
  Character& s = *world.mover;
  Character& a = world.at(1, 1);
  Character& b = world.at(3, 3);
  const auto everyone = world.mission.units;
  EXPECT_EQ(s.getFlankedCount(everyone), 2);
  // Naming a as the source lowers the count from 2 to 1.
  EXPECT_EQ(s.getFlankedCount(everyone, &a), 1);
  EXPECT_TRUE(s.isFlanked());
  // Each enemy put out of combat drops from the count: one is left with b stunned, and with a
  // asleep too the unit is no longer flanked.
  b.state().statusEffects.set(Status::Stun, {});
  EXPECT_EQ(s.getFlankedCount(everyone), 1);
  a.state().statusEffects.set(Status::Sleep, {});
  EXPECT_FALSE(s.isFlanked());
}

TEST(UnitZones, EnemyZoneOfACellAndEvading) {
  UnitWorld world({"S....", "...E."});
  Character& s = *world.mover;
  // (3, 1) touches the enemy at (4, 2) by a corner, while (2, 1) is two columns away. The unit
  // itself stays at (1, 1).
  EXPECT_TRUE(s.isOtherZocArea(3, 1));
  EXPECT_FALSE(s.isOtherZocArea(2, 1));
  const auto answer = s.otherZocArea(world.mission.getTokens(), 4, 1);
  EXPECT_EQ(ids(answer.holders), (std::vector<int>{world.at(4, 2).getId()}));
  // The status is set on the unit that asks, not on the holder of the zone.
  s.state().statusEffects.set(Status::Evading, {});
  EXPECT_FALSE(s.isOtherZocArea(3, 1));
}

TEST(UnitZones, SupportersAndTheSelfInclusiveQueries) {
  UnitWorld world({"SH..E"});
  Character& s = *world.mover;
  Character& h = world.at(2, 1);
  // The call returns the supporters themselves, not a number, and s is not one of them.
  EXPECT_EQ(ids(s.getSupportCount(world.mission.units)), (std::vector<int>{h.getId()}));
  EXPECT_TRUE(contains(s.getTokensWithinSupportRange(), s));
  EXPECT_FALSE(contains(s.getTokensWithinZoc(), s));
  EXPECT_TRUE(s.isTokenWithinZoc(h.getId()));
  EXPECT_TRUE(contains(s.getCharactersWithinRange(1), s));
  s.state().statusEffects.set(Status::Confuse, {});
  EXPECT_TRUE(s.getSupportCount(world.mission.units).empty());
}

TEST(UnitZones, LineQueryStopsAtAWallUnlessToldToPassIt) {
  UnitWorld world({"S.E.H", "..#E.", "....."});
  Character& s = *world.mover;
  Character& e = world.at(3, 1);
  // Straight along row 1: the enemy between the ends, not the units on them.
  EXPECT_EQ(ids(s.getCharactersWithinLine(1, 1, 5, 1)), (std::vector<int>{e.getId()}));
  Character& behind = world.at(4, 2);
  // The wall at (3, 2) comes before the enemy at (4, 2), so nothing is found; with the last
  // argument true the line goes on and reaches it.
  EXPECT_TRUE(s.getCharactersWithinLine(1, 2, 5, 2).empty());
  EXPECT_EQ(ids(s.getCharactersWithinLine(1, 2, 5, 2, true)), (std::vector<int>{behind.getId()}));
}

TEST(UnitZones, CircleIsADiamondOfCells) {
  UnitWorld world({"S.E", ".E.", "E.."});
  Character& s = *world.mover;
  const auto near = s.getCharactersWithinCircle(1, 1, 1);
  EXPECT_EQ(ids(near), (std::vector<int>{s.getId()}));
  // The three enemies are at (3, 1), (2, 2) and (1, 3), each at distance 2, and s at the centre
  // makes four. The diagonal neighbour is not in the circle of 1: the zone does not count here.
  EXPECT_EQ(s.getCharactersWithinCircle(1, 1, 2).size(), 4u);
}

TEST(UnitZones, AsIfStandingElsewhereLeavesTheUnitWhereItIs) {
  UnitWorld world({"S...E"});
  Character& s = *world.mover;
  Character& e = world.at(5, 1);
  EXPECT_FALSE(s.withinZoc(&e));
  EXPECT_TRUE(s.withinZocFrom(Cell{4, 1}, &e));
  EXPECT_TRUE(s.withinRangeFrom(Cell{3, 1}, &e, 2, true).within);
  // The place is recorded twice, on the board and in the unit, and neither may change through a
  // query.
  EXPECT_EQ(world.board.board().getCharacterAtPosition(1, 1), &s);
  EXPECT_EQ(s.getCell(), (Cell{1, 1}));
}

}  // namespace
}  // namespace vostrel::testing
