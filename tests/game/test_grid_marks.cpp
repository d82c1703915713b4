// The attack marks of updateGrid, trap visibility, focus and reset.
#include <gtest/gtest.h>

#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

// The focus hero at (2, 2) with range 2; a wall at (3, 2) hides the enemy at (4, 2).
const std::vector<std::string> kBoard{
    "n........",
    ".S#E.....",
    ".E.H.....",
    ".........",
    ".........",
};

// Counts the calls the grid makes to its look. On the 9 by 5 board a full refresh restyles each
// cell once and so adds 45, which lets a test tell a refresh that ran from one that was turned
// away.
class CountingLook : public GridLook {
 public:
  void restyle(const GridCell&, const GridUnit*) override { ++restyles; }
  void cleared() override { ++clears; }
  int restyles = 0, clears = 0;
};

// One unit on kBoard and what a refresh should leave on it. The field marked is checked against
// canAttack for the unit and against the touchable flag of its cell, so the two must agree.
struct UnitMarkCase {
  const char* name;
  Cell unit;
  bool marked;
  RingLook ring;
};

TEST(GridMarks, UnitsTheFocusCanSeeInRangeAreMarked) {
  GridWorld world(kBoard);
  world.grid.setFocus(world.focusUnit);
  world.grid.updateGrid();
  const UnitMarkCase cases[] = {
      {"enemy behind the wall", {4, 2}, false, RingLook::Hidden},
      {"enemy next to it", {2, 3}, true, RingLook::Red},
      {"neutral across a clear diagonal", {1, 1}, true, RingLook::White},
      {"ally in range", {4, 3}, false, RingLook::Hidden},
      {"the focus itself", {2, 2}, false, RingLook::Hidden},
  };
  for (const UnitMarkCase& c : cases) {
    EXPECT_EQ(world.grid.canAttack(world.at(c.unit.x, c.unit.y)), c.marked) << c.name;
    EXPECT_EQ(world.cell(c.unit.x, c.unit.y).look.ring, c.ring) << c.name;
    EXPECT_EQ(world.cell(c.unit.x, c.unit.y).look.touchable, c.marked) << c.name;
    // A unit's mark is read with canAttack(unit), an empty cell's with GridCell::canAttack. The
    // latter stays false under a unit even when that unit is marked.
    EXPECT_FALSE(world.cell(c.unit.x, c.unit.y).canAttack) << c.name << ": a unit's cell keeps its own mark";
  }
}

TEST(GridMarks, EmptyCellsInRangeAndSightGetTheirOwnMark) {
  GridWorld world(kBoard);
  world.grid.setFocus(world.focusUnit);
  world.grid.updateGrid();
  struct CellMark {
    Cell cell;
    bool marked;
  };
  // The focus is at (2, 2). (2, 4) lies behind the enemy at (2, 3) and is still marked, so a unit
  // does not cut the line as a wall does. (3, 1) has the wall (3, 2) at one corner and the free
  // (2, 1) at the other.
  const CellMark cases[] = {
      {{2, 4}, true},   // past the enemy's cover
      {{1, 2}, true},   // next to it
      {{3, 2}, true},   // the wall's own cell ends the line
      {{3, 1}, true},   // diagonal with one clear corner
      {{5, 5}, false},  // out of range
      {{2, 5}, false},  // three rows down
  };
  for (const CellMark& c : cases) {
    EXPECT_EQ(world.cell(c.cell.x, c.cell.y).canAttack, c.marked) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(world.cell(c.cell.x, c.cell.y).look.circleShown, c.marked) << c.cell.x << "," << c.cell.y;
  }
}

TEST(GridMarks, TheGridsWeatherAndLightReachTheSightLine) {
  // Three clear cells to a target four away: 75 in the dark, 150 with rain as well.
  GridWorld world({"S...E....", ".........", ".........", ".........", "........."}, {.range = 4});
  world.grid.setFocus(world.focusUnit);
  world.grid.setLumination(C::ENVIRONMENT::DARK);
  world.grid.updateGrid();
  // Three cells at 25 each make 75, which still leaves the target in sight; with rain as well each
  // counts 50, and 150 hides it.
  EXPECT_TRUE(world.grid.canAttack(world.at(5, 1)));
  world.grid.setWeather(C::ENVIRONMENT::RAIN);
  world.grid.updateGrid();
  EXPECT_FALSE(world.grid.canAttack(world.at(5, 1)));
  // Rain and darkness are both taken off before the refresh, so the storm is the one condition
  // left on the line.
  world.grid.setWeather(C::ENVIRONMENT::CLEAR);
  world.grid.setLumination(0);
  world.grid.setWind(C::ENVIRONMENT::STORM);
  world.grid.updateGrid();
  EXPECT_TRUE(world.grid.canAttack(world.at(5, 1)));  // 75 again
  EXPECT_EQ(world.grid.wind(), C::ENVIRONMENT::STORM);
}

TEST(GridMarks, WithoutAFocusCellMarksGoAndUnitMarksStayUntilReset) {
  GridWorld world(kBoard);
  FakeUnit& focus = *world.focusUnit;
  world.grid.setFocus(&focus);
  world.grid.updateGrid();
  // Makes sure the cell was marked to begin with; otherwise the check after the focus is gone
  // would prove nothing.
  ASSERT_TRUE(world.cell(2, 4).canAttack);
  world.grid.setFocus(nullptr);
  world.grid.updateGrid();
  EXPECT_FALSE(world.cell(2, 4).canAttack);
  // A refresh without a focus works out the cell marks anew but leaves the marks and rings of
  // units as the last focus set them. It takes resetGrid to remove those.
  EXPECT_TRUE(world.grid.canAttack(world.at(2, 3)));
  EXPECT_EQ(world.cell(2, 3).look.ring, RingLook::Red);

  // The focus is put back so that resetGrid has a unit to send home, and cells are opened, one of
  // them also selectable, so that the reset has something to undo.
  world.grid.setFocus(&focus);
  world.open({{3, 3}});
  world.cell(1, 4).isClosed = false;
  world.cell(1, 4).selectable = true;
  world.grid.resetGrid();
  EXPECT_EQ(world.grid.focus(), nullptr);
  // The whole call log is compared, so setting the focus and refreshing must not add entries of
  // their own.
  EXPECT_EQ(focus.calls, std::vector<std::string>{"returnToSnapPoint"});
  EXPECT_FALSE(world.grid.canAttack(world.at(2, 3)));
  EXPECT_EQ(world.cell(2, 3).look.ring, RingLook::Hidden);
  for (const GridCell& cell : world.grid.cells()) {
    EXPECT_TRUE(cell.isClosed);
    EXPECT_FALSE(cell.selectable);
  }
}

struct TrapCase {
  const char* name;
  int team;
  bool activated;
  bool visible;
};

TEST(GridMarks, TrapsShowWhenSprungOrThePlayers) {
  const TrapCase cases[] = {
      {"enemy", Team::ENEMY, false, false},   {"enemy sprung", Team::ENEMY, true, true},
      {"hero", Team::HERO, false, true},      {"player", Team::PLAYER, false, true},
      {"friendly", Team::FRIENDLY, false, false}, {"neutral", Team::NEUTRAL, false, false},
  };
  for (const TrapCase& c : cases) {
    // Each case gets a new world, so visibility starts out unset and no earlier trap is left on
    // the board.
    GridWorld world({".........", ".........", ".........", ".........", "........."});
    FakeEffect& trap =
        world.effect(3, 3, {.kind = Kind::TRAP, .floor = true, .team = c.team, .activated = c.activated});
    FakeEffect& smoke = world.effect(4, 4, {.kind = Kind::SMOKE, .team = Team::ENEMY});
    world.grid.updateGrid();
    // The optional tells a trap that was hidden from an effect whose visibility was not set at
    // all.
    EXPECT_EQ(trap.visible, std::optional<bool>(c.visible)) << c.name;
    EXPECT_EQ(smoke.visible, std::nullopt) << c.name << ": only traps change visibility";
  }
}

// An effect that asks for a refresh whenever it is brought to the front.
class EagerEffect : public FakeEffect {
 public:
  EagerEffect(GridModel& grid, FrontLog& fronts) : FakeEffect(fronts, 99, {}), grid_(grid) {}
  // Logs the call first and then asks for the refresh. Without a guard in the grid the two would
  // call each other without end.
  void toFront() override {
    FakeEffect::toFront();
    grid_.updateGrid();
  }

 private:
  GridModel& grid_;
};

TEST(GridMarks, ARefreshAskedForDuringARefreshDoesNothing) {
  GridWorld world({"S........", ".........", ".........", ".........", "........."});
  CountingLook look;
  world.grid.setLook(&look);
  EagerEffect eager(world.grid, world.fronts);
  eager.lieOn(world.cell(5, 5));
  world.grid.updateGrid();
  // 9 times 5 cells, each restyled once; a nested refresh that ran would push the count beyond 45.
  EXPECT_EQ(look.restyles, 45);
  EXPECT_EQ(world.fronts, (FrontLog{"unit 1", "effect 99"}));
  world.grid.updateGrid();  // the flag came down again
  EXPECT_EQ(look.restyles, 90);
}

TEST(GridMarks, SetFocusRefusesTapsUntilANewTouch) {
  GridWorld world(kBoard);
  LogLines log;
  world.grid.updateGrid();
  EXPECT_EQ(world.grid.touchStart(), TouchStart{false});
  world.grid.setFocus(world.focusUnit);
  EXPECT_EQ(world.grid.touchStart(), TouchStart{true});
  EXPECT_TRUE(log.has("WARN\tsetFocus"));
  // A refresh takes back what setFocus did to the touch start, so code that sets the focus and
  // then refreshes ends with TouchStart{false}.
  world.grid.updateGrid();
  EXPECT_EQ(world.grid.touchStart(), TouchStart{false});
}

}  // namespace
}  // namespace vostrel::testing
