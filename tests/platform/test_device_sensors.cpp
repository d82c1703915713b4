// Location fixes, compass and accelerometer on the stepped clock.
#include <gtest/gtest.h>

#include "platform/device/accelerometer.hpp"
#include "platform/device/compass.hpp"
#include "platform/device/location.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace platform::device {
namespace {

using testing::logicOnly;

// About 0.00001 degrees of latitude per metre.
constexpr double kMetre = 1.0 / 111195;
// Base position for every location test; offsets from it move only the latitude, where kMetre
// turns metres into degrees.
const GeoPoint kHome{35.6661, 139.6548};

// Stores each report with the runtime clock at its arrival, so the same index in both vectors
// belongs to one report. The listener keeps a pointer to this log and a reference to the runtime,
// so both must stay alive and in place while the service can still report.
struct FixLog {
  std::vector<LocationFix> fixes;
  std::vector<double> times;
  void listen(Runtime& rt, LocationService& gps) {
    gps.fixes.add([this, &rt](const LocationFix& f) {
      fixes.push_back(f);
      times.push_back(rt.now());
    });
  }
};

TEST(Location, ScriptedFixesAndErrorsArriveInOrderOnePerReading) {
  Runtime rt(logicOnly());
  DesktopLocation gps(rt, LocationSettings{kHome, 10, 1000, true});
  FixLog log;
  log.listen(rt, gps);
  gps.scriptFix(GeoPoint{35.0, 139.0}, 5);
  gps.scriptError(location_error::kTimeout, "timed out");
  gps.scriptFix(GeoPoint{36.0, 140.0});
  gps.start();
  rt.advance(900);
  EXPECT_TRUE(log.fixes.empty());  // nothing inside start() or before the first reading
  // The clock goes from 900 to 3900 and passes the readings at 1000, 2000 and 3000 but not the one
  // at 4000, so exactly the three scripted entries are used.
  rt.advance(3000);
  ASSERT_EQ(log.fixes.size(), 3u);
  EXPECT_TRUE(log.fixes[0].ok());
  EXPECT_DOUBLE_EQ(log.fixes[0].latitude, 35.0);
  EXPECT_DOUBLE_EQ(log.fixes[0].accuracy, 5);
  EXPECT_EQ(log.fixes[1].errorCode, location_error::kTimeout);
  EXPECT_EQ(log.fixes[1].errorMessage, "timed out");
  EXPECT_FALSE(log.fixes[1].ok());
  EXPECT_DOUBLE_EQ(log.fixes[2].longitude, 140.0);
  EXPECT_NEAR(log.times[0], 1000, 1e-6);
  EXPECT_NEAR(log.times[2], 3000, 1e-6);
  // The last good fix, not the error.
  ASSERT_TRUE(gps.lastFix());
  EXPECT_DOUBLE_EQ(gps.lastFix()->latitude, 36.0);
}

TEST(Location, TheDistanceThresholdHoldsBackSmallMoves) {
  Runtime rt(logicOnly());
  DesktopLocation gps(rt, LocationSettings{kHome, 10, 1000, true});
  gps.setDistanceThreshold(10);
  FixLog log;
  log.listen(rt, gps);
  gps.start();
  rt.advance(1000);
  ASSERT_EQ(log.fixes.size(), 1u);  // the first fix always comes
  rt.advance(3000);
  EXPECT_EQ(log.fixes.size(), 1u);  // standing still reports nothing
  gps.scriptFix(GeoPoint{kHome.lat + 6 * kMetre, kHome.lng});
  gps.scriptFix(GeoPoint{kHome.lat + 9 * kMetre, kHome.lng});  // 9 m from the last report
  gps.scriptFix(GeoPoint{kHome.lat + 12 * kMetre, kHome.lng});  // 12 m: reported
  gps.scriptFix(GeoPoint{kHome.lat + 18 * kMetre, kHome.lng});  // 6 m from the new one
  // Four readings take the four scripted positions in turn. Distance counts from the last reported
  // position; counted from the previous reading, the steps would be 6, 3, 3 and 6 m and none would
  // reach the threshold of 10.
  rt.advance(4000);
  ASSERT_EQ(log.fixes.size(), 2u);
  EXPECT_NEAR(log.fixes[1].latitude, kHome.lat + 12 * kMetre, 1e-12);
  // Errors are never held back.
  gps.scriptError(location_error::kUnknown, "lost");
  rt.advance(1000);
  ASSERT_EQ(log.fixes.size(), 3u);
  EXPECT_EQ(log.fixes[2].errorCode, location_error::kUnknown);
}

TEST(Location, StopEndsReportsAndARestartReportsAtOnceAgain) {
  Runtime rt(logicOnly());
  DesktopLocation gps(rt, LocationSettings{kHome, 10, 1000, true});
  gps.setDistanceThreshold(100);
  FixLog log;
  log.listen(rt, gps);
  gps.start();
  rt.advance(1000);
  gps.stop();
  EXPECT_FALSE(gps.running());
  // One degree of latitude is about 111 km, far beyond the 100 m threshold, so a service that was
  // still running would report it within the next 5000 ms.
  gps.moveTo(GeoPoint{kHome.lat + 1, kHome.lng});
  rt.advance(5000);
  EXPECT_EQ(log.fixes.size(), 1u);
  gps.start();
  rt.advance(1000);
  ASSERT_EQ(log.fixes.size(), 2u);
  EXPECT_NEAR(log.fixes[1].latitude, kHome.lat + 1, 1e-12);
}

TEST(Location, SwitchedOffServicesFailEveryReadingWithTheDisabledCode) {
  Runtime rt(logicOnly());
  DesktopLocation gps(rt, LocationSettings{kHome, 10, 1000, false});
  FixLog log;
  log.listen(rt, gps);
  gps.start();
  rt.advance(3000);
  ASSERT_EQ(log.fixes.size(), 3u);
  for (const auto& f : log.fixes) EXPECT_EQ(f.errorCode, location_error::kDisabled);
  // Reading on demand gives the same error as the schedule, and a failed reading carries time 0.
  EXPECT_EQ(gps.readNow().errorCode, location_error::kDisabled);
  EXPECT_EQ(gps.readNow().timeMs, 0);
  // Availability can change while the service runs: the next scheduled reading succeeds without a
  // restart.
  gps.setAvailable(true);
  rt.advance(1000);
  EXPECT_TRUE(log.fixes.back().ok());
  EXPECT_FALSE(gps.lastFix() == std::nullopt);
}

TEST(Compass, ReportsAtItsIntervalAndTurnsWithTheArrowKeys) {
  Runtime rt(logicOnly());
  // Heading 350 with an offset of 7 gives the geographic 357. Readings come every 100 ms, and each
  // key press turns by 5 degrees.
  DesktopCompass compass(rt, CompassSettings{350, 7, 100, true, 5});
  std::vector<HeadingEvent> headings;
  compass.headings.add([&](const HeadingEvent& e) { headings.push_back(e); });
  EXPECT_FALSE(rt.events().dispatchKey("right", KeyPhase::Down));  // not running: no turn
  compass.start();
  rt.advance(300);
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_DOUBLE_EQ(headings[0].magnetic, 350);
  EXPECT_DOUBLE_EQ(headings[0].geographic, 357);
  rt.events().dispatchKey("right", KeyPhase::Down);
  rt.events().dispatchKey("right", KeyPhase::Down);
  rt.events().dispatchKey("right", KeyPhase::Up);  // releases do not turn
  // Two presses give 350 + 5 + 5 = 360, which is reported as 0; the release between them and this
  // reading adds nothing.
  rt.advance(100);
  EXPECT_DOUBLE_EQ(headings.back().magnetic, 0);  // wraps past north
  EXPECT_DOUBLE_EQ(headings.back().geographic, 7);
  rt.events().dispatchKey("left", KeyPhase::Down);
  // Setting the heading replaces the turn made by the left key, and -90 is wrapped into the range
  // from 0 as 270.
  compass.setHeading(-90);
  rt.advance(100);
  EXPECT_DOUBLE_EQ(headings.back().magnetic, 270);
  compass.stop();
  const std::size_t n = headings.size();
  rt.advance(1000);
  EXPECT_EQ(headings.size(), n);
}

TEST(Accelerometer, ReportsAtItsRateWithChangesAndTilts) {
  Runtime rt(logicOnly());
  // Ten readings a second, with a tilt of 0.1 for each key press.
  DesktopAccelerometer accel(rt, AccelerometerSettings{0, 0, -1, 10, true, 0.1});
  std::vector<AccelerometerEvent> readings;
  accel.readings.add([&](const AccelerometerEvent& e) { readings.push_back(e); });
  accel.start();
  rt.advance(1000);
  EXPECT_EQ(readings.size(), 10u);
  rt.events().dispatchKey("up", KeyPhase::Down);
  // A shake marks only the next reading: number 11 has the flag, and the last of the following 30
  // no longer does.
  accel.shake();
  rt.advance(100);
  ASSERT_EQ(readings.size(), 11u);
  EXPECT_NEAR(readings.back().yGravity, 0.1, 1e-12);
  EXPECT_NEAR(readings.back().yInstant, 0.1, 1e-12);
  // The time between readings is in seconds, so ten a second gives 0.1.
  EXPECT_NEAR(readings.back().deltaTime, 0.1, 1e-9);
  EXPECT_TRUE(readings.back().isShake);
  // The value is a rate in readings a second, not a time. Thirty frames add 30 readings to the
  // earlier 11, which makes 41, even though 50 were asked for.
  accel.setInterval(50);
  rt.stepFrames(30);  // one second; at 30 frames a second the loop limits it to one a frame
  EXPECT_EQ(readings.size(), 41u);
  EXPECT_FALSE(readings.back().isShake);
  accel.setInterval(500);
  // Rates above 100 are clamped, and the getter returns the clamped value.
  EXPECT_DOUBLE_EQ(accel.interval(), 100);
  accel.stop();
  rt.advance(500);
  EXPECT_EQ(readings.size(), 41u);
}

}  // namespace
}  // namespace platform::device
