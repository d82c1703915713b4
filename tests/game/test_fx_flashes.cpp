// The colour flashes on the stepped clock: their fade times from the options, their look, the
// order of their callbacks, and what touches do while one is up.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fx/effects.hpp"
#include "fx/flashes.hpp"
#include "fx/sheet_pictures.hpp"
#include "test_fx_sheet_fixture.hpp"
#include "test_ui_dialog_fixture.hpp"

namespace vostrel::fx {
namespace {

using platform::BlendMode;
using platform::Color;

// Starts colour flashes through fadeInOut and goToLight, moves the fixture's clock by hand and
// reads the outcome from the ui::Shield objects among the stage's children. Callbacks note the
// loop time, so the fade lengths are checked as differences between recorded times, with whole
// frames as the tolerance. For the touch tests the target goes to the back of the stage, so that
// the flash lies over it and the target's counter tells what got through.
class FxFlashes : public ui::testing::UiFixture {
 protected:
  // The shields on the stage, bottom first.
  std::vector<ui::Shield*> shields() {
    std::vector<ui::Shield*> found;
    for (std::size_t i = 0; i < rt.stage().numChildren(); ++i) {
      if (auto* s = dynamic_cast<ui::Shield*>(&rt.stage().child(i))) found.push_back(s);
    }
    return found;
  }
  ui::Shield& onlyShield() {
    // A wrong count is reported without stopping here; with no shield at all, at(0) then throws,
    // which ends the test instead of reading past the vector.
    const auto found = shields();
    EXPECT_EQ(found.size(), 1u);
    return *found.at(0);
  }
  // The target, beneath everything else on the stage.
  void addTarget() { target().toBack(); }
  // Takes an absolute loop time: with the clock at 250, runTo(520) advances by 270.
  void runTo(double ms) { rt.advance(ms - rt.now()); }

  SheetPictures pictures{assets};
  Effects effects{rt, fx_sheets::testing::generatedSheets(), pictures, rt.screenBounds()};
};

// Loop times, from the call, of the flash's two callbacks; nothing when one never came.
struct Heard {
  std::vector<double> mid, complete;
};

constexpr double kFrame = 1000.0 / 30;

TEST_F(FxFlashes, FadeTimesFollowTheOptions) {
  struct Case {
    const char* label;
    FlashOptions options;
    double in, hold, out;
  };
  // A lone time is split evenly, so 700 gives 350 in and 350 out, while preTime or postTime sets
  // its own side: 700 with postTime 200 gives 350 in and 200 out.
  const std::vector<Case> cases = {
      {"defaults", {}, 500, 0, 1000},
      {"time alone", {.time = 700}, 350, 0, 350},
      {"preTime alone", {.preTime = 2000}, 2000, 0, 1000},
      {"postTime over time", {.time = 700, .postTime = 200}, 350, 0, 200},
      {"held", {.preTime = 100, .postTime = 100, .delay = 300}, 100, 300, 100},
  };
  for (const Case& c : cases) {
    // The cases share one clock, so the recorded times are taken relative to each call.
    const double start = rt.now();
    Heard heard;
    FlashOptions options = c.options;
    options.onMid = [&] { heard.mid.push_back(rt.now() - start); };
    options.onComplete = [&] { heard.complete.push_back(rt.now() - start); };
    fadeInOut(effects, ui, options);
    runTo(start + c.in + c.hold + c.out + 2 * kFrame);
    ASSERT_EQ(heard.mid.size(), 1u) << c.label;
    ASSERT_EQ(heard.complete.size(), 1u) << c.label;
    // Each wait ends at the first frame after its time.
    const double fadedOut = heard.complete[0] - heard.mid[0];
    EXPECT_GE(heard.mid[0], c.in - 1e-6) << c.label;
    EXPECT_LT(heard.mid[0], c.in + kFrame) << c.label;
    EXPECT_GE(fadedOut, c.hold + c.out - 1e-6) << c.label;
    // Two frames are allowed here against one for the fade in, because this stretch covers both
    // the hold and the fade out.
    EXPECT_LT(fadedOut, c.hold + c.out + 2 * kFrame) << c.label;
    runTo(rt.now() + kFrame);  // the shield leaves at the frame's end
    EXPECT_TRUE(shields().empty()) << c.label;
  }
}

TEST_F(FxFlashes, ByDefaultAWhiteAdditiveFlashAtFullStrengthThatBlocksTouches) {
  addTarget();
  fadeInOut(effects, ui);
  ui::Shield& flash = onlyShield();
  EXPECT_EQ(flash.fillColor(), Color::white());
  EXPECT_EQ(flash.blendMode, BlendMode::Add);
  EXPECT_DOUBLE_EQ(flash.alpha, 0);
  // Halfway through the default 500 ms fade in; the wide band leaves room for frame steps and
  // easing.
  runTo(250);
  EXPECT_GT(flash.alpha, 0.3);
  EXPECT_LT(flash.alpha, 0.7);
  tap(240, 160);
  EXPECT_EQ(reached, 0);
  runTo(520);
  EXPECT_DOUBLE_EQ(flash.alpha, 1);
}

TEST_F(FxFlashes, TakesItsColourAndBlendMode) {
  fadeInOut(effects, ui, {.color = 0xFF0000, .blendMode = BlendMode::Multiply});
  ui::Shield& flash = onlyShield();
  EXPECT_EQ(flash.fillColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(flash.blendMode, BlendMode::Multiply);
}

TEST_F(FxFlashes, IgnoringTouchesLetsATapReachTheButtonBeneath) {
  addTarget();
  fadeInOut(effects, ui, {.ignoreTouch = true});
  runTo(500);
  tap(240, 160);
  EXPECT_EQ(reached, 1);
}

TEST_F(FxFlashes, EveryFlashHasAShieldOfItsOwnEvenWhenTheDrawsRepeat) {
  random.seed(3);
  fadeInOut(effects, ui);
  // The same seed again makes the generator repeat its draws, so the second flash has to end up
  // with another name although it draws the same values.
  random.seed(3);
  fadeInOut(effects, ui);
  const auto both = shields();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_NE(both[0]->shieldName(), both[1]->shieldName());
  EXPECT_NE(both[0]->shieldName(), ui::kDefaultShield);
  runTo(1600);
  EXPECT_TRUE(shields().empty());
}

TEST_F(FxFlashes, TheNameIsDrawnFromTheToolkitsGenerator) {
  random.seed(11);
  const std::string first = newShieldName(ui);
  random.seed(11);
  EXPECT_EQ(newShieldName(ui), first);
  // Without a new seed the generator has moved on, so a constant name, which would pass the check
  // above, fails here.
  EXPECT_NE(newShieldName(ui), first);
}

TEST_F(FxFlashes, TheWhiteLightFadesInAndOutOverHalfASecondEach) {
  Heard heard;
  goToLight(effects, ui,
            {.onMid = [&] { heard.mid.push_back(rt.now()); },
             .onComplete = [&] { heard.complete.push_back(rt.now()); }});
  ui::Shield& light = onlyShield();
  EXPECT_EQ(light.shieldName(), "goToLight");
  EXPECT_EQ(light.fillColor(), Color::white());
  EXPECT_EQ(light.blendMode, BlendMode::Add);
  // The clock starts at 0 in this test, so the times heard are already relative to the call; 1100
  // leaves 100 ms beyond the two half seconds.
  runTo(1100);
  ASSERT_EQ(heard.mid.size(), 1u);
  ASSERT_EQ(heard.complete.size(), 1u);
  EXPECT_NEAR(heard.mid[0], 500, kFrame);
  EXPECT_NEAR(heard.complete[0], 1000, kFrame);
}

}  // namespace
}  // namespace vostrel::fx
