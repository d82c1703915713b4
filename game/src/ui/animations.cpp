/*
 * Builds endless alpha animations out of tweens that start one another from their completion
 * callbacks. makeRepeater and makeNeon need a single repeating tween, the blinkers chain two, and
 * pingPong chains the tweens of two objects with a timer between cycles. The stop functions break
 * a chain by cancelling its tweens, and for pingPong the timer too, then set the resting alpha
 * through settle.
 */
#include "ui/animations.hpp"

#include <memory>
#include <utility>

#include "core/patches_easing.hpp"
#include "platform/easing.hpp"

namespace vostrel::ui {
namespace {

using platform::DisplayObject;
using platform::Property;
using platform::Ref;

constexpr double kNeonAlpha = 0.6;

// Cancels every tween of the object, whoever made it, and sets its alpha.
void settle(platform::Tweens& tweens, const Ref<DisplayObject>& object, double alpha) {
  // An object that has gone gives null here, so a late or repeated stop does no harm to it.
  if (DisplayObject* o = object.get()) {
    // Cancelled before the alpha is set, since a tween still running would write over it. Dropping
    // the tween also drops the callback that would start the next step.
    tweens.cancel(*o);
    o->alpha = alpha;
  }
}

// Captures a Ref rather than a pointer, because the stop function may be called after the object
// has gone.
StopFunction stopAt(platform::Tweens& tweens, Ref<DisplayObject> object, double alpha) {
  return [&tweens, object = std::move(object), alpha] { settle(tweens, object, alpha); };
}

// One blink of blinker(); the next begins when the fade out ends. A removed object's tweens
// drop without their callbacks, so the chain ends with the object.
void blink(platform::Tweens& tweens, DisplayObject& object, double timeMs) {
  // With timeMs = 1000 the object fades in until 400, stays until 600 through the delay of the
  // second tween, and is out at 1000. The callbacks use the object handed to them and capture no
  // pointer of their own.
  tweens.to(object, {{Property::Alpha, 1}},
            {.time = 0.4 * timeMs,
             .easing = platform::easing::inQuint,
             .onComplete = [&tweens, timeMs](DisplayObject& shown) {
               tweens.to(shown, {{Property::Alpha, 0}},
                         {.time = 0.4 * timeMs,
                          .delay = 0.2 * timeMs,
                          .easing = platform::easing::outQuint,
                          .onComplete = [&tweens, timeMs](DisplayObject& hidden) {
                            blink(tweens, hidden, timeMs);
                          }});
             }});
}

// With timeMs = 1000 each round takes 1500 ms: 500 to reach alpha 1, 500 held by the delay, 500 to
// fade out.
void blink2(platform::Tweens& tweens, DisplayObject& object, double timeMs) {
  const double half = timeMs / 2;
  tweens.to(
      object, {{Property::Alpha, 1}},
      {.time = half, .onComplete = [&tweens, timeMs, half](DisplayObject& shown) {
         tweens.to(
             shown, {{Property::Alpha, 0}},
             {.time = half, .delay = half, .onComplete = [&tweens, timeMs](DisplayObject& hidden) {
                blink2(tweens, hidden, timeMs);
              }});
       }});
}

// State of one ping-pong, shared by its callbacks through a shared_ptr, so it lives as long as one
// of them is pending. The tweens and timers are references and must outlive it.
struct PingPong {
  platform::Tweens& tweens;
  platform::Timers& timers;
  Ref<DisplayObject> a, b;
  double timeMs;
  platform::TimerHandle nextCycle;
};

// With timeMs = 600, half is 300 and third is 200. a fades in from 0 to 300 and out from 600 to
// 900; b fades in from 500 to 800 and out from 1100 to 1400. The timer starts at 800 and fires at
// 1000, so a returns while b is still leaving.
void pingPongCycle(const std::shared_ptr<PingPong>& state) {
  DisplayObject* a = state->a.get();
  if (!a) return;
  const double half = state->timeMs / 2;
  const double third = state->timeMs / 3;
  state->tweens.to(
      *a, {{Property::Alpha, 1}},
      {.time = half,
       .easing = platform::easing::inQuint,
       .onComplete = [state, half, third](DisplayObject& shownA) {
         state->tweens.to(shownA, {{Property::Alpha, 0}},
                          {.time = half, .delay = half, .easing = platform::easing::outQuint});
         DisplayObject* b = state->b.get();
         if (!b) return;
         state->tweens.to(
             *b, {{Property::Alpha, 1}},
             {.time = half,
              .delay = third,
              .easing = platform::easing::inQuint,
              .onComplete = [state, half, third](DisplayObject& shownB) {
                state->tweens.to(
                    shownB, {{Property::Alpha, 0}},
                    {.time = half, .delay = half, .easing = platform::easing::outQuint});
                // Tied to a, so the cycle never starts on an object that has gone.
                DisplayObject* first = state->a.get();
                if (!first) return;
                // The handle is kept so that the stop function can cancel a waiting cycle; with
                // only the tweens cancelled, this timer would start the animation again.
                state->nextCycle = state->timers.start(
                    third, [state](const platform::TimerEvent&) { pingPongCycle(state); }, 1,
                    first->lifetime().watch());
              }});
       }});
}

}  // namespace

void makeRepeater(platform::Tweens& tweens, DisplayObject& object, platform::TweenValues values,
                  platform::TweenOptions options) {
  // Zero means repeating without end, and it replaces whatever count the caller passed.
  options.iterations = 0;
  tweens.to(object, std::move(values), std::move(options));
}

void makeNeon(platform::Tweens& tweens, DisplayObject& object, Random& random) {
  makeRepeater(tweens, object, {{Property::Alpha, kNeonAlpha}}, {.easing = randomJitter(random)});
}

StopFunction blinker(platform::Tweens& tweens, DisplayObject& object, double timeMs) {
  // Hidden at the start, so that the first tween to alpha 1 is a visible fade in.
  object.alpha = 0;
  blink(tweens, object, timeMs);
  return stopAt(tweens, object, 1);
}

StopFunction blinker2(platform::Tweens& tweens, DisplayObject& object, double timeMs) {
  object.alpha = 1;
  blink2(tweens, object, timeMs);
  return stopAt(tweens, object, 1);
}

StopFunction pingPong(platform::Tweens& tweens, platform::Timers& timers, DisplayObject& a,
                      DisplayObject& b, double timeMs) {
  a.alpha = 1;
  b.alpha = 0;
  // The handle starts out empty and is first filled when b has faded in, which is why the stop
  // function asks running() before it cancels.
  auto state = std::make_shared<PingPong>(PingPong{tweens, timers, a, b, timeMs, {}});
  pingPongCycle(state);
  // Holds the state weakly: the running cycle owns it, and a stop after the end finds none.
  return [weak = std::weak_ptr<PingPong>(state), &tweens, &timers, ra = Ref<DisplayObject>(a),
          rb = Ref<DisplayObject>(b)] {
    if (auto s = weak.lock()) {
      if (timers.running(s->nextCycle)) timers.cancel(s->nextCycle);
    }
    settle(tweens, ra, 1);
    settle(tweens, rb, 0);
  };
}

}  // namespace vostrel::ui
