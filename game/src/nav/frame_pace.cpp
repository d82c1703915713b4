#include "nav/frame_pace.hpp"

#include <cmath>

namespace vostrel::nav {
namespace {

constexpr double kMsPerSecond = 1000;

}  // namespace

FramePace::Step FramePace::frame(double nowMs) {
  Step step;
  step.deltaMs = nowMs - lastMs_.value_or(0);
  const bool first = !lastMs_;
  lastMs_ = nowMs;
  if (first || step.deltaMs > kGapMs) return step;
  step.moves = true;
  // Two frames at one time (the first after a resume has none elapsed) have no rate to give.
  if (step.deltaMs > 0) {
    fps_ = kKeep * fps_ + (1 - kKeep) * std::floor(kMsPerSecond / step.deltaMs);
  }
  return step;
}

}  // namespace vostrel::nav
