/*
 * Drives a set of timers by hand and checks when and in what order their listeners run. Time moves
 * when a test passes a new absolute time to update, either directly or through the fixture's
 * stepped clock, so nothing waits on real time. Due listeners run inside that update and mostly
 * append to a shared log, which the tests compare with the expected order. Ended timers are
 * released at the update after they end, so a firing count has to be read before the next one.
 */
#include "platform/timer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/guard.hpp"

namespace platform {
namespace {

// Three frames make 100 ms, but a frame has no exact binary value, so summed frame times can land
// a hair off a round due time.
constexpr double kFrameMs = 1000.0 / 30;

// The test framework builds a new fixture for each test, so clock, timers and log start afresh.
class TimerTest : public ::testing::Test {
 protected:
  // Steps the way the loop does: the clock accumulates frame times, rounding and all.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.advance(kFrameMs);
      // The update takes the time reached, not the step.
      timers.update(clock.nowMs());
    }
  }
  TimerListener record(std::string name) {
    // The name is captured by value because the listener runs after this call has returned.
    // Entries read like a#1, counting firings from 1.
    return [this, name](const TimerEvent& e) {
      log.push_back(name + "#" + std::to_string(e.count));
    };
  }

  SteppedClock clock;
  Timers timers;
  std::vector<std::string> log;
};

// --- when timers fire ---

TEST_F(TimerTest, FiresOnTheFrameDueInOrderOfDueTimeThenCreation) {
  timers.start(100, record("a"));
  timers.start(50, record("b"));
  timers.start(100, record("c"));
  timers.start(400, record("d"));  // twelve accumulated frames round to just under 400
  // Frames end at 33.3, 66.7 and 100 ms, so b, due at 50, fires on the second, and a and c share
  // the third in the order they were made.
  frames(1);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b#1"}));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b#1", "a#1", "c#1"}));
  // Up to frame eleven, at 366.7 ms, which is still short of d.
  frames(8);
  EXPECT_EQ(log.size(), 3u);
  frames(1);
  EXPECT_EQ(log.back(), "d#1");
}

TEST_F(TimerTest, TimersDueInOneUpdateFireEarliestFirst) {
  timers.start(150, record("late"));
  timers.start(120, record("early"));
  timers.start(150, record("late2"));
  timers.update(200);
  EXPECT_EQ(log, (std::vector<std::string>{"early#1", "late#1", "late2#1"}));
}

// A repeat's due is the sum of its periods: seven periods of 1000 / 7 come to a hair past 1000,
// and still count as due with a timer of 1000 made after it.
TEST_F(TimerTest, ARepeatDueWithinRoundingOfAnotherKeepsTheOrderOfCreation) {
  timers.start(1000.0 / 7, record("tick"), 7);
  timers.start(1000, record("end"));
  // Steps of 1 ms put the seventh tick and the end in the same update, at 1000, where their order
  // is decided.
  for (int ms = 1; ms <= 1000; ++ms) timers.update(ms);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "end#1");
  EXPECT_EQ(log[log.size() - 2], "tick#7");
}

TEST_F(TimerTest, RepeatsCountTheirFiringsAndThenEnd) {
  std::vector<TimerEvent> events;
  const TimerHandle handle =
      timers.start(100, [&](const TimerEvent& e) { events.push_back(e); }, 3);
  frames(9);
  ASSERT_EQ(events.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].handle, handle);
    EXPECT_EQ(events[i].count, i + 1);
    EXPECT_NEAR(events[i].timeMs, (i + 1) * 100.0, 1e-6);
  }
  // The count can still be read here because the last firing was in the latest update; one more
  // frame would release the timer.
  EXPECT_EQ(timers.fired(handle), 3);
  EXPECT_FALSE(timers.running(handle));
  EXPECT_EQ(timers.count(), 0u);
  frames(6);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(TimerTest, RepeatingTimersKeepTheirRhythmAcrossUnevenFrames) {
  // 50 ms at 30 fps fires on two frames out of three; a timer that restarted from each firing
  // would fire only every other frame.
  const TimerHandle handle = timers.start(50, nullptr, 0);
  frames(30);
  // The due times stay on multiples of 50: 50 fires at 66.7, 100 at 100, nothing at 133.3, then
  // 150 at 166.7. Over 1000 ms that makes 20.
  EXPECT_EQ(timers.fired(handle), 20);
}

TEST_F(TimerTest, FiresAtMostOncePerUpdate) {
  const TimerHandle handle = timers.start(10, nullptr, 5);
  // Many periods of 10 ms have passed, but a late update doesn't catch up in one go; the next
  // firing waits for the next update.
  timers.update(1000);
  EXPECT_EQ(timers.fired(handle), 1);
  timers.update(1001);
  EXPECT_EQ(timers.fired(handle), 2);
}

TEST_F(TimerTest, EndlessTimersRunUntilCancelled) {
  for (int iterations : {0, -1}) {
    Timers local;
    const TimerHandle handle = local.start(1000, nullptr, iterations);
    // 300 frames are 10000 ms, so a period of 1000 fires ten times.
    for (int k = 1; k <= 300; ++k) local.update(k * kFrameMs);
    EXPECT_EQ(local.fired(handle), 10) << iterations;
    EXPECT_TRUE(local.running(handle)) << iterations;
    EXPECT_TRUE(local.cancel(handle));
    local.update(20000);
    EXPECT_EQ(local.fired(handle), 0) << "released at the update after it ended";
  }
}

// --- listeners changing the timers ---

TEST_F(TimerTest, AListenerCanCancelItsOwnTimer) {
  TimerHandle self;
  bool cancelResult = false;
  // The listener captures the handle by reference, since it's assigned after start returns. That
  // works because start doesn't run the listener itself.
  self = timers.start(100, [&](const TimerEvent& e) {
    if (e.count == 2) cancelResult = timers.cancel(self);
  }, 0);
  frames(30);
  EXPECT_TRUE(cancelResult);
  EXPECT_EQ(timers.fired(self), 0);  // ended and released
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(TimerTest, CancellingAfterTheLastFiringIsHarmless) {
  TimerHandle self;
  // Starts as true, so the false checked below must have been set by the listener.
  bool cancelResult = true;
  self = timers.start(100, [&](const TimerEvent&) { cancelResult = timers.cancel(self); });
  frames(3);
  // A one-shot timer has already ended when its listener runs, so there is nothing left to cancel.
  EXPECT_FALSE(cancelResult);
  EXPECT_FALSE(timers.cancel(self));
  EXPECT_FALSE(timers.cancel(TimerHandle{}));
  EXPECT_EQ(timers.fired(self), 1);
}

TEST_F(TimerTest, ATimerStartedByAListenerWaitsForTheNextUpdate) {
  // A delay of 0 is due at once, yet the new timer waits, so a listener that keeps starting such
  // timers can't hold up the update.
  timers.start(100, [&](const TimerEvent&) { timers.start(0, record("inner")); });
  frames(3);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner#1"}));
}

TEST_F(TimerTest, AListenerCanCancelATimerDueInTheSameUpdate) {
  TimerHandle victim;
  timers.start(100, [&](const TimerEvent&) { timers.cancel(victim); });
  // Made second with the same due time, so its turn comes after the listener that cancels it.
  victim = timers.start(100, record("victim"));
  frames(10);
  EXPECT_TRUE(log.empty());
}

// --- owners ---

TEST_F(TimerTest, ATimerOfAnEndedOwnerNeverFires) {
  Stage stage;
  Group& screen = stage.add<Group>();
  Lifetime owner;
  const TimerHandle ofScreen = timers.start(100, record("screen"), 1, screen.lifetime().watch());
  const TimerHandle ofOwner = timers.start(100, record("owner"), 0, owner.watch());
  frames(2);
  screen.removeSelf();
  owner.end();
  // An ended owner stops its timer at once, before another update has run.
  EXPECT_FALSE(timers.running(ofScreen));
  frames(30);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(timers.running(ofOwner));
  EXPECT_EQ(timers.count(), 0u);
}

TEST_F(TimerTest, CancelOwnedByCancelsOnlyThatOwnersTimers) {
  Lifetime closing, staying;
  timers.start(100, record("closing1"), 1, closing.watch());
  timers.start(200, record("closing2"), 0, closing.watch());
  timers.start(100, record("staying"), 1, staying.watch());
  timers.start(100, record("free"));
  EXPECT_EQ(timers.cancelOwnedBy(closing.watch()), 2);
  // An empty watch matches no timer, not even the one started without an owner.
  EXPECT_EQ(timers.cancelOwnedBy(Watch{}), 0);
  frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"staying#1", "free#1"}));
}

// --- pausing ---

TEST_F(TimerTest, PauseAndResumeKeepTheRemainingTime) {
  const TimerHandle handle = timers.start(300, record("t"));
  frames(3);  // 100 ms in: 200 ms left
  EXPECT_TRUE(timers.pause(handle));
  EXPECT_FALSE(timers.pause(handle));
  EXPECT_TRUE(timers.paused(handle));
  // A paused timer still counts as running: it's waiting, not ended.
  EXPECT_TRUE(timers.running(handle));
  frames(27);  // to 1000 ms
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(timers.resume(handle));
  EXPECT_FALSE(timers.resume(handle));
  // Resumed at 1000 ms with 200 left, it's due at 1200 and not at its old time of 300.
  frames(5);  // 1166 ms
  EXPECT_TRUE(log.empty());
  frames(1);  // 1200 ms
  EXPECT_EQ(log, (std::vector<std::string>{"t#1"}));
}

TEST_F(TimerTest, PauseAllAndResumeAllMoveEveryTimer) {
  timers.start(100, record("a"));
  timers.start(200, record("b"));
  frames(1);
  timers.pauseAll();
  frames(30);
  EXPECT_TRUE(log.empty());
  timers.resumeAll();
  frames(2);  // a had 66.7 ms left
  EXPECT_EQ(log, (std::vector<std::string>{"a#1"}));
  // b had 166.7 ms left, which is five frames after resuming: the two above and these three.
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a#1", "b#1"}));
}

// --- failures in game code ---

TEST_F(TimerTest, AThrowingListenerIsReportedAndTimersGoOn) {
  std::vector<UnhandledError> errors;
  const UnhandledErrorHandler previous =
      setUnhandledErrorHandler([&](const UnhandledError& e) { errors.push_back(e); });
  const TimerHandle thrower =
      timers.start(100, [](const TimerEvent&) { throw std::runtime_error("tick failed"); }, 0);
  timers.start(100, record("after"));
  frames(6);
  // Put back before the first assertion that can leave the test, because this handler writes to a
  // local vector.
  setUnhandledErrorHandler(previous);
  // Six frames are 200 ms, so the timer threw twice: an exception neither ends a repeat nor keeps
  // the timers after it from firing.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "tick failed");
  EXPECT_EQ(errors[0].context, "timer");
  EXPECT_EQ(log, (std::vector<std::string>{"after#1"}));
  EXPECT_EQ(timers.fired(thrower), 2);
}

}  // namespace
}  // namespace platform
