// The loop on the stepped clock: frame timing, ordering of timers, tweens and frame listeners,
// suspension, removal cancelling what refers to an object, and failures that don't stop it.
#include <gtest/gtest.h>

#include "platform/display/shapes.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

using testing::logicOnly;

// Drives a Runtime with rendering off by stepping its clock by frame count or by milliseconds, so
// the results don't depend on real time. The tests register callbacks that write into locals, step
// the loop and compare what was recorded. Within a frame services come first, then timers, tweens
// and frame listeners, and several expected numbers follow from that order at 30 frames a second.
// Other tests send key, custom and system events straight to the dispatcher, or swap the global
// error handler and log sink and put the previous ones back.
TEST(Loop, StepsAtThirtyFramesASecondWithTheirDeltas) {
  Runtime rt(logicOnly());
  std::vector<FrameEvent> frames;
  rt.events().frame.add([&](const FrameEvent& e) { frames.push_back(e); });
  rt.stepFrames(3);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].frame, 1);
  EXPECT_DOUBLE_EQ(frames[0].deltaMs, 0);  // nothing came before the first frame
  EXPECT_NEAR(frames[1].deltaMs, 1000.0 / 30, 1e-9);
  // The clock counts the first frame's step although that frame's delta is 0: frame 3 reads 100 ms
  // while the three deltas add up to 66.7.
  EXPECT_NEAR(frames[2].timeMs, 3 * 1000.0 / 30, 1e-9);
}

TEST(Loop, AdvanceRunsTheFramesWithinTheTime) {
  Runtime rt(logicOnly());
  rt.advance(100);  // exactly three frames
  EXPECT_EQ(rt.frameCount(), 3);
  rt.advance(1000);
  EXPECT_EQ(rt.frameCount(), 33);
  EXPECT_NEAR(rt.now(), 1100, 1e-9);
}

// The 1 ms timer and the 1 ms tween both fall due in the single 33.3 ms frame. The frame listener
// is registered first and still runs last, so the phase decides the order, not the registration.
TEST(Loop, TimersThenTweensThenFrameListenersWithinAFrame) {
  Runtime rt(logicOnly());
  auto& r = rt.stage().add<Rect>(1, 1);
  std::vector<std::string> order;
  // The cast cuts off decimals, so the tween has to land on its end value exactly: 9.99 would read
  // as 9.
  rt.events().frame.add([&](const FrameEvent&) { order.push_back("frame x=" + std::to_string(int(r.x))); });
  rt.timers().start(1, [&](const TimerEvent&) { order.push_back("timer"); });
  TweenOptions o;
  o.time = 1;
  o.onComplete = [&](DisplayObject&) { order.push_back("tween done"); };
  rt.tweens().to(r, {{Property::X, 10}}, o);
  rt.stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "tween done", "frame x=10"}));
}

TEST(Loop, TimerAndTweenAgreeOnTheClock) {
  Runtime rt(logicOnly());
  auto& r = rt.stage().add<Rect>(1, 1);
  TweenOptions o;
  o.time = 1000;
  rt.tweens().to(r, {{Property::X, 300}}, o);
  double xAtHalf = -1;
  rt.timers().start(500, [&](const TimerEvent&) { xAtHalf = r.x; });
  // Thirty frames move the rect 10 units each. The timer on frame 15 sees 14 of those steps, so x
  // is 140 there and not 150.
  rt.advance(1000);
  // The timer fires on frame 15 (exactly 500 ms), before the tweens take that frame's step.
  EXPECT_NEAR(xAtHalf, 300 * 14.0 / 30, 1e-6);
  EXPECT_DOUBLE_EQ(r.x, 300);
}

TEST(Loop, ATweenStartedByATimerCountsFromThatFrame) {
  Runtime rt(logicOnly());
  auto& r = rt.stage().add<Rect>(1, 1);
  double startedAt = -1;
  rt.timers().start(500, [&](const TimerEvent&) {
    startedAt = rt.now();
    TweenOptions o;
    o.time = 1000;
    rt.tweens().to(r, {{Property::X, 300}}, o);
  });
  // Frames 16 to 30 give 15 steps of 10 units. Had the tween also stepped in frame 15, whose tween
  // phase comes after the timer, x would be 160.
  rt.advance(1000);
  ASSERT_DOUBLE_EQ(startedAt, 500);
  // Half its time after the frame that made it, not a frame more.
  EXPECT_NEAR(r.x, 150, 1e-6);
  rt.advance(500);
  EXPECT_DOUBLE_EQ(r.x, 300);
}

TEST(Loop, SuspensionStopsTimeAndTheFirstFrameAfterHasNoDelta) {
  Runtime rt(logicOnly());
  std::vector<std::string> system;
  rt.events().system.add([&](const SystemEvent& e) { system.push_back(e.type); });
  int fired = 0;
  rt.timers().start(200, [&](const TimerEvent&) { ++fired; });
  rt.advance(100);
  rt.suspend();
  rt.advance(5000);  // frames while suspended run no timers, tweens or frame listeners
  rt.resume();
  std::vector<double> deltas;
  rt.events().frame.add([&](const FrameEvent& e) { deltas.push_back(e.deltaMs); });
  rt.stepFrames(2);
  EXPECT_EQ(system, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
  // Three frames before the suspension and two after it make at most 167 ms of the timer's 200. If
  // the 5000 ms in between had counted, it would have fired by now.
  EXPECT_EQ(fired, 0);
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_DOUBLE_EQ(deltas[0], 0);
  rt.advance(100);
  EXPECT_EQ(fired, 1);
}

// The tween is dropped because its target goes; the timer and the frame listener know nothing of
// the rect and are dropped through the watch they were given. Without it the listener would go on
// writing to a destroyed object through its captured reference.
TEST(LoopOwnership, RemovingAnObjectCancelsItsTweensAndOwnedTimers) {
  Runtime rt(logicOnly());
  auto& group = rt.stage().add<Group>();
  auto& r = group.add<Rect>(1, 1);
  bool tweenCallback = false, timerFired = false;
  TweenOptions o;
  o.time = 100;
  o.onComplete = [&](DisplayObject&) { tweenCallback = true; };
  o.onCancel = [&](DisplayObject&) { tweenCallback = true; };
  rt.tweens().to(r, {{Property::X, 10}}, o);
  rt.timers().start(50, [&](const TimerEvent&) { timerFired = true; }, 1, r.lifetime().watch());
  rt.events().frame.add([&](const FrameEvent&) { r.x += 1; }, r.lifetime().watch());

  // One frame is 33.3 ms, so the 50 ms timer and the 100 ms tween are both still pending when the
  // group is removed.
  rt.stepFrames(1);
  group.removeSelf();  // the parent goes, and the rect with it
  rt.advance(500);
  EXPECT_FALSE(tweenCallback);
  EXPECT_FALSE(timerFired);
  EXPECT_EQ(rt.tweens().count(), 0u);
  EXPECT_EQ(rt.timers().count(), 0u);
  EXPECT_TRUE(rt.events().frame.empty());
}

TEST(LoopOwnership, ATimerCanRemoveTheObjectItsTweenDrives) {
  Runtime rt(logicOnly());
  auto& r = rt.stage().add<Rect>(1, 1);
  rt.tweens().to(r, {{Property::Alpha, 0}}, TweenOptions{});
  // Timers run before tweens, so the rect is destroyed in the same frame in which its tween would
  // next have stepped it.
  rt.timers().start(100, [&](const TimerEvent&) { r.removeSelf(); });
  rt.advance(1000);  // under the sanitizers this proves nothing touches freed memory
  EXPECT_EQ(rt.stage().numChildren(), 0u);
}

TEST(LoopFailures, ACallbackThatThrowsReachesTheHandlerAndTheLoopGoesOn) {
  Runtime rt(logicOnly());
  std::vector<std::string> contexts;
  auto previous = setUnhandledErrorHandler(
      [&](const UnhandledError& e) { contexts.push_back(e.context + ": " + e.message); });
  rt.events().frame.add([](const FrameEvent& e) {
    if (e.frame == 2) throw std::runtime_error("frame two");
  });
  rt.timers().start(10, [](const TimerEvent&) { throw std::runtime_error("timer"); });
  rt.stepFrames(5);
  // Restored before the assertions: the handler refers to a local vector, and a failing ASSERT
  // leaves the test at once.
  setUnhandledErrorHandler(previous);
  EXPECT_EQ(rt.frameCount(), 5);
  ASSERT_EQ(contexts.size(), 2u);
  EXPECT_NE(contexts[0].find("timer"), std::string::npos);
  EXPECT_EQ(contexts[1], "frame listener: frame two");
}

// The dialog listener handles only the release of "back". The press therefore goes on to the game
// listener, while the release stops at the dialog, which gives three entries for two dispatches.
TEST(Events, KeysStopAtTheFirstListenerThatHandlesThem) {
  Runtime rt(logicOnly());
  std::vector<std::string> seen;
  rt.events().key.add([&](const KeyEvent& e) {
    seen.push_back("dialog " + e.keyName);
    return e.keyName == "back" && e.phase == KeyPhase::Up;
  });
  rt.events().key.add([&](const KeyEvent& e) {
    seen.push_back("game " + e.keyName);
    return true;
  });
  EXPECT_TRUE(rt.events().dispatchKey("back", KeyPhase::Down));
  EXPECT_TRUE(rt.events().dispatchKey("back", KeyPhase::Up));
  EXPECT_EQ(seen, (std::vector<std::string>{"dialog back", "game back", "dialog back"}));
}

// A null result counts as no answer and the next listener is asked, so the first one here is
// passed over and the second decides: 21 * 2 = 42. An event without listeners gives null as well.
TEST(Events, CustomEventsReturnTheFirstListenersResult) {
  Runtime rt(logicOnly());
  rt.events().addCustomListener("requestingThing", [](const Json&) { return Json(); });
  rt.events().addCustomListener("requestingThing", [](const Json& e) { return Json(e["n"].get<int>() * 2); });
  rt.events().addCustomListener("requestingThing", [](const Json&) { return Json("too late"); });
  EXPECT_EQ(rt.events().dispatchCustom("requestingThing", Json{{"n", 21}}), Json(42));
  EXPECT_TRUE(rt.events().dispatchCustom("nobodyListens").is_null());
}

TEST(Events, SystemEventsCarryTheOpenedUrl) {
  Runtime rt(logicOnly());
  SystemEvent got;
  rt.events().system.add([&](const SystemEvent& e) { got = e; });
  rt.events().dispatchSystem(system_event::kOpen, "drvo://mission/12");
  EXPECT_EQ(got.type, "applicationOpen");
  EXPECT_EQ(got.url, "drvo://mission/12");
}

TEST(Logging, SilencedAsAWhole) {
  std::vector<std::string> lines;
  auto previous = setLogSink([&](std::string_view tag, std::string_view msg) {
    lines.push_back(std::string(tag) + "|" + std::string(msg));
  });
  print("INFO", "a", 1, 2.5);
  setLogEnabled(false);
  print("WARN", "hidden");
  // The switch is global like the sink, so it must be on again before the test ends or later tests
  // would log nothing.
  setLogEnabled(true);
  setLogSink(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"INFO|a\t1\t2.5"}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(Loop, ServicesRunBeforeTimersAndNotWhileSuspended) {
  RuntimeOptions o;
  o.render = false;
  Runtime rt(o);
  std::vector<std::string> order;
  rt.services.add([&](double) { order.push_back("service"); });
  rt.timers().start(1, [&](const TimerEvent&) { order.push_back("timer"); });
  rt.stepFrames(1);
  rt.suspend();
  // A service running in these two frames would add a third entry to the order.
  rt.stepFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"service", "timer"}));
}

}  // namespace
}  // namespace platform
