/*
 * Converts between headings and screen vectors, and draws random offsets within an emission shape.
 */
#include "particles/emission_geometry.hpp"

#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr double kRadians = std::numbers::pi / 180;
}

Point headingVector(double degrees) {
  const double r = degrees * kRadians;
  // Heading 0 gives (0, -1), which is up, and 90 gives (1, 0), which is right.
  return Point{std::sin(r), -std::cos(r)};
}

double headingOf(double vx, double vy, double fallback) {
  if (vx == 0 && vy == 0) return fallback;
  // Undoes headingVector, with results from -180 to 180: a velocity of (-1, 0) gives -90, not 270.
  return std::atan2(vx, -vy) / kRadians;
}

Point emissionOffset(const EmissionShape& shape, double directionDegrees, ParticleRandom& random) {
  using Kind = EmissionShape::Kind;
  switch (shape.kind) {
    case Kind::Point: return Point{};
    case Kind::Line:
    case Kind::Rectangle: {
      const Point along = headingVector(directionDegrees);
      const Point across{-along.y, along.x};  // the heading turned a quarter clockwise
      // Width runs across the heading and height along it, both centred on the emitter. A draw of
      // 0.75 with width 40 gives 10.
      const double u = (random.unit() - 0.5) * shape.width;
      const double v = shape.kind == Kind::Rectangle ? (random.unit() - 0.5) * shape.height : 0;
      return Point{across.x * u + along.x * v, across.y * u + along.y * v};
    }
    case Kind::Circle:
    case Kind::Ring: {
      // The square root spreads births evenly over the disc's area, not crowded at its centre.
      const double r = shape.kind == Kind::Circle ? shape.radius * std::sqrt(random.unit()) : shape.radius;
      const double angle = random.unit() * 2 * std::numbers::pi;
      return Point{r * std::cos(angle), r * std::sin(angle)};
    }
  }
  return Point{};
}

}  // namespace platform
