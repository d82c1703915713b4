// Ownership and ordering in the display tree.
#include <gtest/gtest.h>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"

namespace platform {
namespace {

// Lists the direct children from back to front: index 0 is the one drawn first.
std::vector<std::string> names(const Group& g) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < g.numChildren(); ++i) out.push_back(g.child(i).name);
  return out;
}

class Ordering : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : {"a", "b", "c", "d"}) stage.add<Rect>(1, 1).name = n;
  }
  // Looks up by the current order, so the same index can mean another object after a move.
  DisplayObject& at(std::size_t i) { return stage.child(i); }
  Stage stage;
};

TEST_F(Ordering, ToFrontAndToBack) {
  at(1).toFront();
  EXPECT_EQ(names(stage), (std::vector<std::string>{"a", "c", "d", "b"}));
  // The order is now a, c, d, b, so index 2 is "d".
  at(2).toBack();
  EXPECT_EQ(names(stage), (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST_F(Ordering, InsertAtIndexWithinTheSameGroup) {
  stage.insert(2, at(0));  // "a" to index 2 of the order after taking it out
  EXPECT_EQ(names(stage), (std::vector<std::string>{"b", "c", "a", "d"}));
  // Index 0 is now "b".
  stage.insert(99, at(0));  // clamped to the top
  EXPECT_EQ(names(stage), (std::vector<std::string>{"c", "a", "d", "b"}));
}

TEST_F(Ordering, InsertMovesBetweenGroups) {
  auto& g = stage.add<Group>();
  g.name = "g";
  g.insert(at(0));
  EXPECT_EQ(names(stage), (std::vector<std::string>{"b", "c", "d", "g"}));
  ASSERT_EQ(g.numChildren(), 1u);
  EXPECT_EQ(g.child(0).name, "a");
  EXPECT_EQ(g.child(0).parent(), &g);
}

TEST_F(Ordering, AGroupCannotBeInsertedIntoItsOwnSubtree) {
  auto& outer = stage.add<Group>();
  auto& inner = outer.add<Group>();
  // Outer already holds inner, so accepting this would make a cycle cut off from the stage. The
  // call changes nothing and both parents stay.
  inner.insert(outer);
  EXPECT_EQ(outer.parent(), &stage);
  EXPECT_EQ(inner.parent(), &outer);
}

TEST(Removal, EndsTheLifetimeOfTheWholeSubtreeAtOnce) {
  Stage stage;
  auto& g = stage.add<Group>();
  auto& child = g.add<Group>();
  auto& leaf = child.add<Rect>(1, 1);
  // A Ref turns false as soon as its object is removed, although the memory is still there.
  Ref<Rect> ref(leaf);
  Ref<Group> groupRef(g);

  g.removeSelf();
  EXPECT_EQ(stage.numChildren(), 0u);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(groupRef);
  // Memory stays until the end of the frame so a listener of the object can still return.
  EXPECT_EQ(stage.pendingRelease(), 1u);
  // The reference is still readable here because the release has not run yet; after releaseRemoved
  // it must not be used.
  g.removeSelf();  // removing twice is safe
  stage.releaseRemoved();
  EXPECT_EQ(stage.pendingRelease(), 0u);
}

TEST(Removal, RemoveAllReleasesEveryChild) {
  Stage stage;
  std::vector<Ref<Rect>> refs;
  for (int i = 0; i < 5; ++i) refs.emplace_back(stage.add<Rect>(1, 1));
  stage.removeAll();
  EXPECT_EQ(stage.numChildren(), 0u);
  for (auto& r : refs) EXPECT_FALSE(r);
  stage.releaseRemoved();
}

TEST(Removal, AnObjectCanRemoveItselfFromItsOwnListener) {
  Stage stage;
  auto& r = stage.add<Rect>(10, 10);
  bool after = false;
  // Returning true marks the event as handled. The flag is read after the removal, so the object
  // has to outlive its own listener call.
  r.touch.add([&](const TouchEvent& e) {
    e.target->removeSelf();
    after = e.target->removed();  // still valid memory here
    return true;
  });
  r.touch.emitUntilHandled(TouchEvent{TouchPhase::Began, 1, 0, 0, 0, 0, 0, &r});
  EXPECT_TRUE(after);
  stage.releaseRemoved();
}

TEST(Removal, RemovedObjectsCannotBeReinserted) {
  Stage stage;
  auto& g = stage.add<Group>();
  auto& r = stage.add<Rect>(1, 1);
  r.removeSelf();
  // Removal is final: the insert is ignored without an error, and the group stays empty.
  g.insert(r);
  EXPECT_EQ(g.numChildren(), 0u);
  stage.releaseRemoved();
}

TEST(Bounds, GroupBoundsAreTheUnionOfItsChildren) {
  Stage stage;
  auto& g = stage.add<Group>();
  g.x = 100;
  auto& a = g.add<Rect>(10, 10);
  a.x = -20;
  auto& b = g.add<Rect>(10, 10);
  b.x = 20;
  b.yScale = 2;
  // Positions are centres, so a spans -25 to -15 and b spans 15 to 25, 50 in all. The doubled
  // scale makes b 20 high. With the group at 100, the left edge is 100 - 25 = 75.
  EXPECT_DOUBLE_EQ(g.width(), 50);
  EXPECT_DOUBLE_EQ(g.height(), 20);
  EXPECT_DOUBLE_EQ(g.contentBounds().xMin, 75);
}

}  // namespace
}  // namespace platform
