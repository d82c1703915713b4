// The end banner of the attack mini-game and what the end does to the field: each end's picture,
// tint and sound, Excellent's swell and its place in front, the grey spheres of a failure, and
// the clock that turns grey and stays so while the clock bars stop reddening. Last, the failure
// banner over the grey spheres as a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "minigame_fixture.hpp"
#include "platform/display/image.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;

constexpr double kCentreX = 240, kCentreY = 160;

// Compares red, green and blue within 1e-9, so rounding in the channel arithmetic does not matter.
// Alpha is left out: a see-through sphere still matches its grey, and the tests check alpha by
// itself.
bool sameColour(platform::Color shown, std::uint32_t colour) {
  const platform::Color wanted = hexColor(colour);
  return std::abs(shown.r - wanted.r) < 1e-9 && std::abs(shown.g - wanted.g) < 1e-9 &&
         std::abs(shown.b - wanted.b) < 1e-9;
}

class MinigameEndBanner : public MinigameFixture {
 protected:
  // The pictures have to be in place before a test opens the mini-game, hence the constructor. A
  // name missing from kBannerPictures gets no file here, so a picture newly expected by a test
  // belongs in that list too.
  MinigameEndBanner() {
    // Real files for the banner's pictures, so that the texture tells which one is shown.
    for (const char* name : kBannerPictures) {
      tree.put(platform::Folder::Resource, assets.resolveImage(AssetClass::Base, name).path,
               assets::testing::kPackagedPicture);
    }
  }

  // Looks the overlay up at each call, so it needs a mini-game that is still open. Once the
  // results have closed there is none to ask.
  overlays::EndBanner& banner() const { return liveMinigame().endBanner(); }
  // Tells pictures apart by texture, resolving the name the same way the constructor did. A null
  // image counts as not shown, which lets callers pass the result of a failed dynamic_cast.
  bool shows(const platform::Image* image, const char* name) {
    return image && image->texture() == assets.resolveImage(AssetClass::Base, name).texture;
  }
  // Presses and releases at one point in the corner, with no run() of its own, so a test can look
  // at the banner as it starts to open.
  void lift() {
    fingerDown(kAside);
    fingerUp(kAside);
  }

  static constexpr const char* kBannerPictures[] = {
      "filter", "phaseBannerBack", "phaseBannerDone", "phaseBannerTimesUp", "phaseBannerFailed",
      "phaseBannerExcellent"};
  // 33 above the centre, at y 127.
  static constexpr double kBannerY = kCentreY - 33;
  static constexpr platform::Point kAside{10, 10};
  static constexpr double kBannerUpMs = 150;  // the shade, strip and picture have opened
};

// One way for play to end and what the banner then shows. With Then::Nothing the last take has to
// end play, so `taken` must equal `attackSpheres` there. The width and height are the picture's
// size once it has settled, not while it opens or swells.
struct EndCase {
  const char* label;
  int attackSpheres;
  std::size_t taken;
  enum class Then { Nothing, Lift, TimeUp, Blade } then;
  const char* picture;
  const char* cue;
  bool failure;  // tinted red, over grey spheres
  double width, height;
};

class MinigameEndBannerEnds : public MinigameEndBanner,
                              public ::testing::WithParamInterface<EndCase> {};

TEST_P(MinigameEndBannerEnds, EachEndShowsItsPictureAndSound) {
  const EndCase& c = GetParam();
  boosts({{ATTACK, c.attackSpheres}});
  heroUnit().answers.minigameTime = 3;
  // The rating has to be set before the mini-game opens; a rating of 1 stands one blade on the
  // field for the stroke to run into.
  if (c.then == EndCase::Then::Blade) targetUnit().answers.dangerRating = 1;
  openAndPlay();
  takeFirst(c.taken);
  switch (c.then) {
    case EndCase::Then::Nothing: break;
    case EndCase::Then::Lift: lift(); break;
    case EndCase::Then::TimeUp: runTheClockOut(); break;
    case EndCase::Then::Blade: strokeIntoTheBlade(); break;
  }
  ASSERT_FALSE(playing());
  // Counted before further frames run, so the sound has to come with the end itself and exactly
  // once.
  EXPECT_EQ(audio.count(c.cue), 1);
  for (const dorvex::PlayedCue& played : audio.played()) {
    if (played.cue == c.cue) {
      EXPECT_DOUBLE_EQ(played.pan, 0) << "the end's sound is not placed";
    }
  }

  // 750 ms in all: enough for Excellent's swell to be over and its picture back at 380 by 170, yet
  // well short of the 3 s after which the results close by themselves.
  run(kBannerUpMs + 600);
  const platform::Image* picture = banner().picture();
  ASSERT_NE(banner().group(), nullptr);
  EXPECT_EQ(banner().group()->parent(), &liveMinigame().view());
  EXPECT_TRUE(shows(picture, c.picture));
  EXPECT_EQ(picture->blendMode, platform::BlendMode::Add);
  EXPECT_TRUE(sameColour(picture->fillColor(), c.failure ? colors::red : colors::white));
  EXPECT_DOUBLE_EQ(picture->width(), c.width);
  EXPECT_DOUBLE_EQ(picture->height(), c.height);
  EXPECT_NEAR(picture->y, kBannerY, 1e-9);

  // Each check compares with `failure`, so it works both ways: after a failure every sphere and
  // its mark must be grey, and after any other end none may be. BladeAfterTwo covers two taken
  // spheres and one untaken one together.
  for (const overlays::SphereShown& sphere : liveMinigame().spheres().spheres()) {
    EXPECT_EQ(sameColour(sphere.sphere->fillColor(), colors::greyMid), c.failure);
    EXPECT_EQ(sphere.sphere->alpha == 0.5, c.failure);
    EXPECT_EQ(sameColour(sphere.mark->fillColor(), colors::greyMid), c.failure);
  }
}

// The two time-up rows differ by a single take: with one of three spheres taken the end counts as
// time up and sounds like a quit, with none taken it is a failure, red and with the failure's
// sound.
INSTANTIATE_TEST_SUITE_P(
    Ends, MinigameEndBannerEnds,
    ::testing::Values(
        EndCase{"QuitAfterATake", 3, 1, EndCase::Then::Lift, "phaseBannerDone", "playCancel",
                false, 338, 135},
        EndCase{"TimeUpAfterATake", 3, 1, EndCase::Then::TimeUp, "phaseBannerTimesUp",
                "playCancel", false, 338, 135},
        EndCase{"TimeUpWithNothingTaken", 3, 0, EndCase::Then::TimeUp, "phaseBannerFailed",
                "playFail", true, 338, 135},
        EndCase{"BladeAfterTwo", 3, 2, EndCase::Then::Blade, "phaseBannerFailed", "playFail",
                true, 338, 135},
        EndCase{"Excellent", 3, 3, EndCase::Then::Nothing, "phaseBannerExcellent",
                "playBoostGreat", false, 380, 170}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.label); });

TEST_F(MinigameEndBanner, TheShadeAndStripOpenAcrossTheScreenThenThePictureFlickers) {
  boosts({{ATTACK, 3}});
  openAndPlay();
  takeFirst(1);
  lift();
  // The children are in drawing order, back to front: filter, shade, strip, picture. Nothing has
  // run since the lift, so the sizes read here are those at the start of the opening.
  const platform::Group& group = *banner().group();
  ASSERT_EQ(group.numChildren(), 4u);
  const platform::DisplayObject& filter = group.child(0);
  const platform::DisplayObject& shade = group.child(1);
  const platform::DisplayObject& back = group.child(2);
  EXPECT_EQ(&group.child(3), banner().picture());
  EXPECT_TRUE(shows(dynamic_cast<const platform::Image*>(&filter), "filter"));
  EXPECT_TRUE(sameColour(shade.fillColor(), colors::black));
  EXPECT_DOUBLE_EQ(shade.alpha, 0.5);
  EXPECT_TRUE(shows(dynamic_cast<const platform::Image*>(&back), "phaseBannerBack"));
  EXPECT_LT(banner().picture()->width(), 5) << "a thin line at first";

  run(kBannerUpMs);
  for (const platform::DisplayObject* opened : {&filter, &shade}) {
    EXPECT_DOUBLE_EQ(opened->width(), 480);
    // Taller than the 320 of the screen because the banner sits above the centre: 480 around y 127
    // reaches from -113 to 367, while 320 around it would end at 287 and leave the bottom
    // uncovered.
    EXPECT_DOUBLE_EQ(opened->height(), 1.5 * 320);
    EXPECT_DOUBLE_EQ(opened->y, kBannerY);
  }
  EXPECT_DOUBLE_EQ(back.width(), 480);
  EXPECT_DOUBLE_EQ(back.height(), 135);
  // The steps cover the opening alone. The flicker goes on after they have finished, so finished()
  // does not mean that the picture has come to rest.
  EXPECT_TRUE(banner().steps()->finished());

  // The bounds start reversed so that the first frame sets them. A picture that stood still at any
  // alpha would leave both equal and fail the last check.
  double lowest = 1, highest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    run(kStepMs);
    lowest = std::min(lowest, banner().picture()->alpha);
    highest = std::max(highest, banner().picture()->alpha);
  }
  EXPECT_GE(lowest, 0.6);
  EXPECT_LE(highest, 1);
  EXPECT_GT(highest, lowest) << "the neon flicker";
}

TEST_F(MinigameEndBanner, ExcellentSwellsAsideThenShrinksBackInFrontOfEverything) {
  boosts({{ATTACK, 2}, {SPEED, 1}});
  openAndPlay();
  takeFirst(3);
  ASSERT_TRUE(play().isExcellent());
  platform::Group& view = liveMinigame().view();
  // For Excellent the picture is the last child of the view itself, where the other ends have it
  // inside the banner's group.
  EXPECT_EQ(&view.child(view.numChildren() - 1), banner().picture())
      << "drawn over the panel, the order strip and the skill list";

  // Grown by 100 ms, swollen by 250 (out-back, so past the size and back); it holds that for
  // 50 ms before it shrinks back.
  const platform::Image& picture = *banner().picture();
  // The swollen size is twice the width and one and a half times the height, 760 by 255 from 380
  // by 170, set 10 to the right. Exact equality picks out the hold, so every frame is looked at.
  // How many frames fall into the hold depends on the frame length, hence at least one. The limit
  // of 2000 frames keeps steps that never finish from hanging the test.
  int swollenFrames = 0;
  for (int frame = 0; frame < 2000 && !banner().steps()->finished(); ++frame) {
    rt.stepFrames(1);
    swollenFrames += picture.width() == 760 && picture.height() == 255 && picture.x == kCentreX + 10;
  }
  EXPECT_GE(swollenFrames, 1);
  EXPECT_DOUBLE_EQ(picture.width(), 380);
  EXPECT_DOUBLE_EQ(picture.height(), 170);
  // The size shrinks back but the shift to the right stays.
  EXPECT_DOUBLE_EQ(picture.x, kCentreX + 10);
  EXPECT_TRUE(banner().steps()->finished());
}

// The clock bars are two of the three bright rays; their change toward red ends with play.
struct ClockCase {
  const char* label;
  bool noClock;
  enum class Then { LiftAfterATake, TimeUp } then;
};

class MinigameEndBannerClock : public MinigameEndBanner,
                               public ::testing::WithParamInterface<ClockCase> {};

TEST_P(MinigameEndBannerClock, TheClockAndItsBarsTurnGreyAndStaySo) {
  const ClockCase& c = GetParam();
  boosts({{ATTACK, 3}});
  heroUnit().answers.minigameTime = 3;
  // Without no-clock mode no value is passed at all, rather than false, so the overlay opens as it
  // does by default.
  openMinigame(c.noClock ? std::optional<bool>(true) : std::nullopt);
  runUntilPlaying();
  // This reference is used until the end of the test, so the overlay must stay open: the 2000 ms
  // run below keeps within the 3 s before the results close.
  overlays::FieldLook& field = liveMinigame().field();
  ASSERT_EQ(field.clockBars().size(), 2u);
  ASSERT_EQ(field.clockSeconds() == nullptr, c.noClock);
  if (c.then == ClockCase::Then::TimeUp) {
    runTheClockOut();
  } else {
    // A third of the 3 s clock, so the lift comes while the bars are still on their way to red.
    // With the 2000 ms below, the rays' full time has passed by the second look.
    run(1000);
    takeFirst(1);
    lift();
  }
  ASSERT_FALSE(playing());

  // In no-clock mode there are no seconds to look at; missing digits are skipped and the bars
  // decide.
  const auto allGrey = [&] {
    bool grey = true;
    for (const auto& bar : field.clockBars()) grey = grey && sameColour(bar->fillColor(), colors::grey);
    for (const platform::Text* digits : {field.clockSeconds(), field.clockFraction()}) {
      if (digits) grey = grey && sameColour(digits->fillColor(), colors::grey);
    }
    return grey;
  };
  EXPECT_TRUE(allGrey());
  run(2000);  // past the rays' full time, before the results close by themselves
  EXPECT_TRUE(allGrey());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MinigameEndBannerClock,
    ::testing::Values(ClockCase{"LiftMidPlay", false, ClockCase::Then::LiftAfterATake},
                      ClockCase{"TimeUpOnARedClock", false, ClockCase::Then::TimeUp},
                      ClockCase{"NoClockMode", true, ClockCase::Then::LiftAfterATake}),
    [](const ::testing::TestParamInfo<ClockCase>& param) { return std::string(param.param.label); });

TEST_F(MinigameEndBanner, ATakenSpheresFadingTintStaysGreyAfterABlade) {
  boosts({{ATTACK, 3}});
  targetUnit().answers.dangerRating = 1;
  openAndPlay();
  play().touchSphere(0);  // its tint fades over 500 ms
  // One step lets the fade begin and leaves most of its 500 ms to run when the blade ends play. A
  // fade that went on would paint over the grey, which the 1000 ms below would bring out.
  run(kStepMs);
  strokeIntoTheBlade();
  ASSERT_TRUE(play().isMiss());
  run(1000);
  const overlays::SphereShown& taken = liveMinigame().spheres().spheres().at(0);
  EXPECT_TRUE(sameColour(taken.sphere->fillColor(), colors::greyMid));
  EXPECT_DOUBLE_EQ(taken.sphere->alpha, 0.5);
}

class MinigameEndBannerGolden : public MinigameFixture {
 protected:
  MinigameEndBannerGolden() {
    // The time, the skill, the spheres and the see-through pictures all show in the golden image,
    // so changing one of them means a new image.
    heroUnit().answers.minigameTime = 8;
    heroUnit().answers.attackSkills = {
        {.id = 1, .name = "Swift Strike", .description = "", .rank = 2,
         .combo = {ATTACK, ATTACK, SPEED}}};
    // The shade and the strip are see-through, as the game's pictures are; an opaque
    // placeholder would hide the field beneath.
    putSeeThrough("filter", colors::grey, 0.25);
    putSeeThrough("phaseBannerBack", 0x303040, 0.6);
  }
};

TEST_F(MinigameEndBannerGolden, TheFailureBannerOverGreySpheres) {
  targetUnit().answers.dangerRating = 1;
  boosts({{ATTACK, 2}, {DEFENSE, 1}, {HEALTH, 1}, {SPEED, 2}});
  openAndPlay();
  strokeIntoTheBlade();
  ASSERT_TRUE(play().isMiss());
  // The flicker changes the picture's alpha from frame to frame, so the length of this run is part
  // of what the golden image shows.
  run(600);  // past the red flash; the banner is up and flickering
  EXPECT_TRUE(drawnAs("minigame_end_failure.png"));
}

}  // namespace
}  // namespace vostrel::testing
