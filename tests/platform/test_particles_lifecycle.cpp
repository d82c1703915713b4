// Particle emitters in the display tree: names that replace and names never made, removal
// and clearing, re-parenting and moving while running, a parent that goes away, the system
// going away, tints changed while running, and particles that really draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

// Runs particle emitters inside a display tree and checks what survives when names, parents,
// positions or owners change. Most tests build a scene that hooks the particle system to the
// runtime's frame events, then advance time and compare birth counts and visible child images.
// Weak references to emitters and images are taken before a removal, so that afterwards they can
// show whether the object still exists. Births need an attached type, a started emitter and
// advancing frames, in whatever test they occur. Timings are chosen against particle lifetimes, so
// changing a rate, a life or an advance can change what a test proves.
std::shared_ptr<Texture> solid(int size, std::uint32_t argb = 0xffffffff) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), argb);
  return Texture::fromPixels(size, size, pixels.data());
}

using testing::logicOnly;

// The runtime is declared before the particle system, so the system is destroyed first, while the
// stage holding its emitters still exists. Swapping the two members would reverse that.
struct Scene {
  explicit Scene(RuntimeOptions o = logicOnly()) : runtime(o) {
    particles.updateEachFrame(runtime.events());
    runtime.stepFrames(1);  // the first frame has no elapsed time
    ParticleType dot;
    dot.frames = {solid(4)};
    dot.lifeMs = 1000;
    particles.defineType("dot", dot);
  }
  // Creates, attaches and starts in that order; attaching by name works only because the emitter
  // was registered under the name just before. The type "dot" comes from the constructor unless a
  // test has defined it again.
  Emitter& running(Group& parent, const std::string& name, EmitterOptions o = {}, double perSecond = 30) {
    Emitter& e = particles.createEmitter(parent, name, o);
    // An ASSERT cannot be used here, because it returns without a value and this function must
    // return a reference.
    EXPECT_TRUE(particles.attach(name, "dot", Emission{perSecond}));
    e.start();
    return e;
  }
  Runtime runtime;
  Particles particles{3};
};

// Finished particles may stay in the emitter as hidden children, so visibility, not the child
// count, tells which are alive. The cast relies on an emitter having only images as children.
std::vector<Ref<Image>> liveImages(const Emitter& e) {
  std::vector<Ref<Image>> out;
  for (std::size_t i = 0; i < e.numChildren(); ++i) {
    auto& image = static_cast<Image&>(e.child(i));
    if (image.isVisible) out.emplace_back(image);
  }
  return out;
}

// A particle's image, failing the test when it has gone.
Image& shownImage(const Ref<Image>& ref) {
  Image* image = ref.get();
  if (!image) throw std::runtime_error("the particle image is gone");
  return *image;
}

// --- names -------------------------------------------------------------------------------

TEST(ParticleNames, AnEmitterMadeAgainUnderItsNameReplacesTheOld) {
  Scene s;
  // The reference must be taken before the second creation, since it is what reveals that the
  // first emitter was destroyed and not merely renamed or detached.
  Ref<Emitter> first = &s.running(s.runtime.stage(), "rain");
  s.runtime.advance(300);
  Emitter& second = s.particles.createEmitter(s.runtime.stage(), "rain");
  EXPECT_FALSE(first);
  EXPECT_EQ(s.particles.findEmitter("rain"), &second);
  EXPECT_EQ(s.particles.emitterCount(), 1u);
  EXPECT_EQ(s.runtime.stage().numChildren(), 1u);
}

TEST(ParticleNames, NamesNeverMadeDoNothingAndUnknownAttachmentsWarn) {
  Scene s;
  testing::LogCapture warnings("WARN");
  s.particles.start("nothing");
  s.particles.stop("nothing");
  s.particles.remove("nothing");
  s.particles.removeField("nothing");
  EXPECT_FALSE(s.particles.attach("nothing", "dot", Emission{1}));
  Emitter& e = s.particles.createEmitter(s.runtime.stage(), "real");
  EXPECT_FALSE(s.particles.attach(e, "no such type", Emission{1}));
  // Two lines match the two failed attachments, one for an unknown emitter and one for an unknown
  // type. The four calls on unknown names above must therefore stay silent.
  EXPECT_EQ(warnings.lines.size(), 2u);
  EXPECT_EQ(s.particles.findType("no such type"), nullptr);
}

TEST(ParticleNames, StartAndStopByName) {
  Scene s;
  Emitter& e = s.particles.createEmitter(s.runtime.stage(), "sparks");
  s.particles.attach("sparks", "dot", Emission{30});
  s.runtime.advance(200);
  // Creating and attaching are not enough: 200 ms pass without a birth until the emitter is
  // started.
  EXPECT_EQ(e.born(), 0u);
  s.particles.start("sparks");
  s.runtime.advance(200);
  EXPECT_GT(e.born(), 0u);
  s.particles.stop("sparks");
  const auto born = e.born();
  s.runtime.advance(200);
  EXPECT_EQ(e.born(), born);
}

// The three phases last 200, 300 and 300 ms, 800 ms in total, which is less than the 1000 ms life.
// At 10 births a second, white, red and green particles are thus all alive at the end, and no
// image from the first phase has been freed for reuse, so addresses can tell old from new.
TEST(ParticleNames, ATypeDefinedAgainChangesNewParticlesOnly) {
  Scene s;
  Emitter& e = s.running(s.runtime.stage(), "glow", {}, 10);
  s.runtime.advance(200);
  const auto before = liveImages(e);
  ASSERT_FALSE(before.empty());

  // Works on a copy, so nothing changes until the type is defined again; the later green tint is
  // written straight through the pointer to the stored type.
  ParticleType red = *s.particles.findType("dot");
  red.color = Color{1, 0, 0, 1};
  s.particles.defineType("dot", red);
  s.runtime.advance(300);
  // A live tint change, as a duel recolours its sparks while they fly.
  s.particles.findType("dot")->color = Color{0, 1, 0, 1};
  s.runtime.advance(300);

  std::set<const Image*> old;
  for (const auto& r : before) old.insert(r.get());
  int white = 0, red_ = 0, green = 0;
  for (const auto& r : liveImages(e)) {
    const Color c = shownImage(r).fillColor();
    if (old.count(r.get())) {
      EXPECT_TRUE(c.isWhite());
      ++white;
    } else {
      red_ += c == Color{1, 0, 0, 1} ? 1 : 0;
      green += c == Color{0, 1, 0, 1} ? 1 : 0;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_GT(red_, 0);
  EXPECT_GT(green, 0);
}

// --- removal and clearing ----------------------------------------------------------------

TEST(ParticleRemoval, RemoveAndClearTakeEmittersAndParticlesAtOnce) {
  Scene s;
  // Two emitters share a layer and the third sits on the stage, so clearing has to reach across
  // different parents.
  Group& layer = s.runtime.stage().add<Group>();
  Ref<Emitter> a = &s.running(layer, "a");
  Ref<Emitter> b = &s.running(layer, "b");
  Ref<Emitter> c = &s.running(s.runtime.stage(), "c");
  s.particles.setField("wind", ForceField{.strength = 50});
  s.runtime.advance(300);
  const auto particlesOfA = liveImages(*a);
  ASSERT_FALSE(particlesOfA.empty());

  s.particles.remove("a");
  EXPECT_FALSE(a);
  for (const auto& p : particlesOfA) EXPECT_FALSE(p);
  EXPECT_EQ(layer.numChildren(), 1u);
  EXPECT_EQ(s.particles.emitterCount(), 2u);

  s.particles.clear();
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_EQ(s.particles.emitterCount(), 0u);
  EXPECT_EQ(s.particles.liveParticles(), 0u);
  EXPECT_EQ(layer.numChildren(), 0u);
  s.runtime.advance(300);  // nothing left to move

  // The field went with the clear: a new particle is not pushed.
  ParticleType still = *s.particles.findType("dot");
  still.lifeMs = 10'000;
  s.particles.defineType("still", still);
  Emitter& d = s.particles.createEmitter(s.runtime.stage(), "d");
  // At 0.001 births a second the next one is due after 1000 s, so the test watches the single
  // particle that appears at the start. Its 10 s life easily outlasts the 500 ms advance.
  s.particles.attach(d, "still", Emission{0.001});
  d.start();
  s.runtime.advance(500);
  EXPECT_DOUBLE_EQ(shownImage(liveImages(d).at(0)).y, 0);
}

TEST(ParticleRemoval, KillParticlesEndsTheLivingButKeepsEmitting) {
  Scene s;
  Emitter& e = s.running(s.runtime.stage(), "a");
  s.runtime.advance(300);
  // Only the living particles end; the emitter stays started, so the next 300 ms at 30 a second
  // bring new ones without another start.
  e.killParticles();
  EXPECT_EQ(e.liveParticles(), 0u);
  EXPECT_TRUE(liveImages(e).empty());
  s.runtime.advance(300);
  EXPECT_GT(e.liveParticles(), 0u);
}

TEST(ParticleRemoval, AParentThatGoesAwayLeavesItsEmittersInertAndForgotten) {
  Scene s;
  Group& scene = s.runtime.stage().add<Group>();
  Group& view = scene.add<Group>();
  Ref<Emitter> e = &s.running(view, "weather");
  Ref<Emitter> other = &s.running(s.runtime.stage(), "other");
  s.runtime.advance(300);
  // The emitter sits two levels below the removed group, so its destruction comes from the tree
  // and not from a call to the particle system, which must still drop the name.
  scene.removeSelf();  // the scene closes
  EXPECT_FALSE(e);
  EXPECT_EQ(s.particles.findEmitter("weather"), nullptr);
  s.runtime.advance(1000);  // frames go on; the sanitizers watch for stale particles
  EXPECT_EQ(s.particles.emitterCount(), 1u);
  EXPECT_GT(other->born(), 0u);
  s.particles.start("weather");  // harmless
  s.particles.clear();
}

TEST(ParticleRemoval, RemovingAParticleImageByHandIsTolerated) {
  Scene s;
  Emitter& e = s.running(s.runtime.stage(), "a");
  s.runtime.advance(300);
  shownImage(liveImages(e).at(0)).removeSelf();
  // Twice the 1000 ms life, so the particle whose image was taken away also passes the moment it
  // would have ended.
  s.runtime.advance(2000);
  EXPECT_GT(e.liveParticles(), 0u);
}

// Holds the system by pointer instead of using the shared scene, because it has to die while the
// runtime lives on and keeps sending frames.
TEST(ParticleRemoval, TheSystemGoingAwayRemovesItsEmittersAndStopsItsFrameHook) {
  Runtime runtime(logicOnly());
  auto particles = std::make_unique<Particles>(1);
  particles->updateEachFrame(runtime.events());
  ParticleType dot;
  dot.frames = {solid(2)};
  particles->defineType("dot", dot);
  Ref<Emitter> e = &particles->createEmitter(runtime.stage(), "a");
  particles->attach("a", "dot", Emission{30});
  e->start();
  runtime.advance(300);
  particles.reset();
  EXPECT_FALSE(e);
  // A hook that outlived the system would call into a destroyed object during these frames.
  runtime.advance(300);
  EXPECT_EQ(runtime.stage().numChildren(), 0u);
}

TEST(ParticleRemoval, TheFrameHookEndsWithItsOwner) {
  Runtime runtime(logicOnly());
  Particles particles(1);
  auto owner = std::make_unique<Lifetime>();
  particles.updateEachFrame(runtime.events(), owner->watch());
  ParticleType dot;
  dot.frames = {solid(2)};
  particles.defineType("dot", dot);
  Emitter& e = particles.createEmitter(runtime.stage(), "a");
  particles.attach("a", "dot", Emission{30});
  e.start();
  runtime.advance(300);
  const auto born = e.born();
  EXPECT_GT(born, 0u);
  // The system and its emitter are both still alive here, so the frozen birth count can only come
  // from the hook ending with its owner.
  owner.reset();
  runtime.advance(300);
  EXPECT_EQ(e.born(), born);
}

// --- moving ------------------------------------------------------------------------------

TEST(ParticleMoves, ReparentingWhileRunningKeepsTheParticlesAlive) {
  Scene s;
  Group& from = s.runtime.stage().add<Group>();
  Group& to = s.runtime.stage().add<Group>();
  // The offset shows up in the result: particles keep their place relative to the emitter, so
  // re-parenting carries them from x 0 to x 100, unlike a move of the emitter itself.
  to.x = 100;
  Emitter& e = s.running(from, "a", {}, 10);
  s.runtime.advance(500);
  const auto moved = liveImages(e);
  ASSERT_GE(moved.size(), 4u);
  const auto born = e.born();

  to.insert(e);
  EXPECT_EQ(e.parent(), &to);
  // The oldest particles are at most 900 ms old after this, still within their 1000 ms life.
  s.runtime.advance(400);
  for (const auto& p : moved) {
    const Image& image = shownImage(p);
    EXPECT_TRUE(image.isVisible);
    EXPECT_DOUBLE_EQ(image.localToContent({0, 0}).x, 100);
  }
  EXPECT_GT(e.born(), born);
  e.stop();  // so that no image is taken for a new birth
  // The moved particles were born within the first 500 ms, so they end by 1500 ms; this advance
  // reaches 1600 ms. Their images remain as hidden children, which is why the lookup below does
  // not throw.
  s.runtime.advance(700);  // lives of 1000 ms end on time in their new place
  for (const auto& p : moved) EXPECT_FALSE(shownImage(p).isVisible);
}

TEST(ParticleMoves, LivingParticlesStayWhereBornUnlessTheyFollow) {
  for (const bool follow : {false, true}) {
    Scene s;
    ParticleType slow = *s.particles.findType("dot");
    slow.lifeMs = 10'000;
    s.particles.defineType("dot", slow);
    Emitter& e = s.running(s.runtime.stage(), "a", EmitterOptions{.x = 50, .y = 50, .particlesFollow = follow}, 0.001);
    e.yScale = 2;  // stretched: the hold must undo the move in the emitter's own units
    s.runtime.advance(100);
    const Ref<Image> first = liveImages(e).at(0);
    // Moves by 100 and 40. To stay at y 50 under a vertical scale of 2, a held particle needs a
    // local shift of -20, since 90 + 2 * -20 = 50; a shift of -40 would put it at 10.
    e.moveTo(150, 90);
    s.runtime.advance(100);
    const Point at = shownImage(first).localToContent({0, 0});
    EXPECT_NEAR(at.x, follow ? 150 : 50, 1e-9) << follow;
    EXPECT_NEAR(at.y, follow ? 90 : 50, 1e-9) << follow;
  }
}

TEST(ParticleMoves, BirthsComeFromWhereTheEmitterIsNow) {
  Scene s;
  Emitter& e = s.running(s.runtime.stage(), "a", EmitterOptions{.x = 50, .y = 50}, 10);
  s.runtime.advance(300);
  e.moveTo(300, 200);
  s.runtime.advance(500);
  int there = 0;
  for (const auto& p : liveImages(e)) {
    const Point at = shownImage(p).localToContent({0, 0});
    const bool old = at.x == 50 && at.y == 50;
    const bool fresh = at.x == 300 && at.y == 200;
    EXPECT_TRUE(old || fresh) << at.x << "," << at.y;
    there += fresh ? 1 : 0;
  }
  // 500 ms at 10 a second gives about five births at the new place; four leaves room for frame
  // timing.
  EXPECT_GE(there, 4);
}

// --- looks -------------------------------------------------------------------------------

TEST(ParticleLooks, EachParticleShowsOneOfTheFramesAtTheTypesSizeAndAnchor) {
  Scene s;
  const std::vector<std::shared_ptr<Texture>> frames{solid(2), solid(3), solid(5)};
  ParticleType t;
  t.frames = {frames.begin(), frames.end()};
  // Differs from the three texture sizes, so the checks below can pass only if the type's size
  // wins over the frame's.
  t.width = 20;
  t.height = 10;
  t.anchorX = 0;
  t.anchorY = 1;
  t.blendMode = BlendMode::Add;
  t.lifeMs = 10'000;
  s.particles.defineType("arcs", t);
  Emitter& e = s.particles.createEmitter(s.runtime.stage(), "a");
  s.particles.attach(e, "arcs", Emission{60});
  e.start();
  s.runtime.advance(1000);
  // About 60 particles share three frames, enough for each frame to turn up.
  std::set<const Texture*> seen;
  for (const auto& p : liveImages(e)) {
    const Image& image = shownImage(p);
    seen.insert(image.texture().get());
    EXPECT_EQ(image.width(), 20);
    EXPECT_EQ(image.height(), 10);
    EXPECT_EQ(image.anchorX, 0);
    EXPECT_EQ(image.anchorY, 1);
    EXPECT_EQ(image.blendMode, BlendMode::Add);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ParticleLooks, ParticlesDrawTintedWhereTheyAre) {
  // Default options instead of the logic-only ones, because this test reads pixels back from the
  // canvas.
  RuntimeOptions o;  // drawn at scale 1
  Scene s(o);
  ParticleType t;
  t.frames = {solid(8)};
  t.color = Color{0, 1, 0, 1};
  t.lifeMs = 10'000;
  s.particles.defineType("green", t);
  Emitter& e = s.particles.createEmitter(s.runtime.stage(), "a", EmitterOptions{.x = 100, .y = 60});
  s.particles.attach(e, "green", Emission{0.001});
  e.start();
  s.runtime.stepFrames(2);
  const Color at = s.runtime.canvas().pixel(100, 60);
  EXPECT_NEAR(at.g, 1, 0.02);
  EXPECT_NEAR(at.r, 0, 0.02);
  // An 8-unit square placed at x 100 cannot reach x 120, whatever its anchor.
  const Color away = s.runtime.canvas().pixel(120, 60);
  EXPECT_NEAR(away.g, 0, 0.02);
}

}  // namespace
}  // namespace platform
