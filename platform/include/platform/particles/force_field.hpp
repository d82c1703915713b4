#pragma once
// A steady push, like wind, on the particles of one group that come within its reach.
#include <limits>

namespace platform {

struct ForceField {
  double x = 0, y = 0;     // content coordinates, whatever group the particles are in
  double direction = 0;    // of the push: degrees, 0 up, 90 right
  double strength = 0;     // acceleration, content units a second per second
  double radius = std::numeric_limits<double>::infinity();  // reach around (x, y)
  int group = 0;           // pushes the particles of this field group only
};

}  // namespace platform
