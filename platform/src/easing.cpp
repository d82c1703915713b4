/*
 * Computes animation curves and keeps them in a registry by name. Every curve but the loop is a
 * shape over progress that shaped() scales by delta and adds to start, with the time limits
 * handled there. Out variants are mirrored in variants, and in-out variants join a half-size copy
 * of each at the middle. The registry is filled with the built-in curves on first use;
 * registerEasing() adds or replaces entries and findEasing() returns pointers into it.
 */
#include "platform/easing.hpp"

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
// With 1.70158 a back curve dips about 10% below its start. Each half of inOutBack() is scaled by
// one half, so it needs this larger value, which dips about 20%, to show 10% again.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
// Elastic periods as fractions of the duration; the phase shift is a quarter period, which is
// what the classic form picks when the amplitude equals the change.
constexpr double kElasticPeriod = 0.3;
// Applied to q = 2p - 1, which runs from -1 to 1, so one wave lasts 0.225 of the whole duration.
constexpr double kElasticInOutPeriod = 0.45;

// Every curve but the loop is start + delta * shape(p) with p = t / tMax in (0, 1); the edges
// are pinned here so the shapes need not special-case them.
using Shape = double (*)(double p);

// delta is the change, not the end value: inQuad at t = 5 of 10 from 100 with delta 40 gives 100 +
// 40 * 0.25 = 110. The end is tested first, so a zero or negative tMax yields the final value and
// never reaches the division.
double shaped(Shape shape, double t, double tMax, double start, double delta) {
  if (tMax <= 0 || t >= tMax) return start + delta;
  if (t <= 0) return start;
  return start + delta * shape(t / tMax);
}

double inPower(double p, int n) { return std::pow(p, n); }
// The in curve turned by half a turn, 1 - f(1 - p): p = 0.25 with n = 2 gives 1 - 0.5625 = 0.4375.
double outPower(double p, int n) { return 1 - std::pow(1 - p, n); }
double inOutPower(double p, int n) {
  // Each half runs its own full curve at double speed and half height. With n = 2, p = 0.75 gives
  // 0.5 + 0.75 / 2 = 0.875, and both halves meet at 0.5.
  return p < 0.5 ? inPower(2 * p, n) / 2 : 0.5 + outPower(2 * p - 1, n) / 2;
}

// Negative until p = s / (s + 1), about 0.63 for kBackOvershoot, so the value first moves away
// from its target.
double inBackShape(double p, double s) { return p * p * ((s + 1) * p - s); }
double outBackShape(double p, double s) {
  // Equals 1 - inBackShape(1 - p, s) multiplied out, so it passes 1 before settling there.
  const double q = p - 1;
  return q * q * ((s + 1) * q + s) + 1;
}

// The shift makes the wave exactly -1 at q = 0. Out curves thereby begin at 1 - 1 = 0 and in
// curves end at 1, without a jump at the pinned edges.
double elasticWave(double q, double period) {
  return std::sin((q - period / 4) * 2 * kPi / period);
}

// Four parabolas that touch 1 where they meet, since k = w * w makes k * p * p reach 1 at p = 1 /
// w. Each later piece is recentred on its own lowest point, whose height is the added constant.
// For p = 0.5 the second piece gives 0.015625 + 0.75 = 0.765625.
double outBounceShape(double p) {
  constexpr double k = 7.5625;
  constexpr double w = 2.75;
  if (p < 1 / w) return k * p * p;
  if (p < 2 / w) {
    p -= 1.5 / w;
    return k * p * p + 0.75;
  }
  if (p < 2.5 / w) {
    p -= 2.25 / w;
    return k * p * p + 0.9375;
  }
  p -= 2.625 / w;
  return k * p * p + 0.984375;
}
double inBounceShape(double p) { return 1 - outBounceShape(1 - p); }

}  // namespace

namespace easing {

double linear(double t, double tMax, double start, double delta) {
  // A lambda without captures converts to the plain function pointer Shape; one with captures
  // would not compile here.
  return shaped([](double p) { return p; }, t, tMax, start, delta);
}

double inQuad(double t, double tMax, double start, double delta) {
  // The power curves up to inOutQuint() differ only in this exponent, which runs from 2 to 5.
  return shaped([](double p) { return inPower(p, 2); }, t, tMax, start, delta);
}
double outQuad(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return outPower(p, 2); }, t, tMax, start, delta);
}
double inOutQuad(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inOutPower(p, 2); }, t, tMax, start, delta);
}

double inCubic(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inPower(p, 3); }, t, tMax, start, delta);
}
double outCubic(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return outPower(p, 3); }, t, tMax, start, delta);
}
double inOutCubic(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inOutPower(p, 3); }, t, tMax, start, delta);
}

double inQuart(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inPower(p, 4); }, t, tMax, start, delta);
}
double outQuart(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return outPower(p, 4); }, t, tMax, start, delta);
}
double inOutQuart(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inOutPower(p, 4); }, t, tMax, start, delta);
}

double inQuint(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inPower(p, 5); }, t, tMax, start, delta);
}
double outQuint(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return outPower(p, 5); }, t, tMax, start, delta);
}
double inOutQuint(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inOutPower(p, 5); }, t, tMax, start, delta);
}

double inSine(double t, double tMax, double start, double delta) {
  // A quarter of a cosine wave: p = 0.5 gives 1 - cos(45 degrees), about 0.293.
  return shaped([](double p) { return 1 - std::cos(p * kPi / 2); }, t, tMax, start, delta);
}
double outSine(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return std::sin(p * kPi / 2); }, t, tMax, start, delta);
}
double inOutSine(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return (1 - std::cos(p * kPi)) / 2; }, t, tMax, start, delta);
}

double inExpo(double t, double tMax, double start, double delta) {
  // The shape itself begins at 2^-10, about 0.001, rather than at 0; shaped() supplies the exact
  // start.
  return shaped([](double p) { return std::exp2(10 * (p - 1)); }, t, tMax, start, delta);
}
double outExpo(double t, double tMax, double start, double delta) {
  // Approaches 1 only to within about 0.001, so the exact end value again comes from shaped().
  return shaped([](double p) { return 1 - std::exp2(-10 * p); }, t, tMax, start, delta);
}
double inOutExpo(double t, double tMax, double start, double delta) {
  return shaped(
      [](double p) {
        // q runs from -1 to 1, and both branches give 0.5 at its middle.
        const double q = 2 * p - 1;
        return q < 0 ? std::exp2(10 * q) / 2 : (2 - std::exp2(-10 * q)) / 2;
      },
      t, tMax, start, delta);
}

double inCirc(double t, double tMax, double start, double delta) {
  // The root needs p * p <= 1, which holds because shaped() passes only progress between 0 and 1.
  return shaped([](double p) { return 1 - std::sqrt(1 - p * p); }, t, tMax, start, delta);
}
double outCirc(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return std::sqrt(1 - (p - 1) * (p - 1)); }, t, tMax, start, delta);
}
double inOutCirc(double t, double tMax, double start, double delta) {
  return shaped(
      [](double p) {
        const double q = 2 * p;
        if (q < 1) return (1 - std::sqrt(1 - q * q)) / 2;
        // Here q lies between 1 and 2, so q - 2 runs from -1 to 0 along the second arc; at q = 1
        // the result is 0.5, where the first arc ends.
        return (std::sqrt(1 - (q - 2) * (q - 2)) + 1) / 2;
      },
      t, tMax, start, delta);
}

double inBack(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return inBackShape(p, kBackOvershoot); }, t, tMax, start, delta);
}
double outBack(double t, double tMax, double start, double delta) {
  return shaped([](double p) { return outBackShape(p, kBackOvershoot); }, t, tMax, start, delta);
}
double inOutBack(double t, double tMax, double start, double delta) {
  return shaped(
      [](double p) {
        const double q = 2 * p;
        return q < 1 ? inBackShape(q, kBackInOutOvershoot) / 2
                     : 0.5 + outBackShape(q - 1, kBackInOutOvershoot) / 2;
      },
      t, tMax, start, delta);
}

double inElastic(double t, double tMax, double start, double delta) {
  return shaped(
      [](double p) {
        // q runs from -1 to 0, so the swing grows from about a thousandth to full size at the end.
        const double q = p - 1;
        return -std::exp2(10 * q) * elasticWave(q, kElasticPeriod);
      },
      t, tMax, start, delta);
}
double outElastic(double t, double tMax, double start, double delta) {
  // The wave dies away around 1, so the value passes the target several times; callers must accept
  // results beyond start + delta.
  return shaped([](double p) { return std::exp2(-10 * p) * elasticWave(p, kElasticPeriod) + 1; },
                t, tMax, start, delta);
}
double inOutElastic(double t, double tMax, double start, double delta) {
  return shaped(
      [](double p) {
        // Both halves share one wave measured from the middle, in half-durations.
        const double q = 2 * p - 1;
        const double wave = elasticWave(q, kElasticInOutPeriod);
        // At q = 0 the wave is -1 and both branches give 0.5, so the halves join without a step.
        return q < 0 ? -0.5 * std::exp2(10 * q) * wave : 0.5 * std::exp2(-10 * q) * wave + 1;
      },
      t, tMax, start, delta);
}

double inBounce(double t, double tMax, double start, double delta) {
  return shaped(inBounceShape, t, tMax, start, delta);
}
double outBounce(double t, double tMax, double start, double delta) {
  return shaped(outBounceShape, t, tMax, start, delta);
}
double inOutBounce(double t, double tMax, double start, double delta) {
  return shaped(
      [](double p) {
        return p < 0.5 ? inBounceShape(2 * p) / 2 : 0.5 + outBounceShape(2 * p - 1) / 2;
      },
      t, tMax, start, delta);
}

// Rises to start + delta at half time and falls back: from 0 with delta 10, progress 0.25, 0.5 and
// 0.75 gives 5, 10 and 5. Unlike the other curves it finishes at start, so repeated runs join up.
double continuousLoop(double t, double tMax, double start, double delta) {
  if (tMax <= 0 || t <= 0 || t >= tMax) return start;
  const double p = t / tMax;
  return start + delta * (p < 0.5 ? 2 * p : 2 - 2 * p);
}

}  // namespace easing

namespace {

using Registry = std::map<std::string, Easing, std::less<>>;

Registry builtIns() {
  using namespace easing;
  return Registry{
      {"linear", linear},
      {"inQuad", inQuad}, {"outQuad", outQuad}, {"inOutQuad", inOutQuad},
      {"inCubic", inCubic}, {"outCubic", outCubic}, {"inOutCubic", inOutCubic},
      {"inQuart", inQuart}, {"outQuart", outQuart}, {"inOutQuart", inOutQuart},
      {"inQuint", inQuint}, {"outQuint", outQuint}, {"inOutQuint", inOutQuint},
      {"inSine", inSine}, {"outSine", outSine}, {"inOutSine", inOutSine},
      {"inExpo", inExpo}, {"outExpo", outExpo}, {"inOutExpo", inOutExpo},
      {"inCirc", inCirc}, {"outCirc", outCirc}, {"inOutCirc", inOutCirc},
      {"inBack", inBack}, {"outBack", outBack}, {"inOutBack", inOutBack},
      {"inElastic", inElastic}, {"outElastic", outElastic}, {"inOutElastic", inOutElastic},
      {"inBounce", inBounce}, {"outBounce", outBounce}, {"inOutBounce", inOutBounce},
      {"continuousLoop", continuousLoop},
  };
}

// Map nodes never move, which is what lets findEasing hand out pointers.
Registry& registry() {
  // Built on the first call, so registering from another file's static initialiser finds the
  // built-in curves already present.
  static Registry curves = builtIns();
  return curves;
}

}  // namespace

void registerEasing(std::string name, Easing curve) {
  // Replacing a curve assigns into the existing node, so pointers handed out earlier stay valid
  // and lead to the new curve.
  registry().insert_or_assign(std::move(name), std::move(curve));
}

const Easing* findEasing(std::string_view name) {
  const Registry& curves = registry();
  // The transparent std::less<> compares the view directly, without building a std::string.
  const auto it = curves.find(name);
  return it == curves.end() ? nullptr : &it->second;
}

}  // namespace platform
