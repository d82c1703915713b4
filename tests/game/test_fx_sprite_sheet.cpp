// Effect sheets played as sprites on the stepped clock: pass times, reversed play on a copy,
// loops, the end of the last pass and the sprite removing itself; the two fixed sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_effects_rig.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx {
namespace {

using platform::Sprite;
using platform::SpriteEvent;
using platform::SpritePhase;

class FxSpriteSheet : public ::testing::Test, protected testing::EffectsRig {
 protected:

  // The display frame at which the sprite's last pass ended, counting from play().
  int framesUntilEnded(Sprite& sprite, int limit = 400) {
    bool ended = false;
    sprite.animation.add(
        [&](const SpriteEvent& e) { ended = ended || e.phase == SpritePhase::Ended; });
    sprite.play();
    for (int frame = 1; frame <= limit; ++frame) {
      runtime.stepFrames(1);
      if (ended) return frame;
    }
    return -1;
  }

  // Identifies the picture on show by its top left corner in the sheet. It goes through
  // sheetFrame(), the sheet's own frame number, because frame() counts positions in the play order
  // and the two can differ.
  std::pair<int, int> shownCorner(const Sprite& sprite) const {
    const platform::SheetFrame& f = sprite.sheet().frame(sprite.sheetFrame());
    return {f.x, f.y};
  }
};

// The first display frame at or after `ms`: frame k falls at k x 1000/30 ms.
int firstFrameAtOrAfter(double ms) { return int(std::ceil(ms * 30 / 1000 - 1e-9)); }

// One case: the options given and the length one pass should then have. An empty time leaves the
// length to the sheet and the speed.
struct Timing {
  fx_sheets::SheetId id;
  double speed;
  std::optional<double> time;
  double passMs;
};

TEST_F(FxSpriteSheet, OnePassLastsItsTime) {
  // Without a time, the sheet's own length is divided by the size of the speed: sheet 5 lasts 576
  // ms at 1 or -1, 288 at 2 and 1152 at 0.5. A given time wins over the speed, so sheet 10 lasts
  // 1000 ms even at -3.
  const Timing cases[] = {
      {5, 1, {}, 576},     {5, 2, {}, 288},        {5, -1, {}, 576}, {5, 0.5, {}, 1152},
      {56, 1, {}, 192},    {"muzzle", 2, {}, 120}, {41, 1, {}, 832}, {45, 1, {}, 848},
      {10, 1, 1000, 1000}, {10, -3, 1000, 1000},
  };
  for (const Timing& c : cases) {
    SCOPED_TRACE(c.id.sheetName() + " at " + std::to_string(c.speed));
    Sprite& sprite =
        effects.spriteSheet(layer, c.id, {.speed = c.speed, .time = c.time, .loop = 1});
    // All cases share one running clock, so the start is noted for each. A pass can end only on a
    // display frame: one of 288 ms begun at 600 ms is due at 888 ms, which is 26.64 frames, and so
    // ends on frame 27.
    const int start = int(runtime.frameCount());
    const double startMs = runtime.now();
    const int frames = framesUntilEnded(sprite);
    EXPECT_EQ(start + frames, firstFrameAtOrAfter(startMs + c.passMs));
    sprite.removeSelf();
  }
}

TEST_F(FxSpriteSheet, IsAScreenBlendedSpriteOfTheCanvasSizeThatWaitsToBeStarted) {
  for (const fx_sheets::SheetId& id : std::vector<fx_sheets::SheetId>{5, 6, 7, 9, 41, "muzzle"}) {
    Sprite& sprite = effects.spriteSheet(layer, id);
    EXPECT_FALSE(sprite.isPlaying());
    EXPECT_EQ(sprite.blendMode, platform::BlendMode::Screen);
    EXPECT_EQ(std::make_pair(sprite.width(), sprite.height()), std::make_pair(320.0, 180.0));
    // Time passes without play(), and the sprite must still be on its first frame.
    runtime.stepFrames(3);
    EXPECT_EQ(sprite.frame(), 1);
  }
}

TEST_F(FxSpriteSheet, ReversedPlayRunsBackwardsAndLeavesTheSheetForward) {
  Sprite& back = effects.spriteSheet(layer, 48, {.speed = -1, .loop = 1});
  // The sheet's last picture sits at (1290, 548) and its first at (2, 2). A reversed sprite shows
  // the last one even before play() and finishes on the first.
  EXPECT_EQ(shownCorner(back), std::make_pair(1290, 548));
  back.play();
  runtime.advance(850);
  EXPECT_EQ(shownCorner(back), std::make_pair(2, 2));

  // With a time given, the size of the speed no longer matters but its sign still sets the
  // direction.
  Sprite& timed = effects.spriteSheet(layer, 48, {.speed = -2, .time = 1000});
  EXPECT_EQ(shownCorner(timed), std::make_pair(1290, 548));

  // Made after two reversed sprites of the same sheet. If reversing had changed the shared frames
  // instead of a copy, this one would start at the far corner and the table entry below would
  // differ.
  Sprite& forward = effects.spriteSheet(layer, 48, {.loop = 1});
  EXPECT_EQ(shownCorner(forward), std::make_pair(2, 2));
  EXPECT_EQ(fx_sheets::testing::entry("fx48", 1).x, 2);
}

TEST_F(FxSpriteSheet, Fx1HoldsItsLastPictureFirstWhenReversed) {
  Sprite& sprite = effects.spriteSheet(layer, 1, {.speed = -1});
  const auto last = shownCorner(sprite);
  // Played backwards, the first four positions all show one picture and the fifth is the first to
  // change. Stepping with setFrame() checks this without depending on the clock.
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(sprite.setFrame(n));
    EXPECT_EQ(shownCorner(sprite), last) << n;
  }
  ASSERT_TRUE(sprite.setFrame(5));
  EXPECT_NE(shownCorner(sprite), last);
}

TEST_F(FxSpriteSheet, LoopsCallOnLoopBetweenPassesAndOnCompleteOnceAfterTheLast) {
  std::vector<std::string> calls;
  Sprite& sprite =
      effects.spriteSheet(layer, 56,
                          {.loop = 3,
                           .onLoop = [&](const SpriteEvent&) { calls.push_back("loop"); },
                           .onComplete = [&](const SpriteEvent&) { calls.push_back("complete"); }});
  sprite.play();
  // Three passes of 192 ms end at 576 ms, and the extra 100 ms leaves room for the display frame
  // that reports it. Three passes have two gaps between them, hence two loop calls before the
  // single complete.
  runtime.advance(3 * 192 + 100);
  EXPECT_EQ(calls, (std::vector<std::string>{"loop", "loop", "complete"}));
  // Without cleanUp the finished sprite stays in its layer.
  EXPECT_FALSE(sprite.removed());
}

TEST_F(FxSpriteSheet, LoopsTakesOverWhenLoopIsAbsentAndNeitherPlaysForever) {
  int completes = 0, loops = 0;
  // The callbacks capture the counters by reference, so every copy of these options adds to the
  // same two totals.
  auto count = SpriteSheetOptions{.onLoop = [&](const SpriteEvent&) { ++loops; },
                                  .onComplete = [&](const SpriteEvent&) { ++completes; },
                                  .cleanUp = true};
  Sprite& endless = effects.spriteSheet(layer, 56, count);
  auto zero = count;
  // A loop of 0 is still a given value, so it beats loops = 2 and the sprite plays without end.
  // Only an absent loop lets loops decide.
  zero.loop = 0;
  zero.loops = 2;
  Sprite& alsoEndless = effects.spriteSheet(layer, 56, zero);
  auto two = count;
  two.loops = 2;
  Sprite& twice = effects.spriteSheet(layer, 56, two);
  platform::Ref<Sprite> twiceRef(twice);
  for (Sprite* s : {&endless, &alsoEndless, &twice}) s->play();
  runtime.advance(192 * 10);
  EXPECT_EQ(completes, 1);
  // In 1920 ms the last display frame falls at 1900 ms, just short of the tenth pass end. Each
  // endless sprite has therefore looped 9 times, and the two-pass one once.
  EXPECT_EQ(loops, 9 + 9 + 1);
  EXPECT_FALSE(endless.removed());
  EXPECT_FALSE(alsoEndless.removed());
  EXPECT_FALSE(twiceRef);
}

TEST_F(FxSpriteSheet, CleanUpRemovesTheSpriteRightAfterOnComplete) {
  // Starts as true so that a callback that never ran would fail the check below.
  bool removedAtComplete = true;
  int completes = 0;
  Sprite& sprite = effects.spriteSheet(layer, 5,
                                       {.loop = 1,
                                        .onComplete =
                                            [&](const SpriteEvent& e) {
                                              ++completes;
                                              removedAtComplete = e.target.removed();
                                            },
                                        .cleanUp = true});
  platform::Ref<Sprite> ref(sprite);
  sprite.play();
  // The pass is due at 576 ms and ends on the display frame at 600 ms, so 616 ms covers both the
  // callback and the removal that follows it.
  runtime.advance(576 + 40);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(removedAtComplete);
  EXPECT_FALSE(ref);
  EXPECT_EQ(layer.numChildren(), 0u);
  runtime.advance(2000);  // nothing reaches the released sprite
  EXPECT_EQ(completes, 1);
}

TEST_F(FxSpriteSheet, NoCallbackReachesASpriteRemovedWithItsGroup) {
  int calls = 0;
  platform::Group& holder = layer.add<platform::Group>();
  Sprite& sprite = effects.spriteSheet(holder, 5,
                                       {.loop = 2,
                                        .onLoop = [&](const SpriteEvent&) { ++calls; },
                                        .onComplete = [&](const SpriteEvent&) { ++calls; },
                                        .cleanUp = true});
  sprite.play();
  // Still inside the first 576 ms pass, so no callback is due yet. The 3000 ms after the removal
  // would have covered both passes.
  runtime.advance(300);
  holder.removeSelf();
  runtime.advance(3000);
  EXPECT_EQ(calls, 0);
}

TEST_F(FxSpriteSheet, BlankEntriesKeepTheSpriteUpShowingNothing) {
  Sprite& sprite = effects.spriteSheet(layer, 68, {.loop = 1});  // elec13
  sprite.play();
  // This is 20 ms into the last 64 ms of a 320 ms pass, late enough to reach the blank entries and
  // too early for the pass to end.
  runtime.advance(320 - 64 + 20);
  EXPECT_FALSE(sprite.removed());
  const platform::SheetFrame& shown = sprite.sheet().frame(sprite.sheetFrame());
  // A blank entry is a 1 x 1 frame, yet the sprite keeps its full canvas size, so its layout does
  // not jump.
  EXPECT_EQ(std::make_pair(shown.width, shown.height), std::make_pair(1, 1));
  EXPECT_EQ(std::make_pair(sprite.width(), sprite.height()), std::make_pair(1280.0, 720.0));
}

TEST_F(FxSpriteSheet, AnIdWithoutASheetOrASpeedOfZeroIsRefused) {
  EXPECT_THROW(effects.spriteSheet(layer, 4), fx_sheets::MissingSheet);
  EXPECT_THROW(effects.spriteSheet(layer, "47"), fx_sheets::MissingSheet);
  EXPECT_THROW(effects.spriteSheet(layer, 5, {.speed = 0}), std::invalid_argument);
  // A refused call must leave nothing behind in the layer.
  EXPECT_EQ(layer.numChildren(), 0u);
}

TEST_F(FxSpriteSheet, MuzzlePlaysFifteenFramesInHalfASecondWithoutEnd) {
  Sprite& muzzle = effects.muzzleEffect(layer);
  EXPECT_EQ(muzzle.blendMode, platform::BlendMode::Add);
  EXPECT_EQ(muzzle.frameCount(), 15);
  int loops = 0;
  bool ended = false;
  muzzle.animation.add([&](const SpriteEvent& e) {
    loops += e.phase == SpritePhase::Loop;
    ended = ended || e.phase == SpritePhase::Ended;
  });
  muzzle.play();
  // Passes end at 500, 1000 and so on up to 3000 ms, which makes six loops. The extra 10 ms keeps
  // the sixth clear of rounding.
  runtime.advance(500 * 6 + 10);
  EXPECT_EQ(loops, 6);
  EXPECT_FALSE(ended);
}

TEST_F(FxSpriteSheet, FilmCoversTheScreenFromItsTopEdge) {
  Sprite& film = effects.filmEffect(layer);
  EXPECT_EQ(film.blendMode, platform::BlendMode::Multiply);
  EXPECT_EQ(film.frameCount(), 150);
  // The size on screen is the product of size and scale, so the film is checked at 5% wider and
  // 15% taller than 480 x 320.
  EXPECT_DOUBLE_EQ(film.width() * film.xScale, 480 * 1.05);
  EXPECT_DOUBLE_EQ(film.height() * film.yScale, 320 * 1.15);
  EXPECT_EQ(std::make_pair(film.x, film.y), std::make_pair(240.0, 0.0));
  // With its anchor at the top and y at 0, the extra height hangs below the screen and none of it
  // above.
  EXPECT_EQ(film.anchorY, 0);
  film.play();
  // Each of the 150 frames lasts 33.3 ms. Ten of them have passed after 333.3 ms, and frames count
  // from 1, so the eleventh is showing.
  runtime.advance(5000 / 150.0 * 10 + 1);
  EXPECT_EQ(film.frame(), 11);
}

}  // namespace
}  // namespace vostrel::fx
