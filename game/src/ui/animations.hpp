#pragma once
// Endless animations of a display object: repeaters, the neon flicker, two blinkers and the
// ping-pong between two objects. They keep no state of their own beyond their tweens and
// timers, which hold the objects weakly: once an object has left the display its animation
// stops at the next frame and no callback reaches it.
#include <functional>

#include "platform/display/object.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"
#include "core/random.hpp"

namespace vostrel::ui {

// Ends an animation: cancels the tweens of its objects and restores their resting alpha. Does
// nothing once the objects have gone. The tweens (and timers) it was made with must outlive it.
using StopFunction = std::function<void()>;

// Tweens the object towards `values` for ever, each run again from the starting values (with
// the cos or sin swing it swings back and forth). Ends when the object's tweens are cancelled
// or the object leaves the display. `options.iterations` is ignored.
void makeRepeater(platform::Tweens& tweens, platform::DisplayObject& object,
                  platform::TweenValues values, platform::TweenOptions options = {});

// Flickers the alpha: every frame a random value between the starting alpha and 0.6, drawn
// from `random`, which must outlive the object.
void makeNeon(platform::Tweens& tweens, platform::DisplayObject& object, Random& random);

// From alpha 0: in to 1 over 0.4 of a blink (in-quint), held 0.2, out to 0 over 0.4 (out-quint),
// again and again. The stop function leaves the object at alpha 1.
StopFunction blinker(platform::Tweens& tweens, platform::DisplayObject& object, double timeMs);

// From alpha 1: to 1 over half a blink, then after half a blink out to 0 over half a blink, and
// again (linear), so the first blink holds it visible for a whole blink before it fades. The
// stop function leaves it at alpha 1.
StopFunction blinker2(platform::Tweens& tweens, platform::DisplayObject& object, double timeMs);

// a and b take turns, one fading out as the other fades in, for as long as a is in the display.
// The stop function shows a (alpha 1) and hides b (alpha 0).
StopFunction pingPong(platform::Tweens& tweens, platform::Timers& timers,
                      platform::DisplayObject& a, platform::DisplayObject& b, double timeMs);

}  // namespace vostrel::ui
