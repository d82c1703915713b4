// The game clock: the server-synchronised clock, fixed or shifted by a developer build's
// switches, and never the device's clock alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "model/game_clock.hpp"
#include "services/server_client/synctime.hpp"
#include "support/time_zone.hpp"

namespace vostrel {
namespace {

constexpr std::int64_t kDeviceSeconds = 1'700'000'000;
constexpr std::int64_t kServerMs = 1'700'000'123'456;  // the server's time, learned at once

struct ClockCase {
  const char* name;
  DevClockOptions dev;
  std::int64_t expected;
};

TEST(GameClock, ReadsTheSynchronisedClockUnlessADeveloperFixesOrShiftsIt) {
  const std::vector<ClockCase> cases = {
      {"synchronised", {}, kServerMs},
      {"fixed", {.devTimeMs = 86'400'000}, 86'400'000},
      {"fixed at zero", {.devTimeMs = 0}, 0},
      {"shifted a day on", {.devTimeOffsetSeconds = 86'400}, kServerMs + 86'400'000},
      {"shifted an hour back", {.devTimeOffsetSeconds = -3600}, kServerMs - 3'600'000},
      {"shifted by part of a second", {.devTimeOffsetSeconds = 1.5}, kServerMs + 1500},
      {"the fixed time wins", {.devTimeMs = 5000, .devTimeOffsetSeconds = 60}, 5000},
  };
  pelkora::SyncClock synced{[] { return kDeviceSeconds; }};
  synced.setTime(kServerMs);
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GameClock(synced, c.dev).getTime(), c.expected);
  }
}

// The game clock is read, not copied: a new offset from the server moves it at once, and a
// shifted clock moves with it.
TEST(GameClock, FollowsTheSynchronisedClockAsItMoves) {
  std::int64_t device = kDeviceSeconds;
  pelkora::SyncClock synced{[&device] { return device; }};
  const GameClock plain{synced};
  const GameClock shifted{synced, {.devTimeOffsetSeconds = 10}};
  EXPECT_EQ(plain.getTime(), kDeviceSeconds * 1000) << "the device clock before any reply";
  device += 2;
  EXPECT_EQ(plain.getTime(), (kDeviceSeconds + 2) * 1000);
  synced.setTime(kServerMs);
  EXPECT_EQ(plain.getTime(), kServerMs);
  EXPECT_EQ(shifted.getTime(), kServerMs + 10'000);
}

using testing::TimeZone;

TEST(GameClock, TheUtcTableOfZeroIsTheFirstOfJanuary1970AtMidnight) {
  const TimeZone tokyo("JST-9");  // the device's zone plays no part in it
  pelkora::SyncClock synced{[] { return kDeviceSeconds; }};
  const GameClock clock{synced};
  const CalendarTime expected{.year = 1970, .month = 1, .day = 1, .hour = 0, .minute = 0,
                              .second = 0, .weekday = 5, .yearDay = 1, .isDst = false};
  EXPECT_EQ(clock.getUTCTimeAsTable(0), expected);
  EXPECT_EQ(clock.getUTCTimeAsTable(-1), (CalendarTime{.year = 1969, .month = 12, .day = 31,
                                                       .hour = 23, .minute = 59, .second = 59,
                                                       .weekday = 4, .yearDay = 365}))
      << "a millisecond before lies in the second before";
}

struct ZoneCase {
  const char* zone;
  std::int64_t ms;
  CalendarTime local;
};

TEST(GameClock, LocalTablesFollowTheDevicesTimeZone) {
  const std::vector<ZoneCase> cases = {
      {"JST-9", 0, {1970, 1, 1, 9, 0, 0, 5, 1, false}},
      {"EST5EDT,M3.2.0,M11.1.0", 0, {1969, 12, 31, 19, 0, 0, 4, 365, false}},
      // 2025-07-04 16:00 UTC, in summer time.
      {"EST5EDT,M3.2.0,M11.1.0", 1'751'644'800'999, {2025, 7, 4, 12, 0, 0, 6, 185, true}},
      {"JST-9", 1'751'644'800'999, {2025, 7, 5, 1, 0, 0, 7, 186, false}},
  };
  pelkora::SyncClock synced{[] { return kDeviceSeconds; }};
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.ms));
    const TimeZone zone(c.zone);
    EXPECT_EQ(GameClock(synced).getTimeAsTable(c.ms), c.local);
  }
}

// Without a time the tables are of the game clock now, a developer's fixed time included.
TEST(GameClock, TablesWithoutATimeReadTheGameClock) {
  const TimeZone utc("UTC0");
  pelkora::SyncClock synced{[] { return kDeviceSeconds; }};
  const GameClock fixed{synced, {.devTimeMs = 86'400'000}};
  EXPECT_EQ(fixed.getTimeAsTable().day, 2);
  EXPECT_EQ(fixed.getUTCTimeAsTable().weekday, 6);
  const GameClock plain{synced};
  EXPECT_EQ(plain.getUTCTimeAsTable().year, 2023) << "1'700'000'000 s is in November 2023";
}

}  // namespace
}  // namespace vostrel
