// What the frame draws, and the cross-faded way back.
#include <cstddef>
#include <set>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/text_field.hpp"
#include "platform/widgets/theme.hpp"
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
  // The test assets hold no list mask: the scroll area itself stops at the window's bottom
  // edge, so no row shows below the window.
  EXPECT_EQ(a.scrollView->y + a.scrollView->height(), 155 + 150);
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

class OverlayBaseWindowFlicker : public OverlayBaseFixture {
 protected:
  std::set<double> alphasOver(const platform::DisplayObject& object, int frames) {
    std::set<double> seen;
    for (int i = 0; i < frames; ++i) {
      run(1);
      seen.insert(object.alpha);
    }
    return seen;
  }
};

TEST_F(OverlayBaseWindowFlicker, OverlayBaseWindowTitleFlickersOnceGrown) {
  game.showOverlay("listA", makeOverlayParams({{"title", "Mail"}}));
  settle();
  const platform::Text* title = nullptr;
  const platform::Group& window = *live("listA").windowGroup();
  for (std::size_t i = 0; i < window.numChildren(); ++i) {
    if (auto* text = dynamic_cast<const platform::Text*>(&window.child(i))) title = text;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->yScale, 1);
  const std::set<double> seen = alphasOver(*title, 20);
  EXPECT_GT(seen.size(), 1u);
  EXPECT_GE(*seen.begin(), 0.6);
  EXPECT_LE(*seen.rbegin(), 1.0);
}

// The close button's blurred glow flickers faintly, shines steadily while pressed and
// flickers again once the finger leaves.
TEST_F(OverlayBaseWindowFlicker, OverlayBaseWindowCloseGlowIsSteadyOnlyWhilePressed) {
  game.showOverlay("listA");
  settle();
  const platform::DisplayObject& glow = live("listA").closeButton()->child(0);
  ASSERT_NE(glow.filter(), nullptr);
  EXPECT_EQ(glow.filter()->kind(), platform::FilterKind::Blur);
  std::set<double> seen = alphasOver(glow, 20);
  EXPECT_GT(seen.size(), 1u);
  EXPECT_LE(*seen.rbegin(), 0.6);

  const platform::Point p = glow.localToContent(platform::Point{0, 0});
  rt.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
  EXPECT_EQ(alphasOver(glow, 10), std::set<double>{1.0});
  rt.injectTouch(1, platform::TouchPhase::Moved, p.x - 60, p.y);  // off the button
  seen = alphasOver(glow, 20);
  EXPECT_GT(seen.size(), 1u);
  EXPECT_LE(*seen.rbegin(), 0.6);
  rt.injectTouch(1, platform::TouchPhase::Ended, p.x - 60, p.y);
  settle();
  EXPECT_EQ(overlayOnScreen(), "listA");
}

// Leaving closes the on-screen keyboard of a field still editing.
TEST_F(OverlayBaseFixture, OverlayBaseWindowLeavingTakesTheKeyboardFocus) {
  const platform::Theme theme;
  game.showOverlay("listA");
  settle();
  overlays::Overlay& a = live("listA");
  auto& field = a.windowView->add<platform::TextField>(rt, keyboard, theme.textField,
                                                       platform::TextFieldOptions{});
  field.takeFocus();
  ASSERT_TRUE(field.hasFocus());
  a.done();
  EXPECT_EQ(keyboard.focused(), nullptr);
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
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
