// The tap duel's play without its display: the push between the player's +3 and the
// computer's -2, the zones and what they make of the block, the alarms and flashes each push
// reports, the computer's pace and the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "overlays/battle/counter_game/duel_play.hpp"

namespace vostrel::testing {
namespace {

using overlays::DuelPlay;
using overlays::DuelPush;
using overlays::DuelZone;
using platform::Json;

// A play folded at `danger` and pushing.
DuelPlay pushingPlay(int danger = 0) {
  DuelPlay play;
  play.fold(danger);
  play.startPushing();
  return play;
}

// `times` pushes of one side; the last one's report.
std::optional<DuelPush> push(DuelPlay& play, char side, int times = 1) {
  std::optional<DuelPush> last;
  for (int k = 0; k < times; ++k) last = side == '+' ? play.playerPush() : play.computerPush();
  return last;
}

struct Step {
  char side;  // '+' a tap, '-' a computer tick
  int times;
};

struct ScriptCase {
  const char* name;
  int danger;
  std::vector<Step> steps;  // empty: the computer's ticks of a whole untapped match
  int ratio;
  Json blockRatio;
  bool ends;
  std::optional<DuelZone> lastFlash{};  // of the last push
};

class DuelPlayScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DuelPlayScript, WhereThePushEndsDecides) {
  const ScriptCase& c = GetParam();
  DuelPlay play = pushingPlay(c.danger);
  std::optional<DuelPush> last;
  if (c.steps.empty()) last = push(play, '-', play.computerTicksIn(overlays::kDuelClockMs));
  for (const Step& step : c.steps) last = push(play, step.side, step.times);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->ratio, c.ratio);
  EXPECT_EQ(play.ratio(), c.ratio);
  EXPECT_EQ(play.counterRatio(), c.ratio);
  EXPECT_EQ(play.blockRatio(), c.blockRatio);
  EXPECT_EQ(last->ends, c.ends);
  EXPECT_EQ(last->flash, c.lastFlash);
}

// Each worked by hand: 50, +3 a tap, -2 a tick; zones at 70 and up, 41 to 59, 30 and down.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DuelPlayScript,
    ::testing::Values(
        // One tick a second for 5 s: 40 lies between the zones and keeps the middle's 0.9.
        ScriptCase{"untappedAtDanger0EndsOnTimeAt40", 0, {}, 40, 0.9, false},
        // Three a second: 15 ticks to 20, in the computer's zone.
        ScriptCase{"untappedAtDanger1EndsOnTimeAt20", 1, {}, 20, 0, false},
        // 48 + 17 x 3 = 99; one tap more overshoots to 102 and ends at once.
        ScriptCase{"aTapFrom99EndsAt102", 0, {{'-', 1}, {'+', 17}, {'+', 1}}, 102, "counter", true},
        // 53 - 26 x 2 = 1; one tick more undershoots to -1 and ends at once.
        ScriptCase{"aTickFrom1EndsAtMinus1", 0, {{'+', 1}, {'-', 26}, {'-', 1}}, -1, 0, true},
        // 74, back down to 60: the band keeps "counter".
        ScriptCase{"backTo60KeepsTheCounter", 0, {{'+', 8}, {'-', 7}}, 60, "counter", false},
        // One more tick reaches the middle: 0.9, with the pink look.
        ScriptCase{"onTo58TheMiddleTakesItBack", 0, {{'+', 8}, {'-', 8}}, 58, 0.9, false,
                   DuelZone::Normal},
        // 30 and back up to 42: 0.9 again, without a look.
        ScriptCase{"fromTheComputersZoneBackToTheMiddle", 0, {{'-', 10}, {'+', 4}}, 42, 0.9,
                   false},
        // Into the player's zone from the middle: "counter" with the green look.
        ScriptCase{"reaching70Counters", 0, {{'+', 7}}, 71, "counter", false, DuelZone::Player},
        // Into the computer's zone from the middle: 0 with the red look.
        ScriptCase{"reaching30Blocks0", 0, {{'-', 10}}, 30, 0, false, DuelZone::Enemy},
        // Back into the player's zone while the band kept "counter": no second look.
        ScriptCase{"backInto70FromTheBandNoLook", 0, {{'+', 8}, {'-', 3}, {'+', 1}}, 71, "counter",
                   false}),
    [](const ::testing::TestParamInfo<ScriptCase>& shown) {
      return std::string(shown.param.name);
    });

// The 0.5 of the fold never survives: the first push, either way, lands in the middle and
// restarts alarm 4, without a look.
TEST(DuelPlay, TheFirstPushLandsInTheMiddleAndRestartsAlarm4) {
  for (const char side : {'+', '-'}) {
    SCOPED_TRACE(side);
    DuelPlay play = pushingPlay();
    EXPECT_EQ(play.blockRatio(), 0.5);
    EXPECT_FALSE(play.lastZone().has_value());
    const std::optional<DuelPush> first = push(play, side);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->ratio, side == '+' ? 53 : 48);
    EXPECT_EQ(first->alarm, DuelZone::Normal);
    EXPECT_EQ(first->flash, std::nullopt);
    EXPECT_EQ(play.blockRatio(), 0.9);
    const std::optional<DuelPush> second = push(play, side);
    EXPECT_EQ(second->alarm, std::nullopt) << "the zone is not new";
  }
}

// The alarm changes only when a zone is new, the band between zones changing nothing.
TEST(DuelPlay, TheAlarmChangesOnlyWithANewZone) {
  DuelPlay play = pushingPlay();
  std::vector<DuelZone> alarms;
  const auto step = [&](char side) {
    const std::optional<DuelPush> report = push(play, side);
    if (report && report->alarm) alarms.push_back(*report->alarm);
  };
  for (int k = 0; k < 9; ++k) step('+');   // 53 .. 77: middle, then the player's at 71
  for (int k = 0; k < 4; ++k) step('-');   // 69: the band
  step('+');                               // 72: still the player's
  for (int k = 0; k < 22; ++k) step('-');  // 28: middle at 58, the computer's at 30
  EXPECT_EQ(play.ratio(), 28);
  EXPECT_EQ(alarms, (std::vector<DuelZone>{DuelZone::Normal, DuelZone::Player, DuelZone::Normal,
                                           DuelZone::Enemy}));
}

// Nothing pushes before the push begins or after the end; the fold arms the 0.5.
TEST(DuelPlay, PushesCountOnlyWhilePushing) {
  DuelPlay play;
  EXPECT_EQ(play.blockRatio(), "counter");
  EXPECT_EQ(play.playerPush(), std::nullopt);
  play.fold(2);
  EXPECT_EQ(play.blockRatio(), 0.5);
  EXPECT_EQ(play.danger(), 2);
  EXPECT_EQ(play.computerPush(), std::nullopt);
  play.startPushing();
  EXPECT_TRUE(play.playerPush().has_value());
  play.end();
  EXPECT_EQ(play.playerPush(), std::nullopt);
  EXPECT_EQ(play.computerPush(), std::nullopt);
  play.startPushing();
  EXPECT_FALSE(play.pushing()) << "an ended match does not start again";
  EXPECT_EQ(play.ratio(), 53);
}

// 1000 / (1 + 2 x danger) ms, and a whole match holds 5 x (1 + 2 x danger) ticks, the one
// due right at its end included whatever the period's rounding.
TEST(DuelPlay, TheComputersPaceGrowsWithTheDanger) {
  for (int danger = 0; danger <= 6; ++danger) {
    SCOPED_TRACE(danger);
    DuelPlay play = pushingPlay(danger);
    EXPECT_DOUBLE_EQ(play.computerPeriodMs(), 1000.0 / (1 + 2 * danger));
    EXPECT_EQ(play.computerTicksIn(overlays::kDuelClockMs), 5 * (1 + 2 * danger));
    EXPECT_EQ(play.computerTicksIn(overlays::kDuelClockMs - 1), 5 * (1 + 2 * danger) - 1);
  }
  DuelPlay unrated = pushingPlay(-1);
  EXPECT_DOUBLE_EQ(unrated.computerPeriodMs(), 1000) << "a rating below 0 counts as 0";
}

// The bar swells with the distance from the middle and shakes by the wobble of each push.
TEST(DuelPlay, TheBarSwellsAwayFromTheMiddle) {
  DuelPlay play = pushingPlay();
  const std::optional<DuelPush> first = play.playerPush();
  EXPECT_DOUBLE_EQ(first->barScale, 1 + 3.0 / 50 + std::abs(std::sin(0.2)) / 4);
  const std::optional<DuelPush> second = play.computerPush();  // 51
  EXPECT_DOUBLE_EQ(second->barScale, 1 + 1.0 / 50 + std::abs(std::sin(0.4)) / 4);
}

// The clock drops by each frame's time, never below 0 and never back up.
TEST(DuelPlay, TheClockRunsDownToZero) {
  DuelPlay play;
  EXPECT_DOUBLE_EQ(play.remainingMs(), 5000);
  EXPECT_DOUBLE_EQ(play.tickClock(1200), 3800);
  EXPECT_DOUBLE_EQ(play.tickClock(-50), 3800);
  EXPECT_DOUBLE_EQ(play.tickClock(4000), 0);
  EXPECT_DOUBLE_EQ(play.tickClock(16), 0);
}

}  // namespace
}  // namespace vostrel::testing
