/*
 * Solves a path segment against a circle's edge as a quadratic in t and keeps the roots that lie
 * on the segment.
 */
#include "overlays/battle/minigame/path_hits.hpp"

#include <cmath>

namespace vostrel::overlays {

double squaredDistance(FieldPoint a, FieldPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return dx * dx + dy * dy;
}

EdgeRoots edgeRoots(FieldPoint start, FieldPoint end, FieldPoint centre, double radius) {
  const double dx = end.x - start.x, dy = end.y - start.y;
  const double fx = start.x - centre.x, fy = start.y - centre.y;
  const double a = dx * dx + dy * dy;
  const double b = 2 * (fx * dx + fy * dy);
  const double c = fx * fx + fy * fy - radius * radius;
  const double discriminant = b * b - 4 * a * c;
  EdgeRoots roots;
  // A segment of length 0 would make both divisions below divide by 0.
  if (a == 0 || discriminant < 0) return roots;
  const double root = std::sqrt(discriminant);
  const auto keep = [&roots](double t) {
    // From (0, 0) to (10, 0) with centre (10, 0) and radius 5, the roots are 0.5 and 1.5, and 1.5
    // is dropped.
    if (t < 0 || t > 1) return;
    if (roots.count == 1 && roots.t[0] == t) return;  // a tangent's double root
    roots.t[static_cast<std::size_t>(roots.count++)] = t;
  };
  // Here a is positive, so the smaller root comes first.
  keep((-b - root) / (2 * a));
  keep((-b + root) / (2 * a));
  return roots;
}

}  // namespace vostrel::overlays
