// The light rays: idle until started, beams of the package's own picture while emitting, none
// born after stop, and nothing to do once the particle kit has dropped the emitter.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fx/shining.hpp"
#include "core/colors.hpp"
#include "fx/temp_name.hpp"
#include "platform/display/image.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::fx {
namespace {

// The constructor stores the beam picture before any test builds a layer, and hooks the particle
// kit to the runtime's events, so advancing the clock is what makes emitters give birth and age.
class FxShining : public ::testing::Test, protected testing::EffectsRig {
 protected:
  FxShining() {
    tree.put(platform::Folder::Resource, "assets/fx/beam.png", assets::testing::kPackagedPicture);
    particles.updateEachFrame(runtime.events());
  }

  ShiningLayer& makeLayer() { return shining(effects, particles, layer); }

  platform::Particles particles{3};
};

TEST_F(FxShining, EmitsNothingUntilStarted) {
  ShiningLayer& rays = makeLayer();
  ASSERT_NE(rays.emitter(), nullptr);
  EXPECT_EQ(rays.emitter()->parent(), &rays);
  runtime.advance(2000);
  EXPECT_EQ(rays.emitter()->born(), 0u);

  rays.start();
  runtime.advance(1000);
  // The range is loose on purpose: it shows that beams come at a modest rate in the first second
  // without fixing the exact number.
  EXPECT_GT(rays.emitter()->born(), 5u);
  EXPECT_LT(rays.emitter()->born(), 20u);
}

TEST_F(FxShining, BeamsAreYellowAdditiveAndTurnAboutTheirLeftEnd) {
  ShiningLayer& rays = makeLayer();
  rays.start();
  runtime.advance(500);
  // This has to stop the test on failure, because child(0) below needs a live beam.
  ASSERT_GT(rays.emitter()->liveParticles(), 0u);
  const auto& beam = dynamic_cast<const platform::Image&>(rays.emitter()->child(0));
  ASSERT_NE(beam.texture(), nullptr);
  EXPECT_EQ(beam.texture()->pixelWidth(), 3);  // the package's file, not an asset class's
  EXPECT_DOUBLE_EQ(beam.width(), 128);
  EXPECT_DOUBLE_EQ(beam.height(), 32);
  // Anchor (0, 0.5) is the middle of the left edge, so any rotation swings the beam about that
  // end.
  EXPECT_DOUBLE_EQ(beam.anchorX, 0);
  EXPECT_DOUBLE_EQ(beam.anchorY, 0.5);
  EXPECT_EQ(beam.blendMode, platform::BlendMode::Add);
  EXPECT_EQ(beam.fillColor(), platform::Color::hex(colors::yellow));
  EXPECT_LT(beam.alpha, 1);  // fading in from 0
}

TEST_F(FxShining, StopEndsTheBirthsAndTheBeamsLiveOutTheirLives) {
  ShiningLayer& rays = makeLayer();
  rays.start();
  runtime.advance(1000);
  rays.stop();
  // Read straight after stop() with no clock step between, so one later birth would show. At 1000
  // ms some beams still live, and by 4000 ms all have died.
  const auto born = rays.emitter()->born();
  runtime.advance(1000);
  EXPECT_EQ(rays.emitter()->born(), born);
  EXPECT_GT(rays.emitter()->liveParticles(), 0u);
  runtime.advance(3000);
  EXPECT_EQ(rays.emitter()->liveParticles(), 0u);
}

TEST_F(FxShining, LayersDoNotTakeEachOthersEmitter) {
  ShiningLayer& first = makeLayer();
  ShiningLayer& second = makeLayer();
  // Both layers come from the same call with the same kit, so a count of 2 shows the second did
  // not replace the first's emitter.
  EXPECT_EQ(particles.emitterCount(), 2u);
  first.start();
  runtime.advance(1000);
  EXPECT_GT(first.emitter()->born(), 0u);
  EXPECT_EQ(second.emitter()->born(), 0u);
}

TEST_F(FxShining, AClearedKitLeavesNothingToStartOrStop) {
  ShiningLayer& rays = makeLayer();
  rays.start();
  runtime.advance(500);
  // The kit drops the emitter while the layer stays on stage. From here emitter() is null, and
  // start() and stop() must both accept that.
  particles.clear();
  EXPECT_EQ(rays.emitter(), nullptr);
  rays.start();
  rays.stop();
  runtime.advance(500);
  EXPECT_EQ(rays.numChildren(), 0u);
}

TEST(FxTempName, NeverRepeatsAName) {
  std::set<std::string> names;
  // A set drops duplicates, so its size reaches 1000 only if no name came twice.
  for (int i = 0; i < 1000; ++i) names.insert(createTempName());
  EXPECT_EQ(names.size(), 1000u);
}

TEST(FxTempName, CountsUpFromTheLastName) {
  const std::string first = createTempName();
  const std::string second = createTempName();
  // The number starts at the first digit, so the text before it must hold none. Both names are cut
  // at the same place, which still works when the number grows a digit, as from 9 to 10.
  const auto digits = first.find_first_of("0123456789");
  ASSERT_NE(digits, std::string::npos);
  EXPECT_EQ(second.substr(0, digits), first.substr(0, digits));
  EXPECT_EQ(std::stoull(second.substr(digits)), std::stoull(first.substr(digits)) + 1);
}

}  // namespace
}  // namespace vostrel::fx
