// The weather layer on the stepped particle clock: rays by day and under a full moon, the
// rates of rain and snow, fog, the dust storm and its wind, a weather change, hide and show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/weather_layer.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

namespace Env = C::ENVIRONMENT;
using battle::WeatherLayer;

// Steps particle time by hand and reads back what a weather layer built: emitters, particle types,
// the ray group and the wind field. A WeatherRig owns a drawn background and borrows its layer,
// and update() takes that layer through stop, type, darkness and start. Births counted over a
// known span of particle time give an emitter's rate. The cases run from sun and moon rays through
// rain, snow, dust and fog to a change of weather, repeated stops and visibility.
constexpr platform::Bounds kScreen{0, 0, 480, 320};

// The order of the members matters, as they are built from the top down and destroyed in reverse.
// The background takes references to the assets, the tweens and the particles, so it must come
// after them and be gone before them.
struct WeatherRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Particles particles{11};
  std::unique_ptr<battle::Background> background = battle::newBackground(
      {.assets = assets, .tweens = runtime.tweens(), .particles = particles, .visible = kScreen},
      runtime.stage(), 1);
  // Borrowed from the background, so it must be declared after it and is good only as long as the
  // background lives.
  WeatherLayer& layer = *background->getWeather();

  WeatherRig() { background->drawBackground(runtime.stage()); }

  // What the battle's weather update does.
  void update(int weather, bool little, std::optional<int> wind, bool dark = false, int moon = Env::NEWMOON) {
    // The old weather is stopped before the new type and darkness are set, and rendering starts
    // last, when both are known. The defaults stand for day and a new moon.
    layer.stopRendering();
    layer.setWeatherType(weather, little, wind);
    layer.setDark(dark, moon);
    layer.startRendering();
  }
  bool running(std::string_view name) {
    // An emitter that was never made is found as null and counts as not running, so callers may
    // ask for any name.
    platform::Emitter* e = particles.findEmitter(name);
    return e && e->running();
  }
  std::vector<std::string> runningEmitters() {
    std::vector<std::string> names;
    // The names come back in the order of kWeatherEmitters, not in the order of starting. Tests
    // that compare whole lists rely on that order.
    for (std::string_view n : battle::kWeatherEmitters)
      if (running(n)) names.emplace_back(n);
    return names;
  }
  // Births of one emitter over `ms` of particle time, in 100 ms steps.
  std::uint64_t bornDuring(std::string_view name, double ms) {
    // Every call moves all the particles on, so two calls in a row measure two different spans.
    // The births before the call are subtracted, which keeps the second count right. Time goes in
    // whole steps: 2000 ms makes 20 updates, and 250 ms would make three, or 300 ms.
    platform::Emitter* e = particles.findEmitter(name);
    if (!e) return 0;
    const std::uint64_t before = e->born();
    for (double t = 0; t < ms; t += 100) particles.update(100);
    return e->born() - before;
  }
  // Gives 0 both for a missing group and for an empty one. A test that must tell them apart asks
  // sunGroup() itself.
  std::size_t rays() { return layer.sunGroup() ? layer.sunGroup()->numChildren() : 0; }
};

// Channels are compared with a small tolerance, since colours made from hex or by arithmetic need
// not match a decimal literal to the last bit.
void expectColour(const platform::Color& got, const platform::Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-9);
  EXPECT_NEAR(got.g, want.g, 1e-9);
  EXPECT_NEAR(got.b, want.b, 1e-9);
  EXPECT_NEAR(got.a, want.a, 1e-9);
}

TEST(WeatherLayer, AClearCalmDayHasThreeSunRaysAndNoParticles) {
  WeatherRig rig;
  rig.update(Env::CLEAR, false, Env::CALM);
  // Must stop the test on failure, because the group is dereferenced and its children are taken by
  // index below.
  ASSERT_EQ(rig.rays(), 3u);
  // The group sits at half the screen's width of 480, and its y lies outside the screen's range of
  // 0 to 320. The rays' own x values are offsets from this point.
  EXPECT_DOUBLE_EQ(rig.layer.sunGroup()->x, 240);
  EXPECT_DOUBLE_EQ(rig.layer.sunGroup()->y, -80);
  const std::vector<double> startX{0, 150, -120};
  for (std::size_t k = 0; k < 3; ++k) {
    // A cast to a reference throws if the child is not an image, so a ray of another type fails
    // the test here.
    auto& ray = dynamic_cast<platform::Image&>(rig.layer.sunGroup()->child(k));
    EXPECT_DOUBLE_EQ(ray.x, startX[k]);
    EXPECT_DOUBLE_EQ(ray.width(), 250);
    EXPECT_DOUBLE_EQ(ray.anchorY, 0);
    EXPECT_DOUBLE_EQ(ray.alpha, 0.5);
    EXPECT_EQ(ray.blendMode, platform::BlendMode::Add);
    expectColour(ray.fillColor(), platform::Color::white());
  }
  EXPECT_TRUE(rig.runningEmitters().empty());
  // A second of particle time shows that nothing is born late, which the list of running emitters
  // alone could not prove.
  rig.particles.update(1000);
  EXPECT_EQ(rig.particles.liveParticles(), 0u);
  EXPECT_FALSE(rig.layer.windField());
}

TEST(WeatherLayer, OnlyAFullMoonAtNightBringsRaysAndTheyAreCyan) {
  struct Case {
    std::string name;
    bool dark;
    int moon;
    std::size_t rays;
    bool cyan;
  };
  // The last row has the full moon by day: the rays are there, but white, so cyan needs both
  // darkness and the full moon. The other two moons differ from it only in having no rays at
  // night.
  for (const Case& c : std::vector<Case>{{"full moon at night", true, Env::FULLMOON, 3, true},
                                         {"another moon at night", true, Env::OTHERMOON, 0, false},
                                         {"a new moon at night", true, Env::NEWMOON, 0, false},
                                         {"full moon by day", false, Env::FULLMOON, 3, false}}) {
    SCOPED_TRACE(c.name);
    WeatherRig rig;
    rig.update(Env::CLEAR, false, Env::CALM, c.dark, c.moon);
    ASSERT_EQ(rig.rays(), c.rays);
    for (std::size_t k = 0; k < c.rays; ++k) {
      const platform::Color want = c.cyan ? platform::Color::hex(colors::cyan) : platform::Color::white();
      expectColour(rig.layer.sunGroup()->child(k).fillColor(), want);
    }
    EXPECT_TRUE(rig.runningEmitters().empty());
  }
}

TEST(WeatherLayer, MoonRaysComeFromSetDarkItself) {
  WeatherRig rig;
  // No type is set and rendering is not started, so the three rays can come from nothing but this
  // call.
  rig.layer.setDark(true, Env::FULLMOON);
  EXPECT_EQ(rig.rays(), 3u);
  EXPECT_TRUE(rig.background->backGrade());  // and the background is graded for the night
}

TEST(WeatherLayer, RainFallsAtItsLightAndHeavyRates) {
  struct Case {
    bool little;
    double dropsPerSecond, splatsPerSecond;
  };
  // The drops' rate is written as a sum of two parts. Light rain gives 5 + 50 = 55 a second, so
  // about 110 births in the two seconds measured; heavy rain gives 300 a second, so about 600. A
  // difference of 2 is allowed for births that fall on the edge of the span.
  for (const Case& c : std::vector<Case>{{true, 5 + 50, 10}, {false, 100 + 200, 20}}) {
    SCOPED_TRACE(c.little ? "light" : "heavy");
    WeatherRig rig;
    rig.update(Env::RAIN, c.little, Env::CALM);
    EXPECT_EQ(rig.runningEmitters(),
              (std::vector<std::string>{"RainDropsEmitter", "RainSplatEmitter", "RainScreenEmitter"}));
    EXPECT_NEAR(static_cast<double>(rig.bornDuring("RainDropsEmitter", 2000)), 2.0 * c.dropsPerSecond, 2);
    EXPECT_NEAR(static_cast<double>(rig.bornDuring("RainSplatEmitter", 2000)), 2.0 * c.splatsPerSecond, 2);
    EXPECT_EQ(rig.bornDuring("RainScreenEmitter", 20000), 2u);  // 0.1 a second either way
    EXPECT_EQ(rig.particles.findEmitter("RainDropsEmitter")->direction(), -170);
    EXPECT_EQ(rig.particles.findType("Rain")->width, 128);
    EXPECT_EQ(rig.particles.findType("RainDistance")->width, 64);
    EXPECT_EQ(rig.particles.findType("ScreenDrops")->frames.size(), 3u);
  }
}

TEST(WeatherLayer, SnowFallsAtItsRatesInItsColour) {
  struct Case {
    std::string name;
    bool little, dark;
    // Zero births do not mean a stopped emitter: in light snow SnowFar and SnowClose are still
    // expected among the running ones.
    std::uint64_t far, close, flakes;  // in ten seconds
    platform::Color colour;
  };
  for (const Case& c : std::vector<Case>{{"light snow", true, false, 0, 0, 30, {0.6, 0.6, 0.6, 1}},
                                         {"heavy snow at night", false, true, 60, 60, 30, {0, 1, 1, 1}}}) {
    SCOPED_TRACE(c.name);
    WeatherRig rig;
    rig.update(Env::SNOW, c.little, Env::CALM, c.dark);
    EXPECT_EQ(rig.runningEmitters(), (std::vector<std::string>{"SnowFar", "SnowClose", "SnowFlake"}));
    std::uint64_t far = 0, close = 0, flakes = 0;
    // All three emitters are counted over the same 100 steps of 100 ms, which is ten seconds.
    // Calling bornDuring() three times would measure three spans, one after another.
    for (int step = 0; step < 100; ++step) {
      const auto count = [&](std::string_view n) { return rig.particles.findEmitter(n)->born(); };
      const auto f0 = count("SnowFar"), c0 = count("SnowClose"), s0 = count("SnowFlake");
      rig.particles.update(100);
      far += count("SnowFar") - f0;
      close += count("SnowClose") - c0;
      flakes += count("SnowFlake") - s0;
    }
    EXPECT_NEAR(static_cast<double>(far), static_cast<double>(c.far), 1);
    EXPECT_NEAR(static_cast<double>(close), static_cast<double>(c.close), 1);
    EXPECT_NEAR(static_cast<double>(flakes), static_cast<double>(c.flakes), 1);
    // These are names of particle types, not of emitters: the type "Snow" has no emitter of that
    // name, while the other two names serve for both.
    for (const char* type : {"Snow", "SnowClose", "SnowFlake"}) expectColour(rig.particles.findType(type)->color, c.colour);
  }
}

TEST(WeatherLayer, WindRaisesDustInTheWeathersColourAndBlowsIt) {
  struct Case {
    std::string name;
    int weather, wind;
    bool dark;
    double floorRate, airRate, strength;
    platform::Color colour;
  };
  // Rates are births a second, so 2.5 means 25 over the ten seconds measured. The strength and
  // both rates go with the wind: 10 for windy, 15 for strong and 20 for a storm. The colour goes
  // with the weather and the dark, and on a clear day with the wind too: 0.7 when strong, 0.9 in a
  // storm.
  const std::vector<Case> cases{
      {"rain with a storm", Env::RAIN, Env::STORM, false, 15, 30, 20, {0.4, 0.4, 0.5, 1}},
      {"snow at night, windy", Env::SNOW, Env::WINDY, true, 2.5, 5, 10, {0, 1, 1, 1}},
      {"snow by day, strong", Env::SNOW, Env::STRONG, false, 10, 20, 15, {0.6, 0.6, 0.6, 1}},
      {"clear day, strong", Env::CLEAR, Env::STRONG, false, 10, 20, 15, {0.7, 0.7, 0, 1}},
      {"clear day, storm", Env::CLEAR, Env::STORM, false, 15, 30, 20, {0.9, 0.9, 0, 1}},
      {"indoors at night, windy", Env::INTERIOR, Env::WINDY, true, 2.5, 5, 10, {0, 0, 1, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeatherRig rig;
    rig.update(c.weather, false, c.wind, c.dark);
    EXPECT_TRUE(rig.running("DustFloor"));
    EXPECT_TRUE(rig.running("DustAir"));
    EXPECT_NEAR(static_cast<double>(rig.bornDuring("DustFloor", 10000)), 10 * c.floorRate, 1);
    EXPECT_NEAR(static_cast<double>(rig.bornDuring("DustAir", 10000)), 10 * c.airRate, 1);
    // Dust is coloured through the types Fog1 and Fog2, the same ones the fog test expects to be
    // white. A change to either type therefore touches both effects.
    expectColour(rig.particles.findType("Fog1")->color, c.colour);
    expectColour(rig.particles.findType("Fog2")->color, c.colour);
    // Checked before the dereference on the next line, as a layer without wind has no field.
    ASSERT_TRUE(rig.layer.windField());
    const platform::ForceField& field = *rig.layer.windField();
    EXPECT_DOUBLE_EQ(field.strength, c.strength);
    EXPECT_DOUBLE_EQ(field.direction, 275);
    EXPECT_DOUBLE_EQ(field.radius, 800);
    EXPECT_DOUBLE_EQ(field.y, 0.8 * 320);
    EXPECT_EQ(field.group, 1);
  }
}

TEST(WeatherLayer, OtherWindsRaiseNoDust) {
  // Fog given as the wind, no wind at all and an unknown number must all behave like calm. The
  // weather is rain, so the layer does have something to render.
  for (std::optional<int> wind : std::vector<std::optional<int>>{Env::CALM, Env::FOG, std::nullopt, 999}) {
    SCOPED_TRACE(wind ? std::to_string(*wind) : "none");
    WeatherRig rig;
    rig.update(Env::RAIN, false, wind);
    EXPECT_FALSE(rig.running("DustFloor"));
    EXPECT_FALSE(rig.running("DustAir"));
    EXPECT_FALSE(rig.layer.windField());
  }
}

TEST(WeatherLayer, FogDriftsOverAClearDayUnderTheSunRays) {
  WeatherRig rig;
  rig.update(Env::CLEAR, false, Env::FOG);
  EXPECT_EQ(rig.rays(), 3u);
  EXPECT_EQ(rig.runningEmitters(), (std::vector<std::string>{"FogFloor", "FogAir"}));
  // Ten births a second from each emitter make 100 in ten seconds. The second call measures the
  // ten seconds after the first.
  EXPECT_NEAR(static_cast<double>(rig.bornDuring("FogFloor", 10000)), 100, 1);
  EXPECT_NEAR(static_cast<double>(rig.bornDuring("FogAir", 10000)), 100, 1);
  EXPECT_EQ(rig.particles.findType("Fog1")->width, 300);
  EXPECT_EQ(rig.particles.findType("Fog2")->width, 128);
  expectColour(rig.particles.findType("Fog1")->color, platform::Color::white());
  EXPECT_EQ(rig.particles.findType("Fog1")->fieldGroup, 0);  // the wind does not push fog
}

TEST(WeatherLayer, AWeatherChangeStopsTheOldWeatherAndReplacesTheRays) {
  WeatherRig rig;
  rig.update(Env::CLEAR, false, Env::STORM);
  platform::Group* oldRays = rig.layer.sunGroup();
  ASSERT_EQ(rig.rays(), 3u);
  // The watch has to be taken while the rays still exist. After the stop the old pointer dangles,
  // and only the watch may be asked.
  const platform::Watch oldRaysWatch = oldRays->lifetime().watch();
  // Called alone here, and not through update(), so that the state between the two weathers can be
  // seen: no emitter, no field and no ray group.
  rig.layer.stopRendering();
  EXPECT_TRUE(rig.runningEmitters().empty());
  EXPECT_FALSE(rig.layer.windField());
  EXPECT_FALSE(oldRaysWatch.alive());
  EXPECT_EQ(rig.layer.sunGroup(), nullptr);
  rig.layer.setWeatherType(Env::RAIN, true, Env::CALM);
  rig.layer.setDark(true, Env::NEWMOON);
  rig.layer.startRendering();
  EXPECT_EQ(rig.runningEmitters(),
            (std::vector<std::string>{"RainDropsEmitter", "RainSplatEmitter", "RainScreenEmitter"}));
  ASSERT_NE(rig.layer.sunGroup(), nullptr);  // an empty ray group, ready for moon rays
  EXPECT_EQ(rig.rays(), 0u);
}

// Stopping must not need a start before it, and must bear being repeated. The count of 0 also
// shows that drawing the background makes no emitters.
TEST(WeatherLayer, StoppingWhatNeverStartedDoesNothing) {
  WeatherRig rig;
  rig.layer.stopRendering();
  rig.layer.stopRendering();
  EXPECT_TRUE(rig.runningEmitters().empty());
  EXPECT_EQ(rig.particles.emitterCount(), 0u);
}

TEST(WeatherLayer, HideAndShowTakeAllFourGroups) {
  WeatherRig rig;
  rig.update(Env::RAIN, false, Env::STORM);
  // sunGroup() may be null and the loops below dereference every entry, so a ray group must exist
  // before the pointers are gathered. They are gathered once, so hide() and show() have to keep
  // these same groups alive.
  rig.layer.startSun();
  const std::vector<platform::Group*> groups{&rig.layer.getFloorView(), &rig.layer.getMiddleView(),
                                             &rig.layer.getScreenView(), rig.layer.sunGroup()};
  rig.layer.hide();
  for (platform::Group* g : groups) EXPECT_FALSE(g->isVisible);
  rig.layer.show();
  for (platform::Group* g : groups) EXPECT_TRUE(g->isVisible);
}

}  // namespace
}  // namespace vostrel::testing
