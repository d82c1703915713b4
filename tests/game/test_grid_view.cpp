// The grid as drawn: the cells in perspective, their looks as the rules give them, touches
// reaching the rules, and one drawn frame compared with its golden image.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/asset_manager.hpp"
#include "battle/view/grid_view.hpp"
#include "core/colors.hpp"
#include "grid_fixture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "support/golden.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

// The hero in focus at (3, 3), range 2; an enemy in range at (5, 3), a hero beside it.
const std::vector<std::string> kBoard{
    ".........", ".........", "..S.E....", "..H......", ".........",
};

// Scans the whole 9 by 5 board for cells within 2 steps of the focus. The diamond around (3, 3)
// holds 13 cells; without the enemy's (5, 3) and the ally's (3, 4), 11 are left, the focus's own
// cell among them.
std::vector<Cell> moveArea() {
  std::vector<Cell> cells;
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 5; ++j)
      if (manhattanDistance(3, 3, i, j) <= 2 && !(i == 5 && j == 3) && !(i == 3 && j == 4))
        cells.push_back({i, j});
  return cells;
}

// Renders what build puts on the stage to a w by h canvas at scale 1 and saves it at the path the
// asset manager resolved, so a later load of that asset finds this picture. A failed write ends
// only this function: the caller goes on to the next picture.
template <class Build>
void putPicture(const platform::Folders& folders, const assets::Resolution& where, int w, int h,
                Build build) {
  platform::Stage stage;
  build(stage);
  platform::Canvas canvas(w, h, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  const auto file = folders.base(platform::Folder::Resource) / where.path;
  // The resolved path may name folders the asset tree does not have yet.
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

// Pictures drawn here, so the frame does not change with the game's art.
void putGridPictures(assets::AssetManager& assets, const platform::Folders& folders) {
  // Shapes are placed by their centre, so both sit at 25 and the 42-wide face leaves a grey border
  // of (50 - 42) / 2 = 4 on each side.
  putPicture(folders, assets.resolveImage(assets::AssetClass::Stage, "ground2"), 50, 50,
             [](platform::Stage& s) {
               auto& tile = s.add<platform::Rect>(50, 50);
               tile.x = tile.y = 25;
               tile.setFillColor(platform::Color::hex(0xb0b0b0));
               auto& face = s.add<platform::Rect>(42, 42);
               face.x = face.y = 25;
             });
  // The circle's radius of 108 around 110 leaves a black margin of 2 at the edges, where it comes
  // closest.
  putPicture(folders, assets.resolveMask(assets::AssetClass::Masks, "groundMask"), 220, 220,
             [](platform::Stage& s) {
               auto& black = s.add<platform::Rect>(220, 220);
               black.x = black.y = 110;
               black.setFillColor(platform::Color::hex(colors::black));
               auto& round = s.add<platform::Circle>(108);
               round.x = round.y = 110;
             });
  putPicture(folders, assets.resolveImage(assets::AssetClass::Icons, "attack-button"), 30, 30,
             [](platform::Stage& s) {
               auto& ring = s.add<platform::Circle>(12);
               ring.x = ring.y = 15;
               ring.setFillColor(platform::Color::clear());
               ring.strokeWidth = 4;
               // Eight tall and centred on y 4, the notch runs from the top edge down to y 8. It
               // makes the picture differ top from bottom, so a flipped one would change the
               // frame.
               auto& notch = s.add<platform::Rect>(4, 8);
               notch.x = 15;
               notch.y = 4;
             });
}

// The order of the members matters: assets is built from tree and pictureCache, so both must stand
// before it. The default options run the logic alone; the golden test passes its own, to have
// frames drawn.
struct ViewRig {
  explicit ViewRig(platform::RuntimeOptions options = platform::testing::logicOnly())
      : runtime(options) {}
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime;
  GridWorld world{kBoard};
};

// The view is declared after the rig because its initialiser takes the grid, assets, tweens and
// stage out of it; it is also destroyed first.
class GridViewTest : public ::testing::Test {
 protected:
  ViewRig rig;
  battle::GridView view{rig.world.grid, rig.assets, rig.runtime.tweens(), rig.runtime.stage()};

  // Sets the focus and the open cells before updateGrid(), whose result the tests then read. The
  // golden test repeats these steps by hand, as it has no fixture.
  void showMoveArea() {
    rig.world.grid.setFocus(rig.world.focusUnit);
    rig.world.open(moveArea());
    rig.world.open({{3, 3}});
    rig.world.grid.updateGrid();
  }
  // Only for cells on the board while the view still has them: parts() gives null after a clear,
  // and this dereferences it unchecked.
  const battle::CellParts& at(int i, int j) { return *view.parts(i, j); }
};

TEST_F(GridViewTest, CellsStandInPerspectiveAfterTheOverlay) {
  platform::Group& v = view.view();
  // The overlay and 9 x 5 = 45 cells.
  ASSERT_EQ(v.numChildren(), 46u);
  EXPECT_EQ(&v.child(0), &view.overlay());
  const auto& far = at(1, 1);
  EXPECT_DOUBLE_EQ(far.cell->x, 50);
  EXPECT_DOUBLE_EQ(far.cell->y, 45);
  EXPECT_DOUBLE_EQ(far.cell->xScale, 0.84);
  EXPECT_NEAR(far.cell->yScale, 0.533, 1e-3);
  EXPECT_EQ(&v.child(1), far.cell);  // column by column
  // The row runs fastest: after the overlay, (1, 1) to (1, 5) take children 1 to 5 and column 2
  // begins at child 6.
  EXPECT_EQ(&v.child(2), at(1, 2).cell);
  EXPECT_DOUBLE_EQ(far.ground->alpha, 0);
  EXPECT_DOUBLE_EQ(far.ring->alpha, 0);
  EXPECT_DOUBLE_EQ(far.marker->alpha, 0);
  EXPECT_EQ(view.marker(9, 5), at(9, 5).marker);
  // Column 10 is off the board: the answer is null.
  EXPECT_EQ(view.marker(10, 5), nullptr);
}

TEST_F(GridViewTest, GroundsTakeTheirStyleAndPulseAfterAPause) {
  showMoveArea();
  const auto& open = at(1, 3);
  EXPECT_EQ(open.ground->fillColor(), platform::Color::hex(colors::greenGlow));
  EXPECT_DOUBLE_EQ(open.ground->alpha, 0.8);
  EXPECT_DOUBLE_EQ(at(3, 3).ground->alpha, 1);  // the focus's own cell
  EXPECT_EQ(at(3, 3).ground->fillColor(), platform::Color::hex(colors::yellowDark));
  EXPECT_DOUBLE_EQ(at(9, 1).ground->alpha, 0);  // closed
  rig.runtime.advance(400);
  EXPECT_DOUBLE_EQ(open.ground->alpha, 0.8);  // still waiting
  rig.runtime.advance(700);
  // 1100 ms in all since the update. The time must not fall where the swing passes through 0.8, or
  // the next check fails.
  const double pulsing = open.ground->alpha;
  EXPECT_NE(pulsing, 0.8);
  EXPECT_NEAR(pulsing, 0.8, 0.16 + 1e-9);  // swinging by 0.2 of the style's alpha
  rig.world.grid.updateGrid();  // the same style: the pulse goes on
  // No time has passed since the reading, so the alpha must match exactly; setting the style
  // afresh would put it back to 0.8.
  EXPECT_DOUBLE_EQ(open.ground->alpha, pulsing);
}

TEST_F(GridViewTest, AMarkedEnemyGetsTheRedRingAndOutline) {
  showMoveArea();
  rig.runtime.advance(200);
  // This cell was never opened by moveArea(). Its mark comes from the enemy standing 5 - 3 = 2
  // columns from the focus, just within range 2.
  const auto& enemy = at(5, 3);
  EXPECT_DOUBLE_EQ(enemy.ring->alpha, 1);
  EXPECT_DOUBLE_EQ(enemy.ring->width(), 60);
  EXPECT_EQ(enemy.ring->fillColor(), platform::Color::hex(colors::red, 0.8));
  EXPECT_EQ(rig.world.at(5, 3).outline, OutlineTint::Red);
  EXPECT_DOUBLE_EQ(at(3, 4).ring->alpha, 0);  // the ally
  EXPECT_EQ(rig.world.at(3, 4).outline, OutlineTint::Default);

  // A reset keeps the cells, so the enemy reference taken above still holds; the ring shrinks back
  // from 60 to 30 as it fades.
  rig.world.grid.resetGrid();
  rig.runtime.advance(200);
  EXPECT_DOUBLE_EQ(enemy.ring->alpha, 0);
  EXPECT_DOUBLE_EQ(enemy.ring->width(), 30);
  EXPECT_EQ(rig.world.at(5, 3).outline, OutlineTint::Default);
}

TEST_F(GridViewTest, TheAttackCircleShowsTheCellsOwnMark) {
  showMoveArea();
  rig.runtime.advance(350);
  EXPECT_DOUBLE_EQ(at(1, 3).circle->width(), 30);  // two columns away
  // Four columns from the focus, against a range of 2. The circle has its colour and blend mode
  // even at width 0.
  EXPECT_DOUBLE_EQ(at(7, 3).circle->width(), 0);   // out of range
  EXPECT_EQ(at(7, 3).circle->fillColor(), platform::Color::hex(colors::yellowDark, 0.8));
  EXPECT_EQ(at(7, 3).circle->blendMode, platform::BlendMode::Screen);
}

TEST_F(GridViewTest, ATouchOnAGroundReachesTheRules) {
  showMoveArea();
  rig.world.grid.setInteractive(true);
  const GridCell& target = rig.world.cell(2, 3);
  // Began and Ended at one point make a tap. It lands only if the view draws the ground where the
  // grid says the cell is. The exact list below also rules out a second move.
  rig.runtime.injectTouch(1, platform::TouchPhase::Began, target.x, target.y);
  rig.runtime.injectTouch(1, platform::TouchPhase::Ended, target.x, target.y);
  EXPECT_EQ(rig.world.focusUnit->calls, std::vector<std::string>{"setGridPosition 2,3"});
}

TEST_F(GridViewTest, ClearingStopsTheAnimationsAndDropsTheCells) {
  showMoveArea();
  rig.world.grid.clear();
  EXPECT_EQ(view.parts(1, 1), nullptr);
  // The open cells had pulses under way, so a count of zero shows that no tween outlives the cell
  // it moved.
  rig.runtime.advance(100);
  EXPECT_EQ(rig.runtime.tweens().count(), 0u);
}

TEST(GridViewDebug, DeveloperCellsShowTheirColumnAndRow) {
  ViewRig rig;
  battle::GridView plain{rig.world.grid, rig.assets, rig.runtime.tweens(), rig.runtime.stage()};
  EXPECT_EQ(plain.parts(3, 2)->cell->numChildren(), 4u);
  // A second world, so that each view has a grid of its own.
  GridWorld other{kBoard};
  battle::GridView debug{other.grid, rig.assets, rig.runtime.tweens(), rig.runtime.stage(),
                         {.debugGrid = true}};
  const platform::Group& cell = *debug.parts(3, 2)->cell;
  // Five children more than the plain cell's four. The ground stays first and the label comes
  // last, at index 8.
  ASSERT_EQ(cell.numChildren(), 9u);
  const auto* label = dynamic_cast<const platform::Text*>(&cell.child(8));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "3/2");
  EXPECT_DOUBLE_EQ(label->fontSize(), 20);
  EXPECT_EQ(&cell.child(0), debug.parts(3, 2)->ground);
}

TEST(GridViewGolden, AFocusedGridInPerspective) {
  ViewRig rig(platform::RuntimeOptions{});  // drawing every frame, at scale 1
  putGridPictures(rig.assets, rig.tree.folders());
  // Added before the view, so it lies behind the grid.
  auto& sky = rig.runtime.stage().add<platform::Rect>(480, 320);
  sky.x = 240;
  sky.y = 160;
  sky.setFillColor(platform::Color::hex(0x283040));
  battle::GridView view{rig.world.grid, rig.assets, rig.runtime.tweens(), rig.runtime.stage()};
  rig.world.grid.setFocus(rig.world.focusUnit);
  rig.world.open(moveArea());
  rig.world.open({{3, 3}});
  rig.world.grid.updateGrid();
  // Late enough for the rings (200 ms) and circles (350 ms) to settle, and early enough that the
  // grounds still wait at their plain alpha, so the frame holds no half-run pulse.
  rig.runtime.advance(400);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "battle_grid_focus.png"));
}

}  // namespace
}  // namespace vostrel::testing
