#pragma once
// The frame pace: the time since the previous frame, and a smoothed frames-per-second figure.
// A frame long after the last one (the first frame, or the first after the application slept)
// leaves the figure alone and moves nothing on, so effects do not leap over the gap.
#include <optional>

namespace vostrel::nav {

class FramePace {
 public:
  // A frame this long after the last one is a gap, not a frame's worth of time.
  static constexpr double kGapMs = 1000;
  static constexpr double kKeep = 0.9;  // the share of the old figure in the new one

  explicit FramePace(double framesPerSecond) : fps_(framesPerSecond) {}

  struct Step {
    double deltaMs = 0;  // since the previous frame
    bool moves = false;  // the frame counts: the figure moved, and effects step on
  };
  // A frame at loop time `nowMs`.
  Step frame(double nowMs);

  double fps() const { return fps_; }

 private:
  std::optional<double> lastMs_;
  double fps_;
};

}  // namespace vostrel::nav
