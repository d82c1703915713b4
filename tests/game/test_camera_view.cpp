// The battle camera's rules driving the drawn battle layer: the zooms end where the rules put
// them, a newer zoom cancels the running tween without a second completion, a shake comes
// back to its rest, and a cancel leaves no late callback.
#include <gtest/gtest.h>

#include <memory>

#include "battle/control/battle_camera.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle_display_rig.hpp"
#include "battle_harness_fixture.hpp"

namespace vostrel::testing {
namespace {

class CameraView : public ::testing::Test, protected BattleDisplayRig {
 protected:
  // The body runs after the member initialisers below, so the grid already exists when its raw
  // pointer is handed to the camera. The grid is declared before the camera and is therefore
  // destroyed after it.
  CameraView() { camera.setGrid(grid.get()); }
  const platform::Group& battleLayer() const { return *presenter->layers().battle; }

  FakeBattleHost host;
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  battle::BattleCamera camera{*presenter, host};
};

// The first look falls mid-tween, so the scale must lie strictly between its two ends and the
// callback must still be waiting. Row 5 ends at y -85 and row 4, in the newer-zoom test below, at
// -75: one row more takes 10 off y.
TEST_F(CameraView, ZoomingInOnRowFiveEndsAtYMinus85AtScale1Point2) {
  int done = 0;
  camera.zoomIn(Cell{3, 5}, [&] { ++done; });
  runTo(150);
  EXPECT_GT(battleLayer().xScale, battle::kFieldScale);
  EXPECT_LT(battleLayer().xScale, battle::BattleCamera::kZoomScale);
  EXPECT_EQ(done, 0);
  runTo(350);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(battleLayer().y, -85);
  EXPECT_DOUBLE_EQ(battleLayer().x, camera.getAreaXY(3, 5).x);
  EXPECT_DOUBLE_EQ(battleLayer().xScale, 1.2);
  EXPECT_DOUBLE_EQ(battleLayer().yScale, 1.2);
}

TEST_F(CameraView, ZoomingOutEndsAtTheFieldRest) {
  int done = 0;
  camera.zoomIn(Cell{6, 2}, {});
  runTo(400);
  camera.zoomOut([&] { ++done; });
  runTo(800);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(battleLayer().x, 0);
  EXPECT_DOUBLE_EQ(battleLayer().y, -13);
  EXPECT_DOUBLE_EQ(battleLayer().xScale, 0.95);
}

TEST_F(CameraView, ANewerZoomStopsTheRunningTweenAndEachCallbackRunsOnce) {
  int a = 0, b = 0;
  camera.zoomIn(Cell{2, 1}, [&] { ++a; });
  runTo(100);
  camera.zoomIn(Cell{7, 4}, [&] { ++b; });
  // Checked before another frame runs: the second zoomIn itself completes the callback of the zoom
  // it replaces. The count must then stay at 1 once the time of both tweens has passed.
  EXPECT_EQ(a, 1);
  runTo(1000);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_DOUBLE_EQ(battleLayer().y, -75);
}

TEST_F(CameraView, AShakeReturnsTheLayerToItsRest) {
  // Settling at the field rest first makes x 0 and y -13 the position the shake has to give back.
  camera.zoomOut({});
  runTo(400);
  int done = 0;
  camera.shake(true, false, [&] { ++done; });
  runtime.stepFrames(1);  // a frame into the 50 ms jolt
  EXPECT_LT(battleLayer().x, 0);
  runTo(700);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(battleLayer().x, 0);
  EXPECT_DOUBLE_EQ(battleLayer().y, -13);
}

TEST_F(CameraView, TheBoardAttachesIntoTheBattleLayerAndClearsOutOfIt) {
  presenter->attachBoard(1, *grid, false);
  ASSERT_NE(presenter->background(), nullptr);
  ASSERT_NE(presenter->gridView(), nullptr);
  EXPECT_EQ(&presenter->gridView()->view(), &presenter->layers().grid->child(0));
  EXPECT_GT(presenter->layers().field->numChildren(), 0u);
  EXPECT_GT(presenter->layers().front->numChildren(), 0u);
  presenter->tweenStrip(1.2, 300, battle::CameraEase::CircIn);
  runTo(400);
  EXPECT_DOUBLE_EQ(presenter->background()->bottomStrip()->xScale, 1.2);
  // Clearing the background takes the grid and the front pieces away too, so all three layers must
  // end up empty.
  presenter->clearBackground();
  EXPECT_EQ(presenter->background(), nullptr);
  for (const platform::Group* drawn : {presenter->layers().field, presenter->layers().grid, presenter->layers().front}) {
    EXPECT_EQ(drawn->numChildren(), 0u);
  }
}

TEST_F(CameraView, ACancelMidZoomLeavesNoLateCallback) {
  int done = 0;
  // Goes straight to the presenter, past the camera. A newer zoom completes the callback it
  // replaces, but cancelAll drops it, so done is still 0 long after the 300 ms.
  presenter->tweenCamera({.to = {10, -50}, .ms = 300, .scale = 1.2}, [&] { ++done; });
  runTo(100);
  presenter->cancelAll();
  runTo(1000);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace vostrel::testing
