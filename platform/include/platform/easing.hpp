#pragma once
// Easing curves in the scripting convention f(t, tMax, start, delta): t is the elapsed time in
// ms, tMax the duration, and the curve runs from start to start + delta.
//
// Every built-in curve gives start for t <= 0 and its end value for t >= tMax or tMax <= 0, so a
// tween can always land exactly on its end. The end value is start + delta, except for
// continuousLoop, which comes back to start so that a repeating tween loops without a jump.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

using Easing = std::function<double(double t, double tMax, double start, double delta)>;

namespace easing {

double linear(double t, double tMax, double start, double delta);

double inQuad(double t, double tMax, double start, double delta);
double outQuad(double t, double tMax, double start, double delta);
double inOutQuad(double t, double tMax, double start, double delta);

double inCubic(double t, double tMax, double start, double delta);
double outCubic(double t, double tMax, double start, double delta);
double inOutCubic(double t, double tMax, double start, double delta);

double inQuart(double t, double tMax, double start, double delta);
double outQuart(double t, double tMax, double start, double delta);
double inOutQuart(double t, double tMax, double start, double delta);

double inQuint(double t, double tMax, double start, double delta);
double outQuint(double t, double tMax, double start, double delta);
double inOutQuint(double t, double tMax, double start, double delta);

double inSine(double t, double tMax, double start, double delta);
double outSine(double t, double tMax, double start, double delta);
double inOutSine(double t, double tMax, double start, double delta);

double inExpo(double t, double tMax, double start, double delta);
double outExpo(double t, double tMax, double start, double delta);
double inOutExpo(double t, double tMax, double start, double delta);

double inCirc(double t, double tMax, double start, double delta);
double outCirc(double t, double tMax, double start, double delta);
double inOutCirc(double t, double tMax, double start, double delta);

// Overshoots by the classic 1.70158 (in/out) and 1.70158 * 1.525 (inOut).
double inBack(double t, double tMax, double start, double delta);
double outBack(double t, double tMax, double start, double delta);
double inOutBack(double t, double tMax, double start, double delta);

// Amplitude delta; period 0.3 * tMax (in/out) and 0.45 * tMax (inOut).
double inElastic(double t, double tMax, double start, double delta);
double outElastic(double t, double tMax, double start, double delta);
double inOutElastic(double t, double tMax, double start, double delta);

double inBounce(double t, double tMax, double start, double delta);
double outBounce(double t, double tMax, double start, double delta);
double inOutBounce(double t, double tMax, double start, double delta);

// start -> start + delta at tMax / 2 -> start at tMax, both halves linear.
double continuousLoop(double t, double tMax, double start, double delta);

}  // namespace easing

// Curves by name, for game code and data that name their easing ("outBack", "inOutQuad", ...).
// The built-ins are there from the start; registering a taken name replaces that curve.
void registerEasing(std::string name, Easing curve);
// Null when no curve has that name. The pointer stays valid for the life of the process.
const Easing* findEasing(std::string_view name);

}  // namespace platform
