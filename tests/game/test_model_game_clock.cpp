// The game clock: the server-synchronised clock, fixed or shifted by a developer build's
// switches, and never the device's clock alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "model/game_clock.hpp"
#include "services/server_client/synctime.hpp"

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

}  // namespace
}  // namespace vostrel
