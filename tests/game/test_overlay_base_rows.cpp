// The rows of the window's list: the scroll height they set, their press colours and clicks,
// and a drag that starts on a row scrolling the list.
#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::TouchPhase;

class OverlayBaseRows : public OverlayBaseFixture {
 protected:
  overlays::Overlay& open() {
    game.showOverlay("listA");
    settle();
    return live("listA");
  }
  static const platform::DisplayObject& bar(const platform::Group& row) { return row.child(0); }
  platform::Point centreOf(const platform::DisplayObject& object) const {
    return object.localToContent(platform::Point{0, 0});
  }
};

TEST_F(OverlayBaseRows, OverlayBaseRowsTheRowBuiltLastDecidesTheScrollHeight) {
  overlays::Overlay& a = open();
  // The scroll area stops at the window's bottom edge (the test assets hold no list mask), and
  // a list shorter than the area does not scroll.
  const double own = a.scrollView->height();
  EXPECT_EQ(own, 300 - 23);
  EXPECT_EQ(a.scrollView->scrollHeight(), own);  // the view's own until a row sets it
  a.makeScrollButton(std::nullopt, 400, nullptr, nullptr);
  EXPECT_EQ(a.scrollView->scrollHeight(), 550);
  a.makeScrollButton(std::nullopt, 74, nullptr, nullptr);
  EXPECT_EQ(a.scrollView->scrollHeight(), own);  // lower than before: never below the view
  a.makeScrollArea(500, 60);
  EXPECT_EQ(a.scrollView->scrollHeight(), 660);
  a.makeScrollArea(120, 20);
  EXPECT_EQ(a.scrollView->scrollHeight(), own);
}

TEST_F(OverlayBaseRows, OverlayBaseRowsPlaceBothSidesOnTheBar) {
  overlays::Overlay& a = open();
  auto& left = a.windowView->add<platform::Group>();
  auto& right = a.windowView->add<platform::Group>();
  platform::Group& row = a.makeScrollButton(100, 124, &left, &right);
  EXPECT_EQ(row.x, 90);
  EXPECT_EQ(row.y, 98);
  ASSERT_EQ(row.numChildren(), 3u);
  EXPECT_EQ(&row.child(1), &right);
  EXPECT_EQ(&row.child(2), &left);  // on top
  platform::Group& area = a.makeScrollArea(std::nullopt, 80);
  EXPECT_EQ(area.x, a.originX - 10);
  EXPECT_EQ(area.y, a.originY - 44);
  EXPECT_EQ(bar(area).height(), 80);
}

TEST_F(OverlayBaseRows, OverlayBaseRowsShowThePressAndClickOnRelease) {
  overlays::Overlay& a = open();
  int clicks = 0;
  platform::Group& row = a.makeScrollButton(std::nullopt, 124, nullptr, nullptr,
                                            [&](const platform::TouchEvent&) { ++clicks; });
  const platform::Color rest = hexColor(colors::purplePanel, 0.8);
  EXPECT_EQ(bar(row).fillColor(), rest);
  const platform::Point p = centreOf(row);
  rt.injectTouch(1, TouchPhase::Began, p.x, p.y);
  EXPECT_EQ(bar(row).fillColor(), hexColor(colors::yellow, 1.0));
  EXPECT_EQ(clicks, 0);
  rt.injectTouch(1, TouchPhase::Moved, p.x + 30, p.y + 15);  // still on the row
  rt.injectTouch(1, TouchPhase::Ended, p.x + 30, p.y + 15);
  EXPECT_EQ(bar(row).fillColor(), rest);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(a.scrollView->isDragging());
}

TEST_F(OverlayBaseRows, OverlayBaseRowsADragStartingOnARowScrollsTheList) {
  overlays::Overlay& a = open();
  int clicks = 0;
  platform::Group* first = nullptr;
  for (int slot = 1; slot <= 10; ++slot) {
    platform::Group& row = a.makeScrollButton(std::nullopt, 50 * slot + 24, nullptr, nullptr,
                                              [&](const platform::TouchEvent&) { ++clicks; });
    if (!first) first = &row;
  }
  ASSERT_EQ(a.scrollView->scrollHeight(), 674);
  const platform::Point p = centreOf(*first);
  rt.injectTouch(1, TouchPhase::Began, p.x, p.y);
  rt.injectTouch(1, TouchPhase::Moved, p.x, p.y - 30);  // off the row: the list takes over
  EXPECT_EQ(bar(*first).fillColor(), hexColor(colors::purplePanel, 0.8));
  EXPECT_TRUE(a.scrollView->isDragging());
  rt.injectTouch(1, TouchPhase::Moved, p.x, p.y - 90);
  run(300);
  rt.injectTouch(1, TouchPhase::Ended, p.x, p.y - 90);
  EXPECT_DOUBLE_EQ(a.scrollView->scrollPosition().y, 60);
  EXPECT_EQ(clicks, 0);
  settle();
  EXPECT_EQ(rt.touches().activeTouches(), 0u);
}

TEST_F(OverlayBaseRows, OverlayBaseRowsAClickableAreaClicksOnRelease) {
  overlays::Overlay& a = open();
  int clicks = 0;
  platform::Group& area = a.makeScrollArea(60, 80, [&](const platform::TouchEvent&) { ++clicks; });
  platform::Group& plain = a.makeScrollArea(200, 60);
  // Inside each bar, which hangs from its group's origin.
  const platform::Point inArea = area.localToContent(platform::Point{0, 10});
  rt.injectTouch(1, TouchPhase::Began, inArea.x, inArea.y);
  rt.injectTouch(1, TouchPhase::Ended, inArea.x, inArea.y);
  EXPECT_EQ(clicks, 1);
  const platform::Point inPlain = plain.localToContent(platform::Point{0, 10});
  rt.injectTouch(2, TouchPhase::Began, inPlain.x, inPlain.y);
  EXPECT_TRUE(a.scrollView->isDragging());  // not a button: the list takes the touch
  rt.injectTouch(2, TouchPhase::Ended, inPlain.x, inPlain.y);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vostrel::testing
