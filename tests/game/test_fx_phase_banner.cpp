// The phase banner on the stepped clock: what is up from the call, when it comes up, when it
// closes by itself or on request, and what its closing leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/audio_cues.hpp"
#include "services/desktop_audio.hpp"
#include "services/game_keys.hpp"
#include "fx/phase_banner.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/alerts.hpp"
#include "core/random.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {
namespace {

namespace fs = std::filesystem;

// The cut-in sounds are in the package, so every cue that plays starts a channel (the null
// device is never updated here, so none ends).
class FxPhaseBanner : public ::testing::Test, protected testing::EffectsRig {
 protected:
  // Puts one test tone into the resource folder under the file names that effectPath gives for the
  // two cues. copy_file throws when its target exists, so the folder must not hold these files
  // yet.
  FxPhaseBanner() {
    for (const char* stem : {"highspeed-movement1", "katana-gesture1"}) {
      const fs::path file =
          tree.folders().base(platform::Folder::Resource) / dorvex::effectPath(stem);
      fs::create_directories(file.parent_path());
      fs::copy_file(fs::path(VOSTREL_TEST_DATA_DIR) / "sounds" / "tone_300ms.mp3", file);
    }
    audio.init();
  }

  void runTo(double ms) { runtime.advance(ms - runtime.now()); }
  // A running total for the whole test, so a test that shows several banners subtracts the count
  // it began with.
  int cuesPlayed() const { return audioDevice.activeCount(); }
  bool shieldUp() const { return ui.isShowShield(kPhaseBannerShield); }

  // Steps until the banner is fully shown; the loop time then.
  double runUntilShown(const PhaseBanner& banner) {
    // The limit of 300 frames, 10 seconds at 30 frames a second, turns a banner that does not come
    // up into a failed check instead of an endless loop.
    for (int frame = 0; frame < 300 && !banner.fullyShown(); ++frame) runtime.stepFrames(1);
    EXPECT_TRUE(banner.fullyShown());
    return runtime.now();
  }

  platform::device::DesktopAlerts alerts{runtime};
  platform::Audio audioDevice;
  dorvex::DesktopAudio audio{audioDevice, tree.folders(), runtime.timers()};
  Random random{7};
  GameKeys keys{runtime.events()};
  // Declared last because it is built from the members above; it is also destroyed before them.
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
};

TEST_F(FxPhaseBanner, StaticAndShieldAreUpFromTheCallTheCutInSoundsAfterTheDelay) {
  PhaseBanner& banner = showPhaseBanner(effects, ui, layer, {.delay = 500});
  EXPECT_TRUE(shieldUp());
  ASSERT_NE(banner.staticLayer(), nullptr);
  // The static goes into the layer handed in, while the banner itself sits on the stage, so the
  // two can be removed at different times.
  EXPECT_EQ(banner.staticLayer()->parent(), &layer);
  EXPECT_EQ(banner.parent(), &runtime.stage());
  EXPECT_EQ(banner.numChildren(), 0u);

  runtime.stepFrames(9);  // 300 ms
  EXPECT_DOUBLE_EQ(banner.staticLayer()->alpha, 1);
  // Frame 14 at 466.7 ms is the last one before the 500 ms delay is over: neither sound nor plate
  // may be there yet. The next frame brings both at once.
  runtime.stepFrames(5);  // 467 ms
  EXPECT_EQ(cuesPlayed(), 0);
  EXPECT_EQ(banner.back(), nullptr);
  runtime.stepFrames(1);  // 500 ms
  EXPECT_EQ(cuesPlayed(), 1);
  ASSERT_NE(banner.back(), nullptr);
  EXPECT_DOUBLE_EQ(banner.rotation, -10);
  EXPECT_DOUBLE_EQ(banner.x, -20);
  EXPECT_DOUBLE_EQ(banner.y, 30);
}

TEST_F(FxPhaseBanner, ComesUpAsPlateRayGlowAndFlickeringTitle) {
  PhaseBanner& banner =
      showPhaseBanner(effects, ui, layer, {.bannerName = "phaseBannerStart", .noStatic = true});
  runUntilShown(banner);
  ASSERT_EQ(banner.numChildren(), 4u);
  EXPECT_EQ(&banner.child(0), banner.back());
  EXPECT_EQ(&banner.child(1), banner.ray());
  EXPECT_EQ(&banner.child(2), banner.glow());
  EXPECT_EQ(&banner.child(3), banner.title());

  EXPECT_DOUBLE_EQ(banner.back()->width(), 480 * 1.5);
  EXPECT_DOUBLE_EQ(banner.back()->height(), 300);
  // With a banner name the ray is a drawn object of its own; without one an empty group takes its
  // place.
  EXPECT_FALSE(banner.ray()->isGroup());
  EXPECT_EQ(banner.ray()->blendMode, platform::BlendMode::Add);
  EXPECT_EQ(banner.glow()->blendMode, platform::BlendMode::Screen);
  ASSERT_NE(banner.glow()->filter(), nullptr);
  EXPECT_EQ(banner.glow()->filter()->kind(), platform::FilterKind::Blur);
  EXPECT_EQ(banner.title()->blendMode, platform::BlendMode::Add);
  EXPECT_DOUBLE_EQ(banner.title()->width(), 660);
  EXPECT_DOUBLE_EQ(banner.title()->height(), 370);

  // The start values are the wrong way round on purpose: the first sample replaces both, and after
  // 30 frames they hold the true range of the flicker.
  double lowest = 1;
  double highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    runtime.stepFrames(1);
    lowest = std::min(lowest, banner.title()->alpha);
    highest = std::max(highest, banner.title()->alpha);
  }
  EXPECT_GE(lowest, 0.3);
  EXPECT_LE(highest, 0.6);
  EXPECT_GT(highest, lowest);  // the neon flicker
  runTo(runtime.now() + 600);
  // 667 plus or minus 9 accepts 658 to 676, which takes in the whole breathing range, so the
  // moment of sampling does not matter.
  EXPECT_NEAR(banner.glow()->width(), 667, 9);  // breathing between 660 and 675
}

TEST_F(FxPhaseBanner, WithoutABannerNameAnEmptyGroupStandsInForTheRay) {
  PhaseBanner& banner = showPhaseBanner(effects, ui, layer, {.noStatic = true});
  runUntilShown(banner);
  ASSERT_NE(banner.ray(), nullptr);
  EXPECT_TRUE(banner.ray()->isGroup());
  EXPECT_EQ(static_cast<platform::Group*>(banner.ray())->numChildren(), 0u);
}

TEST_F(FxPhaseBanner, ClosesTwoSecondsAfterItIsFullyShownByItselfOrWhenAskedEarly) {
  struct Case {
    const char* name;
    bool autoClose;
    bool closeEarly;
  };
  // An early request is kept until the banner is fully shown and then waits the same two seconds
  // as auto close, even when auto close is off. All three cases therefore share one timetable.
  const Case cases[] = {{"by itself", true, false},
                        {"asked early", true, true},
                        {"asked early without auto close", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int cuesBefore = cuesPlayed();
    PhaseBanner& banner =
        showPhaseBanner(effects, ui, layer, {.autoClose = c.autoClose, .noStatic = true});
    // A Ref turns false once its object is gone, so it can still be asked after the banner has
    // been removed, when the plain reference may no longer be used.
    platform::Ref<PhaseBanner> alive(banner);
    if (c.closeEarly) {
      // Six frames are 200 ms, before the banner is fully shown, so close() must not start the
      // closing yet.
      runtime.stepFrames(6);
      banner.close();
      EXPECT_FALSE(banner.closing());
    }
    const double shown = runUntilShown(banner);
    runTo(shown + 1990);
    EXPECT_FALSE(banner.closing());
    // Up to here only the cut-in cue has played; the second one comes with the closing.
    EXPECT_EQ(cuesPlayed() - cuesBefore, 1);
    // 34 ms is one frame rounded up, so the first frame at or after the two seconds has certainly
    // run.
    runTo(shown + 2000 + 34);
    EXPECT_TRUE(banner.closing());
    EXPECT_EQ(cuesPlayed() - cuesBefore, 2);
    runTo(runtime.now() + 500);  // gone, and its shield with it, before the next one
    EXPECT_FALSE(alive);
    EXPECT_FALSE(shieldUp());
  }
}

TEST_F(FxPhaseBanner, WithoutAutoCloseClosesOnlyWhenAskedAfterItIsShown) {
  int completed = 0;
  PhaseBanner& banner = showPhaseBanner(
      effects, ui, layer,
      {.autoClose = false, .noStatic = true, .onComplete = [&] { ++completed; }});
  platform::Ref<PhaseBanner> alive(banner);
  const double shown = runUntilShown(banner);
  // Five times the wait of an auto close, with the shield still up at the end.
  runTo(shown + 10000);
  EXPECT_TRUE(alive);
  EXPECT_FALSE(banner.closing());
  EXPECT_TRUE(shieldUp());

  // Once the banner is shown, a request closes it in the call itself, without the two seconds an
  // early request has to wait.
  banner.close();
  EXPECT_TRUE(banner.closing());
  EXPECT_EQ(cuesPlayed(), 2);
  banner.close();  // already closing
  EXPECT_EQ(cuesPlayed(), 2);
  runTo(runtime.now() + 200);
  EXPECT_FALSE(alive);
  EXPECT_EQ(completed, 1);
  // Three more seconds show that the callback does not come a second time.
  runTo(runtime.now() + 3000);
  EXPECT_EQ(completed, 1);
}

TEST_F(FxPhaseBanner, ClosingStretchesTheTitleAndGlowFlatAndDropsThePlate) {
  PhaseBanner& banner = showPhaseBanner(effects, ui, layer, {.bannerName = "phaseBannerStart",
                                                             .autoClose = false,
                                                             .noStatic = true});
  runUntilShown(banner);
  // Weak references, taken before close(), because the plate is dropped during the closing and the
  // others go with the banner.
  platform::Ref<platform::Image> back(banner.back());
  platform::Ref<platform::Image> title(banner.title());
  platform::Ref<platform::Image> glow(banner.glow());
  banner.close();
  const double start = runtime.now();
  // Taken after close(), unlike the other parts; before a frame has run the ray already measures
  // 720, one and a half screen widths.
  platform::Ref<platform::DisplayObject> ray(banner.ray());
  EXPECT_DOUBLE_EQ(ray->width(), 480 * 1.5);
  runTo(start + 100);
  EXPECT_FALSE(back);
  EXPECT_DOUBLE_EQ(ray->alpha, 1);
  runTo(start + 167);  // the last frame before the banner goes
  ASSERT_TRUE(title && glow);
  // The title falls from 370 high to 5 while growing beyond its 660 width, and the glow ends wider
  // still.
  EXPECT_DOUBLE_EQ(title->height(), 5);
  EXPECT_DOUBLE_EQ(glow->height(), 5);
  EXPECT_GT(title->width(), 660);
  EXPECT_GT(glow->width(), title->width());
}

TEST_F(FxPhaseBanner, AFailingOnCompleteIsLoggedAndTheClosingStillEnds) {
  platform::testing::ErrorCapture unhandled;
  int calls = 0;
  PhaseBanner& banner = showPhaseBanner(effects, ui, layer, {.onComplete = [&] {
                                                               // Counted before the throw, so that the failing call
                                                               // shows up in calls.
                                                               ++calls;
                                                               throw std::runtime_error("boom");
                                                             }});
  platform::Ref<PhaseBanner> alive(banner);
  // The static outlives the banner and fades by itself, so it needs a reference of its own.
  platform::Ref<PostEffect> staticLayer(banner.staticLayer());
  const double shown = runUntilShown(banner);
  runTo(shown + 2000 + 34);
  ASSERT_TRUE(banner.closing());
  const double closing = runtime.now();

  std::vector<std::string> errors;
  {
    // The capture covers only the stretch in which the callback fails, and its lines are copied
    // out before it ends with the block.
    platform::testing::LogCapture log("ERROR");
    runTo(closing + 200);
    errors = log.lines;
  }
  EXPECT_EQ(calls, 1);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("boom"), std::string::npos);
  EXPECT_TRUE(unhandled.errors.empty());
  EXPECT_FALSE(alive);
  EXPECT_FALSE(shieldUp());

  ASSERT_TRUE(staticLayer);
  // About 300 ms into a fade of 600 ms, so alpha should be near the middle; the wide limits allow
  // for the frame at which the fade began.
  runTo(closing + 200 + 300);
  EXPECT_GT(staticLayer->alpha, 0.2);
  EXPECT_LT(staticLayer->alpha, 0.8);
  runTo(closing + 200 + 600 + 34);
  EXPECT_FALSE(staticLayer);
  EXPECT_EQ(layer.numChildren(), 0u);
  EXPECT_EQ(calls, 1);
}

TEST_F(FxPhaseBanner, NoStaticLeavesTheBaseAloneAndStillCompletes) {
  int completed = 0;
  PhaseBanner& banner =
      showPhaseBanner(effects, ui, layer, {.noStatic = true, .onComplete = [&] { ++completed; }});
  EXPECT_EQ(banner.staticLayer(), nullptr);
  EXPECT_EQ(layer.numChildren(), 0u);
  // noStatic drops only the static picture; the shield still goes up and holds touches.
  EXPECT_TRUE(shieldUp());
  // Long enough for coming up, the two seconds and the closing together.
  runTo(5000);
  EXPECT_EQ(layer.numChildren(), 0u);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(shieldUp());
}

}  // namespace
}  // namespace vostrel::fx
