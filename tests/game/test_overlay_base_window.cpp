// What the frame draws, and the cross-faded way back.
#include <cstddef>
#include <vector>

#include "platform/display/image.hpp"
#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {
namespace {

// The title bar is the only picture at the window's top edge.
int picturesAtTopEdge(const overlays::Overlay& overlay) {
  const platform::Group& window = *overlay.windowGroup();
  const double top = overlay.originY - overlays::Overlay::kHeight / 2 + 2;
  int count = 0;
  for (std::size_t i = 0; i < window.numChildren(); ++i) {
    const platform::DisplayObject& child = window.child(i);
    if (dynamic_cast<const platform::Image*>(&child) && child.y == top) ++count;
  }
  return count;
}

TEST_F(OverlayBaseFixture, OverlayBaseWindowWithoutTitleHasNoTitleBar) {
  game.showOverlay("listA", makeOverlayParams({{"title", ""}}));
  settle();
  EXPECT_EQ(live("listA").titleText(), "");
  EXPECT_EQ(picturesAtTopEdge(live("listA")), 0);
  live("listA").done();
  settle();
  game.showOverlay("listA", makeOverlayParams({{"title", "Mail"}}));
  settle();
  EXPECT_EQ(live("listA").titleText(), "Mail");
  EXPECT_EQ(picturesAtTopEdge(live("listA")), 1);
}

TEST_F(OverlayBaseFixture, OverlayBaseWindowGeometryCentresOnTheScreen) {
  game.showOverlay("listA");
  settle();
  const overlays::Overlay& a = live("listA");
  EXPECT_EQ(a.originX, 240);
  EXPECT_EQ(a.originY, 155);
  EXPECT_EQ(a.width, 450);
  EXPECT_EQ(a.height, 300);
  ASSERT_NE(a.scrollView, nullptr);
  EXPECT_EQ(a.scrollView->x, 240 - 225 - 4);
  EXPECT_EQ(a.scrollView->y, 155 - 150 + 23);
}

// An empty window shows nothing of its own, yet the keys still close it.
TEST_F(OverlayBaseFixture, OverlayBaseEmptyWindowIsHiddenAndStillCloses) {
  std::vector<platform::Json> got;
  OverlayParamsRef record = recordWith(recorder(got), {{"empty", true}});
  game.showOverlay("listA", record);
  settle();
  EXPECT_FALSE(live("listA").windowGroup()->isVisible);
  pressKey("back");
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_EQ(got.size(), 1u);
}

// The walked record's cross-fade flag decides the kind of return: B was
// cross-faded in, so going back reveals A, whose record then carries the flag
// for its own later returns.
TEST_F(OverlayBaseFixture, OverlayBaseCrossFadedOverlayReturnsByCrossFade) {
  game.showOverlay("listA", recorder(results));
  settle();
  live("listA").crossFadeOverlay("listB");
  settle();
  ASSERT_EQ(overlayOnScreen(), "listB");
  const OverlayParamsRef a = framed.firstRecord["listA"];
  EXPECT_FALSE(a->data.value("_fromFade", false));
  live("listB").done();
  settle();
  ASSERT_EQ(overlayOnScreen(), "listA");
  EXPECT_EQ(live("listA").overlayParams(), a);
  EXPECT_TRUE(a->data.value("_fromFade", false));
  live("listA").done();
  settle();
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace vostrel::testing
