#pragma once
// Alpha and scale over a particle's life: a rise from birth, then a decline once it begins.
// Worked out from the age alone, so the value at a given age never depends on the frame times.
#include <limits>

namespace platform {

struct RiseAndFall {
  double riseSpeed = 0;  // a second; negative sinks towards 0
  double riseLimit = std::numeric_limits<double>::infinity();
  double fallSpeed = 0;  // a second, by its size; 0: no decline
  double fallDelayMs = 0;
};

struct CurveValue {
  double value = 0;
  bool spent = false;  // declined to 0: the particle is over
};

CurveValue valueAt(const RiseAndFall& curve, double start, double ageMs);

}  // namespace platform
