// The server-synchronised clock: whole device seconds moved by the server's offset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "services/server_client/synctime.hpp"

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

  clock.setTime(5000);  // each call replaces the offset
  EXPECT_EQ(clock.getTime(), 5000);
}

// TZ for the length of a test.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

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
