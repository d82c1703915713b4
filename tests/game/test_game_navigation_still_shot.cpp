// The still shot behind an overlay: a soft picture of the scene, made once per chain of overlays
// and gone when the chain closes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/golden.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

// Captures draw on demand, so the loop itself need not draw.
class GameNavigationStillShot : public GameNavigationFixture {
 protected:
  // Brightness along one row of a picture of `object`, a value a content unit.
  std::vector<double> row(const platform::DisplayObject& object, int y) {
    const auto capture = rt.capture(object);
    if (!capture) return {};
    std::vector<double> values;
    for (int x = 0; x < capture->texture->pixelWidth(); ++x) {
      const platform::Color c = capture->texture->pixel(x, y);
      values.push_back((c.r + c.g + c.b) / 3 * c.a);
    }
    return values;
  }
  // The largest step between neighbours around the scene's edge, as a share of the contrast
  // across it.
  static double sharpestStep(const std::vector<double>& values) {
    const int from = int(ProbeScene::kEdgeX) - 20, to = int(ProbeScene::kEdgeX) + 20;
    const double contrast = std::abs(values.at(to) - values.at(from));
    double step = 0;
    for (int x = from; x < to; ++x) {
      step = std::max(step, std::abs(values.at(x + 1) - values.at(x)));
    }
    return contrast > 0 ? step / contrast : 1;
  }

  static constexpr int kRowY = 80;  // a quarter down: clear of the art's borders and labels
};

TEST_F(GameNavigationStillShot, TheSharpEdgeOfTheSceneIsSoftInTheStillShot) {
  platform::Group* view = game.getCurrentView();
  ASSERT_NE(view, nullptr);
  const std::vector<double> scene = row(*view, kRowY);
  ASSERT_FALSE(scene.empty());
  EXPECT_GT(sharpestStep(scene), 0.9) << "the scene's edge is one pixel wide";

  game.showOverlay("settingsTop");
  ASSERT_NE(game.stillShot(), nullptr);
  const std::vector<double> shot = row(*game.stillShot(), kRowY);
  ASSERT_FALSE(shot.empty());
  const double from = shot.at(int(ProbeScene::kEdgeX) - 20);
  const double to = shot.at(int(ProbeScene::kEdgeX) + 20);
  EXPECT_LT(from, to) << "the dark side stays darker";
  EXPECT_LT(sharpestStep(shot), 0.15) << "blurred, not merely shrunk and stretched back";
}

// What the player sees of the scene under an overlay: the blurred, desaturated shot with the
// filter and grunge laid over it. The overlay itself is hidden for the picture.
TEST_F(GameNavigationStillShot, TheStillShotUnderAnOverlayMatchesItsGoldenImage) {
  game.showOverlay("settingsTop");
  settle();
  platform::Scene* overlay = scenes.overlay();
  ASSERT_NE(overlay, nullptr);
  overlay->view().isVisible = false;
  rt.renderer().render(rt.stage(), rt.canvas());
  EXPECT_TRUE(platform::testing::matchesGolden(rt.canvas(), "still_shot_under_overlay.png"));
}

TEST_F(GameNavigationStillShot, OneStillShotServesTheWholeChain) {
  game.showOverlay("settingsTop");
  settle();
  const platform::Ref<platform::Group> shot(game.stillShot());
  ASSERT_NE(shot.get(), nullptr);
  game.changeOverlay("shop");
  settle();
  game.crossFadeOverlay("mail");
  settle();
  EXPECT_EQ(game.stillShot(), shot.get());
  EXPECT_EQ(&game.prepareStillShot(), shot.get());

  game.hideOverlay();
  settle();
  EXPECT_EQ(game.stillShot(), nullptr);
  EXPECT_EQ(shot.get(), nullptr) << "taken off the stage";
}

TEST_F(GameNavigationStillShot, ClearingFadesOverItsTimeAndAnswersAtOnceWithoutOne) {
  int cleared = 0;
  game.clearStillShot([&] { ++cleared; });
  EXPECT_EQ(cleared, 1);

  game.prepareStillShot();
  const double start = rt.now();
  game.clearStillShot([&] { ++cleared; });
  runTo(start + StillShot::kFadeOutMs - 1);
  EXPECT_EQ(cleared, 1);
  ASSERT_NE(game.stillShot(), nullptr);
  EXPECT_LT(game.stillShot()->alpha, 0.1);
  runTo(start + StillShot::kFadeOutMs);
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(game.stillShot(), nullptr);
}

// Android drops captured pictures while the app sleeps: after a resume the still shot is taken
// again, into the overlay's own view. Elsewhere it survives and nothing is done.
TEST_F(GameNavigationStillShot, RefreshTakesTheStillShotAgainOnAndroidOnly) {
  for (bool android : {false, true}) {
    SCOPED_TRACE(android ? "android" : "elsewhere");
    Game device{gameUses(noTables, android)};
    device.showOverlay("settingsTop");
    settle();
    const platform::Ref<platform::Group> before(device.stillShot());
    ASSERT_NE(before.get(), nullptr);

    device.refreshStillShot();
    if (!android) {
      EXPECT_EQ(device.stillShot(), before.get());
      device.hideOverlay();
      settle();
      continue;
    }
    EXPECT_EQ(device.stillShot(), nullptr);
    EXPECT_TRUE(device.getCurrentView()->isVisible);
    run(nav::Navigation::kRefreshShotMs - 1);
    EXPECT_EQ(device.stillShot(), nullptr);
    run(1);
    platform::Group* again = device.stillShot();
    ASSERT_NE(again, nullptr);
    platform::Scene* overlay = scenes.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(again->parent(), &overlay->view());
    EXPECT_EQ(overlay->view().indexOf(*again), 0u);
    device.hideOverlay();
    settle();
  }
}

}  // namespace
}  // namespace vostrel::testing
