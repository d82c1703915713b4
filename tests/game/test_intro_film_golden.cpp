// The intro film as the player sees it at scale 1 at the logo's slam: the map back in colour at
// its own size, the heroes' group shrunk away, the old film over them and the logo under it.
// The pictures are the flat stand-ins.
#include <gtest/gtest.h>

#include "intro_film_fixture.hpp"

namespace vostrel::app::testing {
namespace {

using IntroFilmGolden = IntroFilmFixture;

TEST_F(IntroFilmGolden, TheMontageAtTheLogosSlam) {
  ASSERT_NO_FATAL_FAILURE(startAs(false));
  ASSERT_NO_FATAL_FAILURE(open());
  runTo(kMontageAt + scenes::intro::IntroLogo::kSlamAtMs + scenes::intro::IntroLogo::kSlamMs +
        2 * kFrameMs);
  ASSERT_EQ(stage(), scenes::IntroStage::Montage);
  EXPECT_TRUE(rig.matchesGolden("intro_film_logo_slam.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
