#pragma once
// What a particle is: its look, its course and how long it lives. An emitter reads these
// settings when a particle is born, so a change (a new tint, say) reaches the particles born
// after it and leaves the living ones as they are.
//
// Angles are degrees, 0 pointing up and growing clockwise (90 is right, 180 down). Speeds are
// content units a second, times milliseconds, fade and scale speeds amounts a second.
#include <limits>
#include <memory>
#include <vector>

#include "platform/display/color.hpp"
#include "platform/display/texture.hpp"

namespace platform {

// A setting and how far it may stray: each particle draws value ± variation, evenly spread.
struct Varied {
  double value = 0;
  double variation = 0;

  constexpr Varied() = default;
  constexpr Varied(double v, double spread = 0) : value(v), variation(spread) {}  // NOLINT: implicit on purpose
};

// Where particles appear around the emitter. A line and a rectangle turn with the emitter's
// direction: their width lies across it, a rectangle's height along it.
struct EmissionShape {
  enum class Kind { Point, Line, Rectangle, Circle, Ring };
  Kind kind = Kind::Point;
  double width = 0;   // Line: its length; Rectangle: its width
  double height = 0;  // Rectangle
  double radius = 0;  // Circle: the whole disc; Ring: its edge only

  static constexpr EmissionShape point() { return {}; }
  static constexpr EmissionShape line(double length) { return {Kind::Line, length, 0, 0}; }
  static constexpr EmissionShape rectangle(double w, double h) { return {Kind::Rectangle, w, h, 0}; }
  static constexpr EmissionShape circle(double r) { return {Kind::Circle, 0, 0, r}; }
  static constexpr EmissionShape ring(double r) { return {Kind::Ring, 0, 0, r}; }
};

// Alpha and scale follow the same two phases: from birth they rise at their rise speed (up to
// a limit; a negative speed sinks towards 0), and once their decline has begun they lose that
// much a second until 0, which ends the particle. A setting without a decline rises all its life.
struct ParticleType {
  // --- look ---
  std::vector<std::shared_ptr<const Texture>> frames;  // each particle shows one, picked at random
  double width = 0, height = 0;  // content units; 0 takes the texture's pixel size
  double anchorX = 0.5, anchorY = 0.5;  // the reference point: where the particle is, in its box
  BlendMode blendMode = BlendMode::Normal;
  Color color = Color::white();  // the tint; its alpha fades the particle too

  // --- life and alpha ---
  Varied lifeMs{1000};
  Varied alpha{1};            // at birth, kept within 0..1
  double fadeInSpeed = 0;     // rises to fadeInLimit until the fade-out begins
  double fadeInLimit = 1;
  double fadeOutSpeed = 0;    // its size is what counts: −0.75 and 0.75 both lose 0.75 a second
  double fadeOutDelayMs = 0;  // after birth

  // --- scale ---
  Varied scale{1};            // at birth, at least 0
  double growSpeed = 0;       // negative shrinks towards 0
  double growLimit = std::numeric_limits<double>::infinity();
  double shrinkSpeed = 0;     // its size is what counts, as for the fade-out
  double shrinkDelayMs = 0;   // after birth

  // --- motion, in the emitter's own coordinates ---
  Varied speed{0};            // along the direction of emission; negative goes the other way
  Varied direction{0};        // added to the emitter's direction; the variation is the spread
  Varied weight{0};           // downward acceleration, units a second per second
  int fieldGroup = 0;         // force fields of the same group push it

  // --- rotation of the image ---
  Varied rotation{0};             // at birth
  Varied spin{0};                 // degrees a second
  bool inheritDirection = false;  // the rotation at birth adds the emitter's direction (unless aligned)
  bool alignToMotion = false;     // faces its direction of travel, turned by `rotation`

  EmissionShape shape;
  bool killOutside = false;  // ends once wholly outside the system's screen bounds
};

// How an emitter sends one type: so many a second, for a while, after a delay, all counted
// from the emitter's start.
struct Emission {
  double perSecond = 0;
  double durationMs = std::numeric_limits<double>::infinity();
  double delayMs = 0;
};

}  // namespace platform
