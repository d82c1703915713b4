// Completions that run once, and the scheduler that runs work on a later tick.
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/units/unit_presenter.hpp"
#include "platform/log.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"
#include "util/scheduler.hpp"

namespace vostrel::testing {
namespace {

// Collects what is logged under the ERROR tag while it is in scope, so the completion tests can
// count the complaints about repeated or failing calls. The scheduler tests queue work and step it
// by hand, checking what has run after each tick.
struct ErrorLines {
  ErrorLines() {
    tap = platform::addLogTap([this](std::string_view tag, std::string_view message) {
      if (tag == "ERROR") lines.emplace_back(message);
    });
  }
  // The tap's callback holds a pointer to this object, so it has to be unregistered before the
  // lines it writes to are destroyed.
  ~ErrorLines() { platform::removeLogTap(tap); }
  std::vector<std::string> lines;
  int tap = 0;
};

// Three calls through two copies give one run and two error lines, one for each call too many.
TEST(UnitStatusCompletion, RunsOnceAndLogsASecondCall) {
  ErrorLines errors;
  int runs = 0;
  Completion done = [&] { ++runs; };
  const Completion copy = done;  // copies share the mark
  done();
  copy();
  done();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(errors.lines[0].find("second time"), std::string::npos);
}

// The exception does not reach the caller. The completion counts as called although its work
// failed, so it cannot be tried again.
TEST(UnitStatusCompletion, AnErrorInsideIsLoggedAndStopsThere) {
  ErrorLines errors;
  BasicCompletion<int> done = [](int n) {
    if (n > 0) throw std::runtime_error("boom");
  };
  EXPECT_NO_THROW(done(1));
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("pcall error"), std::string::npos);
  EXPECT_NE(errors.lines[0].find("boom"), std::string::npos);
  EXPECT_TRUE(done.called());
}

TEST(UnitStatusCompletion, AnAbsentCompletionIsSkipped) {
  ErrorLines errors;
  Completion none;
  // An empty std::function throws when called, so wrapping one has to give the same result as
  // having no completion.
  Completion empty = std::function<void()>{};
  none();
  none();
  empty();
  EXPECT_FALSE(static_cast<bool>(none));
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_TRUE(errors.lines.empty());
}

TEST(UnitStatusScheduler, ATickRunsOnlyWhatWasAskedBeforeIt) {
  ManualScheduler scheduler;
  std::vector<std::string> order;
  scheduler.later([&] {
    order.push_back("a");
    // Queued while the tick is running, so it waits for the next one. The first tick returns 2,
    // leaving c pending.
    scheduler.later([&] { order.push_back("c"); });
  });
  scheduler.later([&] { order.push_back("b"); });
  EXPECT_EQ(scheduler.tick(), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(scheduler.pending(), 1u);
  EXPECT_EQ(scheduler.settle(), 1u);
  EXPECT_EQ(order.back(), "c");
}

TEST(UnitStatusScheduler, TimerSchedulerRunsAtTheNextUpdate) {
  platform::Timers timers;
  TimerScheduler scheduler(timers);
  int runs = 0;
  scheduler.later([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  // No time has to pass: an update of zero is enough to run the work, and the later update does
  // not repeat it.
  timers.update(0);
  EXPECT_EQ(runs, 1);
  timers.update(16);
  EXPECT_EQ(runs, 1);
}

TEST(UnitStatusScheduler, RecordingPresenterCompletesOnTheNextTickAndShowsInOrder) {
  ManualScheduler scheduler;
  battle::RecordingUnitPresenter presenter(scheduler);
  using battle::Cue;
  // The flag says whether the following cue waits for this one. The power-up does not hold up
  // Haste, so both show at once; again has to wait for Haste to finish.
  battle::Cues cues{{battle::PowerUpCue{"yellow"}, false},
                    {battle::TextCue{"Haste", "yellow"}, true},
                    {battle::TextCue{"again", "red"}, true}};
  int finished = 0;
  battle::presentAll(presenter, 4, cues, [&] { ++finished; });
  EXPECT_EQ(presenter.calls,
            (std::vector<std::string>{"renderPowerUp 4 yellow", "displayMessage 4 Haste yellow"}));
  scheduler.tick();
  EXPECT_EQ(presenter.calls.back(), "displayMessage 4 again red");
  // The tick that ended Haste has just shown the last cue, whose own completion needs one more
  // tick.
  EXPECT_EQ(finished, 0);
  scheduler.settle();
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace vostrel::testing
