// The drawn presenter's post effect keeps its time: it completes once the images have faded
// in, and its end completes after the delay asked for.
#include <gtest/gtest.h>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

// Each member is built from those above it, with the presenter last because it is given the
// assets, the runtime's tweens and timers and the random source.
struct PresenterRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{3};
  battle::DisplayPresenter presenter{{.assets = assets,
                                      .tweens = runtime.tweens(),
                                      .timers = runtime.timers(),
                                      .cosmetic = cosmetic,
                                      .screen = runtime.screenBounds()},
                                     runtime.stage()};
};

TEST(DisplayPostEffect, StartAndEndCompleteOnceAtTheirTimes) {
  struct Case {
    const char* name;
    std::vector<battle::SpinningImageCue> images;
    int endDelayMs;
    double startsAt, endsAt;
  };
  const battle::SpinningImageCue outer{"spindle2", 800, "screen", "yellow", 0.8, 300, 8000};
  const battle::SpinningImageCue slow{"spindle1", 750, "screen", "yellow", 0.8, 450, -10000};
  // The start lasts as long as the slowest image: with 300 and 450 the effect is ready at 450.
  // Without images it is due at once, while the end still waits its own 120.
  const std::vector<Case> cases{
      {"two images", {outer, slow}, 50, 450, 50},
      {"one image", {outer}, 0, 300, 0},
      {"no image", {}, 120, 0, 120},
  };
  for (const Case& c : cases) {
    PresenterRig rig;
    int started = 0, ended = 0;
    rig.presenter.startInvertPostEffect(c.images, [&started] { ++started; });
    // The clock stops 20 ms short and then moves 40 ms, so for 450 it is read at 430 and 470. A
    // start due at 0 has no moment before it to check.
    if (c.startsAt > 0) {
      rig.runtime.advance(c.startsAt - 20);
      EXPECT_EQ(started, 0) << c.name;
    }
    rig.runtime.advance(40);
    EXPECT_EQ(started, 1) << c.name;
    // The end's delay counts from this call, not from the start of the effect.
    rig.presenter.endPostEffect(c.endDelayMs, [&ended] { ++ended; });
    if (c.endsAt > 0) {
      rig.runtime.advance(c.endsAt - 20);
      EXPECT_EQ(ended, 0) << c.name;
    }
    rig.runtime.advance(40);
    // An extra second in which a completion that came twice would show up.
    rig.runtime.advance(1000);
    EXPECT_EQ(started, 1) << c.name;
    EXPECT_EQ(ended, 1) << c.name;
  }
}

}  // namespace
}  // namespace vostrel::testing
