// Step sequences on the stepped clock: order and timing, the ways a sequence stops, completions
// called twice or at once.
#include "platform/steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

// Drives step sequences on a clock that moves when a test advances it, so exact times can be
// asserted. The steps leave a trace in a shared log, a counter records calls of the sequence's own
// completion, and errors thrown or reported inside the runtime land in a capture. Some steps
// complete by themselves through timers, tweens or plain calls; others hand their completion to
// the test, which calls it late, twice or after the sequence has stopped. The locals a step
// captures by reference must outlive its run.
class StepsTest : public ::testing::Test {
 protected:
  // Takes an absolute loop time and advances by the difference: at 300 ms, runTo(1000) advances
  // 700.
  void runTo(double ms) { runtime.advance(ms - runtime.now()); }

  // Notes its name and the loop time when it runs.
  Step note(std::string name) {
    // Rounded because frame times can fall between whole milliseconds.
    return callStep(
        [this, name] { log.push_back(name + "@" + std::to_string(std::lround(runtime.now()))); });
  }
  // Keeps its completion for the test to call.
  Step hold(std::optional<StepDone>& slot) {
    // Returns without completing, so the sequence stays on this step until the test calls the copy
    // in the slot.
    return [&slot](StepDone done) { slot = done; };
  }

  Runtime runtime{testing::logicOnly()};
  testing::ErrorCapture unhandled;
  std::vector<std::string> log;
  int doneCalls = 0;
};

TEST_F(StepsTest, EachStepStartsWhenTheOneBeforeHasCompleted) {
  Group& box = runtime.stage().add<Group>();
  int ownCompletes = 0;
  Steps steps;
  steps.then(note("a"))
      .then(waitStep(runtime.timers(), 100))
      .then(note("b"))
      .then(tweenStep(runtime.tweens(), box, {{Property::X, 60}},
                      {.time = 200, .onComplete = [&](DisplayObject&) {
                         ++ownCompletes;
                         log.push_back("tweened");
                       }}))
      .then(note("c"));
  // The first step runs inside start(), which is why "a@0" is logged before any frame.
  steps.start([&] { ++doneCalls; });
  EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
  EXPECT_TRUE(steps.running());

  runtime.stepFrames(2);  // 67 ms
  EXPECT_EQ(log.size(), 1u);
  // "a" and the wait have started; the wait still has about 33 ms to go.
  EXPECT_EQ(steps.stepsStarted(), 2u);
  runtime.stepFrames(1);
  EXPECT_EQ(log.back(), "b@100");
  runtime.stepFrames(5);  // 267 ms
  EXPECT_EQ(log.size(), 2u);
  // The tween began at 100 ms, so at 266.7 ms it is 166.7 / 200 of the way to 60, which is 50.
  EXPECT_NEAR(box.x, 50, 1e-6);
  runtime.stepFrames(1);
  // "tweened" ahead of "c@300" shows that the tween's own onComplete is kept and runs before the
  // next step starts.
  EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@100", "tweened", "c@300"}));
  EXPECT_EQ(ownCompletes, 1);
  EXPECT_EQ(doneCalls, 1);
  EXPECT_TRUE(steps.finished());
  EXPECT_FALSE(steps.running());
  EXPECT_EQ(steps.stepsStarted(), 5u);

  runTo(1000);
  EXPECT_EQ(doneCalls, 1);
  EXPECT_TRUE(unhandled.errors.empty());
}

TEST_F(StepsTest, AStoppedSequenceStartsNothingMoreAndItsLateCompletionDoesNothing) {
  struct Case {
    const char* name;
    // Takes the pointer by reference so that one case can destroy the sequence; the checks after
    // it therefore test the pointer first.
    std::function<void(std::unique_ptr<Steps>&, Lifetime&)> stop;
  };
  const Case cases[] = {
      {"cancelled", [](std::unique_ptr<Steps>& steps, Lifetime&) { steps->cancel(); }},
      {"destroyed", [](std::unique_ptr<Steps>& steps, Lifetime&) { steps.reset(); }},
      {"owner ended", [](std::unique_ptr<Steps>&, Lifetime& owner) { owner.end(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    doneCalls = 0;
    Lifetime owner;
    std::optional<StepDone> held;
    auto steps = std::make_unique<Steps>(owner.watch());
    steps->then(waitStep(runtime.timers(), 100)).then(hold(held)).then(note("late"));
    steps->start([&] { ++doneCalls; });
    // Relative to now, as the clock runs on from case to case: the first holds at 100 ms and ends
    // at 600, the second holds at 700.
    runTo(runtime.now() + 100);
    ASSERT_TRUE(held.has_value());

    c.stop(steps, owner);
    if (steps) {
      EXPECT_TRUE(steps->stopped());
      EXPECT_FALSE(steps->running());
    }
    (*held)();  // the tween or timer left behind finishing after all
    runTo(runtime.now() + 500);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(doneCalls, 0);
    EXPECT_FALSE(held->watch().alive());
    if (steps) {
      EXPECT_EQ(steps->stepsStarted(), 2u);
      // A step added after the stop is not started either: the count stays at the wait and the
      // held step.
      steps->then(note("after"));
      EXPECT_EQ(steps->stepsStarted(), 2u);
    }
  }
  EXPECT_TRUE(unhandled.errors.empty());
}

TEST_F(StepsTest, CancellingDropsTheTimerOfAWaitingStep) {
  Steps steps;
  steps.then(waitStep(runtime.timers(), 1000)).then(note("late"));
  steps.start();
  EXPECT_EQ(runtime.timers().count(), 1u);
  steps.cancel();
  EXPECT_EQ(runtime.timers().count(), 0u);
  steps.cancel();  // twice is harmless
  runTo(2000);
  EXPECT_TRUE(log.empty());
}

TEST_F(StepsTest, AStepMayDestroyItsOwnSequence) {
  auto steps = std::make_unique<Steps>();
  steps->then([&](StepDone finish) {
    // Destroys the sequence while its step is still running. The completion is a parameter of its
    // own, so calling it afterwards is valid and does nothing.
    steps.reset();
    finish();
  });
  steps->then(note("late"));
  steps->start([&] { ++doneCalls; });
  EXPECT_EQ(steps, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(doneCalls, 0);
}

TEST_F(StepsTest, ACompletionCalledTwiceIsReportedAndDoesNothingTheSecondTime) {
  std::optional<StepDone> first;
  std::optional<StepDone> second;
  Steps steps;
  steps.then(hold(first)).then(note("b")).then(hold(second)).then(note("d"));
  steps.start([&] { ++doneCalls; });

  const TimerListener byTimer = first->forTimer();  // a copy shares the one call
  (*first)();
  EXPECT_EQ(log, (std::vector<std::string>{"b@0"}));
  EXPECT_TRUE(unhandled.errors.empty());

  (*first)();
  byTimer(TimerEvent{});
  // One error from the second direct call and one from the timer form, which shares the used-up
  // completion.
  ASSERT_EQ(unhandled.errors.size(), 2u);
  EXPECT_EQ(unhandled.errors[0].context, "step completion");
  EXPECT_NE(unhandled.errors[0].message.find("twice"), std::string::npos);
  EXPECT_EQ(log.size(), 1u);  // "d" waits for the step it belongs after
  EXPECT_EQ(steps.stepsStarted(), 3u);

  (*second)();
  (*second)();
  EXPECT_EQ(log, (std::vector<std::string>{"b@0", "d@0"}));
  EXPECT_EQ(doneCalls, 1);
  EXPECT_EQ(unhandled.errors.size(), 3u);
}

TEST_F(StepsTest, StepsThatCompleteAtOnceRunOnAFlatStack) {
  constexpr int kSteps = 10000;
  std::uintptr_t firstFrame = 0;
  std::uintptr_t lastFrame = 0;
  int ran = 0;
  Steps steps;
  // Lets start() return with none of the counted steps run.
  steps.then(waitStep(runtime.timers(), 100));  // the rest then runs from a timer
  for (int i = 0; i < kSteps; ++i) {
    steps.then([&, i](StepDone finish) {
      // The frame's address stands for the stack depth at which the step runs; equal depths give a
      // distance near zero.
      const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
      if (i == 0) firstFrame = frame;
      lastFrame = frame;
      ++ran;
      finish();
    });
  }
  steps.start([&] { ++doneCalls; });
  EXPECT_EQ(ran, 0);
  runTo(100);
  EXPECT_EQ(ran, kSteps);
  EXPECT_EQ(doneCalls, 1);
  // Nested, ten thousand steps would lie at least a megabyte apart.
  const std::uintptr_t apart = firstFrame > lastFrame ? firstFrame - lastFrame : lastFrame - firstFrame;
  EXPECT_LT(apart, 1024u);
}

TEST_F(StepsTest, StepsAddedWhileRunningRunInTurnAndAnEmptySequenceIsDoneAtOnce) {
  Steps steps;
  steps.then([&](StepDone finish) {
    // Appended behind "first", which was queued before start(), and the sequence's completion
    // waits for it too.
    steps.then(note("added"));
    finish();
  });
  steps.then(note("first"));
  steps.start([&] { ++doneCalls; });
  EXPECT_EQ(log, (std::vector<std::string>{"first@0", "added@0"}));
  EXPECT_EQ(doneCalls, 1);

  Steps none;
  none.start([&] { ++doneCalls; });
  EXPECT_TRUE(none.finished());
  EXPECT_EQ(doneCalls, 2);
  {
    testing::LogCapture errors("ERROR");
    // A second start is refused with one logged error, and its callback is not called.
    none.start([&] { ++doneCalls; });
    EXPECT_EQ(errors.lines.size(), 1u);
  }
  EXPECT_EQ(doneCalls, 2);
}

TEST_F(StepsTest, AFailingStepIsReportedAndTheSequenceWaitsForItsCompletion) {
  std::optional<StepDone> held;
  Steps steps;
  // A function that throws inside callStep is reported and its step still completes, so the next
  // note runs.
  steps.then(callStep([] { throw std::runtime_error("plain function"); }))
      .then(note("after the function"))
      .then([&](StepDone finish) {
        // Stored before the throw: a step that throws by itself is not completed for it, and the
        // sequence stays running until this copy is called.
        held = finish;
        throw std::runtime_error("step start");
      })
      .then(note("after the start"));
  steps.start([&] { ++doneCalls; });
  ASSERT_EQ(unhandled.errors.size(), 2u);
  EXPECT_EQ(unhandled.errors[0].message, "plain function");
  EXPECT_EQ(unhandled.errors[1].message, "step start");
  EXPECT_EQ(log, (std::vector<std::string>{"after the function@0"}));
  EXPECT_TRUE(steps.running());
  (*held)();
  EXPECT_EQ(log.back(), "after the start@0");
  EXPECT_EQ(doneCalls, 1);
}

}  // namespace
}  // namespace platform
