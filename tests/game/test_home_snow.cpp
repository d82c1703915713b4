// The particles rising over the home map: one running emitter at the bottom centre, pink
// screen-blended flakes that drift up, and a steady count once births and deaths balance.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "platform/runtime.hpp"
#include "scenes/home_map/home_snow.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::scenes::home {
namespace {

// The bounds given to startSnow fix where the emitter must stand: 480 / 2 = 240 across, and 320
// down, the bottom edge.
constexpr platform::Bounds kScreen{0, 0, 480, 320};
// run() moves in whole steps, so a time that is no multiple of 100 is rounded up: run(250) makes
// three updates, 300 ms.
constexpr double kStepMs = 100;

class WeatherBandSnow : public ::testing::Test {
 protected:
  WeatherBandSnow() { startSnow(particles, layer, kScreen); }

  void run(double ms) {
    for (double t = 0; t < ms; t += kStepMs) particles.update(kStepMs);
  }
  platform::Emitter& emitter() {
    platform::Emitter* found = particles.findEmitter(kSnowEmitter);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  std::vector<const platform::Image*> liveFlakes() {
    std::vector<const platform::Image*> flakes;
    platform::Emitter& e = emitter();
    for (std::size_t i = 0; i < e.numChildren(); ++i) {
      // The pointer form of dynamic_cast gives null for a child that is not an image, so such a
      // child is passed over. Hidden images belong to ended flakes and wait for reuse, so they
      // don't count as live.
      const auto* flake = dynamic_cast<const platform::Image*>(&e.child(i));
      if (flake && flake->isVisible) flakes.push_back(flake);
    }
    return flakes;
  }

  // Must stay ahead of the layer, which refers to a group in this runtime's stage.
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Group& layer = runtime.stage().add<platform::Group>();
  platform::Particles particles{7};
};

TEST_F(WeatherBandSnow, OneRunningEmitterAtTheBottomCentreTurnedDown) {
  ASSERT_NE(particles.findEmitter(kSnowEmitter), nullptr);
  EXPECT_EQ(particles.emitterCount(), 1u);
  EXPECT_EQ(emitter().parent(), &layer);
  EXPECT_TRUE(emitter().running());
  EXPECT_DOUBLE_EQ(emitter().x, 240);
  EXPECT_DOUBLE_EQ(emitter().y, 320);
  EXPECT_DOUBLE_EQ(emitter().direction(), 180);
}

TEST_F(WeatherBandSnow, FlakesArePinkFaintAndScreenBlended) {
  run(2000);
  const std::vector<const platform::Image*> flakes = liveFlakes();
  ASSERT_FALSE(flakes.empty());
  for (const platform::Image* flake : flakes) {
    EXPECT_NE(flake->texture(), nullptr);  // a stand-in picture: the flakes still show
    EXPECT_DOUBLE_EQ(flake->width(), 16);
    EXPECT_EQ(flake->blendMode, platform::BlendMode::Screen);
    EXPECT_EQ(flake->fillColor(), platform::Color::hex(colors::pink));
    EXPECT_LE(flake->alpha, 0.3 + 1e-9);
  }
}

TEST_F(WeatherBandSnow, FlakesRise) {
  run(1000);
  const std::vector<const platform::Image*> flakes = liveFlakes();
  ASSERT_FALSE(flakes.empty());
  std::vector<double> before;
  // The positions are copied because the pointers lead to the live images, whose y changes with
  // the next run. Rising means a smaller y, as the bottom edge is at 320.
  for (const platform::Image* flake : flakes) before.push_back(flake->y);
  run(3000);  // far within their lives, so each image is still the same flake
  for (std::size_t i = 0; i < flakes.size(); ++i) {
    EXPECT_TRUE(flakes[i]->isVisible);
    EXPECT_LT(flakes[i]->y, before[i] - 10) << "flake " << i;  // at least 5 units a second
  }
}

TEST_F(WeatherBandSnow, TheCountSettlesAtTheRateTimesTheLife) {
  // Longer than one 15 s life, so deaths have begun to balance births: 5 x 15 = 75 flakes, and the
  // limits allow ten either way.
  run(20000);
  EXPECT_EQ(particles.liveParticles(), emitter().liveParticles());
  const std::size_t settled = emitter().liveParticles();
  EXPECT_GE(settled, 65u);  // 5 a second for 15 s
  EXPECT_LE(settled, 85u);
  run(30000);
  EXPECT_GE(emitter().liveParticles(), 65u);
  EXPECT_LE(emitter().liveParticles(), 85u);
  // Children include hidden images. Without reuse, 50 s at 5 a second would leave about 250 of
  // them.
  EXPECT_LE(emitter().numChildren(), 90u);  // ended flakes' images are reused
}

TEST_F(WeatherBandSnow, FlakesFadeOutBeforeTheyEnd) {
  run(100);
  const std::vector<const platform::Image*> first = liveFlakes();
  ASSERT_FALSE(first.empty());
  const platform::Image* flake = first.front();
  // The first flake is now about 11 s old and still at full strength. After 2.5 s more it is near
  // 13.6 s, inside the fade but short of its end at 15 s.
  run(11000);
  EXPECT_NEAR(flake->alpha, 0.3, 1e-9);
  run(2500);
  EXPECT_LT(flake->alpha, 0.3);
  EXPECT_GT(flake->alpha, 0);
}

}  // namespace
}  // namespace vostrel::scenes::home
