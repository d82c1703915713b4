// The battle scene's cell pickers with its units standing on the grid: what each picker
// offers around the acting unit, the end when the unit is boxed in, the grid's focus on the
// acting unit, and the grid following the board when a unit moves or leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/cell_pickers.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using battle::Picker;
using platform::Json;

// Every unit's turn waits for an action that never comes, so the board stays as placed while
// a test picks.
class NobodyActs final : public battle::TurnDecider {
 public:
  bool decides(const battle::Character&) const override { return true; }
  void decide(battle::Character&, const battle::AiTurnInput&, battle::AiWorld,
              battle::ActionChosen) override {}
};

// Hears the open cells and touches the queued cell at once; waits when none is queued.
class QueuedCellTouch final : public battle::CellTouch {
 public:
  void awaitCell(const std::vector<Cell>& cells, BasicCompletion<Cell> touched) override {
    ++asked;
    open = cells;
    std::sort(open.begin(), open.end(),
              [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (next) touched(*std::exchange(next, std::nullopt));
  }
  int asked = 0;
  std::vector<Cell> open;
  std::optional<Cell> next;
};

struct Picked {
  int calls = 0;
  std::optional<Cell> cell;
  battle::Character* unit = nullptr;
};

struct Placed {
  int id;
  int charId;
  int team;
  Cell cell;
};

class CellPickersScene : public BattleTest {
 protected:
  // The units on a flat 9 x 5 board, the heroes first; the scene made and run to its first
  // turn, which waits.
  battle::MissionScene& start(const std::vector<Placed>& units, bool ownTouch = true) {
    Json placed = Json::array();
    for (const Placed& u : units) {
      placed.push_back({{"id", u.id}, {"charId", u.charId}, {"team", u.team},
                        {"i", u.cell.x}, {"j", u.cell.y}});
    }
    Json& mission = rig.host.state["mission"];
    mission["backgroundExtra"] = Json::array();
    mission["tokens"].erase("characters");
    mission["tokens"]["placed"] = placed;
    mission["objectives"] = Json::array({{{"type", 1}}});
    rig.decider = &nobody_;
    battle::MissionSceneUses uses = rig.uses(rig.presenter);
    if (ownTouch) uses.cellTouch = &touch;
    rig.scene = battle::MissionScene::create(uses);
    rig.scene->createScene();
    rig.scene->enterScene();
    rig.runToFirstTurn();
    // The wave's story and trigger run before the first unit's turn starts and opens its move
    // area; picks made earlier would lose their open cells to it.
    for (double ran = 0; ran < kSettleLimitMs && !unitTurnWaiting(); ran += kSettleStepMs) {
      rig.run(kSettleStepMs);
    }
    rig.run(200);
    return *rig.scene;
  }

  static constexpr double kSettleLimitMs = 20000, kSettleStepMs = 50;
  bool unitTurnWaiting() const {
    const battle::Character* acting = rig.scene->currentCharacter();
    return acting && acting != rig.scene->waveToken();
  }

  battle::Character& unit(int id) {
    battle::Character* found = rig.scene->getCharacter(id);
    EXPECT_NE(found, nullptr) << "unit " << id;
    return *found;
  }

  // Runs the picker for the unit as the acting one; the pick's ticks run too.
  Picked pick(Picker picker, int id, int range,
              battle::UnitFilter filter = [](const GridUnit&) { return true; }) {
    battle::MissionScene& scene = *rig.scene;
    scene.setCurrentCharacter(&unit(id));
    Picked got;
    battle::CellPicked done = [&got](std::optional<Cell> cell, battle::Character* on) {
      ++got.calls;
      got.cell = cell;
      got.unit = on;
    };
    switch (picker) {
      case Picker::Ground: scene.selectGround(range, done, {}); break;
      case Picker::GroundWithSelf: scene.selectGroundWithSelf(range, done, {}); break;
      case Picker::GroundNoHole: scene.selectGroundNoHole(range, done); break;
      case Picker::GroundOrOther: scene.selectGroundOrOther(range, done); break;
      case Picker::GroundOrMine: scene.selectGroundOrMine(range, done); break;
      case Picker::Target: scene.selectTarget(range, done, {}); break;
      case Picker::TargetWithFilter:
        scene.selectTargetWithFilter(range, std::move(filter), done);
        break;
      case Picker::Ally: scene.selectAlly(range, done, {}); break;
      case Picker::Enemy: scene.selectEnemy(range, done, {}); break;
      case Picker::Any: scene.selectAny(range, done, {}); break;
    }
    rig.run(100);
    return got;
  }

  std::string askedLast() const {
    const auto& asked = rig.decisions.asked();
    return asked.empty() ? std::string() : asked.back();
  }

  NobodyActs nobody_;
  QueuedCellTouch touch;
};

constexpr int kHeroA = 1, kHeroB = 2, kMonster = 3;

// Hero A at (2, 2) with hero B beside it at (3, 2) and the monster below it at (2, 3).
const std::vector<Placed> kTrio = {{kHeroA, kHeroId, C::TEAM::HERO, {2, 2}},
                                   {kHeroB, kHeroId, C::TEAM::HERO, {3, 2}},
                                   {kMonster, kMonsterId, C::TEAM::ENEMY, {2, 3}}};

TEST_F(CellPickersScene, EachPickerOffersTheCellsItsRuleGivesAroundTheStandingUnits) {
  struct Row {
    Picker picker;
    int range;
    std::vector<Cell> cells;  // by column, then row
    int unitOnFirst;          // the unit handed back with the first cell; 0: none
  };
  const std::vector<Row> rows = {
      // Neither its own cell nor the cells units stand on.
      {Picker::Ground, 1, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {3, 3}}, 0},
      // The diagonal neighbours are in range even at range 0.
      {Picker::Ground, 0, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {3, 3}}, 0},
      {Picker::GroundWithSelf, 1, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {3, 1}, {3, 3}}, 0},
      {Picker::Ally, 1, {{2, 2}, {3, 2}}, kHeroA},
      {Picker::Enemy, 1, {{2, 3}}, kMonster},
      {Picker::GroundOrOther, 1, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 3}}, 0},
      {Picker::Any,
       1,
       {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}},
       0},
  };
  start(kTrio);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(battle::pickerName(r.picker)) + " range " + std::to_string(r.range));
    rig.decisions.add(battle::DecisionKind::Alert);
    touch.next = r.cells.front();
    const Picked got = pick(r.picker, kHeroA, r.range);
    EXPECT_EQ(touch.open, r.cells);
    EXPECT_EQ(askedLast(), std::string("alert ") + battle::pickerAlert(r.picker));
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.cell, r.cells.front());
    EXPECT_EQ(got.unit, r.unitOnFirst ? &unit(r.unitOnFirst) : nullptr);
  }
  EXPECT_FALSE(rig.scene->grid()->getTouchAreaMode()) << "every pick left selection mode";
}

TEST_F(CellPickersScene, AnAnyPickOfAnOccupiedCellHandsBackTheUnitOnIt) {
  start(kTrio);
  rig.decisions.add(battle::DecisionKind::Alert);
  touch.next = Cell{2, 3};
  const Picked got = pick(Picker::Any, kHeroA, 1);
  ASSERT_EQ(got.calls, 1);
  EXPECT_EQ(got.cell, std::optional<Cell>(Cell{2, 3}));
  EXPECT_EQ(got.unit, &unit(kMonster));
}

TEST_F(CellPickersScene, AUnitBoxedInGetsNoOpenAreaAndThePickEndsWithNothing) {
  // Hero A in the corner, its three neighbours held by heroes.
  const std::vector<Placed> boxed = {{kHeroA, kHeroId, C::TEAM::HERO, {1, 1}},
                                     {kHeroB, kHeroId, C::TEAM::HERO, {2, 1}},
                                     {3, kHeroId, C::TEAM::HERO, {1, 2}},
                                     {4, kHeroId, C::TEAM::HERO, {2, 2}},
                                     {5, kMonsterId, C::TEAM::ENEMY, {8, 4}}};
  start(boxed);
  const Picker pickers[] = {Picker::Ground,        Picker::GroundNoHole, Picker::GroundOrOther,
                            Picker::Target,        Picker::TargetWithFilter,
                            Picker::Enemy};
  for (const Picker picker : pickers) {
    SCOPED_TRACE(battle::pickerName(picker));
    const bool selectFirst = picker == Picker::Ground;
    // Select-first pickers say only that nothing is open; the others alert first.
    if (!selectFirst) rig.decisions.add(battle::DecisionKind::Alert);
    rig.decisions.add(battle::DecisionKind::Alert);
    const int touched = touch.asked;
    const Picked got = pick(picker, kHeroA, 1, [](const GridUnit&) { return false; });
    EXPECT_EQ(askedLast(), std::string("alert ") + battle::kNoOpenArea);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.cell, std::nullopt);
    EXPECT_EQ(touch.asked, touched) << "no touch is awaited";
    EXPECT_FALSE(rig.scene->grid()->getTouchAreaMode());
  }
  EXPECT_EQ(rig.decisions.left(), 0u);
}

TEST_F(CellPickersScene, HeadlessThePickIsAnsweredThroughTheDialogs) {
  start(kTrio, /*ownTouch=*/false);
  rig.decisions.add(battle::DecisionKind::Alert);
  rig.decisions.add(battle::DecisionKind::Select, 2);  // the second open cell
  const Picked got = pick(Picker::Enemy, kHeroA, 2);
  // Enemies within range 2 of (2, 2): only the monster at (2, 3).
  ASSERT_EQ(got.calls, 1);
  EXPECT_EQ(got.cell, std::nullopt) << "an answer outside the one choice picks nothing";
  EXPECT_EQ(askedLast(), "select Pick a cell");

  rig.decisions.add(battle::DecisionKind::Alert);
  rig.decisions.add(battle::DecisionKind::Select, 1);
  const Picked again = pick(Picker::Enemy, kHeroA, 2);
  ASSERT_EQ(again.calls, 1);
  EXPECT_EQ(again.cell, std::optional<Cell>(Cell{2, 3}));
  EXPECT_EQ(again.unit, &unit(kMonster));
}

TEST_F(CellPickersScene, TheUnitsStandOnTheGridAndTheActingOneHasItsFocus) {
  battle::MissionScene& scene = start(kTrio);
  // Past the wave token's turns, to the first unit's, which waits.
  for (int ms = 0; ms < 20000 && !(scene.currentCharacter() && !scene.currentCharacter()->isWave());
       ms += 10) {
    rig.run(10);
  }
  GridModel& grid = *scene.grid();
  for (const Placed& p : kTrio) {
    const GridUnit* on = grid.getCharacterAtPosition(p.cell.x, p.cell.y);
    ASSERT_NE(on, nullptr) << "unit " << p.id;
    EXPECT_EQ(scene.characterOn(*on), &unit(p.id));
  }
  ASSERT_NE(scene.currentCharacter(), nullptr) << "the first turn waits";
  ASSERT_NE(grid.focus(), nullptr);
  EXPECT_EQ(scene.characterOn(*grid.focus()), scene.currentCharacter());
}

TEST_F(CellPickersScene, AMovedOrRemovedUnitFreesItsCellOnTheGrid) {
  battle::MissionScene& scene = start(kTrio);
  GridModel& grid = *scene.grid();
  scene.moveCharacter(unit(kHeroB), Cell{4, 2}, [] {});
  rig.run(1000);
  EXPECT_EQ(grid.getCharacterAtPosition(3, 2), nullptr) << "the old cell is free";
  const GridUnit* moved = grid.getCharacterAtPosition(4, 2);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(scene.characterOn(*moved), &unit(kHeroB));

  scene.removeToken(unit(kMonster));
  EXPECT_EQ(grid.getCharacterAtPosition(2, 3), nullptr);

  // Both freed cells are ground again for a pick and for the units' area queries.
  rig.decisions.add(battle::DecisionKind::Alert);
  touch.next = Cell{1, 1};
  pick(Picker::Ground, kHeroA, 1);
  EXPECT_EQ(touch.open, (std::vector<Cell>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1},
                                           {3, 2}, {3, 3}}));
  const std::vector<Cell> area = unit(kHeroA).areaCells({.range = 1, .empty = true});
  EXPECT_EQ(area.size(), 8u);
  EXPECT_EQ(std::ranges::count(area, Cell{2, 2}), 0) << "its own cell is not empty";
}

TEST_F(CellPickersScene, AreaQueriesSeeTheCellsUnitsStandOn) {
  start(kTrio);
  const std::vector<Cell> area = unit(kHeroA).areaCells({.range = 1, .empty = true});
  EXPECT_EQ(area.size(), 6u) << "the ally's, the monster's and its own cell are taken";
  EXPECT_EQ(std::ranges::count(area, Cell{3, 2}), 0);
  EXPECT_EQ(std::ranges::count(area, Cell{2, 3}), 0);
}

}  // namespace
}  // namespace vostrel::testing
