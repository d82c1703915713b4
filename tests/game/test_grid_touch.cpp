// The cells' touch and tap handlers: picks during a selection, the tentative move, and taps
// that open the acting unit's menus.
#include <gtest/gtest.h>

#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

// The hero in focus at (2, 2), an enemy at (4, 2).
const std::vector<std::string> kBoard{
    ".........", ".S.E.....", ".........", ".........", ".........",
};

// What onComplete received: the cell picked and the unit on it.
struct Pick {
  int i, j;
  GridUnit* unit;
};

// Keeps the world and the picks together, since the callback started by select() captures the
// fixture and writes into picks.
class GridTouch : public ::testing::Test {
 protected:
  // Starts a selection that offers the enemy at (4, 2), exactly two steps from the hero. notTeam
  // keeps the hero's own cell out. The focus is set first, so a test can see whether the pick
  // drops it.
  void select() {
    world.grid.setFocus(world.focusUnit);
    world.grid.getTouchArea({.source = world.focusUnit,
                             .range = 2,
                             .occupied = true,
                             .notTeam = Team::HERO,
                             .onComplete = [this](int i, int j, GridUnit* u) {
                               picks.push_back({i, j, u});
                             }});
  }

  GridWorld world{kBoard};
  std::vector<Pick> picks;
};

TEST_F(GridTouch, APickCallsBackOnceAndResetsTheGrid) {
  select();
  GridCell& enemy = world.cell(4, 2);
  ASSERT_TRUE(enemy.selectable);
  // Beginning or moving on the cell picks nothing; the pick falls when the touch ends there.
  EXPECT_FALSE(world.grid.touchCell(enemy, TouchPhase::Began));
  EXPECT_FALSE(world.grid.touchCell(enemy, TouchPhase::Moved));
  EXPECT_TRUE(world.grid.touchCell(enemy, TouchPhase::Ended));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].i, 4);
  EXPECT_EQ(picks[0].j, 2);
  EXPECT_EQ(picks[0].unit, &world.at(4, 2));
  EXPECT_EQ(world.grid.getTouchAreaMode(), nullptr);
  // After the pick the grid is reset as well, so focus and selectable flags are gone and the
  // caller need not clean up.
  EXPECT_EQ(world.grid.focus(), nullptr);
  for (const GridCell& cell : world.grid.cells()) EXPECT_FALSE(cell.selectable);
  EXPECT_FALSE(world.grid.touchCell(enemy, TouchPhase::Ended));  // over: nothing more
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(GridTouch, ATouchEndingOnAnotherCellDoesNothing) {
  select();
  world.grid.touchCell(world.cell(4, 2), TouchPhase::Began);
  // The cell on which the touch ends is what counts. (6, 4) is six steps from the hero and not
  // selectable, so the selection stays open for another try.
  EXPECT_FALSE(world.grid.touchCell(world.cell(6, 4), TouchPhase::Ended));
  EXPECT_TRUE(picks.empty());
  EXPECT_NE(world.grid.getTouchAreaMode(), nullptr);
  EXPECT_TRUE(world.cell(4, 2).selectable);
}

TEST_F(GridTouch, APickWorksWhileTheGridIsNotInteractive) {
  select();
  ASSERT_FALSE(world.grid.interactive());
  // No Began was sent before; the end of the touch on a selectable cell is enough for a pick.
  EXPECT_TRUE(world.grid.touchCell(world.cell(4, 2), TouchPhase::Ended));
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(GridTouch, ASelectionStartedFromThePickIsEndedToo) {
  world.grid.setFocus(world.focusUnit);
  int calls = 0;
  world.grid.getTouchArea({.source = world.focusUnit,
                           .range = 2,
                           .occupied = true,
                           .notTeam = Team::HERO,
                           .onComplete = [&](int, int, GridUnit*) {
                             ++calls;
                             // Starts a second selection while the first pick is still being
                             // handled.
                             world.grid.getTouchArea({.source = world.focusUnit, .empty = true});
                           }});
  EXPECT_TRUE(world.grid.touchCell(world.cell(4, 2), TouchPhase::Ended));
  EXPECT_EQ(calls, 1);
  // The mode has to be cleared after the callback has run. Clearing it only beforehand would leave
  // the second selection open.
  EXPECT_EQ(world.grid.getTouchAreaMode(), nullptr);
}

TEST_F(GridTouch, TouchingAnOpenCellMovesTheFocusThere) {
  FakeUnit& hero = *world.focusUnit;
  world.grid.setFocus(&hero);
  // The move goes to cells that are open, so the two targets are opened by hand and the grid is
  // refreshed with them.
  world.open({{2, 3}, {2, 4}});
  world.grid.updateGrid();
  // Not interactive: not handled.
  EXPECT_FALSE(world.grid.touchCell(world.cell(2, 3), TouchPhase::Began));
  world.grid.setInteractive(true);
  // A Moved phase is enough, so the unit follows a finger dragged over open cells.
  EXPECT_TRUE(world.grid.touchCell(world.cell(2, 3), TouchPhase::Moved));
  EXPECT_EQ(hero.calls, std::vector<std::string>{"setGridPosition 2,3"});
  EXPECT_EQ(world.grid.getCharacterAtPosition(2, 3), &hero);
  // The tentative move really changes who stands where; the old cell is free at once.
  EXPECT_EQ(world.grid.getCharacterAtPosition(2, 2), nullptr);
  // Under way to its snap point: the touch is not handled.
  hero.x += 5;
  EXPECT_FALSE(world.grid.touchCell(world.cell(2, 4), TouchPhase::Moved));
  // A closed cell is handled but its ground takes no move; a unit's cell is no move at all.
  hero.x -= 5;
  EXPECT_TRUE(world.grid.touchCell(world.cell(7, 5), TouchPhase::Moved));
  EXPECT_FALSE(world.grid.touchCell(world.cell(4, 2), TouchPhase::Moved));
  // The three touches after the first move added no call, whether or not they were reported as
  // handled.
  EXPECT_EQ(hero.calls.size(), 1u);
}

// A tap on the enemy at (4, 2). The result handled and the list of calls are separate, as a tap
// can be taken without opening a menu.
struct TapCase {
  const char* name;
  bool endAction;
  bool touchBeganOnTarget;
  int numTaps;
  bool handled;
  std::vector<std::string> calls;
  const char* warning;  // "" for none
};

class GridTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(GridTap, OpensTheMenusOnlyForATouchThatBeganOnTheUnit) {
  const TapCase& c = GetParam();
  GridWorld world(kBoard);
  LogLines log;
  FakeUnit& hero = *world.focusUnit;
  // Whether the unit has an endAction is looked at when the tap comes, before a menu is opened.
  hero.endActionInstalled = c.endAction;
  world.grid.setFocus(&hero);
  world.grid.setInteractive(true);
  GridCell& target = world.cell(4, 2);
  // The grid remembers where the touch began, and tapCell compares that with the unit on the
  // tapped cell.
  if (c.touchBeganOnTarget)
    world.grid.touchCell(target, TouchPhase::Began);
  else
    world.grid.touchCell(world.cell(2, 2), TouchPhase::Began);  // on the hero itself
  EXPECT_EQ(world.grid.tapCell(target, c.numTaps), c.handled);
  EXPECT_EQ(hero.calls, c.calls);
  if (*c.warning) {
    EXPECT_TRUE(log.has(c.warning)) << c.warning;
  }
  // That warning belongs to the later step, when an action has been chosen, which no case here
  // reaches.
  EXPECT_FALSE(log.has("WARN\tno endAction set on grid\ttap after"));
}

// Units are numbered in board order, so the hero is 1 and the enemy 2, and "performAction 2" means
// a menu for the enemy. A touch that began on the hero still counts as handled but opens nothing;
// a double tap is not handled at all.
INSTANTIATE_TEST_SUITE_P(
    Taps, GridTap,
    ::testing::Values(
        TapCase{"OnTheTouchedUnit", true, true, 1, true, {"performAction 2"}, ""},
        TapCase{"TouchBeganOnAnotherUnit", true, false, 1, true, {}, ""},
        TapCase{"WithoutEndAction", false, true, 1, true, {}, "WARN\tno endAction set on grid\ttap before"},
        TapCase{"DoubleTap", true, true, 2, false, {}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GridTapFlow, TheChosenActionGoesToEndAction) {
  GridWorld world(kBoard);
  FakeUnit& hero = *world.focusUnit;
  hero.endActionInstalled = true;
  world.grid.setFocus(&hero);
  world.grid.setInteractive(true);
  world.grid.touchBeganOnUnit(world.at(4, 2));  // the unit's own token caught the touch
  ASSERT_TRUE(world.grid.tapCell(world.cell(4, 2), 1));
  // The fake unit keeps the callback handed to performAction, so the test can choose the action at
  // a moment of its own.
  ASSERT_TRUE(hero.pendingAction);
  // Another touch starts between the tap and the choice, and the callback must still do its work.
  world.grid.touchCell(world.cell(1, 1), TouchPhase::Began);
  hero.pendingAction(Cell{3, 2}, ActionInfo{{"action", "attack"}});
  // The cell and the action name given to the callback are passed on to the unit unchanged.
  EXPECT_EQ(hero.calls.back(), "endAction 3,2 attack");
  EXPECT_EQ(world.grid.touchStart(), TouchStart{false});  // the grid was refreshed
}

TEST(GridTapFlow, AnEndActionGoneMeanwhileIsLogged) {
  GridWorld world(kBoard);
  LogLines log;
  FakeUnit& hero = *world.focusUnit;
  hero.endActionInstalled = true;
  world.grid.setFocus(&hero);
  world.grid.setInteractive(true);
  world.grid.touchCell(world.cell(2, 2), TouchPhase::Began);
  ASSERT_TRUE(world.grid.tapCell(world.cell(2, 2), 1));  // its own menu
  EXPECT_EQ(hero.calls, std::vector<std::string>{"performAction 1"});
  // Taken away after the menu opened. The callback looks for it again instead of relying on the
  // check made at the tap.
  hero.endActionInstalled = false;
  hero.pendingAction(std::nullopt, ActionInfo{{"action", "none"}});
  EXPECT_TRUE(log.has("WARN\tno endAction set on grid\ttap after"));
  // Still just performAction, so no endAction was called after the warning.
  EXPECT_EQ(hero.calls.size(), 1u);
}

TEST(GridTapFlow, TapsAreIgnoredDuringASelectionOrWhenNotInteractive) {
  GridWorld world(kBoard);
  FakeUnit& hero = *world.focusUnit;
  hero.endActionInstalled = true;
  world.grid.setFocus(&hero);
  world.grid.touchCell(world.cell(4, 2), TouchPhase::Began);
  // The grid is not interactive yet, so the tap is refused although the touch began on the right
  // unit.
  EXPECT_FALSE(world.grid.tapCell(world.cell(4, 2), 1));
  world.grid.setInteractive(true);
  // Now interactive, but with a selection under way. This isolates the second reason to refuse the
  // tap.
  world.grid.getTouchArea({.source = &hero, .empty = true});
  world.grid.touchCell(world.cell(4, 2), TouchPhase::Began);
  EXPECT_FALSE(world.grid.tapCell(world.cell(4, 2), 1));
  EXPECT_TRUE(hero.calls.empty());
}

TEST(GridTapFlow, NoCallbackReachesAGridThatIsGone) {
  // The optional lets the test destroy the world, and the grid with it, before the scope ends.
  std::optional<GridWorld> world(std::in_place, kBoard);
  // Built outside the world's own units, so the hero and its call log outlive the grid and can be
  // read at the end.
  FakeUnit hero(world->grid, world->fronts, 7, {.team = Team::HERO, .range = 2});
  ActionDone pending;
  {
    hero.stand(1, 1);
    hero.endActionInstalled = true;
    world->grid.setFocus(&hero);
    world->grid.setInteractive(true);
    world->grid.touchBeganOnUnit(world->at(4, 2));
    ASSERT_TRUE(world->grid.tapCell(world->cell(4, 2), 1));
    // A copy of the callback, as an open menu might hold it after the grid has gone.
    pending = hero.pendingAction;
  }
  world.reset();
  pending(std::nullopt, ActionInfo{{"action", "none"}});  // neither refresh nor endAction
  // The hero still has its endAction installed, so the missing call comes from the callback
  // noticing that the grid is gone.
  EXPECT_EQ(hero.calls, std::vector<std::string>{"performAction 2"});
}

}  // namespace
}  // namespace vostrel::testing
