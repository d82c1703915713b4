// Hit testing through nested, rotated, scaled and mirrored groups.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "platform/input.hpp"

namespace platform {
namespace {

struct Case {
  const char* what;
  Point point;
  const char* expected;  // name of the topmost object hit, or "" for none
};

// A fixture with one of each transform:
//  - "plain": a 40x20 rect centred at (60, 40);
//  - "rotated": a 40x10 rect in a group at (200, 100) rotated 90 degrees (so 10 wide, 40 high);
//  - "scaled": a 10x10 rect scaled 3x in a group at (60, 200) (so 30x30);
//  - "mirrored": a 20x10 rect anchored at its left edge, in a group at (300, 200) with
//    xScale -1 (so it extends to the left of 300);
//  - "clipped": a 100x100 rect in a 20x20 container at (400, 60).
class HitTestTable : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& plain = stage.add<Rect>(40, 20);
    plain.x = 60;
    plain.y = 40;
    plain.name = "plain";

    auto& turn = stage.add<Group>();
    turn.x = 200;
    turn.y = 100;
    turn.rotation = 90;
    turn.add<Rect>(40, 10).name = "rotated";

    auto& big = stage.add<Group>();
    big.x = 60;
    big.y = 200;
    big.xScale = big.yScale = 3;
    big.add<Rect>(10, 10).name = "scaled";

    auto& mirror = stage.add<Group>();
    mirror.x = 300;
    mirror.y = 200;
    mirror.xScale = -1;
    auto& m = mirror.add<Rect>(20, 10);
    m.anchorX = 0;
    m.name = "mirrored";

    auto& box = stage.add<Container>(20, 20);
    box.x = 400;
    box.y = 60;
    box.add<Rect>(100, 100).name = "clipped";
  }
  Stage stage;
};

TEST_F(HitTestTable, TopmostObjectUnderEachPoint) {
  const Case cases[] = {
      {"plain centre", {60, 40}, "plain"},
      {"plain edge inside", {79, 49}, "plain"},
      {"plain just outside", {81, 40}, ""},
      {"rotated: tall now", {200, 118}, "rotated"},
      {"rotated: no longer wide", {218, 100}, ""},
      {"scaled corner", {74, 214}, "scaled"},
      {"scaled beyond", {77, 200}, ""},
      {"mirrored extends left", {285, 200}, "mirrored"},
      {"mirrored not right", {305, 200}, ""},
      {"clipped inside the box", {405, 65}, "clipped"},
      {"clipped outside the box", {430, 60}, ""},
  };
  for (const Case& c : cases) {
    auto hits = hitTest(stage, c.point);
    const std::string top = hits.empty() ? "" : hits.front()->name;
    EXPECT_EQ(top, c.expected) << c.what;
  }
}

TEST(HitTest, GroupFollowsItsHitChildrenAndOrderIsTopDown) {
  Stage stage;
  auto& group = stage.add<Group>();
  group.name = "group";
  auto& below = group.add<Rect>(50, 50);
  below.name = "below";
  auto& above = group.add<Rect>(50, 50);
  above.name = "above";
  auto& top = stage.add<Rect>(10, 10);
  top.name = "top";

  std::vector<std::string> names;
  for (auto* hit : hitTest(stage, Point{0, 0})) names.push_back(hit->name);
  EXPECT_EQ(names, (std::vector<std::string>{"top", "above", "below", "group"}));
}

TEST(HitTest, InvisibleObjectsOnlyWhenKeptHitTestable) {
  Stage stage;
  auto& r = stage.add<Rect>(10, 10);
  r.isVisible = false;
  EXPECT_TRUE(hitTest(stage, Point{0, 0}).empty());
  r.isHitTestable = true;
  EXPECT_EQ(hitTest(stage, Point{0, 0}).size(), 1u);
  r.isVisible = true;
  r.alpha = 0;
  r.isHitTestable = false;
  EXPECT_TRUE(hitTest(stage, Point{0, 0}).empty());
}

TEST(HitTest, InvisibleGroupHidesItsSubtree) {
  Stage stage;
  auto& g = stage.add<Group>();
  g.add<Rect>(10, 10);
  g.isVisible = false;
  EXPECT_TRUE(hitTest(stage, Point{0, 0}).empty());
}

TEST(HitTest, CircleHitsItsDiscNotItsCorners) {
  Stage stage;
  stage.add<Circle>(10);
  EXPECT_EQ(hitTest(stage, Point{7, 0}).size(), 1u);
  EXPECT_TRUE(hitTest(stage, Point{9, 9}).empty());
}

TEST(HitTest, ZeroScaleIsNeverHit) {
  Stage stage;
  auto& r = stage.add<Rect>(10, 10);
  r.xScale = 0;
  EXPECT_TRUE(hitTest(stage, Point{0, 0}).empty());
}

TEST(Transforms, LocalAndContentRoundTripThroughNestedGroups) {
  Stage stage;
  auto& outer = stage.add<Group>();
  outer.x = 100;
  outer.rotation = 30;
  outer.yScale = -2;
  auto& inner = outer.add<Group>();
  inner.x = 5;
  inner.y = -7;
  inner.rotation = -75;
  inner.xScale = 0.5;
  auto& r = inner.add<Rect>(4, 4);
  r.x = 3;

  const Point local{1.5, -2};
  const Point content = r.localToContent(local);
  const Point back = r.contentToLocal(content);
  EXPECT_NEAR(back.x, local.x, 1e-9);
  EXPECT_NEAR(back.y, local.y, 1e-9);
}

TEST(Transforms, ContentBoundsOfARotatedRect) {
  Stage stage;
  auto& r = stage.add<Rect>(20, 10);
  r.x = 50;
  r.y = 50;
  r.rotation = 90;
  const Bounds b = r.contentBounds();
  EXPECT_NEAR(b.xMin, 45, 1e-9);
  EXPECT_NEAR(b.xMax, 55, 1e-9);
  EXPECT_NEAR(b.yMin, 40, 1e-9);
  EXPECT_NEAR(b.yMax, 60, 1e-9);
}

TEST(Transforms, AnchorsPlaceTheBoxAroundThePosition) {
  Stage stage;
  auto& r = stage.add<Rect>(20, 10);
  r.anchorX = 0;
  r.anchorY = 1;
  r.x = 10;
  r.y = 10;
  const Bounds b = r.contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 10);
  EXPECT_DOUBLE_EQ(b.xMax, 30);
  EXPECT_DOUBLE_EQ(b.yMin, 0);
  EXPECT_DOUBLE_EQ(b.yMax, 10);
}

}  // namespace
}  // namespace platform
