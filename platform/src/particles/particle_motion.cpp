/*
 * Steps one particle through time and shows the result on its image. surroundingsOf gathers the
 * emitter's transform, the screen and the force fields into one ParticleSurroundings, which
 * advanceParticle then reads. Position and speed come first, then age, then the alpha and scale
 * curves, which depend on the new age. A false result comes before the image is written, so the
 * image keeps its former state.
 */
#include "particles/particle_motion.hpp"

#include <algorithm>
#include <cmath>

#include "particles/emission_geometry.hpp"

namespace platform {
namespace {

// Frame times are sums of thirds of milliseconds: a life of 500 ms is over after 15 frames.
constexpr double kTimeSlackMs = 1e-6;

// A push is a direction, not a place: with the translation left in, the emitter's offset would be
// added to it.
Affine linearPart(Affine m) {
  m.tx = 0;
  m.ty = 0;
  return m;
}

// Tests a circle about the particle, so its rotation does not matter. With reach 10, scale 2 and
// stretch 1.5 the radius is 30, and past a left edge at 0 the particle goes only once c.x is below
// -30.
bool whollyOutside(const LiveParticle& p, double scale, const ParticleSurroundings& around) {
  const Point c = around.toContent.apply(Point{p.x, p.y});
  const double r = p.course.reach * std::abs(scale) * around.stretch;
  const Bounds& s = around.screen;
  return c.x + r < s.xMin || c.x - r > s.xMax || c.y + r < s.yMin || c.y - r > s.yMax;
}

Point acceleration(const LiveParticle& p, const ParticleSurroundings& around) {
  Point a{0, p.course.weight};
  if (around.pushes.empty()) return a;
  const Point c = around.toContent.apply(Point{p.x, p.y});
  // Distances are measured in content coordinates, but accel is already in the emitter's.
  // Overlapping fields of the same group add up.
  for (const FieldPush& push : around.pushes) {
    if (push.group != p.course.fieldGroup) continue;
    if (std::hypot(c.x - push.center.x, c.y - push.center.y) > push.radius) continue;
    a.x += push.accel.x;
    a.y += push.accel.y;
  }
  return a;
}

}  // namespace

ParticleSurroundings surroundingsOf(const DisplayObject& emitter, const ParticleWorld& world) {
  ParticleSurroundings around;
  around.toContent = emitter.contentTransform();
  const Affine& m = around.toContent;
  // The Frobenius norm bounds the longest stretch of any direction.
  around.stretch = std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
  around.screen = world.screen;
  const Affine contentToLocal = linearPart(m).inverse();
  for (const ForceField& field : world.fields) {
    if (field.strength == 0 || !m.invertible()) continue;
    const Point push = headingVector(field.direction);
    around.pushes.push_back(FieldPush{
        Point{field.x, field.y}, field.radius,
        contentToLocal.apply(Point{push.x * field.strength, push.y * field.strength}), field.group});
  }
  return around;
}

bool advanceParticle(LiveParticle& p, double ms, const ParticleSurroundings& around) {
  Image* image = p.image.get();
  if (!image) return false;
  const ParticleCourse& course = p.course;

  // Exact for an acceleration held over the step, so distances do not depend on frame times.
  const double s = ms / 1000;
  const Point a = acceleration(p, around);
  // Position uses the speed from before the step, so the speed changes after it. From rest with
  // weight 100, 500 ms gives y 12.5 and vy 50, as do two steps of 250 ms.
  p.x += p.vx * s + 0.5 * a.x * s * s;
  p.y += p.vy * s + 0.5 * a.y * s * s;
  p.vx += a.x * s;
  p.vy += a.y * s;
  p.ageMs += ms;
  if (p.ageMs >= course.lifeMs - kTimeSlackMs) return false;

  const CurveValue alpha = valueAt(course.alpha, p.alpha0, p.ageMs);
  const CurveValue scale = valueAt(course.scale, p.scale0, p.ageMs);
  if (alpha.spent || scale.spent) return false;
  if (course.killOutside && whollyOutside(p, scale.value, around)) return false;

  image->x = p.x;
  image->y = p.y;
  // A rise has no limit unless one is set, so alpha can pass 1 here.
  image->alpha = std::clamp(alpha.value, 0.0, 1.0);
  image->xScale = image->yScale = scale.value;
  image->rotation = course.alignToMotion
                        ? headingOf(p.vx, p.vy, course.heading) + course.rotation
                        : course.rotation + course.spin * p.ageMs / 1000;
  return true;
}

}  // namespace platform
