// Layout values, grouping, and portraits.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "test_ui_fixture.hpp"
#include "ui/layout.hpp"
#include "ui/portrait.hpp"

namespace vostrel::ui {
namespace {

// Pins the layout numbers other screens are placed by, then checks makeGroup on a bare root group
// and portrait() on the stage of a logic-only runtime. Slots count from 1, so slot 3 lies at 74 +
// 2 * 50 = 174.
TEST(UiLayout, ListRowsAreFiftyApartFromSeventyFour) {
  EXPECT_EQ(getVerticleSlot(1), 74);
  EXPECT_EQ(getVerticleSlot(2), 124);
  EXPECT_EQ(getVerticleSlot(3), 174);
}

TEST(UiLayout, ColumnsAreQuartersOfTheContentWidth) {
  // The quarters are of a width of 480: 480 / 4 = 120.
  EXPECT_EQ(leftColumn, 120);
  EXPECT_EQ(centerColumn, 240);
  EXPECT_EQ(rightColumn, 360);
}

TEST(UiLayout, MakeGroupHoldsTheObjectsInTheOrderGiven) {
  platform::Group root;
  auto& a = root.add<platform::Rect>(1, 1);
  auto& b = root.add<platform::Rect>(1, 1);
  auto& c = root.add<platform::Circle>(1);
  platform::Group& group = makeGroup(root, c, a, b);
  EXPECT_EQ(group.parent(), &root);
  // The three objects were moved, not shared: root keeps only the new group.
  EXPECT_EQ(root.numChildren(), 1u);
  ASSERT_EQ(group.numChildren(), 3u);
  EXPECT_EQ(&group.child(0), &c);
  EXPECT_EQ(&group.child(1), &a);
  EXPECT_EQ(&group.child(2), &b);
  // With no objects the result is an empty group, not a failure.
  EXPECT_EQ(makeGroup(root).numChildren(), 0u);
}

using UiPortrait = testing::UiTest;

TEST_F(UiPortrait, IsTheCharactersPortraitMadeAtNinetyAndScaled) {
  // The picture has to be in the tree before portrait() looks it up, or a placeholder would come
  // back.
  tree.put(platform::Folder::Resource, "assets/portraits/31.png",
           assets::testing::kPackagedPicture);
  platform::Image& standard = portrait(rt.stage(), assets, 31);
  EXPECT_EQ(standard.width(), 90);
  EXPECT_EQ(standard.height(), 90);
  EXPECT_EQ(standard.xScale, 1);
  EXPECT_EQ(standard.yScale, 1);
  EXPECT_EQ(standard.texture()->pixelWidth(), 3);  // the packaged picture, not a placeholder

  platform::Image& scaled = portrait(rt.stage(), assets, 31, 45, 180);
  // The size asked for becomes a scale on the 90 by 90 image: 45 / 90 = 0.5 across and 180 / 90 =
  // 2 down.
  EXPECT_EQ(scaled.xScale, 0.5);
  EXPECT_EQ(scaled.yScale, 2);
  EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace vostrel::ui
