#pragma once
// Where a stretch of the finger path meets a circle's edge: the mini-game's test against its
// spheres and blades. A stretch counts where it enters or leaves a circle, so one lying wholly
// inside a circle touches nothing.
#include <array>

namespace vostrel::overlays {

struct FieldPoint {
  double x = 0, y = 0;
  friend bool operator==(const FieldPoint&, const FieldPoint&) = default;
};

double squaredDistance(FieldPoint a, FieldPoint b);

// The places t along start -> end, 0 at the start and 1 at the end, where the segment meets the
// edge: the roots of |start + t (end - start) - centre|^2 = radius^2 that lie in [0, 1], in
// increasing order. A tangent has one; a segment of length 0 has none.
struct EdgeRoots {
  int count = 0;
  std::array<double, 2> t{};
};
EdgeRoots edgeRoots(FieldPoint start, FieldPoint end, FieldPoint centre, double radius);

inline bool touchesEdge(FieldPoint start, FieldPoint end, FieldPoint centre, double radius) {
  return edgeRoots(start, end, centre, radius).count > 0;
}

}  // namespace vostrel::overlays
