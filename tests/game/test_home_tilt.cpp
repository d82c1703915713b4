// The home map's background and cross mark follow the device's tilt: each gravity reading,
// clamped to -1 ... 1 and shaped as sin(value x 90 degrees), moves them by the hub's formulas;
// a reading that is not a number leaves them where they were; while an overlay is open no
// reading reaches them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "home_hub_fixture.hpp"
#include "platform/display/object.hpp"

namespace vostrel::app::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNear = 1e-9;

struct TiltCase {
  const char* name;
  double gravityX, gravityY;
  double backgroundX, backgroundY, crossX, crossY;  // on the 480 x 320 screen
};

// sin(45 degrees), for a half tilt.
const double kHalf = std::sin(std::numbers::pi / 4);

class HomeTilt : public HomeHubFixture {
 protected:
  platform::DisplayObject& background() { return *hub()->part("background"); }
  platform::DisplayObject& cross() { return *hub()->part("cross"); }
  void expectAt(const TiltCase& c) {
    EXPECT_NEAR(background().x, c.backgroundX, kNear);
    EXPECT_NEAR(background().y, c.backgroundY, kNear);
    EXPECT_DOUBLE_EQ(background().xScale, 1.25);
    EXPECT_DOUBLE_EQ(background().yScale, 1.25);
    EXPECT_NEAR(cross().x, c.crossX, kNear);
    EXPECT_NEAR(cross().y, c.crossY, kNear);
  }
};

TEST_F(HomeTilt, ReadingsPlaceTheBackgroundAndTheCross) {
  const std::vector<TiltCase> cases = {
      {"level", 0, 0, -20, -10, 380, 160},
      {"rolled right", 0, 1, 0, -10, 390, 160},
      {"pitched up", 1, 0, -20, 0, 380, 165},
      {"past the limits", -3, 2, 0, -20, 390, 155},
      {"half way", 0.5, -0.5, -20 - 20 * kHalf, -10 + 10 * kHalf, 380 - 10 * kHalf, 160 + 5 * kHalf},
  };
  for (const TiltCase& c : cases) {
    SCOPED_TRACE(c.name);
    rig.tilt(c.gravityX, c.gravityY, 0);
    expectAt(c);
  }
}

TEST_F(HomeTilt, AReadingThatIsNotANumberIsIgnored) {
  const TiltCase rolled{"rolled right", 0, 1, 0, -10, 390, 160};
  rig.tilt(rolled.gravityX, rolled.gravityY, 0);
  expectAt(rolled);
  rig.tilt(kNaN, 0, 0);
  expectAt(rolled);
  rig.tilt(1, kNaN, 0);
  expectAt(rolled);
}

TEST_F(HomeTilt, AnOpenOverlayStopsTheTiltUntilItCloses) {
  const TiltCase level{"level", 0, 0, -20, -10, 380, 160};
  const TiltCase pitched{"pitched up", 1, 0, -20, 0, 380, 165};
  rig.tilt(level.gravityX, level.gravityY, 0);
  tap("settings");
  ASSERT_EQ(overlayName(), "settingsTop");
  rig.tilt(pitched.gravityX, pitched.gravityY, 0);
  expectAt(level);
  closeOverlay();
  rig.tilt(pitched.gravityX, pitched.gravityY, 0);
  expectAt(pitched);
}

}  // namespace
}  // namespace vostrel::app::testing
