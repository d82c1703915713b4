// The performance meter: its readout of the frame rate, the texture megabytes cut to two
// decimals, the heap in kilobytes and the stage's children past the game's own nine; the strip
// and the text halfway down the left edge; and the display tree a touch on the strip writes to
// the log, topmost first, with each object's creation tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dev/performance.hpp"
#include "platform/display/texture.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::dev {
namespace {

TEST(PerformanceMeterReadout, TheFiguresAsTheMeterShowsThem) {
  // The sizes and the child count are unsigned, so the last row, with 4 children, holds only if
  // the nine are taken off in signed arithmetic.
  struct Case {
    int fps;
    std::size_t textureBytes, heapBytes, stageChildren;
    std::string shown;
  };
  // A texture megabyte is 1,000,000 bytes, a heap kilobyte 1024. Decimals are cut, never rounded:
  // 999999 shows 000.99, not 001.00, and 1023 heap bytes show 0. The rate is padded to two places
  // and whole megabytes to three digits; larger values widen the text, as 1000 and 1234.56 do.
  const std::vector<Case> cases = {
      {30, 999999, 2048, 9, "FPS: 30 Tex:000.99 Mem:2 Root:0"},
      {30, 1000000, 2048, 9, "FPS: 30 Tex:001.00 Mem:2 Root:0"},
      {30, 5204000, 2048, 9, "FPS: 30 Tex:005.20 Mem:2 Root:0"},
      {30, 123456789, 2048, 9, "FPS: 30 Tex:123.45 Mem:2 Root:0"},
      {30, 1234567890, 2048, 9, "FPS: 30 Tex:1234.56 Mem:2 Root:0"},
      {7, 0, 1023, 12, "FPS:  7 Tex:000.00 Mem:0 Root:3"},
      {1000, 0, 1025 * 1024, 4, "FPS:1000 Tex:000.00 Mem:1025 Root:-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readoutText(c.fps, c.textureBytes, c.heapBytes, c.stageChildren), c.shown);
  }
}

// What "Tex:" reads: four bytes a pixel of every texture the cache holds, each counted once.
TEST(PerformanceMeterTextureBytes, TheCacheCountsEachTextureOnceUntilCleared) {
  const std::filesystem::path images = std::filesystem::path(VOSTREL_TEST_DATA_DIR) / "images";
  platform::TextureCache cache;
  EXPECT_EQ(cache.byteCount(), 0u);
  ASSERT_TRUE(cache.load(images / "quad_4x2.png"));
  // Four by two pixels at four bytes each: 32.
  EXPECT_EQ(cache.byteCount(), 4u * 2 * 4);
  // Loading the same path again must succeed and add nothing, so the total below is 32 + 192 =
  // 224.
  ASSERT_TRUE(cache.load(images / "quad_4x2.png"));
  ASSERT_TRUE(cache.load(images / "green_8x6.jpg"));
  EXPECT_EQ(cache.byteCount(), 4u * 2 * 4 + 8 * 6 * 4);
  cache.clear();
  EXPECT_EQ(cache.byteCount(), 0u);
}

// The meter reads its clock and texture figure through closures over the fixture's fields, so a
// test changes what is shown by assigning a field before the next frame. The heap is fixed at 10 *
// 1024 bytes, which reads Mem:10.
class PerformanceMeterTest : public ::testing::Test {
 protected:
  // Must run before readoutAt or any use of the meter, which is empty until then. The default
  // place is halfway down the left edge, turned a quarter.
  PerformanceMeter& build(PerformanceOptions options = {.x = 0, .y = 160, .rotation = 90}) {
    meter.emplace(runtime,
                  PerformanceSources{.nowMs = [this] { return nowMs; },
                                     .textureBytes = [this] { return textureBytes; },
                                     .heapBytes = [] { return std::size_t{10 * 1024}; }},
                  std::move(options));
    return *meter;
  }
  // Frame by frame at the times given.
  std::string readoutAt(double ms) {
    // The time is set first because the stepped frame reads it through the closure.
    nowMs = ms;
    runtime.stepFrames(1);
    return meter->readout();
  }

  platform::Runtime runtime{platform::testing::logicOnly()};
  double nowMs = 0;
  std::size_t textureBytes = 5204000;
  // Declared last so that it is destroyed first, while the runtime and the fields its closures
  // read still exist.
  std::optional<PerformanceMeter> meter;
};

TEST_F(PerformanceMeterTest, FirstShowsItsPlaceholderThenEveryFrameItsFigures) {
  build();
  EXPECT_EQ(meter->readout(), PerformanceMeter::kFirstText);
  // The meter's own group is the ninth child, so Root reads 0.
  for (int i = 0; i < 8; ++i) runtime.stage().add<platform::Group>();
  // The clock stood at 0 when the meter was built: 1000 / 250 is 4.
  EXPECT_EQ(readoutAt(250), "FPS:  4 Tex:005.20 Mem:10 Root:0")
      << "the first frame counts from the start: a low rate";
  textureBytes = 999999;
  // 33 ms since the last frame: 1000 / 33 shows as 30.
  EXPECT_EQ(readoutAt(283), "FPS: 30 Tex:000.99 Mem:10 Root:0");
  // No time has passed, so there is no interval to divide by.
  EXPECT_EQ(readoutAt(283), "FPS: 30 Tex:000.99 Mem:10 Root:0")
      << "two frames at one time keep the last rate";
  // 16 ms give 62.5, shown as 62.
  EXPECT_EQ(readoutAt(299), "FPS: 62 Tex:000.99 Mem:10 Root:0");
}

TEST_F(PerformanceMeterTest, TheStripAndTheTextStandAtTheirPointAnchoredAtTheBottomAndTurned) {
  build();
  const platform::Rect& strip = meter->strip();
  EXPECT_EQ(strip.width(), 240) << "half the long side";
  EXPECT_EQ(strip.height(), 16) << "a twentieth of the short side";
  EXPECT_EQ(strip.fillColor(), (platform::Color{0, 0, 0, 0.5}));
  EXPECT_DOUBLE_EQ(meter->text().fontSize(), 12.8) << "a twenty-fifth of the short side";
  EXPECT_EQ(meter->text().fillColor(), (platform::Color{0, 1, 0, 1}));
  // Turned a quarter clockwise about its bottom edge's middle: along the left edge.
  const platform::Bounds box = strip.contentBounds();
  // The strip's 240 run down the screen from its point at y 160, 120 either way, giving 40 to 280.
  // Its 16 of height point inward from x 0.
  EXPECT_NEAR(box.xMin, 0, 1e-9);
  EXPECT_NEAR(box.xMax, 16, 1e-9);
  EXPECT_NEAR(box.yMin, 40, 1e-9);
  EXPECT_NEAR(box.yMax, 280, 1e-9);
  EXPECT_EQ(meter->text().rotation, 90);
  EXPECT_EQ(meter->text().anchorY, 1);
  EXPECT_EQ(&meter->strip().parent()->child(1), &meter->text()) << "the text over the strip";
}

TEST_F(PerformanceMeterTest, WithoutAPlaceItStandsAtTheTopOfTheScreen) {
  // Only x is given, so y comes from the default of the options.
  build(PerformanceOptions{.x = 100});
  EXPECT_EQ(meter->strip().x, 100);
  EXPECT_EQ(meter->strip().y, 0);
  EXPECT_EQ(meter->text().y, 0);
}

// The stage as the game holds it: a bottom layer, the layers the dump walks, and the four
// developer layers on top.
class PerformanceMeterDump : public PerformanceMeterTest {
 protected:
  struct Logged {
    std::string tag, message;
    friend bool operator==(const Logged&, const Logged&) = default;
  };

  PerformanceMeterDump() {
    previous_ = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      // The views are copied into strings, as they need not outlive the call.
      logged.push_back({std::string(tag), std::string(message)});
    });
  }
  // The sink captures this fixture, so the earlier one goes back before the members are destroyed.
  ~PerformanceMeterDump() override { platform::setLogSink(std::move(previous_)); }

  std::vector<Logged> logged;

 private:
  platform::LogSink previous_;
};

TEST_F(PerformanceMeterDump, ATouchEndingOnTheStripWritesTheTreeTopmostFirst) {
  platform::Stage& stage = runtime.stage();
  auto& bottom = stage.add<platform::Rect>(480, 320);  // the bottom layer: left out
  bottom.x = 240;
  bottom.y = 160;
  // make leaves a creation tag on the object, while a plain add leaves none and the dump prints a
  // question mark for it.
  platform::Group& scene = vostrel::make<platform::Group>(stage);
  const std::string longText = "A text longer than thirty-two bytes is cut";
  platform::Text& text = vostrel::make<platform::Text>(scene, platform::TextOptions{.text = longText});
  platform::Group& untagged = scene.add<platform::Group>();
  platform::Rect& rect = vostrel::make<platform::Rect>(untagged, 4.0, 4.0);
  untagged.add<platform::Circle>(2.0);
  vostrel::make<platform::Circle>(stage, 3.0);  // above the scene
  build();
  for (int i = 0; i < 3; ++i) stage.add<platform::Group>();  // the other developer layers
  // The stage now holds seven children: bottom, scene, circle, three groups and the meter. The
  // dump leaves out the first and the last four, so only the circle and the scene are walked.
  meter->group().toFront();
  int below = 0;
  // This layer covers the whole screen and would take the touch if the strip let it through.
  bottom.touch.add([&below](const platform::TouchEvent&) {
    ++below;
    return true;
  });

  // The strip's origin is the middle of its bottom edge, so 8 up is its centre.
  const platform::Point at = meter->strip().localToContent({0, -8});
  runtime.injectTouch(1, platform::TouchPhase::Began, at.x, at.y);
  EXPECT_TRUE(logged.empty()) << "the touch's end dumps";
  runtime.injectTouch(1, platform::TouchPhase::Ended, at.x, at.y);

  const auto tagOf = [](const platform::DisplayObject& o) { return creationTag(o)->texture; };
  // Siblings run from last added to first: the circle before the scene, the untagged group before
  // the text. Each depth indents by two more spaces. Seven children less nine give the closing -2.
  const std::vector<Logged> expected = {
      {"-----------------START-----------------", ""},
      {"Depth:0 [GROUP: ?]", ""},
      {"Depth:1   " + tagOf(stage.child(2)), ""},
      {"Depth:1   " + tagOf(scene), ""},
      {"Depth:2     [GROUP: ?]", ""},
      {"Depth:3       [OBJECT: ?]", ""},
      {"Depth:3       " + tagOf(rect), ""},
      {"Depth:2     [TEXT:\"" + longText.substr(0, 32) + "\" " + creationTag(text)->callPoint +
           "]",
       ""},
      {"==================END==================", ""},
      {"Root Children", "-2"},
  };
  EXPECT_EQ(logged, expected);
  EXPECT_EQ(below, 0);
  // The expected lines take their tags from the objects themselves, so this pins down the form of
  // a tag on its own.
  EXPECT_TRUE(tagOf(rect).starts_with("[RECT:/")) << tagOf(rect);
}

// Layers are left out by position: here the meter's group is the first child and counts as the
// bottom layer, and the four groups above it as the developer layers. The lines come without the
// START and END marks, which only the touch's log adds.
TEST_F(PerformanceMeterDump, AStageWithNothingBetweenTheLeftOutLayersWritesItselfAlone) {
  build();
  for (int i = 0; i < 4; ++i) runtime.stage().add<platform::Group>();
  EXPECT_EQ(displayTreeLines(runtime.stage()), std::vector<std::string>{"Depth:0 [GROUP: ?]"});
}

}  // namespace
}  // namespace vostrel::dev
