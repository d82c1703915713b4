// The V-Radar map's camera view in the running developer game, driven through the desktop's
// compass, accelerometer and location receiver: facing the target and going in, the distance
// and its units, what the banner announces, the eye control's three steps, retargeting, the
// HUD's roll, and the listeners stopping whichever way the view ends.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/colors.hpp"
#include "overlays/radar/radar_bearing.hpp"
#include "overlays/radar/radar_hud.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "radar_camera_fixture.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Looks the colour up by name in the game's own table, so the expectations follow a change of the
// palette.
platform::Color colour(const char* name) { return hexColor(colors::get(name)); }

class RadarCamera : public RadarCameraFixture {};

TEST_F(RadarCamera, WithNothingBriefedSaysSoAndOpensNoView) {
  // The wrapper is needed because a failed ASSERT inside a helper leaves only that helper; without
  // it the test would go on with a screen that never opened.
  ASSERT_NO_FATAL_FAILURE(openSearched());
  ASSERT_TRUE(nativeSays(Map::kSafeAreaText));
  answerNative(true);
  rig.run(1000);  // the alert's shield fades
  tapEye();
  EXPECT_TRUE(nativeSays(Map::kNoTargetsText));
  EXPECT_EQ(camera(), nullptr);
}

// The compass works while the location does not. A bearing alone cannot give a direction to the
// target, so the texts and the offset keep their first values, the target stays hidden, and a tap
// on it must not go in.
TEST_F(RadarCamera, BeforeAnyFixTheFirstTextsStayAndNothingCanBeEntered) {
  // Switched off before the view opens, so that no fix can slip in first.
  device().location().setAvailable(false);
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  const Json outbreak = *map()->briefed();
  EXPECT_EQ(textOf(hud().goal), outbreak["placeName"].get<std::string>());
  face(0);
  rig.run(kFixMs);
  EXPECT_EQ(textOf(hud().headings), overlays::kNoReading);
  EXPECT_EQ(textOf(hud().distance), overlays::kNoReading);
  EXPECT_EQ(textOf(hud().classLine), overlays::kClassBannerLine);
  EXPECT_EQ(hud().targetGroup.get()->alpha, 0) << "the target stays hidden";
  EXPECT_EQ(camera()->offset(), Camera::kStartOffset);
  EXPECT_EQ(camera()->bearing(), 0) << "the device bearing is read all the same";
  tapTarget();
  rig.run(1000);
  ASSERT_NE(camera(), nullptr);
  EXPECT_FALSE(camera()->entered());
  EXPECT_EQ(front(), overlays::kVRadarMapName);
}

// Three steps right and one left leave two steps right of the starting 0. The size of a step is
// taken from the compass's default settings, not written out here.
TEST_F(RadarCamera, TheDesktopsArrowKeysTurnTheDevice) {
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  face(0);
  for (const char* key : {"right", "right", "left", "right"}) {
    rig.runtime.events().dispatchKey(key, platform::KeyPhase::Down);
    rig.runtime.events().dispatchKey(key, platform::KeyPhase::Up);
  }
  rig.run(kReadingMs);
  EXPECT_EQ(camera()->bearing(), 2 * platform::device::CompassSettings{}.keyStep);
}

// The device's bearing against a target due north.
struct FacingCase {
  // The bearing goes from 0 to 360, while the offset shown is signed and takes the shorter way
  // round.
  double deviceBearing;
  const char* offsetText;
  const char* colour;
  bool left, right;
  bool enters;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const FacingCase& c, std::ostream* out) { *out << "facing " << c.deviceBearing; }

class RadarCameraFacing : public RadarCameraFixture,
                          public ::testing::WithParamInterface<FacingCase> {};

// The player stands due south of the target, so the target's bearing is 0 and the device's bearing
// is itself the offset. One reading must then set the text, the colour, the arrows and whether a
// tap goes in, all from that same number.
TEST_P(RadarCameraFacing, TheOffsetSetsTheColourTheArrowsAndTheWayIn) {
  const FacingCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  // The fix comes before the heading, because the offset needs a position to measure the target's
  // direction from.
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(300));
  face(c.deviceBearing);
  EXPECT_EQ(offsetText(), c.offsetText);
  EXPECT_EQ(hud().headings.get()->fillColor(), colour(c.colour));
  EXPECT_EQ(hud().leftArrow.get()->isVisible, c.left);
  EXPECT_EQ(hud().rightArrow.get()->isVisible, c.right);
  EXPECT_GT(hud().targetGroup.get()->alpha, 0.99) << "shown after the first reading with a fix";
  tapTarget();
  // Going in takes away the view at once but brings the team confirmation later, so the first is
  // checked directly and the second is waited for. In the other case the view must still be there
  // after a full second.
  if (c.enters) {
    EXPECT_EQ(camera(), nullptr) << "going in closes the view at once";
    EXPECT_TRUE(runUntil([this] { return front() == overlays::kTeamConfirmName; }));
  } else {
    rig.run(1000);
    ASSERT_NE(camera(), nullptr);
    EXPECT_FALSE(camera()->entered());
    EXPECT_EQ(front(), overlays::kVRadarMapName);
  }
}

// Bearings above 180 become negative offsets: 352 gives 352 - 360 = -8, and 335 gives -25. A
// positive offset means that the device is turned too far right, so the left arrow shows the way
// back. Offsets of 8 may enter and offsets of 10 may not; arrows are absent at 20 and present at
// 25. One-digit offsets are padded to keep the text's width.
INSTANTIATE_TEST_SUITE_P(
    Offsets, RadarCameraFacing,
    ::testing::Values(FacingCase{8, "[ +8°]", "red", false, false, true},
                      FacingCase{352, "[ -8°]", "red", false, false, true},
                      FacingCase{10, "[+10°]", "orange", false, false, false},
                      FacingCase{350, "[-10°]", "orange", false, false, false},
                      FacingCase{20, "[+20°]", "yellowDark", false, false, false},
                      FacingCase{25, "[+25°]", "yellowDark", true, false, false},
                      FacingCase{335, "[-25°]", "yellowDark", false, true, false},
                      FacingCase{90, "[+90°]", "yellow", true, false, false}));

TEST_F(RadarCamera, GoingInWaitsHalfASecondAndHappensOnce) {
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(300));
  face(0);
  // The place is noted while the view exists, since the second tap must land on the same spot
  // after the view has closed.
  const platform::Point mark = hud().redMark.get()->contentBounds().centre();
  rig.tap(mark.x, mark.y);
  EXPECT_EQ(camera(), nullptr);
  rig.tap(mark.x, mark.y);  // on what the view leaves behind as it shrinks away
  // The clock is walked in two parts: at 300 ms the map is still open, and at 300 + 200 = 500 ms
  // its closing has begun. The second tap must neither restart this wait nor go in again.
  rig.run(300);
  EXPECT_TRUE(map()->mapOpen()) << "the map's go waits 500 ms after the tap";
  rig.run(200);
  ASSERT_NE(map(), nullptr);
  EXPECT_FALSE(map()->mapOpen()) << "the map's go has begun";
  ASSERT_TRUE(runUntil([this] { return front() == overlays::kTeamConfirmName; }));
  rig.settle();
  EXPECT_EQ(front(), overlays::kTeamConfirmName);
  // The mission handed to the team confirmation is marked as coming from the V-Radar.
  EXPECT_EQ(overlayParamsOf(*rig.root.scenes().overlay())->data["mission"]["vradar"], true);
}

// The distance line's colour by the whole metres to the target.
struct DistanceCase {
  int metres;
  const char* colour;
};
void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.metres << " m"; }

class RadarCameraDistance : public RadarCameraFixture,
                            public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(RadarCameraDistance, TheDistanceLineTakesTheColourOfItsBand) {
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  // The second number is the accuracy of the fix. It appears in the expected line, while the
  // colour and the stored distance follow the metres alone.
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(GetParam().metres, 31));
  EXPECT_EQ(textOf(hud().distance), overlays::distanceLine(GetParam().metres, 31));
  EXPECT_EQ(hud().distance.get()->fillColor(), colour(GetParam().colour));
  EXPECT_EQ(camera()->distance(), GetParam().metres);
}

// Each case sits high in its band, and 199 beside 200 pins down the exact metre at which yellow
// begins.
INSTANTIATE_TEST_SUITE_P(Bands, RadarCameraDistance,
                         ::testing::Values(DistanceCase{49, "red"}, DistanceCase{99, "orange"},
                                           DistanceCase{199, "yellowDark"},
                                           DistanceCase{200, "yellow"}));

TEST_F(RadarCamera, WithoutMetricUnitsTheClassLineSaysFeetAndTheDistanceLineMetres) {
  // The temperature setting also decides the unit of length here: without celsius the view is not
  // metric.
  game().setSetting("celsius", false);
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  EXPECT_FALSE(camera()->metric());
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(100));
  face(0);
  const std::string line = textOf(hud().classLine);
  // 100 m are about 328.08 ft, shown as 328. Only this part of the line is searched for, because
  // the space before it depends on the length of the danger's word.
  EXPECT_NE(line.find(" 328 ft N"), std::string::npos) << line;
  EXPECT_EQ(textOf(hud().distance), "distance: 100 ±  5");
}

// The class banner is made of two texts laid over each other so that the word can have its own
// colour. The word is pushed right by six blanks, the length of "CLASS-", and the line leaves six
// blanks for "TRADER" plus one before the distance. Changing either padding alone makes them
// overlap or drift apart.
TEST_F(RadarCamera, ATraderIsAnnouncedAsTradersInWhite) {
  ASSERT_NO_FATAL_FAILURE(openView(Json::array({traderPlace("plTRADE01", "Corner Store")})));
  EXPECT_EQ(textOf(hud().alert), overlays::kTradersDetected) << "from the opening on";
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(120));
  face(0);
  EXPECT_EQ(textOf(hud().classLine), "CLASS-       120 m N");
  EXPECT_EQ(textOf(hud().classWord), "      TRADER");
  EXPECT_EQ(hud().classWord.get()->fillColor(), colour("white"));
  EXPECT_EQ(hud().redMark.get()->fillColor(), colour("white"));
  EXPECT_EQ(textOf(hud().goal), map()->briefed()->value("name", "")) << "the goal names it";
}

TEST_F(RadarCamera, AnOutbreakIsAnnouncedByTheClassAndColourOfItsDanger) {
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(120));
  face(0);
  // The danger is read from the briefed target, so the expected word, its colour and the gap left
  // for it in the line all come from the same level.
  const int danger = map()->briefed()->value("danger", 0);
  const std::string word(C::ALERT_LEVEL::TEXT(danger));
  EXPECT_EQ(textOf(hud().alert), overlays::kOutbreakDetected);
  EXPECT_EQ(textOf(hud().classWord), "      " + word);
  EXPECT_EQ(textOf(hud().classLine),
            "CLASS-" + std::string(word.size(), ' ') + " 120 m N");
  EXPECT_EQ(hud().classWord.get()->fillColor(),
            hexColor(colors::get(C::ALERT_LEVEL::COLOR(danger))));
}

TEST_F(RadarCamera, TheEyeOpensEnlargesAndTheEnlargedEyeClosesWithoutABackdrop) {
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(300));
  // Turning by 5 moves the offset away from its starting value; only then can the check after
  // reopening tell a fresh view from one that kept its old state.
  face(5);
  ASSERT_NE(camera()->offset(), Camera::kStartOffset);
  EXPECT_FALSE(map()->fullCamera());
  EXPECT_EQ(hud().view.get()->width(), Camera::kWidth);

  tapEye();
  EXPECT_TRUE(map()->fullCamera());
  ASSERT_NE(map()->cameraBackdrop(), nullptr);
  // Gives the view the time to grow; its size is compared with the screen only after that.
  rig.run(500);
  const platform::Bounds screen = rig.runtime.screenBounds();
  EXPECT_EQ(hud().view.get()->width(), screen.width());
  EXPECT_EQ(hud().view.get()->height(), screen.height());
  EXPECT_EQ(hud().bannerBack.get()->alpha, 1) << "the banner is readable";
  platform::Group& top = map()->view();
  // The last child of a group is drawn on top, so this is the check that no part of the map covers
  // the enlarged view.
  EXPECT_EQ(&top.child(top.numChildren() - 1), hud().view.get())
      << "the view stands in front of everything";

  ASSERT_NE(hud().eyeControl.get(), nullptr);
  rig.tap(*hud().eyeControl.get());
  EXPECT_EQ(camera(), nullptr);
  EXPECT_FALSE(map()->fullCamera());
  // The camera is gone at once, but the backdrop takes time to go, so the clock must run before
  // its absence is checked.
  rig.run(1000);
  EXPECT_EQ(map()->cameraBackdrop(), nullptr);
  EXPECT_FALSE(shows(overlays::kOutbreakDetected)) << "nothing of the view is left";

  // No time runs between this tap and the checks, so no reading can have arrived and the values
  // are those the view starts with.
  rig.tap(*map()->controls().camera.get());  // and looked at before the first reading
  ASSERT_NE(camera(), nullptr);
  EXPECT_EQ(camera()->bearing(), Camera::kStartBearing);
  EXPECT_EQ(camera()->offset(), Camera::kStartOffset);
  EXPECT_FALSE(camera()->entered());
  EXPECT_FALSE(map()->fullCamera());
}

// The player does not move. The new target must be measured from the fix that is already known,
// otherwise the old target's figures would stay until the next step.
TEST_F(RadarCamera, TheEnlargedNextTargetRetargetsTheNextReading) {
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(2)));
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(300));
  face(0);
  const platform::device::GeoPoint first = target();
  tapEye();
  rig.run(500);
  rig.tap(*hud().nextControl.get());
  ASSERT_TRUE(runUntil([this] { return map()->briefReady(); }));
  const platform::device::GeoPoint second = target();
  // Two targets at the same latitude could give the same figures and let the checks below pass
  // without any retargeting.
  ASSERT_NE(first.lat, second.lat);
  const platform::device::GeoPoint fix = device().location().lastFix()->position();
  EXPECT_EQ(textOf(hud().coordinates), overlays::coordinatesLine(fix, second))
      << "the repeated fix reads the new target";
  EXPECT_EQ(camera()->distance(), GPS::calcDistance(fix, second));
  // The goal and the offset are checked after a fresh heading, this time against the second
  // target's direction.
  face(0);
  EXPECT_EQ(textOf(hud().goal), map()->briefed()->value("name", ""));
  EXPECT_EQ(camera()->offset(), overlays::bearingOffset(0, GPS::calcDirection(fix, second)));
}

// The gravity along x and y, the HUD's roll and the inner border's turn.
struct TiltCase {
  // The inner border turns against the roll and stops at 18 degrees: a roll of 11 gives -11, a
  // roll of -45 gives 18, and a roll of 135 gives -18.
  double x, y;
  double roll, border;
};
void PrintTo(const TiltCase& c, std::ostream* out) { *out << "x " << c.x << ", y " << c.y; }

class RadarCameraTilt : public RadarCameraFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(RadarCameraTilt, TheHudRollsAndTheBorderTurnsBackWithinItsLimit) {
  const TiltCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(openView(outbreakPlaces(1)));
  device().accelerometer().setGravity(c.x, c.y, -0.5);
  rig.run(kReadingMs);
  EXPECT_EQ(textOf(hud().gravity), overlays::gravityLine(c.x, c.y, -0.5));
  EXPECT_EQ(hud().roll.get()->rotation, c.roll);
  // The target's group has to be turned by the same angle as the roll, or the mark would tilt away
  // from the HUD around it.
  EXPECT_EQ(hud().targetGroup.get()->rotation, c.roll);
  EXPECT_EQ(hud().border2.get()->rotation, c.border);
}

// The expected rolls follow from x and y. With x at 0 or below they are y times 90: 0.125 gives
// 11.25, shown as 11, and -0.5 gives -45. With x above 0 they are 180 minus that: 180 - 45 = 135
// and 180 + 45 = 225.
INSTANTIATE_TEST_SUITE_P(Gravity, RadarCameraTilt,
                         ::testing::Values(TiltCase{0, 0.125, 11, -11}, TiltCase{-0.5, -0.5, -45, 18},
                                           TiltCase{0.25, 0.5, 135, -18},
                                           TiltCase{0.25, -0.5, 225, -18}));

// How a view ends: the enlarged view's eye, the overlay's exit, the application's resume.
struct EndCase {
  const char* name;
  // Takes the base fixture because the struct is declared before the test class that has the
  // closing methods; the cases below cast back to it.
  std::function<void(RadarCameraFixture&)> end;
  bool homeResumes;  // the home map beneath takes up its own tilt listener again
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

// The closing methods are public because the lambdas of the cases call them from outside the
// class.
class RadarCameraEnd : public RadarCameraFixture, public ::testing::WithParamInterface<EndCase> {
 public:
  // The first tap only enlarges the view. The eye inside the HUD closes it, after the time the
  // view needs to grow.
  void closeByEye() {
    tapEye();
    rig.run(500);
    rig.tap(*hud().eyeControl.get());
  }
  void exitTheMap() {
    rig.pressBack();
    ASSERT_TRUE(runUntil([this] { return map() == nullptr; }));
  }
  void resume() { game().onUnpause("applicationResume"); }
};

// All three ways out must leave the same state behind: no camera view, no compass or location
// listener, the receivers and the camera stopped, and the location threshold back at its far
// value. The first half proves that each was really running, so that the checks after the end mean
// something.
TEST_P(RadarCameraEnd, NoReadingReachesTheViewAfterwards) {
  platform::device::DesktopDevice& d = device();
  rig.answer("location", "get", reply(outbreakPlaces(1)));
  ASSERT_NO_FATAL_FAILURE(openSearched());
  // Counted before the view opens, because other screens may listen to the accelerometer as well.
  // The view must add exactly one listener and take away that one, so an empty list would be the
  // wrong thing to expect.
  const std::size_t gravityListeners = d.accelerometer().readings.size();
  tapEye();
  ASSERT_NE(camera(), nullptr);
  EXPECT_EQ(d.accelerometer().readings.size(), gravityListeners + 1);
  ASSERT_NO_FATAL_FAILURE(standSouthOfTarget(300));
  face(0);
  EXPECT_TRUE(d.compass().running());
  EXPECT_TRUE(d.location().running());
  EXPECT_TRUE(d.camera().running());
  EXPECT_EQ(d.location().distanceThreshold(), GPS::kNearThresholdMetres);
  GetParam().end(*this);
  EXPECT_EQ(camera(), nullptr);
  EXPECT_TRUE(d.compass().headings.empty());
  EXPECT_FALSE(d.compass().running());
  // After a resume the home map listens again, so the count no longer equals the one taken at the
  // start and cannot be compared.
  if (!GetParam().homeResumes) {
    EXPECT_EQ(d.accelerometer().readings.size(), gravityListeners);
  }
  EXPECT_TRUE(d.location().fixes.empty());
  EXPECT_FALSE(d.location().running());
  EXPECT_EQ(d.location().distanceThreshold(), GPS::kFarThresholdMetres);
  EXPECT_FALSE(d.camera().running());
  // A listener left behind would call into the view that is gone.
  d.compass().setHeading(123);
  // New gravity, a new position and the heading before them give each of the three receivers
  // something to report, and the run that follows leaves time for it to be delivered.
  d.accelerometer().setGravity(0.3, 0.3, 0.3);
  d.location().moveTo({35.0, 139.0});
  rig.run(kFixMs);
}

// The casts are valid because the test passes itself, and its class derives from RadarCameraEnd.
// The names become parts of the test names and so hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Ends, RadarCameraEnd,
    ::testing::Values(
        EndCase{"Eye", [](RadarCameraFixture& f) { static_cast<RadarCameraEnd&>(f).closeByEye(); }, false},
        EndCase{"Exit", [](RadarCameraFixture& f) { static_cast<RadarCameraEnd&>(f).exitTheMap(); }, false},
        EndCase{"Resume", [](RadarCameraFixture& f) { static_cast<RadarCameraEnd&>(f).resume(); }, true}),
    [](const ::testing::TestParamInfo<EndCase>& end) { return std::string(end.param.name); });

}  // namespace
}  // namespace vostrel::app::testing
