// The zoom lines: a full-screen additive picture that flips every frame until it is removed.
#include <gtest/gtest.h>

#include "test_ui_fixture.hpp"
#include "ui/zoom_lines.hpp"

namespace vostrel::ui {
namespace {

using UiZoomLines = testing::UiTest;

TEST_F(UiZoomLines, CoversTheScreenHalfTransparentAndAdditive) {
  platform::Group& layer = rt.stage().add<platform::Group>();
  const platform::Bounds screen{-20, 0, 500, 320};  // with letterbox bars at the sides
  platform::Image& lines = zoomLines(layer, assets, rt.events(), screen);
  EXPECT_EQ(lines.parent(), &layer);
  EXPECT_EQ(lines.width(), 520);
  EXPECT_EQ(lines.height(), 320);
  EXPECT_EQ(lines.x, 240);
  EXPECT_EQ(lines.y, 160);
  EXPECT_EQ(lines.alpha, 0.5);
  EXPECT_EQ(lines.blendMode, platform::BlendMode::Add);
}

TEST_F(UiZoomLines, MirrorsVerticallyOnOddFramesAndHorizontallyOnEvenOnes) {
  platform::Image& lines = zoomLines(rt.stage(), assets, rt.events(), rt.screenBounds());
  struct Scales {
    double x, y;
  };
  const Scales after[] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (const Scales& s : after) {
    rt.stepFrames(1);
    EXPECT_EQ(lines.xScale, s.x) << rt.frameCount();
    EXPECT_EQ(lines.yScale, s.y) << rt.frameCount();
  }
}

TEST_F(UiZoomLines, ItsFrameListenerGoesWithIt) {
  const std::size_t before = rt.events().frame.size();
  platform::Image& lines = zoomLines(rt.stage(), assets, rt.events(), rt.screenBounds());
  EXPECT_EQ(rt.events().frame.size(), before + 1);
  rt.stepFrames(3);
  lines.removeSelf();
  rt.stepFrames(3);  // freed after the first of these; a late flip would be caught
  EXPECT_EQ(rt.events().frame.size(), before);
}

}  // namespace
}  // namespace vostrel::ui
