// The server-synchronised clock: whole device seconds moved by the server's offset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "services/server_client/synctime.hpp"
#include "support/time_zone.hpp"

namespace vostrel::pelkora {
namespace {

struct DeviceClock {
  std::int64_t seconds = 1766258616;
  UnixSecondsSource source() {
    return [this] { return seconds; };
  }
};

TEST(PelkoraSyncClock, FollowsTheDeviceUntilSet) {
  DeviceClock device;
  SyncClock clock(device.source());
  EXPECT_EQ(clock.getTime(), 1766258616000);
  device.seconds += 5;
  EXPECT_EQ(clock.getTime(), 1766258621000);
}

TEST(PelkoraSyncClock, SetTimeGivesTheServerTimeAndMovesInWholeDeviceSeconds) {
  DeviceClock device;
  SyncClock clock(device.source());
  const std::int64_t server = 1766250000123;  // behind the device, with a sub-second part
  clock.setTime(server);
  EXPECT_EQ(clock.getTime(), server);
  device.seconds += 3;
  EXPECT_EQ(clock.getTime(), server + 3000);
  device.seconds -= 60;  // a device clock put back is followed too
  EXPECT_EQ(clock.getTime(), server - 57000);

  const std::int64_t later = 1766300000000;
  clock.setTime(later);  // each call replaces the offset
  EXPECT_EQ(clock.getTime(), later);
}

TEST(PelkoraSyncClock, TakesOnlyServerTimesFrom2000To2200) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double ms;
    bool plausible;
  } cases[] = {
      {kNaN, false},           {kInf, false},          {-kInf, false},
      {1e300, false},          {1e-300, false},        {0, false},
      {946684799999, false},   {946684800000, true},   {1766258616000, true},
      {7258118400000, true},   {7258118400001, false}, {9.3e18, false},
  };
  for (const auto& c : cases) EXPECT_EQ(plausibleServerTime(c.ms), c.plausible) << c.ms;

  DeviceClock device;
  SyncClock clock(device.source());
  for (const std::int64_t refused : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                                     kEarliestServerTimeMs - 1, kLatestServerTimeMs + 1,
                                     std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_FALSE(clock.setTime(refused)) << refused;
    EXPECT_EQ(clock.getTime(), 1766258616000) << "the clock stays";
  }
  EXPECT_TRUE(clock.setTime(kLatestServerTimeMs));
  EXPECT_EQ(clock.getTime(), kLatestServerTimeMs);
}

using testing::TimeZone;

TEST(PelkoraSyncClock, CalendarFieldsInTheDeviceZoneWithoutMilliseconds) {
  const TimeZone utc("UTC0");
  EXPECT_EQ(SyncClock::getTimeAsTable(1999), (CalendarTime{.year = 1970,
                                                           .month = 1,
                                                           .day = 1,
                                                           .hour = 0,
                                                           .minute = 0,
                                                           .second = 1,
                                                           .weekday = 5,
                                                           .yearDay = 1,
                                                           .isDst = false}));
  EXPECT_EQ(SyncClock::getTimeAsTable(-1).second, 59) << "a time before 1970 rounds down";

  const TimeZone tokyo("JST-9");  // POSIX form: no zone files needed
  DeviceClock device;             // 2025-12-20 19:23:36 UTC, a Saturday
  SyncClock clock(device.source());
  const CalendarTime local = clock.getTimeAsTable();
  EXPECT_EQ(local.day, 21);
  EXPECT_EQ(local.hour, 4);
  EXPECT_EQ(local.weekday, 1);
  EXPECT_EQ(local.yearDay, 355);
}

}  // namespace
}  // namespace vostrel::pelkora
