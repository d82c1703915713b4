// The battle's cell pickers over the grid: which cells each offers, the order of alert, fade,
// shield and touch, the end when nothing can be picked, and the small services of the turn.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/cell_pickers.hpp"
#include "battle/control/decision_provider.hpp"
#include "battle/control/dialog_cell_touch.hpp"
#include "battle/control/turn_services.hpp"
#include "grid_fixture.hpp"
#include "logged_dialogs.hpp"
#include "platform/log.hpp"

namespace vostrel::testing {
namespace {

using battle::Picker;

// Writes its steps into the log it shares with the dialogs and the touch, so one vector shows the
// order across all three. Fades complete at once, with no frames to run, and no cell ever has a
// character on it.
class LoggedStage : public battle::PickerStage {
 public:
  explicit LoggedStage(std::vector<std::string>& log) : log_(log) {}
  void showShield() override { log_.push_back("showShield"); }
  void hideShield() override { log_.push_back("hideShield"); }
  void fadeTokens(Completion done) override {
    log_.push_back("fade");
    done();
  }
  void unfadeTokens(Completion done) override {
    log_.push_back("unfade");
    done();
  }
  battle::PickSource pickSource() const override { return source; }
  battle::Character* characterOn(const GridUnit&) const override { return nullptr; }

  // Public so that a test can set who is picking. Left at its default, it describes a unit that
  // stands nowhere, for which no picker finds a cell.
  battle::PickSource source;

 private:
  std::vector<std::string>& log_;
};

// Hears the open cells; touches the queued cell, or waits when none is queued.
class QueuedTouch : public battle::CellTouch {
 public:
  explicit QueuedTouch(std::vector<std::string>& log) : log_(log) {}
  void awaitCell(const std::vector<Cell>& cells, BasicCompletion<Cell> touched) override {
    log_.push_back("touch");
    open = cells;
    // The queue is emptied before the callback runs, so a queued cell answers one request and no
    // more, even if the callback leads to another awaitCell.
    if (next) touched(*std::exchange(next, std::nullopt));
  }
  std::vector<Cell> open;
  std::optional<Cell> next;

 private:
  std::vector<std::string>& log_;
};

struct PickResult {
  int calls = 0;
  std::optional<Cell> cell;
};

// The order of the members matters. The log comes before the three objects that hold a reference
// to it, and the pickers come last because they are built from the grid, dialogs, stage and touch;
// they are destroyed first.
struct PickerBench {
  explicit PickerBench(const std::vector<std::string>& rows) : world(rows) {
    if (world.focusUnit) {
      stage.source = {world.focusUnit, world.focusUnit->getCell(), world.focusUnit->getTeam()};
    }
  }

  // Returns what has happened by the time pick() comes back. With a cell queued, the whole pick
  // runs inside this call and calls is 1; with none queued it stays 0, meaning the pick still
  // waits for its touch.
  PickResult run(Picker picker, int range, battle::UnitFilter filter = {}) {
    PickResult result;
    pickers.pick(
        picker, range,
        [&result](std::optional<Cell> cell, battle::Character*) {
          ++result.calls;
          result.cell = cell;
        },
        [this] { log.push_back("afterAlert"); }, std::move(filter));
    last = result;
    return result;
  }
  // Sorted by column, then row, so the tests check which cells are open and not the order in which
  // a picker found them.
  std::vector<Cell> offered() const {
    std::vector<Cell> cells = touch.open;
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
  }

  GridWorld world;
  std::vector<std::string> log;
  LoggedDialogs dialogs{log};
  LoggedStage stage{log};
  QueuedTouch touch{log};
  battle::CellPickers pickers{{world.grid, dialogs, stage, touch}};
  PickResult last;
};

constexpr Picker kAllPickers[] = {
    Picker::Ground, Picker::GroundWithSelf, Picker::GroundNoHole, Picker::GroundOrOther,
    Picker::GroundOrMine, Picker::Target, Picker::TargetWithFilter, Picker::Ally,
    Picker::Enemy, Picker::Any};
// A new picker breaks the build here until it is added to the list, so the test over all pickers
// cannot silently miss it.
static_assert(std::size(kAllPickers) == battle::kPickerCount);

// Read from the expected cells: H at (1, 1) counts as mine and as an ally, while F at (1, 3) is an
// ally but falls under GroundOrOther, like the enemy at (3, 1). GroundNoHole leaves out O at (2,
// 3), and no picker offers the wall at (3, 3).
TEST(CellPickers, EachPickerOffersTheCellsOfItsRule) {
  // The picker S at (2, 2), range 1: the diagonal neighbours are in range, column 4 is not.
  const std::vector<std::string> board = {"H.E.",
                                          ".S..",
                                          "FO#."};
  struct Row {
    Picker picker;
    std::vector<Cell> cells;  // by column, then row
  };
  const std::vector<Row> rows = {
      {Picker::Ground, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}},
      {Picker::GroundWithSelf, {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
      {Picker::GroundNoHole, {{1, 2}, {2, 1}, {3, 2}}},
      {Picker::GroundOrOther, {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}}},
      {Picker::GroundOrMine, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
      {Picker::TargetWithFilter, {{3, 1}}},
      {Picker::Ally, {{1, 1}, {1, 3}, {2, 2}}},
      {Picker::Enemy, {{3, 1}}},
      {Picker::Any, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(battle::pickerName(r.picker));
    PickerBench bench(board);
    const int enemyId = bench.world.at(3, 1).getId();
    bench.touch.next = r.cells.front();
    // The filter accepts the enemy alone and is handed to each picker. Just TargetWithFilter is
    // narrowed by it: the other rows still expect cells that the filter would reject.
    const PickResult got = bench.run(r.picker, 1, [enemyId](const GridUnit& u) {
      return u.getId() == enemyId;
    });
    EXPECT_EQ(bench.offered(), r.cells);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.cell, r.cells.front());
  }
}

// Range 0 leaves the eight neighbours and nothing else. Range 2 gives four cells one step away and
// eight two steps away, 12 in all; the diagonal neighbours are already among those eight, so they
// add none.
TEST(CellPickers, TheEightNeighboursAreInRangeWhateverTheRange) {
  PickerBench bench({".....", ".....", "..S..", ".....", "....."});
  bench.run(Picker::Ground, 0);
  EXPECT_EQ(bench.offered().size(), 8u);
  EXPECT_EQ(bench.last.calls, 0) << "waits for the touch";
  PickerBench wide({".....", ".....", "..S..", ".....", "....."});
  wide.run(Picker::Ground, 2);
  EXPECT_EQ(wide.offered().size(), 12u) << "the diamond of range 2";
}

TEST(CellPickers, SelectFirstShowsTheAlertOnlyOnceCellsAreOpen) {
  PickerBench bench({"S."});
  bench.touch.next = Cell{2, 1};
  const PickResult got = bench.run(Picker::Ground, 1);
  EXPECT_EQ(got.calls, 1);
  // The shield is down just while the touch is awaited: it goes up first, comes down before the
  // touch and is up again before the tokens unfade. The callback given for the alert runs after
  // the fade here.
  EXPECT_EQ(bench.log, (std::vector<std::string>{"showShield", "alert Select area", "fade",
                                                 "afterAlert", "hideShield", "touch",
                                                 "showShield", "unfade"}));
  EXPECT_FALSE(bench.world.grid.getTouchAreaMode()) << "selection mode ended";
}

TEST(CellPickers, AlertFirstPickersAlertThenSelect) {
  struct Row {
    Picker picker;
    Cell touched;
    std::vector<std::string> log;
  };
  const std::vector<std::string> tail = {"hideShield", "touch", "showShield", "unfade"};
  // Any, Ally and Enemy run afterAlert before the fade, GroundNoHole after it; from there on the
  // steps are the same for all four. Ally is answered with (1, 1), the picker's own cell.
  for (const Row& r :
       {Row{Picker::Any, {1, 2}, {"showShield", "alert Select target", "afterAlert", "fade"}},
        Row{Picker::Ally, {1, 1}, {"showShield", "alert Select ally", "afterAlert", "fade"}},
        Row{Picker::Enemy, {2, 1}, {"showShield", "alert Select enemy", "afterAlert", "fade"}},
        Row{Picker::GroundNoHole, {1, 2},
            {"showShield", "alert Select area", "fade", "afterAlert"}}}) {
    SCOPED_TRACE(battle::pickerName(r.picker));
    PickerBench bench({"SEH", "..."});
    bench.touch.next = r.touched;
    const PickResult got = bench.run(r.picker, 1);
    std::vector<std::string> expected = r.log;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(bench.log, expected);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.cell, std::optional<Cell>(r.touched));
  }
}

TEST(CellPickers, EveryPickerWithNoOpenCellEndsWithNothing) {
  // Walled in, the pickers that never offer their own cell find nothing; a unit that stands
  // nowhere finds nothing with any picker.
  for (const Picker picker : kAllPickers) {
    SCOPED_TRACE(battle::pickerName(picker));
    for (const bool walled : {true, false}) {
      // These four offer the unit's own cell, so walls around it do not leave them empty-handed.
      // They are tested in the second pass alone, where the unit stands nowhere.
      const bool ownCell = picker == Picker::GroundWithSelf || picker == Picker::GroundOrMine ||
                           picker == Picker::Ally || picker == Picker::Any;
      if (walled && ownCell) continue;
      PickerBench bench({"###", "#S#", "###"});
      if (!walled) bench.stage.source = {};
      // The filter refuses each unit, so TargetWithFilter has nothing to offer either. Range 3
      // reaches past the edge of the 3 by 3 board.
      const PickResult got = bench.run(picker, 3, [](const GridUnit&) { return false; });
      EXPECT_EQ(got.calls, 1);
      EXPECT_FALSE(got.cell);
      EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "alert No open area within range"),
                1);
      EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "touch"), 0);
      EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "hideShield"), 0)
          << "nothing to touch, the shield stays up";
      // Some pickers fade before they know that nothing is open and others do not, so the counts
      // are compared with each other: whatever was faded must be unfaded again.
      EXPECT_EQ(std::count(bench.log.begin(), bench.log.end(), "fade"),
                std::count(bench.log.begin(), bench.log.end(), "unfade"));
      EXPECT_FALSE(bench.world.grid.getTouchAreaMode());
    }
  }
}

// S stands at (1, 2), where its five neighbours on the board are enemies or walls. The empty cells
// are all in column 3, two columns away and out of range 1. The log holds no fade and no
// afterAlert: this picker looks for cells before it does either.
TEST(CellPickers, AHeroHemmedInByUnitsAndWallsGetsNoOpenArea) {
  PickerBench bench({"E#.", "SE.", "#E."});
  const PickResult got = bench.run(Picker::Ground, 1);
  EXPECT_EQ(got.calls, 1);
  EXPECT_FALSE(got.cell);
  EXPECT_EQ(bench.log, (std::vector<std::string>{"showShield", "alert No open area within range"}));
}

TEST(CellPickers, TheGridsOwnTouchEndsThePick) {
  PickerBench bench({"S.."});
  PickResult result;
  // Called directly and not through run(), because the callback is to write its result after the
  // call has returned. No cell is queued, so the pick stays open until the grid itself is touched.
  bench.pickers.selectAny(
      1,
      [&result](std::optional<Cell> cell, battle::Character*) {
        ++result.calls;
        result.cell = cell;
      },
      {});
  ASSERT_EQ(result.calls, 0) << "waits for the touch";
  bench.world.grid.touchCell(bench.world.cell(2, 1), TouchPhase::Ended);
  EXPECT_EQ(result.calls, 1);
  EXPECT_EQ(result.cell, std::optional<Cell>(Cell{2, 1}));
  bench.world.grid.touchCell(bench.world.cell(2, 1), TouchPhase::Ended);
  EXPECT_EQ(result.calls, 1) << "the selection has ended";
}

TEST(CellPickers, ATouchOutsideTheOpenCellsEndsWithNothing) {
  std::vector<std::string> warnings;
  const int tap = platform::addLogTap([&warnings](std::string_view tag, std::string_view line) {
    if (tag == "WARN") warnings.emplace_back(line);
  });
  PickerBench bench({"S.#"});
  // The wall lies within range 2 but was not among the cells offered. The pickers check the answer
  // against their own list, and so end with no cell and one warning.
  bench.touch.next = Cell{3, 1};  // the wall
  const PickResult got = bench.run(Picker::Ground, 2);
  // Removed before the checks, since the tap writes into a local vector and must not stay
  // registered after the test returns.
  platform::removeLogTap(tap);
  EXPECT_EQ(got.calls, 1);
  EXPECT_FALSE(got.cell);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(CellPickers, HeadlessTheDecisionProviderPicksAmongTheOpenCells) {
  struct Row {
    int answer;
    std::optional<Cell> cell;
  };
  // The answers count from 1. With (2, 1) and (2, 2) open, 2 picks the second cell, 3 is past the
  // end of the list and 0 picks nothing; the last two still end the pick, with no cell.
  for (const Row& r : {Row{2, Cell{2, 2}}, Row{3, std::nullopt}, Row{0, std::nullopt}}) {
    SCOPED_TRACE(r.answer);
    GridWorld world({"S.", "E."});
    std::vector<std::string> log, unscripted;
    battle::ScriptedDecisions decisions([&unscripted](const std::string& l) {
      unscripted.push_back(l);
    });
    // The script must follow the order of the questions: the "Select area" alert comes first, then
    // the choice of a cell. An empty unscripted list and no decisions left show that both were
    // asked, and nothing else.
    decisions.add(battle::DecisionKind::Alert);
    decisions.add(battle::DecisionKind::Select, r.answer);
    LoggedStage stage(log);
    stage.source = {world.focusUnit, world.focusUnit->getCell(), C::TEAM::HERO};
    battle::DialogCellTouch touch(decisions);
    battle::CellPickers pickers({world.grid, decisions, stage, touch});
    PickResult got;
    pickers.selectGround(
        1,
        [&got](std::optional<Cell> cell, battle::Character*) {
          ++got.calls;
          got.cell = cell;
        },
        {});
    EXPECT_TRUE(unscripted.empty());
    EXPECT_EQ(decisions.left(), 0u);
    EXPECT_EQ(decisions.asked().back(), "select Pick a cell");
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.cell, r.cell) << "the choices are 2,1 and 2,2 (the enemy's cell is closed)";
  }
}

TEST(CellPickers, TurnServices) {
  std::vector<std::string> ran;
  battle::getRemotePlay(nullptr, [&ran](std::optional<Cell> move, const battle::ActionInfo& a) {
    ran.push_back(a.action + (move ? " moved" : " stays"));
  });
  EXPECT_EQ(ran, std::vector<std::string>{"skip stays"});

  // Compared as text, "10" would come before "2", so the keys have to be read as numbers for item
  // 5 to give "2". Trigger 4 has no itemId and must simply be passed over.
  const platform::Json triggers = {{"10", {{"itemId", 5}}},
                                   {"2", {{"itemId", 5}}},
                                   {"3", {{"itemId", 6}}},
                                   {"4", {{"kind", 1}}}};
  EXPECT_EQ(battle::getItemTriggerId(triggers, 5), "2") << "the lowest trigger number";
  EXPECT_EQ(battle::getItemTriggerId(triggers, 6), "3");
  EXPECT_FALSE(battle::getItemTriggerId(triggers, 7));
  EXPECT_FALSE(battle::getItemTriggerId(nullptr, 5));
}

// The touch and the dialogs outlive the battle's pickers: a cell touched after they are gone
// reaches nothing and hands back nothing.
TEST(CellPickers, ATouchAfterThePickersAreGoneIsDropped) {
  // Keeps the completion and does not call it, so the test can fire it at a moment of its own
  // choosing, here after the pickers have been destroyed.
  class HeldTouch final : public battle::CellTouch {
   public:
    void awaitCell(const std::vector<Cell>&, BasicCompletion<Cell> touched) override {
      held = std::move(touched);
    }
    BasicCompletion<Cell> held;
  } touch;
  GridWorld world({"H.E.", ".S..", "....", "...."});
  std::vector<std::string> log;
  LoggedDialogs dialogs{log};
  LoggedStage stage{log};
  stage.source = {world.focusUnit, world.focusUnit->getCell(), world.focusUnit->getTeam()};
  int calls = 0;
  auto pickers = std::make_unique<battle::CellPickers>(battle::CellPickersUses{world.grid, dialogs, stage, touch});
  pickers->pick(Picker::Any, 1, [&calls](std::optional<Cell>, battle::Character*) { ++calls; }, {});
  // Makes sure that the pick got as far as waiting for a touch. Without it, the final count of 0
  // would prove nothing.
  ASSERT_TRUE(touch.held);
  pickers.reset();
  touch.held(Cell{1, 1});
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vostrel::testing
