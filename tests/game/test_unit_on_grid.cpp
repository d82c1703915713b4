// The battle unit on the grid: its walk over the real board's paths, the touch guards it
// gives its token, the acting state and what the per-frame update reads of its statuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/unit_on_grid.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitOnGrid;
using battle::UnitToken;

// Members are built in the order written and destroyed in reverse, and that order matters: the
// assets use the tree and the picture cache, and the view uses the grid, the assets and the
// runtime. The hooks capture this, so the rig has to stay where it was built.
struct OnGridRig {
  explicit OnGridRig(const std::vector<std::string>& rows) : world(rows) {}
  UnitWorld world;
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{5};
  // The size is fixed at nine by five, so the rows given to the rig must be drawn to the same size
  // for the cells of both boards to match.
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  battle::GridView view{*grid, assets, runtime.tweens(), runtime.stage()};
  // Held by pointer so that the address of a unit stays the same when more are added; the grid and
  // the tests keep pointers and references to them.
  std::vector<std::unique_ptr<UnitOnGrid>> units;
  // Read through the actingUnit hook at the time of the question, so a test may set it after the
  // units have been made.
  const UnitOnGrid* acting = nullptr;
  std::vector<std::string> cues;

  UnitOnGrid& onGrid(Character& unit) {
    auto& token = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = unit.state().charId, .visualId = 3});
    units.push_back(std::make_unique<UnitOnGrid>(
        unit, token,
        battle::WalkParts{.grid = *grid, .view = &view, .tweens = runtime.tweens(),
                          .timers = runtime.timers()},
        battle::WalkHooks{.simplePath = battle::boardPaths(world.board.board(), unit),
                          .playCue = [this](const std::string& c) { cues.push_back(c); }},
        battle::UnitOnGridHooks{.actingUnit = [this] { return acting; }}));
    UnitOnGrid& u = *units.back();
    // The token and its unit refer to each other: the unit is made with the token, and only then
    // can the token be given the unit.
    token.render(&u, {});
    // Placed as the controller places it, resting on its cell.
    const Cell c = *unit.getCell();
    u.setGridPosition(*grid->getArea(c.x, c.y), {});
    unit.state().preI = c.x;
    unit.state().preJ = c.y;
    runtime.stepFrames(1);
    return u;
  }
};

TEST(UnitWalkOnGrid, AHeroWalksTheBoardsPathAndTheGridHoldsItAtTheEnd) {
  OnGridRig rig({".........",
                 ".........",
                 ".S.......",
                 ".........",
                 "........."});
  UnitOnGrid& hero = rig.onGrid(*rig.world.mover);
  EXPECT_EQ(rig.grid->getArea(2, 3)->character, &hero);
  int done = 0;
  // The walk takes time: the callback and the move cue are checked only after the clock has been
  // advanced well past its end.
  hero.setGridPosition(*rig.grid->getArea(5, 3), [&] { ++done; });
  rig.runtime.advance(3000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.cues, std::vector<std::string>{battle::kMoveCue});  // one straight glide
  EXPECT_EQ(rig.grid->getArea(5, 3)->character, &hero);
  // Leaving must free the old cell, or the grid would hold the same hero in two places.
  EXPECT_EQ(rig.grid->getArea(2, 3)->character, nullptr);
  EXPECT_EQ(rig.world.mover->getCell(), (Cell{5, 3}));
  EXPECT_TRUE(hero.restsAtSnapPoint());
  EXPECT_DOUBLE_EQ(*hero.snapX(), rig.grid->getArea(5, 3)->x);
}

TEST(UnitWalkOnGrid, TouchesReachTheUnitOnlyPastTheActingUnitsGuards) {
  struct Case {
    const char* name;
    bool actingIsHero;  // else the acting unit is the one touched
    Cell target;        // where the touched enemy stands
    bool movingActor;
    bool takes;
  };
  // Each refused case differs from the first in a single field, so a failure points at one guard:
  // the distance, the moving actor, or the touched unit being the acting one.
  const Case cases[] = {
      {"next to the acting hero", true, {3, 3}, false, true},
      {"outside its zone of control", true, {7, 3}, false, false},
      {"while the acting hero moves", true, {3, 3}, true, false},
      {"the acting unit itself", false, {3, 3}, false, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows(5, ".........");
    rows[2][1] = 'S';
    rows[static_cast<std::size_t>(c.target.y - 1)][static_cast<std::size_t>(c.target.x - 1)] = 'E';
    OnGridRig rig(rows);
    UnitOnGrid& hero = rig.onGrid(*rig.world.mover);
    UnitOnGrid& enemy = rig.onGrid(rig.world.at(c.target.x, c.target.y));
    UnitOnGrid& actor = c.actingIsHero ? hero : enemy;
    actor.setActive(true);
    // The hook compares against this pointer, and setActive does not set it, so the rig has to be
    // told separately who is acting.
    rig.acting = &actor;
    if (c.movingActor) rig.world.mover->state().moving = true;
    EXPECT_EQ(battle::takesTouch(enemy.touchGuards()), c.takes) << c.name;
  }
}

TEST(UnitWalkOnGrid, TheActingUnitIsUntouchableWithItsMarkerLitAndItsLineFadesAfter) {
  OnGridRig rig({".........",
                 ".........",
                 ".S.......",
                 ".........",
                 "........."});
  UnitOnGrid& hero = rig.onGrid(*rig.world.mover);
  hero.setActive(true);
  EXPECT_FALSE(rig.world.mover->state().touchable);
  EXPECT_TRUE(hero.token()->isActive());
  // The marker fades in, so its alpha is compared after the fade has had time to finish.
  rig.runtime.advance(400);
  EXPECT_NEAR(rig.view.marker(2, 3)->alpha, battle::kMarkerAlpha, 1e-9);
  EXPECT_EQ(rig.view.marker(2, 3)->fillColor(), hexColor(colors::green));
  hero.setGridPosition(*rig.grid->getArea(4, 3), {});
  // The line is drawn as soon as the walk begins and is still held while the unit stays active, so
  // setActive(false) below has something to clear.
  ASSERT_NE(hero.walker().pathLine(), nullptr);
  rig.runtime.advance(1000);
  EXPECT_NEAR(rig.view.marker(2, 3)->alpha, 0, 1e-9);  // the old cell goes dark
  EXPECT_NEAR(rig.view.marker(4, 3)->alpha, battle::kMarkerAlpha, 1e-9);
  hero.setActive(false);
  EXPECT_TRUE(rig.world.mover->state().touchable);
  // The walker lets go of the line at once, but what is drawn on the overlay needs time to fade;
  // the overlay is therefore checked for being empty only after another advance.
  EXPECT_EQ(hero.walker().pathLine(), nullptr);
  rig.runtime.advance(400);
  EXPECT_EQ(rig.view.overlay().numChildren(), 0u);
}

TEST(UnitWalkOnGrid, ThePerFrameUpdateReadsTheUnitsStatuses) {
  OnGridRig rig({".........",
                 ".........",
                 ".S.....n.",
                 ".........",
                 "........."});
  Character& hero = *rig.world.mover;
  // Each call reads the unit afresh, so the state is asked for again after every change to the
  // hero.
  EXPECT_FALSE(battle::animateStateOf(hero).still);
  EXPECT_TRUE(battle::animateStateOf(hero).playerSide);
  EXPECT_TRUE(battle::animateStateOf(rig.world.at(8, 3)).still);  // a neutral object
  hero.state().statusEffects.set(battle::Status::Prone, {});
  EXPECT_TRUE(battle::animateStateOf(hero).needsFocus);
  // Setting red to nine tenths of the maximum is enough to make the unit weak. The ratio is
  // compared with the unit's own getHpRatio and not with a number, so the view cannot drift from
  // the unit's calculation.
  hero.state().hp.red = hero.getHpMax().number() * 0.9;
  const battle::AnimateState weak = battle::animateStateOf(hero);
  EXPECT_TRUE(weak.weak);
  EXPECT_NEAR(weak.hpRatio, hero.getHpRatio(), 1e-9);
}

}  // namespace
}  // namespace vostrel::testing
