#include "platform/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

using P = Property;
using testing::ErrorCapture;
using testing::LogCapture;

constexpr double kFrameMs = 1000.0 / 30;
double frameTime(int k) { return k * kFrameMs; }

// Counts each callback of a tween and checks it is handed the right object.
struct Calls {
  int starts = 0, repeats = 0, completes = 0, cancels = 0;
  std::vector<DisplayObject*> targets;

  TweenOptions wire(TweenOptions options) {
    options.onStart = [this](DisplayObject& o) { ++starts, targets.push_back(&o); };
    options.onRepeat = [this](DisplayObject& o) { ++repeats, targets.push_back(&o); };
    options.onComplete = [this](DisplayObject& o) { ++completes, targets.push_back(&o); };
    options.onCancel = [this](DisplayObject& o) { ++cancels, targets.push_back(&o); };
    return options;
  }
  int total() const { return starts + repeats + completes + cancels; }
};



class TweenTest : public ::testing::Test {
 protected:
  void frame(int k) { tweens.update(frameTime(k)); }
  void frames(int first, int last) {
    for (int k = first; k <= last; ++k) frame(k);
  }

  Stage stage;
  Tweens tweens;
  Group& box = stage.add<Group>();
  Group& other = stage.add<Group>();
};

// --- values over time ---

TEST_F(TweenTest, ToFollowsTheCurveFrameByFrameAndLandsOnTheEnd) {
  for (const char* name : {"linear", "outQuad", "inOutBack", "outElastic"}) {
    SCOPED_TRACE(name);
    const Easing curve = *findEasing(name);
    Tweens local;
    box.x = 20;
    box.alpha = 1;
    local.to(box, {{P::X, 320}, {P::Alpha, 0}}, {.time = 500, .easing = curve});
    for (int k = 1; k < 15; ++k) {
      local.update(frameTime(k));
      EXPECT_NEAR(box.x, curve(frameTime(k), 500, 20, 300), 1e-9) << "frame " << k;
      EXPECT_NEAR(box.alpha, curve(frameTime(k), 500, 1, -1), 1e-9) << "frame " << k;
    }
    local.update(frameTime(15));
    EXPECT_EQ(box.x, 320);
    EXPECT_EQ(box.alpha, 0);
    EXPECT_EQ(local.count(), 0u);
  }
}

TEST_F(TweenTest, EndsOnTheFrameDueEvenWhenTheClockRoundsBelowIt) {
  SteppedClock clock;
  Calls calls;
  tweens.to(box, {{P::Y, 40}}, calls.wire({.time = 400}));
  for (int k = 0; k < 12; ++k) {
    clock.advance(kFrameMs);
    tweens.update(clock.nowMs());
  }
  ASSERT_LT(clock.nowMs(), 400.0);  // twelve added frames fall a hair short
  EXPECT_EQ(box.y, 40);
  EXPECT_EQ(calls.completes, 1);
}

TEST_F(TweenTest, NoTimeLandsOnTheEndAtTheFirstUpdate) {
  for (double time : {0.0, -50.0}) {
    Calls calls;
    box.x = 0;
    tweens.to(box, {{P::X, 70}}, calls.wire({.time = time}));
    tweens.update(tweens.now() + 1);
    EXPECT_EQ(box.x, 70) << time;
    EXPECT_EQ(calls.completes, 1) << time;
    EXPECT_EQ(tweens.count(), 0u) << time;
  }
}

TEST_F(TweenTest, DelayCountsFromTheLastUpdateAndStartValuesAreReadAtTheStart) {
  Tweens later(1000);  // a runtime made while the clock already runs
  Calls calls;
  box.x = 0;
  later.to(box, {{P::X, 100}}, calls.wire({.time = 100, .delay = 100}));
  later.update(1050);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(calls.starts, 0);
  box.x = 50;  // moved by someone else during the delay
  later.update(1100);
  EXPECT_EQ(calls.starts, 1);
  EXPECT_EQ(box.x, 50);
  later.update(1150);
  EXPECT_DOUBLE_EQ(box.x, 75);
  later.update(1200);
  EXPECT_EQ(box.x, 100);
  EXPECT_EQ(calls.starts, 1);
  EXPECT_EQ(calls.completes, 1);
}

// --- repeats ---

TEST_F(TweenTest, RepeatsRunFromTheFirstStartValuesAndCompleteOnce) {
  Calls calls;
  box.x = 0;
  TweenOptions options = calls.wire({.time = 100, .iterations = 3});
  std::vector<double> seen;
  options.onRepeat = [&](DisplayObject&) {
    ++calls.repeats;
    seen.push_back(box.x);
    box.x = 1000;  // not read again: each run starts where the first did
  };
  tweens.to(box, {{P::X, 30}}, options);
  for (int k = 1; k <= 12; ++k) {
    frame(k);
    seen.push_back(box.x);
  }
  // A run ends on its end value (which onRepeat sees) before the next starts over.
  const std::vector<double> expected = {10, 20, 30, 1000, 10, 20, 30, 1000,
                                        10, 20, 30, 30,   30, 30};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-9) << i;
  EXPECT_EQ(calls.repeats, 2);
  EXPECT_EQ(calls.completes, 1);
  for (DisplayObject* target : calls.targets) EXPECT_EQ(target, &box);
}

TEST_F(TweenTest, EndlessLoopWithContinuousLoopIsSeamless) {
  Calls calls;
  tweens.to(box, {{P::X, 60}},
            calls.wire({.time = 200, .easing = easing::continuousLoop, .iterations = 0}));
  for (int k = 1; k <= 300; ++k) {
    frame(k);
    const double inRun = std::fmod(frameTime(k), 200);
    ASSERT_NEAR(box.x, easing::continuousLoop(inRun, 200, 0, 60), 1e-9) << "frame " << k;
  }
  EXPECT_EQ(calls.repeats, 50);
  EXPECT_EQ(calls.completes, 0);
  EXPECT_EQ(tweens.count(), 1u);
}

TEST_F(TweenTest, AStalledFrameDoesNotReplayMissedRuns) {
  Calls calls;
  tweens.to(box, {{P::X, 100}}, calls.wire({.time = 100, .iterations = 0}));
  frame(1);
  tweens.update(10000);
  EXPECT_EQ(calls.repeats, 1);
  EXPECT_EQ(box.x, 100);
  tweens.update(10050);
  EXPECT_DOUBLE_EQ(box.x, 50);
}

// --- from ---

TEST_F(TweenTest, FromJumpsToTheGivenValuesAtItsStartAndReturns) {
  Calls calls;
  box.x = 100;
  box.alpha = 0.5;
  tweens.from(box, {{P::X, 0}, {P::Alpha, 1}}, calls.wire({.time = 100, .delay = 100}));
  frames(1, 2);
  EXPECT_EQ(box.x, 100);
  box.x = 500;  // the way back was fixed when from() was called
  frame(3);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.alpha, 1);
  frame(4);
  EXPECT_NEAR(box.x, 100.0 / 3, 1e-9);
  frames(5, 6);
  EXPECT_EQ(box.x, 100);
  EXPECT_EQ(box.alpha, 0.5);
  EXPECT_EQ(calls.completes, 1);
}

// --- cancelling ---

struct CancelWay {
  const char* name;
  std::function<int(Tweens&, TweenHandle, DisplayObject&)> cancel;
};

TEST_F(TweenTest, CancelStopsTheTweenWhereItIsAndSparesOthers) {
  const std::vector<CancelWay> ways = {
      {"handle", [](Tweens& t, TweenHandle h, DisplayObject&) { return t.cancel(h) ? 1 : 0; }},
      {"target", [](Tweens& t, TweenHandle, DisplayObject& o) { return t.cancel(o); }},
      {"tag", [](Tweens& t, TweenHandle, DisplayObject&) { return t.cancelTag("mine"); }},
  };
  for (const CancelWay& way : ways) {
    SCOPED_TRACE(way.name);
    Tweens local;
    Calls mine, theirs;
    box.x = other.x = 0;
    const TweenHandle handle =
        local.to(box, {{P::X, 300}}, mine.wire({.time = 300, .tag = "mine"}));
    local.to(other, {{P::X, 300}}, theirs.wire({.time = 300, .tag = "theirs"}));
    local.update(frameTime(3));
    EXPECT_EQ(way.cancel(local, handle, box), 1);
    EXPECT_FALSE(local.running(handle));
    for (int k = 4; k <= 12; ++k) local.update(frameTime(k));
    EXPECT_NEAR(box.x, 100, 1e-9);
    EXPECT_EQ(mine.cancels, 1);
    EXPECT_EQ(mine.completes, 0);
    EXPECT_EQ(mine.targets.back(), &box);
    EXPECT_EQ(other.x, 300);
    EXPECT_EQ(theirs.completes, 1);
    EXPECT_EQ(theirs.cancels, 0);
  }
}

TEST_F(TweenTest, CancellingNothingOnlyLogs) {
  const TweenHandle ended = tweens.to(other, {{P::X, 1}}, {.time = 0});
  frame(1);
  const TweenHandle cancelled = tweens.to(other, {{P::Y, 1}}, {});
  tweens.cancel(cancelled);

  struct Case {
    const char* name;
    std::function<void()> cancel;
    const char* tag;  // expected log tag; null: silent
  };
  const std::vector<Case> cases = {
      {"empty handle", [&] { tweens.cancel(TweenHandle{}); }, "ERROR"},
      {"ended handle", [&] { tweens.cancel(ended); }, "WARN"},
      {"cancelled twice", [&] { tweens.cancel(cancelled); }, "WARN"},
      {"empty tag", [&] { tweens.cancelTag(""); }, "ERROR"},
      {"unknown tag", [&] { tweens.cancelTag("nobody"); }, nullptr},
      {"target without tweens", [&] { tweens.cancel(other); }, nullptr},
  };
  Calls calls;
  box.x = 0;
  const TweenHandle live =
      tweens.to(box, {{P::X, 1000}}, calls.wire({.time = 1000, .tag = "live"}));
  int k = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    c.cancel();
    if (c.tag) {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].rfind(std::string(c.tag) + " ", 0), 0u) << log.lines[0];
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_TRUE(tweens.running(live));
    EXPECT_EQ(tweens.count(), 1u);
    const double before = box.x;
    frame(k++);
    EXPECT_GT(box.x, before);  // still moving
  }
  EXPECT_EQ(calls.cancels, 0);
}

// --- targets that leave ---

TEST_F(TweenTest, ARemovedTargetDropsItsTweensWithoutCallbacks) {
  Calls running, waiting;
  const TweenHandle handle =
      tweens.to(box, {{P::X, 100}}, running.wire({.time = 100, .iterations = 0}));
  tweens.to(box, {{P::Y, 100}}, waiting.wire({.delay = 500}));
  frame(1);
  box.removeSelf();
  EXPECT_FALSE(tweens.running(handle));
  {
    LogCapture log;  // a late cancel finds nothing to cancel
    EXPECT_FALSE(tweens.cancel(handle));
  }
  frames(2, 30);
  stage.releaseRemoved();
  frames(31, 40);
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_EQ(running.total(), 1);  // the start before the removal, nothing after
  EXPECT_EQ(waiting.total(), 0);
}

// --- callbacks changing the tweens mid-update ---

TEST_F(TweenTest, ATweenMadeInACallbackFirstMovesAtTheNextUpdate) {
  box.x = 0;
  Calls next;
  TweenOptions options{.time = 100};
  options.onComplete = [&](DisplayObject& target) {
    tweens.to(target, {{P::X, 0}}, next.wire({.time = 100}));
  };
  tweens.to(box, {{P::X, 100}}, options);
  frame(3);
  EXPECT_EQ(box.x, 100);
  EXPECT_EQ(tweens.count(), 1u);
  EXPECT_EQ(next.starts, 0);
  frame(4);
  EXPECT_EQ(next.starts, 1);
  EXPECT_NEAR(box.x, 200.0 / 3, 1e-9);  // counted from the moment it was made
  frames(5, 6);
  EXPECT_EQ(box.x, 0);
}

TEST_F(TweenTest, ACallbackCanCancelOrRemoveALaterTweenInTheSameUpdate) {
  for (bool removeTarget : {false, true}) {
    SCOPED_TRACE(removeTarget ? "remove its target" : "cancel it");
    Tweens local;
    Stage scene;
    Group& first = scene.add<Group>();
    Group& second = scene.add<Group>();
    Calls later;
    TweenHandle laterHandle;
    TweenOptions options{.time = 100};
    options.onComplete = [&](DisplayObject&) {
      if (removeTarget) {
        second.removeSelf();
      } else {
        local.cancel(laterHandle);
      }
    };
    local.to(first, {{P::X, 100}}, options);
    laterHandle = local.to(second, {{P::X, 300}}, later.wire({.time = 300}));
    local.update(frameTime(2));
    const double before = second.x;
    local.update(frameTime(3));
    EXPECT_EQ(second.x, before);
    EXPECT_EQ(later.cancels, removeTarget ? 0 : 1);
    EXPECT_EQ(later.completes, 0);
    EXPECT_EQ(local.count(), 0u);
  }
}

TEST_F(TweenTest, ACallbackCanCancelItsOwnTween) {
  Calls calls;
  TweenHandle self;
  TweenOptions options = calls.wire({.time = 100, .iterations = 0});
  options.onRepeat = [&](DisplayObject&) {
    ++calls.repeats;
    EXPECT_TRUE(tweens.cancel(self));
  };
  self = tweens.to(box, {{P::X, 100}}, options);
  frames(1, 20);
  EXPECT_EQ(calls.repeats, 1);
  EXPECT_EQ(calls.cancels, 1);
  EXPECT_EQ(box.x, 100);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, TweensUpdateInTheOrderMade) {
  std::vector<std::string> order;
  box.x = 0;
  TweenOptions a{.time = 100}, b{.time = 100};
  a.onComplete = [&](DisplayObject&) { order.push_back("a"); };
  b.onComplete = [&](DisplayObject&) { order.push_back("b"); };
  tweens.to(box, {{P::X, 100}}, a);
  tweens.to(box, {{P::X, 200}}, b);
  frame(1);
  // The later tween took its start from where the earlier one had just put it.
  EXPECT_NEAR(box.x, 100.0 / 3 + (200 - 100.0 / 3) / 3, 1e-9);
  frames(2, 3);
  EXPECT_EQ(box.x, 200);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

// --- failures in game code ---

TEST_F(TweenTest, AThrowingCallbackIsReportedAndLaterTweensStillRun) {
  ErrorCapture errors;
  Calls after;
  TweenOptions throwing{.time = 100};
  throwing.onComplete = [](DisplayObject&) { throw std::runtime_error("boom"); };
  tweens.to(box, {{P::X, 100}}, throwing);
  tweens.to(other, {{P::X, 100}}, after.wire({.time = 100}));
  frames(1, 3);
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(errors.errors[0].message, "boom");
  EXPECT_EQ(errors.errors[0].context, "tween onComplete");
  EXPECT_EQ(after.completes, 1);
  EXPECT_EQ(other.x, 100);
}

TEST_F(TweenTest, AThrowingCurveDropsOnlyItsOwnTween) {
  ErrorCapture errors;
  const Easing broken = [](double, double, double, double) -> double {
    throw std::runtime_error("bad curve");
  };
  Calls calls;
  tweens.to(box, {{P::X, 100}}, calls.wire({.time = 100, .easing = broken, .iterations = 0}));
  tweens.to(other, {{P::X, 100}}, {.time = 100});
  frames(1, 10);
  EXPECT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(calls.total(), 1);  // started, then dropped without further calls
  EXPECT_EQ(other.x, 100);
  EXPECT_EQ(tweens.count(), 0u);
}


// --- value tweens ---

// Two values with accessors that count their calls.
struct Values {
  double a = 0, b = 0;
  int reads = 0, writes = 0;
  std::vector<ValueTrack> tracks(double toA, double toB) {
    return {{[this] { return ++reads, a; }, [this](double v) { ++writes, a = v; }, toA},
            {[this] { return ++reads, b; }, [this](double v) { ++writes, b = v; }, toB}};
  }
};

TEST_F(TweenTest, ValuesFollowTheCurveAtSteppedTimesAndLandOnTheEnd) {
  const Easing curve = *findEasing("outQuad");
  Values values;
  values.a = 10;
  values.b = 1;
  Calls calls;
  tweens.toValues(box, values.tracks(70, 0), calls.wire({.time = 400, .easing = curve}));
  for (int k = 1; k < 12; ++k) {
    frame(k);
    EXPECT_NEAR(values.a, curve(frameTime(k), 400, 10, 60), 1e-9) << k;
    EXPECT_NEAR(values.b, curve(frameTime(k), 400, 1, -1), 1e-9) << k;
  }
  frame(12);
  EXPECT_EQ(values.a, 70);
  EXPECT_EQ(values.b, 0);
  EXPECT_EQ(values.reads, 2);  // once each, at the start
  EXPECT_EQ(calls.starts, 1);
  EXPECT_EQ(calls.completes, 1);
  for (DisplayObject* target : calls.targets) EXPECT_EQ(target, &box);  // the owner
  EXPECT_EQ(box.x, 0);  // the owner itself does not move
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, ValuesAreReadWhenTheDelayEndsAndRepeatFromThere) {
  Values values;
  Calls calls;
  tweens.toValues(box, values.tracks(30, 0), calls.wire({.time = 100, .delay = 100, .iterations = 2}));
  frame(2);
  EXPECT_EQ(values.reads, 0);
  values.a = 15;  // changed by someone else during the delay
  frame(3);
  EXPECT_EQ(values.reads, 2);
  EXPECT_EQ(values.a, 15);
  frame(4);
  EXPECT_DOUBLE_EQ(values.a, 20);
  frames(5, 6);  // first run over; the second starts from the first start
  EXPECT_EQ(calls.repeats, 1);
  frame(7);
  EXPECT_DOUBLE_EQ(values.a, 20);
  frames(8, 9);
  EXPECT_EQ(values.a, 30);
  EXPECT_EQ(calls.completes, 1);
  EXPECT_EQ(values.reads, 2);
}

TEST_F(TweenTest, ValueTweensCancelWithTheirOwnerHandleOrTag) {
  const std::vector<CancelWay> ways = {
      {"handle", [](Tweens& t, TweenHandle h, DisplayObject&) { return t.cancel(h) ? 1 : 0; }},
      {"owner", [](Tweens& t, TweenHandle, DisplayObject& o) { return t.cancel(o); }},
      {"tag", [](Tweens& t, TweenHandle, DisplayObject&) { return t.cancelTag("mine"); }},
  };
  for (const CancelWay& way : ways) {
    SCOPED_TRACE(way.name);
    Tweens local;
    Values mine, theirs;
    Calls calls;
    const TweenHandle handle =
        local.toValues(box, mine.tracks(300, 0), calls.wire({.time = 300, .tag = "mine"}));
    local.toValues(other, theirs.tracks(300, 0), {.time = 300});
    local.update(frameTime(3));
    EXPECT_EQ(way.cancel(local, handle, box), 1);
    const int writes = mine.writes;
    for (int k = 4; k <= 12; ++k) local.update(frameTime(k));
    EXPECT_NEAR(mine.a, 100, 1e-9);
    EXPECT_EQ(mine.writes, writes);
    EXPECT_EQ(calls.cancels, 1);
    EXPECT_EQ(calls.targets.back(), &box);
    EXPECT_EQ(theirs.a, 300);
  }
}

TEST_F(TweenTest, AValueTweenDropsSilentlyWhenItsOwnerIsRemoved) {
  auto values = std::make_unique<Values>();  // what the owner keeps alive
  Values waiting;
  Calls running, waitingCalls;
  tweens.toValues(box, values->tracks(100, 0), running.wire({.time = 100, .iterations = 0}));
  tweens.toValues(box, waiting.tracks(100, 0), waitingCalls.wire({.delay = 500}));
  frame(1);
  box.removeSelf();
  values.reset();  // the accessors' state goes with the owner: nothing may touch it now
  frames(2, 30);
  stage.releaseRemoved();
  frames(31, 40);
  EXPECT_EQ(tweens.count(), 0u);
  EXPECT_EQ(running.total(), 1);  // the start before the removal, nothing after
  EXPECT_EQ(waitingCalls.total(), 0);
  EXPECT_EQ(waiting.reads + waiting.writes, 0);
}

TEST_F(TweenTest, AThrowingAccessorIsReportedAndDropsOnlyItsOwnTween) {
  struct Case {
    const char* name;
    bool throwOnRead;
  };
  for (const Case c : {Case{"getter", true}, Case{"setter", false}}) {
    SCOPED_TRACE(c.name);
    ErrorCapture errors;
    Tweens local;
    Values fine;
    Calls calls;
    std::vector<ValueTrack> broken = {
        {[&] { return c.throwOnRead ? throw std::runtime_error("bad read") : 0.0; },
         [&](double) {
           if (!c.throwOnRead) throw std::runtime_error("bad write");
         },
         1}};
    local.toValues(box, std::move(broken), calls.wire({.time = 100, .iterations = 0}));
    local.toValues(other, fine.tracks(100, 0), {.time = 100});
    for (int k = 1; k <= 5; ++k) local.update(frameTime(k));
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0].context, "tween value");
    EXPECT_EQ(calls.completes + calls.repeats + calls.cancels, 0);
    EXPECT_EQ(fine.a, 100);
    EXPECT_EQ(local.count(), 0u);
  }
}

TEST_F(TweenTest, ATrackWithoutAccessorsIsLoggedAndLeftOut) {
  Values values;
  std::vector<ValueTrack> tracks = values.tracks(50, 0);
  tracks.push_back({nullptr, [](double) {}, 1});
  tracks.push_back({[] { return 0.0; }, nullptr, 1});
  LogCapture log("ERROR");
  tweens.toValues(box, std::move(tracks), {.time = 100});
  EXPECT_EQ(log.lines.size(), 2u);
  frames(1, 3);
  EXPECT_EQ(values.a, 50);
}

}  // namespace
}  // namespace platform
