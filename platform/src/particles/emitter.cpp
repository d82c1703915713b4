/*
 * Runs a particle emitter. Each advance moves and ages the living particles, hides the images of
 * those that have ended and, while running, gives birth to new ones along the emission course. An
 * image of a dead particle stays a hidden child of the emitter and waits to be used by a later
 * birth. The clock covers one course, up to the end of the last emission, and starts over when
 * looping. Stopping ends only the births; living particles go on with each advance.
 */
#include "platform/particles/emitter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/display/image.hpp"
#include "particles/emission_clock.hpp"
#include "particles/emission_geometry.hpp"
#include "particles/particle_motion.hpp"
#include "particles/particle_state.hpp"
#include "particles/particle_world.hpp"

namespace platform {
namespace {

// A step far longer than every emission's course only repeats it; this bounds the work.
constexpr int kMaxCoursesPerStep = 64;
// How many waiting images to look through for one that shows the texture already.
constexpr std::size_t kTextureSearch = 16;

struct Attachment {
  std::shared_ptr<const ParticleType> type;
  Emission emission;
  // Carried from step to step, so the birth rate does not depend on the step length.
  double untilNextMs = 0;
};

// Distance from the anchor to the corner farthest from it: a 40 by 30 box gives hypot(20, 15) = 25
// anchored at its centre and hypot(40, 30) = 50 at a corner.
double farthestCorner(double w, double h, double anchorX, double anchorY) {
  return std::hypot(std::max(anchorX, 1 - anchorX) * w, std::max(anchorY, 1 - anchorY) * h);
}

}  // namespace

struct Emitter::State {
  EmitterOptions options;
  std::vector<Attachment> attachments;
  std::vector<LiveParticle> live;
  std::vector<Ref<Image>> waiting;  // hidden images for the next births
  std::vector<double> births;       // scratch
  double clockMs = 0;
  bool running = false;
  double lastX = 0, lastY = 0;
  std::uint64_t born = 0;

  // Every emission has run its course once the clock reaches this.
  double courseMs() const {
    double end = 0;
    for (const Attachment& a : attachments) end = std::max(end, a.emission.delayMs + a.emission.durationMs);
    // With nothing attached the course has no end, so a running emitter stays running until
    // something is attached. Returning 0 would stop it at its first step.
    return attachments.empty() ? std::numeric_limits<double>::infinity() : end;
  }
  void restartCourse() {
    clockMs = 0;
    for (Attachment& a : attachments) a.untilNextMs = 0;
  }
};

Emitter::Emitter(Key, EmitterOptions options) : state_(std::make_unique<State>()) {
  state_->options = options;
  // The last position starts out equal to the first, so the first advance does not see a move.
  x = state_->lastX = options.x;
  y = state_->lastY = options.y;
}

Emitter::~Emitter() = default;

void Emitter::attach(std::shared_ptr<const ParticleType> type, Emission emission) {
  if (!type) return;
  state_->attachments.push_back(Attachment{std::move(type), emission, 0});
}

void Emitter::detachAll() { state_->attachments.clear(); }

void Emitter::start() {
  // Starting again while running changes nothing; after a stop, the course begins from 0.
  if (state_->running) return;
  state_->running = true;
  state_->restartCourse();
}

void Emitter::stop() { state_->running = false; }
bool Emitter::running() const { return state_->running; }
double Emitter::direction() const { return state_->options.direction; }
void Emitter::setDirection(double degrees) { state_->options.direction = degrees; }
std::size_t Emitter::liveParticles() const { return state_->live.size(); }
std::uint64_t Emitter::born() const { return state_->born; }

void Emitter::killParticles() {
  for (LiveParticle& p : state_->live) {
    if (Image* image = p.image.get()) {
      image->isVisible = false;
      // The image goes to the waiting list instead of being removed, so that a later birth can use
      // it. The count of births is left alone.
      state_->waiting.push_back(p.image);
    }
  }
  state_->live.clear();
}

namespace {

// Keeps the living particles where they are in the parent while the emitter moves.
void holdInPlace(std::vector<LiveParticle>& live, const Affine& localTransform, Point moved) {
  // A move is a difference between two points, so only the rotation and scale apply to it. With
  // the emitter scaled by 2, a move of 10 in the parent takes 5 off each particle's x. A transform
  // without an inverse, such as a scale of 0, leaves the particles as they are.
  Affine linear = localTransform;
  linear.tx = linear.ty = 0;
  if (!linear.invertible()) return;
  const Point local = linear.inverse().apply(moved);
  for (LiveParticle& p : live) {
    p.x -= local.x;
    p.y -= local.y;
  }
}

Image& takeImage(Group& emitter, std::vector<Ref<Image>>& waiting,
                 const std::shared_ptr<const Texture>& texture) {
  while (!waiting.empty()) {
    // One that shows the texture already keeps its drawing data.
    std::size_t pick = waiting.size() - 1;
    // Searches from the newest image backwards; without a match, pick stays at the last one and
    // its texture is replaced.
    for (std::size_t n = 0; n < std::min(kTextureSearch, waiting.size()); ++n) {
      const Image* candidate = waiting[waiting.size() - 1 - n].get();
      if (candidate && candidate->texture() == texture) {
        pick = waiting.size() - 1 - n;
        break;
      }
    }
    Image* image = waiting[pick].get();
    // The last entry fills the gap, which avoids shifting the list; its order carries no meaning.
    waiting[pick] = std::move(waiting.back());
    waiting.pop_back();
    if (image) return *image;  // else removed by hand: drop it and look again
  }
  return emitter.add<Image>(texture, 0, 0);
}

}  // namespace

void Emitter::advance(double deltaMs, ParticleWorld& world) {
  State& s = *state_;
  // Written this way round so that NaN is turned away along with negative steps.
  if (!(deltaMs >= 0)) return;
  const ParticleSurroundings around = surroundingsOf(*this, world);

  if ((x != s.lastX || y != s.lastY) && !s.options.particlesFollow) {
    holdInPlace(s.live, localTransform(), Point{x - s.lastX, y - s.lastY});
  }
  s.lastX = x;
  s.lastY = y;

  // advanceParticle returns false when a particle has ended. Its image is put back before the
  // particle is erased.
  std::erase_if(s.live, [&](LiveParticle& p) {
    if (advanceParticle(p, deltaMs, around)) return false;
    if (Image* image = p.image.get()) {
      image->isVisible = false;
      s.waiting.push_back(p.image);
    }
    return true;
  });

  // Births come after the loop above, because giveBirth already advances a new particle by its
  // share of this step.
  if (s.running) emitDuring(deltaMs, world.random, around);
}

void Emitter::emitDuring(double deltaMs, ParticleRandom& random, const ParticleSurroundings& around) {
  State& s = *state_;
  const double course = s.courseMs();
  double elapsed = 0;  // of this step, before the stretch of the course now being run
  double remaining = deltaMs;
  // Each round runs one stretch of the course. With a looping course of 1000, the clock at 900 and
  // a step of 300, the first covers 900 to 1000 and the second 0 to 200. A birth at 50 in the
  // second has an age of 300 - (100 + 50) = 150.
  for (int courses = 0;; ++courses) {
    const double stretchEnd = std::min(s.clockMs + remaining, course);
    for (Attachment& a : s.attachments) {
      // The inner min keeps the unsigned subtraction from wrapping round. Room is worked out anew
      // for each attachment, as the births of the one before have used some of it.
      const std::size_t room = s.options.maxParticles - std::min(s.options.maxParticles, s.live.size());
      s.births.clear();
      birthTimes(a.emission, a.untilNextMs, s.clockMs, stretchEnd, room, s.births);
      for (double t : s.births) {
        // Born part-way through the step: it has lived the rest of it already.
        giveBirth(*a.type, deltaMs - (elapsed + (t - s.clockMs)), random, around);
      }
    }
    elapsed += stretchEnd - s.clockMs;
    remaining -= stretchEnd - s.clockMs;
    s.clockMs = stretchEnd;
    if (s.clockMs < course) break;
    // A course without length takes nothing off the remaining time, so repeating it would get
    // nowhere.
    if (!s.options.loop || course <= 0 || courses >= kMaxCoursesPerStep) {
      s.running = false;
      break;
    }
    // Comes before the check on the remaining time, so a course that ends exactly with the step
    // begins at 0 in the next one.
    s.restartCourse();
    if (remaining <= 0) break;
  }
}

void Emitter::giveBirth(const ParticleType& type, double ageMs, ParticleRandom& random,
                        const ParticleSurroundings& around) {
  State& s = *state_;
  if (s.live.size() >= s.options.maxParticles) return;
  const std::shared_ptr<const Texture> texture =
      type.frames.empty() ? nullptr : type.frames[random.index(type.frames.size())];
  // The type's own size comes first, then the texture's; with neither, the size is 0.
  const double w = type.width > 0 ? type.width : texture ? texture->pixelWidth() : 0;
  const double h = type.height > 0 ? type.height : texture ? texture->pixelHeight() : 0;

  Image& image = takeImage(*this, s.waiting, texture);
  // A reused image still has the look of its last particle, so all of these are set at each birth.
  image.setTexture(texture);
  image.setWidth(w);
  image.setHeight(h);
  image.anchorX = type.anchorX;
  image.anchorY = type.anchorY;
  image.blendMode = type.blendMode;
  image.setFillColor(type.color);
  image.isVisible = true;

  const double aim = s.options.direction;
  LiveParticle p;
  p.image = Ref<Image>(image);
  const Point at = emissionOffset(type.shape, aim, random);
  p.x = at.x;
  p.y = at.y;
  const double heading = aim + random.vary(type.direction);
  const double speed = random.vary(type.speed);
  const Point unit = headingVector(heading);
  p.vx = unit.x * speed;
  p.vy = unit.y * speed;
  // Clamped after the random variation, which could carry the value out of range.
  p.alpha0 = std::clamp(random.vary(type.alpha), 0.0, 1.0);
  p.scale0 = std::max(0.0, random.vary(type.scale));

  ParticleCourse& c = p.course;
  c.lifeMs = std::max(0.0, random.vary(type.lifeMs));
  c.alpha = RiseAndFall{type.fadeInSpeed, std::min(type.fadeInLimit, 1.0), type.fadeOutSpeed,
                        type.fadeOutDelayMs};
  c.scale = RiseAndFall{type.growSpeed, type.growLimit, type.shrinkSpeed, type.shrinkDelayMs};
  c.weight = random.vary(type.weight);
  // The emitter's direction is added only when the image does not already turn with its motion.
  c.rotation = random.vary(type.rotation) + (type.inheritDirection && !type.alignToMotion ? aim : 0);
  c.spin = random.vary(type.spin);
  c.heading = heading;
  // Taken from the size before scaling.
  c.reach = farthestCorner(w, h, type.anchorX, type.anchorY);
  c.fieldGroup = type.fieldGroup;
  c.alignToMotion = type.alignToMotion;
  c.killOutside = type.killOutside;
  ++s.born;

  // Advancing by the age spreads the births of a long step along their paths instead of bunching
  // them at the emitter. A particle whose life is already over never joins the living, though it
  // counts as born.
  if (advanceParticle(p, std::max(0.0, ageMs), around)) {
    s.live.push_back(std::move(p));
  } else {
    image.isVisible = false;
    s.waiting.push_back(p.image);
  }
}

}  // namespace platform
