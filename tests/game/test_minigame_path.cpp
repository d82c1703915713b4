// The finger path as the mini-game draws it: nothing before three points, two lines a point
// after, the end dot, the path's colour held to what can show, the spark, and the clearing.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/colors.hpp"
#include "minigame_fixture.hpp"
#include "overlays/battle/minigame/play_look.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"

namespace vostrel::testing {
namespace {

using overlays::FieldPoint;

// Above every sphere's picture (the spheres lie at y 125 and below) and, the target having no
// shields, with no blade on the field.
constexpr double kClearY = 60;

std::vector<platform::Point> clearRun(std::size_t points) {
  std::vector<platform::Point> run;
  for (std::size_t k = 0; k < points; ++k) run.push_back({20 + 15.0 * static_cast<double>(k), kClearY});
  return run;
}

// Every object of type T under `group`, in drawing order.
template <class T>
void collect(const platform::Group& group, std::vector<const T*>& found) {
  for (std::size_t k = 0; k < group.numChildren(); ++k) {
    const platform::DisplayObject& child = group.child(k);
    if (const auto* object = dynamic_cast<const T*>(&child)) found.push_back(object);
    if (const auto* inner = dynamic_cast<const platform::Group*>(&child)) collect(*inner, found);
  }
}
std::vector<const platform::Line*> linesUnder(const platform::Group& group) {
  std::vector<const platform::Line*> found;
  collect(group, found);
  return found;
}
const platform::Circle* lastCircle(const platform::Group& group) {
  std::vector<const platform::Circle*> found;
  collect(group, found);
  return found.empty() ? nullptr : found.back();
}
bool hasSprite(const platform::Group& group) {
  std::vector<const platform::Sprite*> found;
  collect(group, found);
  return !found.empty();
}

// The play ends and closes the overlay at once, so what is drawn at the end is read through
// references to the path layer.
class MinigameFieldPath : public MinigameFixture {
 protected:
  overlays::PathLook& look() const { return liveMinigame().path(); }
  std::vector<const platform::Line*> lines() const {
    return linesUnder(liveMinigame().field().pathLayer());
  }
};

TEST_F(MinigameFieldPath, NothingIsDrawnBeforeThreePointsThenTwoLinesEachPoint) {
  openAndPlay();
  const std::vector<platform::Point> points = clearRun(20);
  drag({points[0], points[1]});
  EXPECT_EQ(look().lineCount(), 0u);
  EXPECT_EQ(look().endDot(), nullptr);
  EXPECT_FALSE(look().hasSpark());
  for (std::size_t k = 2; k < points.size(); ++k) {
    fingerMove(points[k]);
    ASSERT_EQ(look().lineCount(), 2 * (k - 1)) << k;
  }
  EXPECT_EQ(lines().size(), look().lineCount());
  // The newest two end at points 19 and 20 (counted from 1).
  const std::vector<const platform::Line*> drawn = lines();
  EXPECT_DOUBLE_EQ(drawn[drawn.size() - 2]->strokeWidth, overlays::pathLineWidth(19));
  EXPECT_DOUBLE_EQ(drawn.back()->strokeWidth, overlays::pathLineWidth(20));
  EXPECT_EQ(drawn.back()->blendMode, platform::BlendMode::Add);
  ASSERT_NE(look().endDot(), nullptr);
  EXPECT_DOUBLE_EQ(look().endDot()->radius(), overlays::pathEndDot(overlays::pathLineWidth(20)));
  EXPECT_DOUBLE_EQ(look().endDot()->x, points.back().x);
}

TEST_F(MinigameFieldPath, APointNineAwayIsDroppedAndDrawsNothing) {
  openAndPlay();
  const std::vector<platform::Point> points = clearRun(3);
  drag(points);
  ASSERT_EQ(look().lineCount(), 2u);
  fingerMove({points.back().x + 9, kClearY});
  EXPECT_EQ(look().lineCount(), 2u);
  fingerMove({points.back().x + 10, kClearY});
  EXPECT_EQ(look().lineCount(), 4u);
}

TEST_F(MinigameFieldPath, ALiftBeforeAnyTakeClearsTheDrawingAndPlayGoesOn) {
  openAndPlay();
  drag(clearRun(5));
  ASSERT_TRUE(look().hasSpark());
  fingerUp({200, kClearY});
  EXPECT_EQ(look().lineCount(), 0u);
  EXPECT_EQ(look().endDot(), nullptr);
  EXPECT_FALSE(look().hasSpark());
  EXPECT_TRUE(lines().empty());
  ASSERT_TRUE(playing());
  // A new path draws afresh.
  drag(clearRun(3));
  EXPECT_EQ(look().lineCount(), 2u);
  EXPECT_TRUE(look().hasSpark());
}

TEST_F(MinigameFieldPath, TheSparkComesWithTheFirstDrawingMovesAlongAndGoesAtTheEnd) {
  openAndPlay();
  const std::vector<platform::Point> points = clearRun(4);
  drag({points[0], points[1], points[2]});
  const platform::Group* spark = look().spark();
  ASSERT_NE(spark, nullptr);
  EXPECT_DOUBLE_EQ(spark->x, points[1].x);  // the start of the newest segment
  fingerMove(points[3]);
  EXPECT_EQ(look().spark(), spark);
  EXPECT_DOUBLE_EQ(spark->x, points[2].x);

  // A take pulses it; the lift after it ends play, and the spark goes.
  play().touchSphere(0);
  run(kStepMs);
  ASSERT_EQ(play().touchOrder().size(), 1u);
  EXPECT_GT(look().spark()->xScale, 2);
  const platform::Ref<platform::Group> held(look().spark());
  const platform::Ref<platform::Group> layer(liveMinigame().field().pathLayer());
  fingerUp(points[3]);
  ASSERT_TRUE(layer);
  EXPECT_FALSE(held);
  EXPECT_FALSE(hasSprite(*layer));
  EXPECT_FALSE(linesUnder(*layer).empty());  // the drawing stays for the end
}

// The spark pulses for a take only when the path had it before: the first tested segment makes
// it, so a sphere that segment takes leaves it as made.
TEST_F(MinigameFieldPath, ATakeByTheFirstTestedSegmentLeavesTheNewSparkUnpulsed) {
  boosts({{1, 2}});
  openAndPlay();
  drag(strokeAcross(0));
  ASSERT_EQ(play().touchOrder().size(), 1u);
  ASSERT_TRUE(look().hasSpark());
  EXPECT_DOUBLE_EQ(look().spark()->xScale, 1);
}

TEST_F(MinigameFieldPath, TheExcellentEndsPointIsDrawnToo) {
  boosts({{1, 1}});
  openAndPlay();
  const FieldPoint at = play().spheres()[0].at;
  const platform::Ref<platform::Group> layer(liveMinigame().field().pathLayer());
  drag(strokeAcross(0));
  ASSERT_TRUE(layer);
  // The stroke's three points, then the sphere's centre.
  EXPECT_EQ(linesUnder(*layer).size(), 4u);
  const platform::Circle* end = lastCircle(*layer);
  ASSERT_NE(end, nullptr);
  EXPECT_DOUBLE_EQ(end->x, at.x);
  EXPECT_DOUBLE_EQ(end->y, at.y);
  EXPECT_FALSE(hasSprite(*layer));
}

TEST_F(MinigameFieldPath, ThePathsColourIsHeldToWhatCanShow) {
  // Nine seconds: above five left the blend runs past yellow.
  heroUnit().answers.minigameTime = 9;
  openAndPlay();
  drag(clearRun(3));
  ASSERT_GT(play().time(), overlays::kPathYellowMs);
  ASSERT_GT(overlays::pathColor(play().time(), false).g, 1);
  const platform::Color drawn = lines().back()->strokeColor();
  EXPECT_DOUBLE_EQ(drawn.r, 1);
  EXPECT_DOUBLE_EQ(drawn.g, 1);
  EXPECT_GT(drawn.b, hexColor(colors::yellow).b);  // the blend past yellow, still below 1
  EXPECT_LT(drawn.b, 1);
  EXPECT_EQ(look().endDot()->fillColor(), drawn);
}

}  // namespace
}  // namespace vostrel::testing
