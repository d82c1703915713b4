// A token on its cell: the row's scales and the facing, the shadow's skew, and the glide to
// the snap point with its time, dust and teleport flash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdexcept>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/unit_glide.hpp"
#include "battle/view/unit_walk.hpp"
#include "grid_fixture.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitToken;

// Members are built in declaration order and the later ones lean on the earlier: the assets need
// the tree and the picture cache, the token needs the assets, the runtime and cosmetic. The hooks
// capture this, so they write to the events of the rig they were built in, and a rig has to stay
// where it is.
struct WalkRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{5};
  std::vector<std::string> events;
  battle::GlideHooks hooks{
      .flash = [this] { events.push_back("flash"); },
      .dust = [this](UnitToken&, bool left) { events.push_back(left ? "dust left" : "dust right"); },
      .updateGrid = [this] { events.push_back("updateGrid"); }};
  // Has to come after assets, runtime and cosmetic, because its initialiser calls makeToken, which
  // reads all three. The token is made on the stage; the rig keeps a reference.
  UnitToken& token = makeToken();

  UnitToken& makeToken() {
    auto& t = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3});
    t.render(nullptr, {});
    // Glides on a bare WalkRig start from here, so one to (250, 100) covers 150 pixels.
    t.x = 100;
    t.y = 100;
    return t;
  }
};

TEST(UnitWalkScales, RowsScaleAndSidesMirror) {
  struct Case {
    int row, facing;
    battle::RowScales expected;
  };
  // The size grows by 0.04 a row from 0.80: 0.84 on row 1, 0.92 on row 3, 1.0 on row 5. The
  // token's scale is that size over 1.04. shadowY gains 3/60 a row, giving 32/60, 38/60 and 44/60,
  // as 0.05 is 3/60. Facing -1 flips the sign of shadowX and leaves the other two positive.
  const Case cases[] = {{1, 1, {0.84, 29.0 / 60 + 0.05, 0.84 / 1.04}},
                        {5, 1, {1.0, 44.0 / 60, 1.0 / 1.04}},
                        {3, -1, {-0.92, 38.0 / 60, 0.92 / 1.04}}};
  for (const Case& c : cases) {
    const battle::RowScales s = battle::rowScales(c.row, c.facing);
    EXPECT_NEAR(s.shadowX, c.expected.shadowX, 1e-9) << c.row;
    EXPECT_NEAR(s.shadowY, c.expected.shadowY, 1e-9) << c.row;
    EXPECT_NEAR(s.token, c.expected.token, 1e-9) << c.row;
  }
  WalkRig rig;
  battle::placeOnRow(rig.token, 2, -1);
  // rowScales gives a positive token scale even for facing -1, so the minus sign checked here is
  // put on by placeOnRow.
  EXPECT_LT(rig.token.targets.tokenX, 0);  // a monster faces the other way
  EXPECT_DOUBLE_EQ(rig.token.shadow()->corners.topLeft.x, -30);
  EXPECT_DOUBLE_EQ(rig.token.shadow()->corners.bottomLeft.y, 15);
}

TEST(UnitWalk, AGlideTakesTwoMillisecondsAPixelAndPuffsDust) {
  WalkRig rig;
  // Row 4 means the size 0.80 + 4 * 0.04 = 0.96; the sprite must have reached 0.96 / 1.04 once the
  // glide is over.
  battle::placeOnRow(rig.token, 4, 1);
  std::vector<double> doneAt;
  battle::glideTo(rig.token, {250, 100}, false, rig.hooks, [&] { doneAt.push_back(rig.runtime.now()); });
  EXPECT_TRUE(rig.token.isMoving);
  // No time has passed yet, so the moving flag and the dust come from within the glideTo call
  // itself. Comparing the whole list also shows that updateGrid has not been called this early.
  EXPECT_EQ(rig.events, std::vector<std::string>{"dust right"});
  rig.runtime.advance(1000);
  ASSERT_EQ(doneAt.size(), 1u);
  // 150 pixels at 2 ms each make 300 ms. The end is noticed on a frame, so it may come up to a
  // 60th of a second late; the next check allows nothing early beyond a rounding margin.
  EXPECT_NEAR(doneAt[0], 300, 1000.0 / 60);
  EXPECT_GE(doneAt[0], 300 - 1e-6);
  EXPECT_DOUBLE_EQ(rig.token.x, 250);
  EXPECT_FALSE(rig.token.isMoving);
  EXPECT_NEAR(rig.token.sprite()->xScale, 0.96 / 1.04, 1e-9);
  EXPECT_EQ(rig.events.back(), "updateGrid");
}

TEST(UnitWalk, ATeleportFlashesAndLandsWithoutDust) {
  WalkRig rig;
  int done = 0;
  battle::glideTo(rig.token, {40, 160}, true, rig.hooks, [&] { ++done; });
  // One frame is enough for a teleport. Gliding the same way, 60 pixels across and 60 down, would
  // take well over 100 ms.
  rig.runtime.stepFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(rig.token.x, 40);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"flash", "updateGrid"}));
}

TEST(UnitWalk, ANewGlideEndsTheOldOneOnce) {
  WalkRig rig;
  int first = 0, second = 0;
  battle::glideTo(rig.token, {300, 100}, false, rig.hooks, [&] { ++first; });
  // The first glide covers 200 pixels and needs 400 ms, so it is still running when the second one
  // starts.
  rig.runtime.advance(100);
  // The old glide's callback has to run inside this call, before more time passes, or whoever
  // waits on it would be left hanging. The new goal is the place where the first glide began, so
  // the final x of 100 shows which glide won.
  battle::glideTo(rig.token, {100, 100}, false, rig.hooks, [&] { ++second; });
  EXPECT_EQ(first, 1);
  // Long enough to outlast both glides: a leftover end of the first one would raise its count to 2
  // here.
  rig.runtime.advance(2000);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(rig.token.x, 100);
}

TEST(UnitWalk, ATokenTakenAwayMidGlideStillEndsItsGlideOnceOnTime) {
  WalkRig rig;
  std::vector<double> doneAt;
  battle::glideTo(rig.token, {250, 100}, false, rig.hooks, [&] { doneAt.push_back(rig.runtime.now()); });
  rig.runtime.advance(100);
  // Removed at 100 ms of 300. The callback is still due at 300, so it may depend neither on the
  // token being there nor on the moment of removal.
  rig.token.removeSelf();
  rig.runtime.advance(1000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_NEAR(doneAt[0], 300, 1000.0 / 60);
}

// A 9 x 5 grid drawn headless, one unit standing in for the grid's side of the battle unit,
// and a walker over its token. Paths are scripted: each entry answers one search in order.
struct WalkerRig {
  // Declared first because the view and the walker take the assets, tweens, timers and stage from
  // it, and so also destroyed last, after both of them. Its own hooks are not handed to the
  // walker, whose flashes and dust are counted in the fields below.
  WalkRig base;
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  battle::GridView view{*grid, base.assets, base.runtime.tweens(), base.runtime.stage()};
  FrontLog fronts;
  FakeUnit unit{*grid, fronts, 7, {}};
  battle::UnitState state;
  // An empty optional as an entry stands for a search that finds no path.
  std::vector<std::optional<std::vector<Cell>>> answers;
  std::vector<std::pair<Cell, Cell>> searches;
  std::vector<std::string> cues;
  int flashes = 0, dusts = 0;
  std::unique_ptr<battle::UnitWalker> walker;
  LogLines log;

  explicit WalkerRig(battle::TokenSide side = battle::TokenSide::Player, bool wave = false) {
    base.token.x = base.token.y = 0;
    // Made in the constructor body, when the grid, view, unit and state it is given already exist.
    // Its hooks capture this, as those of WalkRig do.
    walker = std::make_unique<battle::UnitWalker>(
        battle::WalkParts{.grid = *grid, .view = &view, .tweens = base.runtime.tweens(),
                          .timers = base.runtime.timers()},
        unit, base.token, state, side, wave,
        battle::WalkHooks{
            .simplePath =
                [this](Cell from, Cell to) -> std::optional<std::vector<Cell>> {
                  searches.emplace_back(from, to);
                  // With no script left, a search answers with one straight run from start to
                  // goal, so plain moves need no entries. The request is recorded before this,
                  // whether scripted or not.
                  if (answers.empty()) return std::vector<Cell>{from, to};
                  auto next = answers.front();
                  answers.erase(answers.begin());
                  return next;
                },
            .playCue = [this](const std::string& cue) { cues.push_back(cue); },
            .flash = [this] { ++flashes; },
            .dust = [this](UnitToken&, bool) { ++dusts; }});
  }
  GridCell& cell(int i, int j) { return *grid->getArea(i, j); }
  // Placed at the turn's start, resting on its cell.
  void standAt(int i, int j) {
    // The first placement puts the unit down at once and asks for no path, so standing somewhere
    // leaves searches empty and uses up no scripted answer.
    walker->setGridPosition(cell(i, j), {});
    // preI and preJ hold the cell where the turn began. The walker's first search of a move starts
    // there, even when the unit has since walked on.
    state.preI = i;
    state.preJ = j;
    base.runtime.stepFrames(1);
  }
  // The sum of the horizontal and vertical distance, not the straight line: a diagonal step is
  // timed by both parts together.
  double pixels(Cell a, Cell b) {
    return std::abs(cell(a.x, a.y).x - cell(b.x, b.y).x) + std::abs(cell(a.x, a.y).y - cell(b.x, b.y).y);
  }
};

TEST(UnitWalk, PlacingAUnitNotYetOnTheGridPutsItThereAtOnce) {
  for (bool active : {false, true}) {
    WalkerRig rig;
    if (active) rig.base.token.setActive(true, battle::TokenSide::Player);
    int done = 0;
    rig.walker->setGridPosition(rig.cell(3, 2), [&] { ++done; });
    // Checked before any frame has run, so the callback must come from within setGridPosition.
    EXPECT_EQ(done, 1) << active;
    EXPECT_DOUBLE_EQ(rig.base.token.x, rig.cell(3, 2).x);
    EXPECT_DOUBLE_EQ(rig.base.token.y, rig.cell(3, 2).y);
    EXPECT_TRUE(rig.cues.empty());
    EXPECT_EQ(rig.dusts, 0);
    EXPECT_EQ(rig.walker->pathLine(), nullptr);
    EXPECT_EQ(rig.cell(3, 2).character, &rig.unit);
    EXPECT_EQ(rig.state.i, 3);
    EXPECT_EQ(rig.state.postJ, 2);
    // The marker needs time to reach its final alpha. It shows up for an active token only; for an
    // inactive one it stays at 0.
    rig.base.runtime.advance(400);
    EXPECT_NEAR(rig.view.marker(3, 2)->alpha, active ? battle::kMarkerAlpha : 0.0, 1e-9) << active;
  }
}

TEST(UnitWalk, StraightRunsAreOneGlideEachAndOnlyTheLastStepClaims) {
  struct Case {
    const char* name;
    std::vector<Cell> simple;  // start, turning points, goal
  };
  const Case cases[] = {{"three cells along a row", {{2, 3}, {5, 3}}},
                        {"one turn", {{2, 3}, {4, 3}, {4, 5}}},
                        {"a diagonal and a run", {{2, 3}, {3, 4}, {6, 4}}}};
  for (const Case& c : cases) {
    WalkerRig rig;
    rig.standAt(2, 3);
    const Cell goal = c.simple.back();
    // One move makes two searches, and each takes an entry. Both start at (2, 3) here, because the
    // unit has not moved since the turn began, so they get the same path.
    rig.answers = {c.simple, c.simple};
    double expected = 0;
    // Each run costs 2 ms a pixel and the runs follow one another, so the whole walk takes the
    // sum.
    for (std::size_t k = 1; k < c.simple.size(); ++k) expected += 2 * rig.pixels(c.simple[k - 1], c.simple[k]);
    const double start = rig.base.runtime.now();
    std::vector<double> doneAt;
    rig.walker->setGridPosition(rig.cell(goal.x, goal.y),
                                [&] { doneAt.push_back(rig.base.runtime.now() - start); });
    // Transient steps keep the start cell claimed; the last step claims the goal as it begins.
    const bool runsBefore = c.simple.size() > 2;
    const double firstGlide = 2 * rig.pixels(c.simple[0], c.simple[1]);
    // Halfway through the first glide. With a turn in the path this is a passing step and (2, 3)
    // is still held; with start and goal alone it is also the last step, so the goal is already
    // claimed.
    rig.base.runtime.advance(firstGlide / 2);
    EXPECT_EQ(rig.cell(2, 3).character == &rig.unit, runsBefore) << c.name;
    EXPECT_EQ(rig.cell(goal.x, goal.y).character == &rig.unit, !runsBefore) << c.name;
    rig.base.runtime.advance(expected + 500);
    ASSERT_EQ(doneAt.size(), 1u) << c.name;
    // Each glide can end up to a frame late and the delays add up, so the margin grows with the
    // path: three frames, 50 ms, for a path of three points.
    EXPECT_NEAR(doneAt[0], expected, static_cast<double>(c.simple.size()) * 1000.0 / 60) << c.name;
    EXPECT_GE(doneAt[0], expected - 1e-6) << c.name;
    // One cue for each straight run, not for each cell: three cells along a row give one, a path
    // with a turn gives two.
    EXPECT_EQ(rig.cues, std::vector<std::string>(c.simple.size() - 1, battle::kMoveCue)) << c.name;
    EXPECT_EQ(rig.cell(2, 3).character, nullptr) << c.name;
    EXPECT_EQ(rig.cell(goal.x, goal.y).character, &rig.unit) << c.name;
    EXPECT_EQ(rig.state.i, goal.x) << c.name;
    EXPECT_EQ(rig.state.j, goal.y) << c.name;
    EXPECT_TRUE(rig.walker->restsAtSnapPoint()) << c.name;
    // The turn-start search, then the one from the unit's own cell.
    ASSERT_EQ(rig.searches.size(), 2u) << c.name;
    EXPECT_EQ(rig.searches[0].first, (Cell{2, 3})) << c.name;
  }
}

TEST(UnitWalk, ThePathLineShowsTheWholeTurnFromWhereItBegan) {
  WalkerRig rig;
  rig.standAt(2, 3);
  rig.walker->setGridPosition(rig.cell(3, 3), {});
  rig.base.runtime.advance(1000);
  // The order matters: the first answer runs from the turn's start and feeds the line, the second
  // runs from the unit's present cell and feeds the walk. The move to (3, 3) before used the
  // default answers and made searches 0 and 1.
  rig.answers = {std::vector<Cell>{{2, 3}, {4, 3}, {4, 4}}, std::vector<Cell>{{3, 3}, {4, 3}, {4, 4}}};
  rig.walker->setGridPosition(rig.cell(4, 4), {});
  ASSERT_EQ(rig.searches.size(), 4u);
  EXPECT_EQ(rig.searches[2], (std::pair<Cell, Cell>{{2, 3}, {4, 4}}));
  EXPECT_EQ(rig.searches[3], (std::pair<Cell, Cell>{{3, 3}, {4, 4}}));
  platform::Group* line = rig.walker->pathLine();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->numChildren(), 3u);
  // The casts rely on the order of the children: start circle, polyline, goal circle.
  auto& from = static_cast<platform::Circle&>(line->child(0));
  auto& poly = static_cast<platform::Line&>(line->child(1));
  auto& to = static_cast<platform::Circle&>(line->child(2));
  EXPECT_DOUBLE_EQ(from.x, rig.cell(2, 3).x);
  EXPECT_DOUBLE_EQ(to.y, rig.cell(4, 4).y);
  EXPECT_DOUBLE_EQ(to.yScale, rig.cell(4, 4).yScale);
  EXPECT_EQ(poly.points().size(), 3u);
  EXPECT_EQ(from.fillColor(), hexColor(colors::yellowDark));
  EXPECT_EQ(line->alpha, 0);
  rig.base.runtime.advance(400);
  EXPECT_DOUBLE_EQ(line->alpha, 1);
  // The walker lets go of the line at once, while the group stays in the overlay until it has
  // faded. The empty overlay at the end also shows that the line of the first move is gone.
  rig.walker->fadePathLine();
  EXPECT_EQ(rig.walker->pathLine(), nullptr);
  rig.base.runtime.advance(400);
  EXPECT_EQ(rig.view.overlay().numChildren(), 0u);
}

TEST(UnitWalk, MovesThatEndAtOnce) {
  // In each case the callback runs within the call, the token stays put and no cue is played. A
  // null logged means that the log is not checked.
  struct Case {
    const char* name;
    std::optional<std::vector<Cell>> path;
    bool throws;
    bool gliding;
    Cell goal;
    const char* logged;
  };
  const Case cases[] = {
      {"no path", std::nullopt, false, false, {5, 3}, "ERROR\tno path"},
      {"a search that fails", std::vector<Cell>{}, true, false, {5, 3}, "ERROR\tboard says no"},
      {"while gliding", std::vector<Cell>{{2, 3}, {5, 3}}, false, true, {6, 3}, nullptr},
      {"to its own cell", std::vector<Cell>{{2, 3}}, false, false, {2, 3}, nullptr},
  };
  for (const Case& c : cases) {
    WalkerRig rig;
    rig.standAt(2, 3);
    if (c.gliding) {
      rig.walker->setGridPosition(rig.cell(5, 3), {});
      rig.base.runtime.stepFrames(2);
      ASSERT_TRUE(rig.base.token.isMoving) << c.name;
    }
    const double x = rig.base.token.x;
    const std::size_t cues = rig.cues.size();
    if (c.throws) {
      // Cleared first because make_unique builds the new walker before the assignment drops the
      // old one; otherwise two walkers would share the unit, token and state for a moment.
      rig.walker = nullptr;  // rebuilt with a search that throws
      rig.walker = std::make_unique<battle::UnitWalker>(
          battle::WalkParts{.grid = *rig.grid, .view = &rig.view, .tweens = rig.base.runtime.tweens(),
                            .timers = rig.base.runtime.timers()},
          rig.unit, rig.base.token, rig.state, battle::TokenSide::Player, false,
          battle::WalkHooks{.simplePath = [](Cell, Cell) -> std::optional<std::vector<Cell>> {
            throw std::runtime_error("board says no");
          }});
      rig.walker->setGridPosition(rig.cell(2, 3), {});  // stands there again
      rig.base.runtime.stepFrames(1);
    } else if (!c.gliding) {
      // Given twice, once for each of the move's two searches. The gliding case skips this, so its
      // first move runs on the default answers.
      rig.answers = {c.path, c.path};
    }
    int done = 0;
    rig.walker->setGridPosition(rig.cell(c.goal.x, c.goal.y), [&] { ++done; });
    EXPECT_EQ(done, 1) << c.name;
    // Compared before time moves on, since in the gliding case the first glide carries on during
    // the advance below.
    EXPECT_DOUBLE_EQ(rig.base.token.x, x) << c.name;
    EXPECT_EQ(rig.cues.size(), cues) << c.name;
    if (c.logged) {
      EXPECT_TRUE(rig.log.has(c.logged)) << c.name;
    }
    rig.base.runtime.advance(2000);
    EXPECT_EQ(done, 1) << c.name;
  }
}

TEST(UnitWalk, ATeleportFlashesAndLandsWithoutDustOrTime) {
  WalkerRig rig;
  rig.standAt(2, 3);
  int done = 0;
  // The token crosses six columns and two rows, yet lands within a frame and claims the new cell
  // as a walk would.
  rig.walker->setPosition({.i = 8, .j = 1, .teleport = true}, false, [&] { ++done; });
  rig.base.runtime.stepFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.flashes, 1);
  EXPECT_EQ(rig.dusts, 0);
  EXPECT_DOUBLE_EQ(rig.base.token.x, rig.cell(8, 1).x);
  EXPECT_EQ(rig.cell(8, 1).character, &rig.unit);
}

TEST(UnitWalk, AWalkWhoseTokenLeavesMidwayEndsOnce) {
  WalkerRig rig;
  rig.standAt(2, 3);
  rig.answers = {std::vector<Cell>{{2, 3}, {4, 3}, {4, 5}}, std::vector<Cell>{{2, 3}, {4, 3}, {4, 5}}};
  int done = 0;
  rig.walker->setGridPosition(rig.cell(4, 5), [&] { ++done; });
  // The token is removed 50 ms into a walk of two runs. The remaining steps must still be carried
  // out, because it is the last one that claims the goal cell.
  rig.base.runtime.advance(50);
  rig.base.token.removeSelf();
  rig.base.runtime.advance(3000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.cell(4, 5).character, &rig.unit);  // the rules still moved it
}

// The rules' call to fade a unit's path line reaches that unit's walker through the drawn
// presenter: done once the line is gone, at once when there is none or no walker.
TEST(UnitWalk, ThePresentersPathLineFadeReachesTheWalker) {
  struct Case {
    const char* name;
    int unitId;
    bool drawLine, sweepOverlay;
    double atMs;
  };
  const Case cases[] = {{"a drawn line", 7, true, false, battle::kLineFadeMs},
                        {"a line swept with its layer", 7, true, true, battle::kLineFadeMs},
                        {"no line drawn", 7, false, false, 0},
                        {"a unit without a walker", 8, true, false, 0}};
  for (const Case& c : cases) {
    WalkerRig rig;
    // walkerOf is asked by unit id and gives null for any id but 7, the case in which the
    // presenter has to call back at once.
    battle::DisplayPresenter presenter(
        {.assets = rig.base.assets, .tweens = rig.base.runtime.tweens(),
         .timers = rig.base.runtime.timers(), .cosmetic = rig.base.cosmetic,
         .walkerOf = [&rig](int id) { return id == 7 ? rig.walker.get() : nullptr; }},
        rig.base.runtime.stage());
    rig.standAt(2, 3);
    if (c.drawLine) {
      rig.walker->setGridPosition(rig.cell(4, 3), {});
      rig.base.runtime.advance(1000);
      ASSERT_NE(rig.walker->pathLine(), nullptr) << c.name;
    }
    const double start = rig.base.runtime.now();
    std::vector<double> at;
    bool goneAtEnd = false;
    presenter.fadePathLine(c.unitId, [&] {
      at.push_back(rig.base.runtime.now() - start);
      // Read inside the callback, so it tells whether the line had already left the overlay when
      // the presenter reported the end.
      goneAtEnd = rig.view.overlay().numChildren() == 0;
    });
    if (c.sweepOverlay) {
      // The sweep comes 100 ms into the fade. The callback is still expected after the full
      // kLineFadeMs, neither at the sweep nor lost with the line.
      rig.base.runtime.advance(100);
      while (rig.view.overlay().numChildren() > 0) rig.view.overlay().child(0).removeSelf();
    }
    rig.base.runtime.advance(1000);
    ASSERT_EQ(at.size(), 1u) << c.name;
    EXPECT_GE(at[0], c.atMs - 1e-6) << c.name;
    // Up to two frames late is accepted, which also covers the cases that are due at 0.
    EXPECT_LE(at[0], c.atMs + 1000.0 / 30 + 1e-6) << c.name;
    // False for unit 8 only: its call touches nothing, so the line drawn for unit 7 is still
    // there.
    EXPECT_EQ(goneAtEnd, c.unitId == 7) << c.name;
  }
}

TEST(UnitWalk, TheActingUnitsMarkerTurnsInItsSidesColour) {
  struct Case {
    battle::TokenSide side;
    bool active;
    std::optional<std::uint32_t> colour;
    double turn;
  };
  // An active token of side Other is treated like an inactive one: the marker keeps its colour and
  // does not turn.
  const Case cases[] = {{battle::TokenSide::Player, true, colors::green, 360},
                        {battle::TokenSide::Enemy, true, colors::purple, -360},
                        {battle::TokenSide::Other, true, std::nullopt, 0},
                        {battle::TokenSide::Player, false, std::nullopt, 0}};
  for (const Case& c : cases) {
    WalkerRig rig(c.side);
    rig.base.token.setActive(c.active, c.side);
    platform::Image* marker = rig.view.marker(4, 2);
    const platform::Color before = marker->fillColor();
    rig.walker->markArea(&rig.cell(4, 2));
    rig.base.runtime.advance(2500);
    if (!c.colour) {
      EXPECT_EQ(marker->fillColor(), before);
      EXPECT_DOUBLE_EQ(marker->rotation, 0);
      continue;
    }
    EXPECT_EQ(marker->fillColor(), hexColor(*c.colour));
    EXPECT_DOUBLE_EQ(marker->xScale, -1);
    EXPECT_NEAR(marker->alpha, battle::kMarkerAlpha, 1e-9);
    // A full turn of 360 degrees takes 10 s, so 2.5 s give 90, or -90 for the enemy side. At 0.6
    // degrees a frame, the margin of 3 allows for five frames.
    EXPECT_NEAR(marker->rotation, c.turn / 4, 3);  // a quarter turn in 2.5 s
  }
}

TEST(UnitWalk, TheBoardsSimplePathMergesStraightRuns) {
  Board board(9, 5);
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  FrontLog fronts;
  FakeUnit unit(*grid, fronts, 1, {});
  // The path is searched on the Board, so the unit has to be put there; the grid is needed only to
  // build the unit.
  ASSERT_TRUE(board.addCharacter(unit, 2, 3));
  const auto path = battle::boardSimplePath(board, unit, {2, 3}, {5, 3});
  ASSERT_TRUE(path);
  // The four cells from column 2 to 5 shrink to start and goal, the same form the scripted paths
  // above use.
  EXPECT_EQ(*path, (std::vector<Cell>{{2, 3}, {5, 3}}));
}

}  // namespace
}  // namespace vostrel::testing
