/*
 * Checks sprite animation on a runtime clock that the tests step by hand, so that each expected
 * frame and event time can be worked out exactly. Most tests put a sprite over a strip of
 * one-pixel frames on the stage, play it, advance the clock, and compare the frame shown or the
 * events a Recorder collected. Events come from the runtime's frame updates, so they carry the
 * time of a display frame, not the exact moment at which an animation frame was due. The drawing
 * tests at the end cover trimmed frames, the content box and tinting, and the ones that read
 * pixels run with rendering on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/image_sheet.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Color;
using platform::ImageSheet;
using platform::Runtime;
using platform::RuntimeOptions;
using platform::SheetFrame;
using platform::SheetLayout;
using platform::Sprite;
using platform::SpriteEvent;
using platform::SpritePhase;
using platform::SpriteSequence;

// n frames of 1 x 1 pixel side by side.
std::shared_ptr<const ImageSheet> strip(int n) {
  // Opaque white throughout: the timing tests look at frame numbers, not at pixels.
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n), 0xffffffffu);
  SheetLayout layout;
  for (int i = 0; i < n; ++i) {
    layout.frames.push_back(SheetFrame{.x = i, .y = 0, .width = 1, .height = 1});
  }
  auto made = ImageSheet::make(platform::Texture::fromPixels(n, 1, pixels.data()), layout);
  // make returns either a sheet or a failure; std::get throws on the latter, which fails the test
  // that asked for the strip.
  return std::get<std::shared_ptr<const ImageSheet>>(made);
}

// Without rendering there is no canvas to read, but the clock, the stage and the events work as
// usual.
Runtime logicRuntime(double fps = 30) {
  return Runtime(RuntimeOptions{.framesPerSecond = fps, .render = false});
}

struct Seen {
  SpritePhase phase;
  int frame;
  double timeMs;
  // Compares times exactly, which works because the Recorder stores them rounded to whole
  // milliseconds.
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  // Indexed by the phase's value, so the order must follow the enumerators of SpritePhase.
  static const char* kNames[] = {"began", "next", "loop", "ended"};
  return out << kNames[static_cast<int>(s.phase)] << " " << s.frame << " @" << s.timeMs;
}

// Every event of a sprite with the loop time it came at.
struct Recorder {
  // The listener holds this and the runtime by reference, so the recorder must stay where it is
  // for as long as the sprite can send events.
  Recorder(Sprite& sprite, Runtime& runtime) {
    sprite.animation.add([this, &runtime](const SpriteEvent& e) {
      // At 30 fps the first frame comes at 33.33 ms and is noted as 33.
      seen.push_back(Seen{e.phase, e.frame, std::round(runtime.now())});
    });
  }
  std::vector<Seen> seen;
};

int count(const std::vector<Seen>& seen, SpritePhase phase) {
  int n = 0;
  for (const Seen& s : seen) n += s.phase == phase ? 1 : 0;
  return n;
}

// --- Timing on the loop clock ----------------------------------------------------------------

class SpriteFrameRate : public ::testing::TestWithParam<double> {};

TEST_P(SpriteFrameRate, EightFramesOver800msChangeEvery100ms) {
  Runtime runtime = logicRuntime(GetParam());
  Sprite& sprite = runtime.stage().add<Sprite>(runtime, strip(8), SpriteSequence{.time = 800});
  sprite.play();
  int changes = 0;
  // Began marks the start and is no change of frame, so it is left out of the count.
  sprite.animation.add([&](const SpriteEvent& e) { changes += e.phase != SpritePhase::Began; });
  const int frames = static_cast<int>(std::lround(GetParam() * 2));  // two seconds
  for (int k = 1; k <= frames; ++k) {
    runtime.stepFrames(1);
    const double t = k * runtime.frameIntervalMs();
    // The small addition keeps a time that should be exactly 100 ms from rounding down to the
    // frame before. At 300 ms this gives 3 % 8 + 1 = 4; at 800 ms it gives 8 % 8 + 1 = 1, the
    // start of the next pass.
    const int expected = static_cast<int>(std::floor(t / 100 + 1e-9)) % 8 + 1;
    ASSERT_EQ(sprite.frame(), expected) << "at " << t << " ms";
  }
  EXPECT_EQ(changes, 20);  // one at every 100 ms, loops included
}

// At these rates 100 ms is 3, 6 and 5 display frames, so each change falls on a display frame.
INSTANTIATE_TEST_SUITE_P(SpriteTiming, SpriteFrameRate, ::testing::Values(30.0, 60.0, 50.0));

TEST(SpriteTiming, FramesShorterThanADisplayFrameAreSkippedAndThePassEndsOnTime) {
  // 36 frames at 16 ms: a 576 ms pass at 30 fps.
  Runtime runtime = logicRuntime(30);
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(36), SpriteSequence{.time = 576, .loopCount = 1});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  sprite.play();
  runtime.stepFrames(1);
  // 33.3 / 16 is a little over 2, so two frames are over and the third is showing.
  EXPECT_EQ(sprite.frame(), 3);  // 33 ms in: frames 1 and 2 have passed
  // 566.7 / 16 is about 35.4, so the last frame is showing but the pass still has some 9 ms to
  // run.
  runtime.stepFrames(16);        // 567 ms
  EXPECT_TRUE(sprite.isPlaying());
  runtime.stepFrames(1);  // 600 ms
  EXPECT_FALSE(sprite.isPlaying());
  EXPECT_EQ(sprite.frame(), 36);
  // Each of the first 17 display frames moved the sprite on; the 18th ended the pass and sent no
  // Next.
  EXPECT_EQ(count(seen, SpritePhase::Next), 17);  // one per display frame that changed it
  // The pass is over at 576 ms, but the event comes with the display frame at 600.
  EXPECT_EQ(seen.back(), (Seen{SpritePhase::Ended, 36, 600}));
}

TEST(SpriteTiming, PlayingCountsFromTheMomentOfPlay) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite = runtime.stage().add<Sprite>(runtime, strip(4), SpriteSequence{.time = 400});
  // A second goes by before play, two and a half passes' worth, and must not count.
  runtime.advance(1000);
  EXPECT_EQ(sprite.frame(), 1);
  sprite.play();
  // Each frame lasts 100 ms: 80 ms after play is still frame 1, and the next 20 ms bring frame 2.
  runtime.advance(80);
  EXPECT_EQ(sprite.frame(), 1);
  runtime.advance(20);
  EXPECT_EQ(sprite.frame(), 2);
}

TEST(SpriteTiming, SuspensionStopsTheSprite) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite = runtime.stage().add<Sprite>(runtime, strip(4), SpriteSequence{.time = 400});
  sprite.play();
  runtime.advance(60);
  runtime.suspend();
  runtime.advance(5000);
  runtime.resume();
  // 60 + 20 = 80 ms of loop time, so the first frame still has 20 ms left.
  runtime.advance(20);
  EXPECT_EQ(sprite.frame(), 1);
  runtime.advance(20);  // 100 ms of loop time; the 5 s suspended do not count
  EXPECT_EQ(sprite.frame(), 2);
}

// --- Loops and their events ----------------------------------------------------------------

TEST(SpriteEvents, ComeInOrderThroughEveryPass) {
  Runtime runtime = logicRuntime(50);  // a frame every 20 ms
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(4), SpriteSequence{.time = 400, .loopCount = 2});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  sprite.play();
  runtime.advance(2000);
  // Began comes with the first update after play, at 20 ms, not from play itself. At 400 ms a Loop
  // takes the place of the Next for frame 1, and at 800 ms the last pass sends Ended and stays on
  // frame 4.
  const std::vector<Seen> expected{
      {SpritePhase::Began, 1, 20}, {SpritePhase::Next, 2, 100}, {SpritePhase::Next, 3, 200},
      {SpritePhase::Next, 4, 300}, {SpritePhase::Loop, 1, 400}, {SpritePhase::Next, 2, 500},
      {SpritePhase::Next, 3, 600}, {SpritePhase::Next, 4, 700}, {SpritePhase::Ended, 4, 800}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(sprite.isPlaying());
  EXPECT_EQ(sprite.frame(), 4);
}

// A loopCount of 0 repeats without end, and N passes give N - 1 loop events, as the last pass
// sends Ended instead.
struct LoopCase {
  int loopCount;
  int loops;         // loop events in 5 s
  double endedAtMs;  // 0: never
};

class SpriteLoopCount : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SpriteLoopCount, EndsAfterItsPasses) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite = runtime.stage().add<Sprite>(
      runtime, strip(4), SpriteSequence{.time = 400, .loopCount = GetParam().loopCount});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  sprite.play();
  // Stops short of 5 s. The endless case has looped at 400, 800 and so on up to 4800 ms, which
  // makes 12; the next would come at 5200.
  runtime.advance(4990);
  EXPECT_EQ(count(seen, SpritePhase::Loop), GetParam().loops);
  EXPECT_EQ(count(seen, SpritePhase::Began), 1);
  if (GetParam().endedAtMs > 0) {
    ASSERT_EQ(count(seen, SpritePhase::Ended), 1);
    // Ended must also be the last event, with nothing sent after it.
    EXPECT_EQ(seen.back().timeMs, GetParam().endedAtMs);
  } else {
    EXPECT_EQ(count(seen, SpritePhase::Ended), 0);
    EXPECT_TRUE(sprite.isPlaying());
  }
}

INSTANTIATE_TEST_SUITE_P(SpriteEvents, SpriteLoopCount,
                         ::testing::Values(LoopCase{1, 0, 400}, LoopCase{3, 2, 1200},
                                           LoopCase{0, 12, 0}));

// The three 10 ms passes are all over within the first display frame at 33 ms. None is swallowed:
// two loops and the end are reported at the same time, in order.
TEST(SpriteEvents, PassesShorterThanADisplayFrameEachReportALoop) {
  Runtime runtime = logicRuntime(30);
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(2), SpriteSequence{.time = 10, .loopCount = 3});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  sprite.play();
  runtime.stepFrames(1);
  const std::vector<Seen> expected{{SpritePhase::Began, 1, 33},
                                   {SpritePhase::Loop, 1, 33},
                                   {SpritePhase::Loop, 2, 33},
                                   {SpritePhase::Ended, 2, 33}};
  EXPECT_EQ(seen, expected);
}

TEST(SpriteEvents, ASpriteMayRemoveItselfWhenItEnds) {
  Runtime runtime = logicRuntime(50);
  // Counted before the sprite exists, so that the last check can show that the sprite's own hold
  // on the frame signal went with it.
  const std::size_t listeners = runtime.events().frame.size();
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(4), SpriteSequence{.time = 100, .loopCount = 1});
  platform::Ref<Sprite> ref(sprite);
  int ended = 0;
  sprite.animation.add([&](const SpriteEvent& e) {
    if (e.phase != SpritePhase::Ended) return;
    ++ended;
    // Destroys the sprite while it is still sending this event, so neither e.target nor the sprite
    // reference may be used afterwards.
    e.target.removeSelf();
  });
  sprite.play();
  runtime.advance(500);
  EXPECT_EQ(ended, 1);
  // The Ref is the one way left to ask about the sprite, as the plain reference now dangles.
  EXPECT_FALSE(ref);
  EXPECT_EQ(runtime.stage().numChildren(), 0u);
  EXPECT_EQ(runtime.events().frame.size(), listeners);
}

TEST(SpriteEvents, AListenerThatPausesStopsTheRestOfTheUpdate) {
  Runtime runtime = logicRuntime(30);
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(2), SpriteSequence{.time = 10, .loopCount = 5});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  // The first 33 ms update covers three passes of 10 ms and would report three loops. Pausing in
  // the first must hold back the other two.
  sprite.animation.add([&](const SpriteEvent& e) {
    if (e.phase == SpritePhase::Loop) e.target.pause();
  });
  sprite.play();
  runtime.stepFrames(1);
  EXPECT_EQ(count(seen, SpritePhase::Loop), 1);
  EXPECT_FALSE(sprite.isPlaying());
}

TEST(SpriteEvents, PlayingAgainAfterTheEndStartsOver) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(4), SpriteSequence{.time = 400, .loopCount = 1});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  sprite.play();
  runtime.advance(500);
  seen.clear();
  sprite.play();
  // The return to frame 1 happens in play itself, before the clock moves.
  EXPECT_EQ(sprite.frame(), 1);
  runtime.advance(100);
  // Starting over counts as a new start, unlike going on after a pause, so Began is sent again.
  EXPECT_EQ(count(seen, SpritePhase::Began), 1);
  EXPECT_EQ(sprite.frame(), 2);
}

// --- Control -------------------------------------------------------------------------------

TEST(SpriteControl, PauseHoldsThePositionAndPlayGoesOnFromIt) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite = runtime.stage().add<Sprite>(runtime, strip(8), SpriteSequence{.time = 800});
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  sprite.play();
  // 260 ms is 60 ms into frame 3, and that part must survive the pause: frame 4 is due after 40 ms
  // more of playing, not after 100.
  runtime.advance(260);
  EXPECT_EQ(sprite.frame(), 3);
  sprite.pause();
  EXPECT_FALSE(sprite.isPlaying());
  const std::size_t eventsBefore = seen.size();
  runtime.advance(1000);
  EXPECT_EQ(sprite.frame(), 3);
  EXPECT_EQ(seen.size(), eventsBefore);
  sprite.play();
  runtime.advance(20);
  EXPECT_EQ(sprite.frame(), 3);
  runtime.advance(20);  // 300 ms of playing
  EXPECT_EQ(sprite.frame(), 4);
  EXPECT_EQ(count(seen, SpritePhase::Began), 1);  // resuming is no new start
}

TEST(SpriteControl, SetFrameShowsItAndPlaysOnFromIt) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(8), SpriteSequence{.time = 800, .loopCount = 1});
  // Works on a sprite that has not been played yet, and does not set it going.
  EXPECT_TRUE(sprite.setFrame(5));
  EXPECT_EQ(sprite.frame(), 5);
  EXPECT_FALSE(sprite.isPlaying());
  sprite.play();
  // Play goes on from the beginning of frame 5, so a full 100 ms passes before frame 6.
  runtime.advance(100);
  EXPECT_EQ(sprite.frame(), 6);
  runtime.advance(1000);
  EXPECT_FALSE(sprite.isPlaying());

  // After the end: the rest of the last pass.
  EXPECT_TRUE(sprite.setFrame(7));
  sprite.play();
  runtime.advance(100);
  EXPECT_EQ(sprite.frame(), 8);
  EXPECT_TRUE(sprite.isPlaying());
  runtime.advance(100);
  EXPECT_FALSE(sprite.isPlaying());
  EXPECT_EQ(sprite.frame(), 8);
}

TEST(SpriteControl, SetFrameOutsideTheSequenceIsRefused) {
  Runtime runtime = logicRuntime();
  // Frame numbers count from 1 within the sequence, so valid ones are 1 to 4, standing for sheet
  // frames 3 to 6.
  Sprite& sprite =
      runtime.stage().add<Sprite>(runtime, strip(8), SpriteSequence{.start = 3, .count = 4});
  platform::testing::LogCapture warnings("WARN");
  EXPECT_EQ(sprite.frameCount(), 4);
  EXPECT_FALSE(sprite.setFrame(0));
  EXPECT_FALSE(sprite.setFrame(5));
  // One warning for each refused call.
  EXPECT_EQ(warnings.lines.size(), 2u);
  EXPECT_TRUE(sprite.setFrame(4));
  // Frame 4 of a sequence starting at 3 is sheet frame 3 + 4 - 1 = 6.
  EXPECT_EQ(sprite.sheetFrame(), 6);
}

TEST(SpriteControl, SequencesPlayTheirOwnFrames) {
  Runtime runtime = logicRuntime(50);
  Sprite& sprite = runtime.stage().add<Sprite>(
      runtime, strip(6),
      std::vector<SpriteSequence>{
          SpriteSequence{.name = "idle", .start = 1, .count = 2, .time = 200},
          SpriteSequence{.name = "hit", .frames = {6, 4, 4, 5}, .time = 400}});
  // With no sequence chosen, the first in the list is the current one.
  EXPECT_EQ(sprite.sequence(), "idle");
  sprite.play();
  runtime.advance(100);
  EXPECT_EQ(sprite.sheetFrame(), 2);

  // Attached after "idle" has begun, so the first event it sees belongs to "hit".
  Recorder recorder(sprite, runtime);
  auto& seen = recorder.seen;
  EXPECT_TRUE(sprite.setSequence("hit"));
  // Changing the sequence stops the sprite and puts it on the first frame; it needs a new play.
  EXPECT_FALSE(sprite.isPlaying());
  EXPECT_EQ(sprite.sequence(), "hit");
  EXPECT_EQ(sprite.frame(), 1);
  EXPECT_EQ(sprite.sheetFrame(), 6);
  sprite.play();
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    // The clock moves before each reading, so the opening 6 is not seen at first. The readings are
    // frames 2, 3 and 4, then frame 1 of the next pass, which is sheet frame 6 again.
    runtime.advance(100);
    shown.push_back(sprite.sheetFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{4, 4, 5, 6}));
  EXPECT_EQ(seen.front().phase, SpritePhase::Began);

  platform::testing::LogCapture warnings("WARN");
  EXPECT_FALSE(sprite.setSequence("walk"));
  // An unknown name leaves the current sequence in place.
  EXPECT_EQ(sprite.sequence(), "hit");
  EXPECT_EQ(warnings.lines.size(), 1u);
}

struct BadSequenceCase {
  const char* name;
  SpriteSequence sequence;
};

class BadSequence : public ::testing::TestWithParam<BadSequenceCase> {};

// The constructor throws, and the half-made sprite must not be left on the stage.
TEST_P(BadSequence, IsRefusedWhenTheSpriteIsMade) {
  Runtime runtime = logicRuntime();
  EXPECT_THROW(runtime.stage().add<Sprite>(runtime, strip(4), GetParam().sequence),
               std::invalid_argument);
  EXPECT_EQ(runtime.stage().numChildren(), 0u);
}

// The strip has 4 frames: a start at 5 is past it, a start at 2 with 4 frames would need frame 5,
// and 0 is no frame because they count from 1. The names become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    SpriteControl, BadSequence,
    ::testing::Values(BadSequenceCase{"ZeroTime", SpriteSequence{.time = 0}},
                      BadSequenceCase{"NegativeLoops", SpriteSequence{.loopCount = -1}},
                      BadSequenceCase{"StartOutside", SpriteSequence{.start = 5}},
                      BadSequenceCase{"CountPastTheEnd", SpriteSequence{.start = 2, .count = 4}},
                      BadSequenceCase{"FrameOutside", SpriteSequence{.frames = {1, 0}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// setSequence looks sequences up by name, so two of the same name could not be told apart.
TEST(SpriteControl, SequenceNamesMustDiffer) {
  Runtime runtime = logicRuntime();
  EXPECT_THROW(
      runtime.stage().add<Sprite>(
          runtime, strip(4),
          std::vector<SpriteSequence>{SpriteSequence{.name = "a"}, SpriteSequence{.name = "a"}}),
      std::invalid_argument);
}

// --- Drawing -------------------------------------------------------------------------------

void expectColor(Color actual, Color expected, const char* where) {
  // 0.02 is about 5 steps of 255, enough for rounding in the 8-bit pixels but far less than the
  // gap between the colours compared.
  EXPECT_NEAR(actual.r, expected.r, 0.02) << where;
  EXPECT_NEAR(actual.g, expected.g, 0.02) << where;
  EXPECT_NEAR(actual.b, expected.b, 0.02) << where;
  EXPECT_NEAR(actual.a, expected.a, 0.02) << where;
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The same descriptor over a 2x atlas and over a low-definition one of half its pixels.
class SpriteDrawing : public ::testing::TestWithParam<const char*> {};

TEST_P(SpriteDrawing, TrimmedFramesSitAtTheirOffsetInTheUntrimmedBox) {
  const platform::Folders folders = platform::Folders::underRoot(
      fs::temp_directory_path() / "sprite_tests", VOSTREL_TEST_DATA_DIR);
  auto descriptor =
      platform::readSheetDescriptor(folders, "sheets/burst.json", platform::Folder::Resource);
  // Has to stop the test here, as the std::get below would throw on a failed read.
  ASSERT_TRUE(std::holds_alternative<platform::SheetDescriptor>(descriptor));
  platform::TextureCache textures;
  // The descriptor is the same for both parameters; just the image differs, and the expected
  // pixels do not.
  auto loaded = platform::loadImageSheet(textures, folders, GetParam(), platform::Folder::Resource,
                                         std::get<platform::SheetDescriptor>(descriptor).sheet);
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const ImageSheet>>(loaded));

  Runtime runtime(RuntimeOptions{
      .contentWidth = 12, .contentHeight = 12, .scale = 2, .background = Color::clear()});
  Sprite& sprite = runtime.stage().add<Sprite>(
      runtime, std::get<std::shared_ptr<const ImageSheet>>(loaded), SpriteSequence{});
  // With the anchor at the top left, x and y are the corner of the untrimmed box, which makes the
  // pixel positions below easy to work out.
  sprite.anchorX = 0;
  sprite.anchorY = 0;
  sprite.x = 2;
  sprite.y = 2;
  // The size is that of the untrimmed box; the frame's own pixels cover only 2 x 2 of it.
  EXPECT_EQ(sprite.width(), 4);
  EXPECT_EQ(sprite.height(), 4);

  // Frame 1: 2 x 2 red at (1, 1) of its box, so content (3..5, 3..5), device (6..10).
  runtime.stepFrames(1);
  const auto& canvas = runtime.canvas();
  expectColor(canvas.pixel(7, 7), kRed, "frame 1 inside");
  expectColor(canvas.pixel(8, 8), kRed, "frame 1 inside");
  expectColor(canvas.pixel(4, 4), Color::clear(), "frame 1 above-left");
  // Device pixel 11 is content 5.5, still inside the box (2 to 6) but past the trimmed frame, so
  // nothing is drawn there.
  expectColor(canvas.pixel(11, 11), Color::clear(), "frame 1 below-right");

  // Frame 2: blue at (2, 2) of the same box, device (8..12).
  sprite.setFrame(2);
  EXPECT_EQ(sprite.width(), 4);
  // The new frame reaches the canvas with the next step, not with setFrame.
  runtime.stepFrames(1);
  expectColor(canvas.pixel(9, 9), kBlue, "frame 2 inside");
  expectColor(canvas.pixel(10, 10), kBlue, "frame 2 inside");
  // This pixel was red in frame 1, so it also shows that the canvas was cleared in between.
  expectColor(canvas.pixel(6, 6), Color::clear(), "frame 2 above-left");
}

INSTANTIATE_TEST_SUITE_P(SpriteDrawing, SpriteDrawing,
                         ::testing::Values("sheets/burst.png", "sheets/burst_ld.png"));

// Of the 10 x 6 box, a single pixel is in the sheet. Around the default centre anchor at (100, 50)
// the box is 95 to 105 by 47 to 53; neither the pixel's size nor its offset (5, 2) may change
// that.
TEST(SpriteDrawingBox, TheBoxIsTheUntrimmedSizeAroundTheAnchor) {
  SheetLayout layout{{SheetFrame{.x = 0,
                                 .y = 0,
                                 .width = 1,
                                 .height = 1,
                                 .trimmed = true,
                                 .sourceX = 5,
                                 .sourceY = 2,
                                 .sourceWidth = 10,
                                 .sourceHeight = 6}}};
  const std::uint32_t white = 0xffffffffu;
  auto sheet = std::get<std::shared_ptr<const ImageSheet>>(
      ImageSheet::make(platform::Texture::fromPixels(1, 1, &white), layout));
  Runtime runtime = logicRuntime();
  Sprite& sprite = runtime.stage().add<Sprite>(runtime, sheet, SpriteSequence{});
  sprite.x = 100;
  sprite.y = 50;
  const platform::Bounds box = sprite.contentBounds();
  EXPECT_DOUBLE_EQ(box.xMin, 95);
  EXPECT_DOUBLE_EQ(box.xMax, 105);
  EXPECT_DOUBLE_EQ(box.yMin, 47);
  EXPECT_DOUBLE_EQ(box.yMax, 53);
}

TEST(SpriteDrawingTint, TheFillColourTintsTheFrame) {
  const std::uint32_t white = 0xffffffffu;
  SheetLayout layout{{SheetFrame{.x = 0, .y = 0, .width = 1, .height = 1}}};
  auto sheet = std::get<std::shared_ptr<const ImageSheet>>(
      ImageSheet::make(platform::Texture::fromPixels(1, 1, &white), layout));
  Runtime runtime(
      RuntimeOptions{.contentWidth = 4, .contentHeight = 4, .background = Color::clear()});
  Sprite& sprite = runtime.stage().add<Sprite>(runtime, sheet, SpriteSequence{});
  sprite.anchorX = sprite.anchorY = 0;
  // Enlarges the single pixel over the whole 4 x 4 canvas, so the point read lies well inside it.
  sprite.xScale = sprite.yScale = 4;
  // On a white frame the tint comes out as the fill colour itself.
  sprite.setFillColor(Color{1, 1, 0, 1});
  runtime.stepFrames(1);
  expectColor(runtime.canvas().pixel(2, 2), Color{1, 1, 0, 1}, "tinted");
}

}  // namespace
