// Board effects as made from their specs: each kind's picture, size, flags and defaults, the
// delayed visuals and what a removed token's timers do, and the token's place on its cell.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/board_effect_token.hpp"
#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "grid_fixture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using battle::BoardEffectToken;

// Everything a token needs, built in the order of declaration: the asset manager from the tree and
// the cache, the pictures from the manager, and the effects from the runtime and the pictures.
// Moving a member above one it is built from would use that one before it exists. Time has two
// sources here: runtime.advance moves the tweens, while timers.update fires the delays.
struct EffectRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Timers timers;  // stepped by hand, to the millisecond
  Random random{7};
  fx::SheetPictures pictures{assets};
  fx::Effects effects{runtime, fx_sheets::testing::generatedSheets(), pictures, runtime.screenBounds()};
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  std::vector<std::string> damageShown;

  // The context points at members of the rig, and its damage callback captures the rig itself, so
  // the rig must outlive the tokens made with it and must not be moved.
  battle::BoardEffectContext context() {
    return {.assets = assets,
            .tweens = runtime.tweens(),
            .timers = timers,
            .random = random,
            .effects = &effects,
            .displayDamage = [this](GridUnit&, double amount) {
              // The amount is cut to a whole number before it is stored, so 100.0 is kept as
              // "100".
              damageShown.push_back(std::to_string(static_cast<int>(amount)));
            }};
  }
  // The token goes onto the runtime's stage and comes back as a reference. The reference is good
  // only until the stage lets the token go, which happens on a frame after clear.
  BoardEffectToken& make(const BoardEffectSpec& spec) {
    return battle::makeBoardEffect(context(), runtime.stage(), spec);
  }
  // The pointer is dereferenced without a check, so ask only for cells of the 9 by 5 grid.
  GridCell& cell(int i, int j) { return *grid->getArea(i, j); }
};

BoardEffectSpec kind(int k) { return BoardEffectSpec{.effectsKind = k}; }

// One row of the table: the spec handed in and what the finished token must show. The three damage
// values are listed as damage, piercing, lethal, which is not the order a spec names them in.
struct KindCase {
  std::string name;
  BoardEffectSpec spec;
  AssetClass cls;
  std::string id;
  double width, height;
  bool floor, behind;
  std::optional<double> damage, piercing, lethal;
  // Both have defaults so that most rows can leave them out. An empty team skips its check, while
  // an empty trapId is compared and demands that the spec has none.
  std::optional<int> team{}, trapId{};
};

TEST(BoardEffects, EachKindTakesItsPictureSizeFlagsAndDefaults) {
  // Some rows show which side wins. A trigger stays on the floor even when its spec says
  // otherwise, while a deco takes the flag from its spec. A given image changes the class to Base
  // and the id, but the wall keeps its 75 by 140. A hole without a visual keeps its size and flags
  // and changes only its picture.
  const std::vector<KindCase> cases{
      {"boost health", {.effectsKind = Kind::BOOST, .subKind = 3}, AssetClass::Icons, "boost-health", 54, 54, true, false, {}, {}, {}},
      {"glow", kind(Kind::GLOW), AssetClass::Items, "0", 60, 60, false, false, {}, {}, {}},
      {"trap, nothing given", kind(Kind::TRAP), AssetClass::Items, "400", 60, 60, true, false, 100, {}, {}, Team::NEUTRAL, 400},
      {"trap, all given", {.effectsKind = Kind::TRAP, .trapId = 405, .team = Team::HERO, .damage = 50},
       AssetClass::Items, "405", 60, 60, true, false, 50, {}, {}, Team::HERO, 405},
      {"rubble", kind(Kind::RUBBLE), AssetClass::Icons, "move", 60, 60, true, true, {}, {}, {}},
      {"hole", kind(Kind::HOLE), AssetClass::Stage, "hole2", 50, 50, true, true, {}, {}, {}},
      {"hole without visual", {.effectsKind = Kind::HOLE, .noVisual = true}, AssetClass::Items, "0", 50, 50, true, true, {}, {}, {}},
      {"wall", kind(Kind::WALL), AssetClass::Stage, "bricks", 75, 140, false, false, {}, {}, {}},
      {"smoke", kind(Kind::SMOKE), AssetClass::Items, "0", 30, 40, false, false, {}, {}, {}},
      {"fire keeps its damage, not its piercing or lethal",
       {.effectsKind = Kind::FIRE, .damage = 40, .lethal = 5, .piercing = 90},
       AssetClass::Fx, "light", 100, 150, false, false, 40, 25, 33},
      {"fire without damage", kind(Kind::FIRE), AssetClass::Fx, "light", 100, 150, false, false, 100, 25, 33},
      {"trigger", kind(Kind::TRIGGER), AssetClass::Icons, "x-button", 60, 60, true, false, {}, {}, {}},
      {"trigger the mission lifts", {.effectsKind = Kind::TRIGGER, .floor = false}, AssetClass::Icons, "x-button", 60, 60, true, false, {}, {}, {}},
      {"deco", {.effectsKind = Kind::DECO, .image = "lamp"}, AssetClass::Base, "lamp", 60, 60, false, false, {}, {}, {}},
      {"deco on the floor", {.effectsKind = Kind::DECO, .image = "rug", .floor = true}, AssetClass::Base, "rug", 60, 60, true, false, {}, {}, {}},
      {"an image replaces the kind's", {.effectsKind = Kind::WALL, .image = "steelWall"}, AssetClass::Base, "steelWall", 75, 140, false, false, {}, {}, {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row, so that no token, timer or cached picture carries over from the row
    // before.
    EffectRig rig;
    BoardEffectToken& e = rig.make(c.spec);
    EXPECT_EQ(e.spriteId().cls, c.cls);
    EXPECT_EQ(e.spriteId().id.text(), c.id);
    EXPECT_DOUBLE_EQ(e.mainImage().width(), c.width);
    EXPECT_DOUBLE_EQ(e.mainImage().height(), c.height);
    EXPECT_EQ(e.isFloor(), c.floor);
    EXPECT_EQ(e.flags().isBehind, c.behind);
    // These compare optionals, so an empty expected value means the finished spec must hold none,
    // not that the check is left out.
    EXPECT_EQ(e.spec().damage, c.damage);
    EXPECT_EQ(e.spec().piercing, c.piercing);
    EXPECT_EQ(e.spec().lethal, c.lethal);
    if (c.team) {
      EXPECT_EQ(e.team(), *c.team);
    }
    EXPECT_EQ(e.spec().trapId, c.trapId);
  }
}

TEST(BoardEffects, FireAlwaysCarriesItsFixedDamageTerms) {
  EffectRig rig;
  // The bonus of 7 and the multiplier of 3 are overwritten with 0 and 1, so what a mission gives
  // for these two has no effect on a fire.
  BoardEffectToken& e = rig.make({.effectsKind = Kind::FIRE, .damageBonus = 7, .damageMultiplier = 3});
  EXPECT_EQ(e.spec().damageBonus, 0);
  EXPECT_EQ(e.spec().damageMultiplier, 1);
  EXPECT_EQ(e.spec().damageKind, "fire");
  EXPECT_EQ(subKindText(e.spec().subKind), "fire");
  EXPECT_TRUE(e.hurts());
}

TEST(BoardEffects, ABoostLiesOverARingInItsColour) {
  EffectRig rig;
  BoardEffectToken& e = rig.make({.effectsKind = Kind::BOOST, .subKind = 3});
  // The spec names no number, so the token counts as one boost.
  EXPECT_EQ(e.flags().num, 1);
  EXPECT_EQ(e.lookColor(), colors::pink);
  ASSERT_EQ(e.numChildren(), 2u);
  EXPECT_EQ(&e.child(1), &e.mainImage());  // the image stays in front
  // Children are drawn in order, so the ring at index 0 lies behind the image at index 1. The cast
  // gives null for another shape, and the assertion then stops the test before the radius is read.
  auto* ring = dynamic_cast<platform::Circle*>(&e.child(0));
  ASSERT_NE(ring, nullptr);
  EXPECT_DOUBLE_EQ(ring->radius(), 25);
  EXPECT_DOUBLE_EQ(ring->fillColor().a, 0.5);
  // Only the bound of the tilt is checked, 20 either way, so the test does not depend on the exact
  // angle drawn.
  EXPECT_LE(std::abs(e.mainImage().rotation), 20);
}

TEST(BoardEffects, KindsWithoutAnImageShowALabelledPlaceholderAndWarn) {
  // The plain 42 goes the same way as the two named kinds: its placeholder is called
  // "boardEffect-42" and the warning carries the number.
  for (int k : {Kind::WATER, Kind::DECO, 42}) {
    SCOPED_TRACE(k);
    EffectRig rig;
    LogLines log;
    BoardEffectToken& e = rig.make(kind(k));
    EXPECT_EQ(e.spriteId().cls, AssetClass::Base);
    EXPECT_EQ(e.spriteId().id.text(), "boardEffect-" + std::to_string(k));
    EXPECT_DOUBLE_EQ(e.mainImage().width(), 60);
    EXPECT_TRUE(log.has("WARN\tboardEffect kind\t" + std::to_string(k) + "\tcomes without an image"));
    // rfind with a start of 0 can match only at the beginning, so it returns 0 exactly when a line
    // starts with ERROR. A placeholder may warn but must not log an error.
    for (const auto& line : log.lines) EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
  }
  EffectRig rig;
  LogLines log;
  // With an image given, the same kind takes that name and no placeholder is made.
  EXPECT_EQ(rig.make({.effectsKind = Kind::WATER, .image = "pond"}).spriteId().id.text(), "pond");
  // At most the loader's missing-file line and its note that "pond" has no stand-in look.
  EXPECT_TRUE(log.lines.size() <= 2);
}

TEST(BoardEffects, SmokeTakesItsColourFromItsStatus) {
  const std::vector<std::pair<std::optional<int>, std::uint32_t>> cases{
      {C::STATUS::DIZZY, colors::yellow},      {std::nullopt, colors::grey},
      {C::STATUS::POISON, colors::purple},     {C::STATUS::INTOXICATE, colors::greenSick},
      {C::STATUS::CONFUSE, colors::purpleWhite}, {99, colors::grey},
  };
  for (const auto& [status, colour] : cases) {
    EffectRig rig;
    const SubKind sub = status ? SubKind(*status) : SubKind();
    // The spec's own colour is set in each case and never shows up in the result. A status without
    // a colour of its own, such as 99, falls back to the grey of no status.
    BoardEffectToken& e = rig.make({.effectsKind = Kind::SMOKE, .subKind = sub, .color = 0x123456});
    EXPECT_EQ(e.lookColor(), colour);
    // Having a sub-kind depends on whether one was given, not on whether it has a colour: 99
    // counts as one despite its grey.
    EXPECT_EQ(e.hasSubKind(), status.has_value());
  }
}

// The first whole 100 ms at which the token's delayed visuals are there.
std::optional<double> delayedShownAt(EffectRig& rig, BoardEffectToken& e, double untilMs) {
  for (double t = 0; t <= untilMs; t += 100) {
    // The timers take the time reached, not the step since the last call. A delay between two
    // steps shows at the next one, so 1250 would be reported as 1300.
    rig.timers.update(t);
    if (e.delayedVisuals()) return t;
  }
  // An empty result means the visuals had not appeared by the limit, and it compares unequal to
  // any expected time.
  return std::nullopt;
}

TEST(BoardEffects, DelayedVisualsWaitForTheirKindsDelay) {
  struct Case {
    std::string name;
    BoardEffectSpec spec;
    double expectedMs;
    // The number of children the delayed visuals must have once they are shown.
    std::size_t parts;
  };
  const std::vector<Case> cases{
      {"smoke at once", {.effectsKind = Kind::SMOKE, .delay = 0}, 0, 2},
      {"glow by default", kind(Kind::GLOW), 5000, 3},
      {"glow when told", {.effectsKind = Kind::GLOW, .delay = 1200}, 1200, 3},
      {"fire by default", kind(Kind::FIRE), 1000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectRig rig;
    BoardEffectToken& e = rig.make(c.spec);
    // The limit of 8000 leaves room past the longest delay in the table, 5000. A delay of 0
    // already shows at the first update, at time 0.
    EXPECT_EQ(delayedShownAt(rig, e, 8000), c.expectedMs);
    ASSERT_NE(e.delayedVisuals(), nullptr);
    EXPECT_EQ(e.delayedVisuals()->numChildren(), c.parts);
  }
}

TEST(BoardEffects, SmokeWithoutADelayWaitsFourToFiveAndAHalfSeconds) {
  std::set<double> seen;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    EffectRig rig;
    // The seed is set before the token is made, so that draws during its making already depend on
    // it.
    rig.random.seed(seed);
    BoardEffectToken& e = rig.make(kind(Kind::SMOKE));
    const auto at = delayedShownAt(rig, e, 8000);
    ASSERT_TRUE(at);
    seen.insert(*at);
  }
  // The set must match exactly: each of the four delays has to turn up at least once in the 24
  // seeds, and no other may. Fewer seeds could miss one of them.
  EXPECT_EQ(seen, (std::set<double>{4000, 4500, 5000, 5500}));
}

TEST(BoardEffects, ATokenClearedBeforeItsDelayShowsNothingAndWarnsOnce) {
  EffectRig rig;
  LogLines log;
  BoardEffectToken& e = rig.make({.effectsKind = Kind::GLOW, .delay = 1000});
  e.setGridPosition(rig.cell(2, 2), {});
  // Counted while the token is still on the stage, so the final count has to be one less.
  const std::size_t childrenBefore = rig.runtime.stage().numChildren();
  rig.timers.update(500);
  // The clear comes at 500, halfway to the delay of 1000, so the timer is still pending when the
  // token goes.
  e.clear();
  EXPECT_TRUE(rig.cell(2, 2).boardEffects.empty());
  rig.runtime.stepFrames(1);  // the stage lets the token go
  // Runs well past 1000, so the timer comes due after the token has left the stage. It must then
  // warn and add nothing.
  for (double t = 600; t <= 3000; t += 100) rig.timers.update(t);
  int warnings = 0;
  // The comparison counts as 0 or 1, so the sum is the number of lines that are exactly this
  // warning.
  for (const auto& line : log.lines) warnings += line == "WARN\tboardEffect is already removed";
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(rig.runtime.stage().numChildren(), childrenBefore - 1);
}

TEST(BoardEffects, ATokenStandsAsLargeAsTheCellsOfItsRow) {
  struct Case {
    int j;
    double xScale, yScale;
  };
  // From row to row the width scale grows by 0.04 and the height scale by 0.05. Row 3 is two rows
  // past row 1: 0.84 + 0.08 = 0.92 and 0.5333 + 0.1 = 0.6333.
  for (const Case& c : std::vector<Case>{{1, 0.84, 0.5333}, {3, 0.92, 0.6333}, {5, 1.0, 0.7333}}) {
    SCOPED_TRACE(c.j);
    EffectRig rig;
    BoardEffectToken& e = rig.make(kind(Kind::TRAP));
    bool done = false;
    e.setGridPosition(rig.cell(4, c.j), [&] { done = true; });
    EXPECT_TRUE(done);  // a first placement is at once
    // The table is rounded to four places, hence the tolerance.
    EXPECT_NEAR(e.xScale, c.xScale, 1e-4);
    EXPECT_NEAR(e.yScale, c.yScale, 1e-4);
    EXPECT_DOUBLE_EQ(e.x, rig.cell(4, c.j).x);
    EXPECT_DOUBLE_EQ(e.y, rig.cell(4, c.j).y);
    EXPECT_EQ(e.gridRow(), c.j);
    EXPECT_EQ(rig.grid->getBoardEffectAtPosition(4, c.j, Kind::TRAP), &e);
  }
}

TEST(BoardEffects, AMovedTokenLeavesItsCellAndGlidesToTheNewOne) {
  EffectRig rig;
  BoardEffectToken& e = rig.make(kind(Kind::RUBBLE));
  e.setGridPosition(rig.cell(1, 1), {});
  bool arrived = false;
  // The second placement changes the lists of both cells at once, but the picture is still at the
  // old cell and the completion waits for the glide.
  e.setGridPosition(rig.cell(3, 5), [&] { arrived = true; });
  EXPECT_TRUE(rig.cell(1, 1).boardEffects.empty());
  EXPECT_EQ(rig.cell(3, 5).boardEffects, std::vector<GridEffect*>{&e});
  EXPECT_FALSE(arrived);
  EXPECT_DOUBLE_EQ(e.x, rig.cell(1, 1).x);
  // The glide runs on the runtime's tweens, so advancing the runtime, not the rig's timers, brings
  // it to its end within 150 ms.
  rig.runtime.advance(150);
  EXPECT_TRUE(arrived);
  EXPECT_DOUBLE_EQ(e.x, rig.cell(3, 5).x);
  EXPECT_DOUBLE_EQ(e.y, rig.cell(3, 5).y);
}

TEST(BoardEffects, RemovingFromACellKeepsTheOthersInOrder) {
  EffectRig rig;
  BoardEffectToken& a = rig.make(kind(Kind::TRAP));
  BoardEffectToken& b = rig.make(kind(Kind::RUBBLE));
  BoardEffectToken& c = rig.make(kind(Kind::TRIGGER));
  for (BoardEffectToken* e : {&a, &b, &c}) e->setGridPosition(rig.cell(2, 3), {});
  BoardEffectToken& stranger = rig.make(kind(Kind::HOLE));
  // The stranger was never put on this cell, so removing it must leave the list as it is.
  stranger.removeFromGrid(&rig.cell(2, 3));
  EXPECT_EQ(rig.cell(2, 3).boardEffects, (std::vector<GridEffect*>{&a, &b, &c}));
  // Taking out the middle one shows that the rest keep their order, which swapping in the last
  // entry would not show with only two left.
  b.removeFromGrid(&rig.cell(2, 3));
  EXPECT_EQ(rig.cell(2, 3).boardEffects, (std::vector<GridEffect*>{&a, &c}));
  b.removeFromGrid(nullptr);  // no cell: nothing
}

TEST(BoardEffects, AHiddenWeakWallHidesItsCracksToo) {
  EffectRig rig;
  BoardEffectToken& e = rig.make({.effectsKind = Kind::WALL, .isVisible = false, .isWeak = true});
  ASSERT_NE(e.cracks(), nullptr);
  EXPECT_FALSE(e.mainImage().isVisible);
  EXPECT_FALSE(e.cracks()->isVisible);
  EXPECT_EQ(e.cracks()->blendMode, platform::BlendMode::Multiply);
  // Cracks and wall share the same anchor, so the cracks stay in place on the picture.
  EXPECT_DOUBLE_EQ(e.cracks()->anchorY, 0.75);
  EXPECT_DOUBLE_EQ(e.mainImage().anchorY, 0.75);
  // One call on the token switches the cracks along with the wall.
  e.setVisible(true);
  EXPECT_TRUE(e.cracks()->isVisible);
  // Only a weak wall has cracks; for any other wall the pointer is null and must be checked before
  // use.
  EXPECT_EQ(rig.make(kind(Kind::WALL)).cracks(), nullptr);
}

TEST(BoardEffects, UsingATokenClearsItThenShowsDamageOnTheTarget) {
  GridWorld world{{".........", ".........", "..S......", ".........", "........."}};
  for (bool withTarget : {false, true}) {
    SCOPED_TRACE(withTarget);
    EffectRig rig;
    BoardEffectToken& e = rig.make(kind(Kind::TRAP));
    e.setGridPosition(rig.cell(5, 5), {});
    std::optional<bool> result;
    // Without a target the use still succeeds and clears the cell, and only the damage display is
    // left out. With one, the trap's default damage of 100 is shown.
    e.use(withTarget ? world.focusUnit : nullptr, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
    EXPECT_TRUE(rig.cell(5, 5).boardEffects.empty());
    EXPECT_EQ(rig.damageShown, withTarget ? std::vector<std::string>{"100"} : std::vector<std::string>{});
  }
}

TEST(BoardEffects, TheInfoViewOpensTheEffectOverlayAboutTheToken) {
  EffectRig rig;
  std::string opened;
  BoardEffectToken* about = nullptr;
  std::function<void()> close;
  // The overlay callback is added to a copy of the context. The rig's make builds a fresh context
  // each time and would lose it, so the token is made directly from this copy.
  auto context = rig.context();
  context.showOverlay = [&](std::string_view name, BoardEffectToken& token, std::function<void()> onClosed) {
    opened = name;
    about = &token;
    // The closing callback is kept so that the test can decide when the overlay closes, and
    // closing it completes the info view once.
    close = std::move(onClosed);
  };
  BoardEffectToken& e = battle::makeBoardEffect(context, rig.runtime.stage(), kind(Kind::TRAP));
  int completions = 0;
  EXPECT_TRUE(e.openInfoView([&] { ++completions; }));
  EXPECT_EQ(opened, "infoEffect");
  EXPECT_EQ(about, &e);
  close();
  EXPECT_EQ(completions, 1);
  // The data holds the token's cell, so the token is placed before it is read.
  e.setGridPosition(rig.cell(6, 2), {});
  EXPECT_EQ(battle::infoViewData(e),
            (platform::Json{{"boardEffect", {{"effectsKind", Kind::TRAP}, {"i", 6}, {"j", 2}}}}));
}

}  // namespace
}  // namespace vostrel::testing
