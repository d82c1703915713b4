// A tilting scene follows the device only while it is unpaused, ten readings a second; the
// desktop simulator reports the device level at each resume; a reading whose x or y is not a
// number never reaches the scene.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "nav/scene_screen.hpp"
#include "nav/tilt.hpp"
#include "platform/device/accelerometer.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::device::AccelerometerEvent;

class TiltingScene final : public nav::SceneScreen {
 public:
  TiltingScene(platform::device::AccelerometerService& accelerometer, bool simulator,
               std::vector<AccelerometerEvent>& readings)
      : tilt_({.accelerometer = accelerometer, .simulator = simulator},
              [&readings](const AccelerometerEvent& e) { readings.push_back(e); }) {}

  void onPause() override { tilt_.onPause(); }
  void onUnpause() override { tilt_.onUnpause(); }

 protected:
  void exitScene() override { tilt_.exitScene(); }

 private:
  nav::Tilt tilt_;
};

class Tilt : public GameNavigationFixture {
 protected:
  explicit Tilt(bool simulator = false) {
    // As the application does: the game's own pause and unpause reach the screens in front.
    rt.events().system.add([this](const platform::SystemEvent& e) {
      if (e.type == "pause") game.onPause();
      if (e.type == "unpause") game.onUnpause();
    });
    scenes.registerScene("tilting", [this, simulator] {
      return std::make_unique<TiltingScene>(accelerometer, simulator, readings);
    });
  }
  // The scenes leave while the accelerometer they listen to still stands.
  ~Tilt() override {
    scenes.removeAllScenes();
    settle();  // after any change still under way
  }
  // Goes to the tilting scene and waits until the change is done and the game unpaused.
  void openTilting() {
    game.gotoScene("tilting");
    settle();
    ASSERT_EQ(scenes.currentSceneName(), "tilting");
    ASSERT_FALSE(game.isPaused());
  }

  platform::device::DesktopAccelerometer accelerometer{rt};
  std::vector<AccelerometerEvent> readings;
};

TEST_F(Tilt, ReadingsComeTenASecondOnlyWhileTheSceneIsUnpaused) {
  accelerometer.setGravity(0.25, -0.5, -1);
  openTilting();
  readings.clear();
  run(1000);
  EXPECT_EQ(readings.size(), 10u);
  ASSERT_FALSE(readings.empty());
  EXPECT_DOUBLE_EQ(readings.back().xGravity, 0.25);
  EXPECT_DOUBLE_EQ(readings.back().yGravity, -0.5);

  game.showOverlay("settingsTop");
  settle();
  readings.clear();
  run(2000);
  EXPECT_TRUE(readings.empty()) << "none while an overlay is over the scene";
  EXPECT_FALSE(accelerometer.running()) << "nobody else listens";

  game.hideOverlay();
  settle();
  readings.clear();
  run(1000);
  EXPECT_EQ(readings.size(), 10u) << "again once the overlay has closed";

  game.gotoScene("map");
  settle();
  readings.clear();
  run(1000);
  EXPECT_TRUE(readings.empty()) << "none once the scene has left";
}

TEST_F(Tilt, AnotherListenerKeepsTheAccelerometerRunningWhenTheSceneStops) {
  int other = 0;
  platform::Lifetime listening;  // ends with the test, before the scenes leave
  accelerometer.readings.add([&other](const AccelerometerEvent&) { ++other; }, listening.watch());
  accelerometer.start();
  openTilting();
  game.showOverlay("settingsTop");
  settle();
  other = 0;
  run(1000);
  EXPECT_EQ(other, 10);
}

class TiltOnTheSimulator : public Tilt {
 protected:
  TiltOnTheSimulator() : Tilt(true) {}
};

TEST_F(TiltOnTheSimulator, EachResumeReportsTheDeviceLevelAtOnce) {
  accelerometer.setGravity(0.25, -0.5, -1);
  openTilting();
  game.showOverlay("settingsTop");
  settle();
  readings.clear();
  game.hideOverlay();
  // Step by step to the unpause: the level reading comes with it, before any of the device's.
  while (game.isPaused() || scenes.overlay() != nullptr) run(1);
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_EQ(readings[0].xGravity, 0);
  EXPECT_EQ(readings[0].yGravity, 0);
  EXPECT_EQ(readings[0].zGravity, 0);
}

TEST_F(Tilt, OffTheSimulatorNothingComesBeforeTheDevicesFirstReading) {
  game.gotoScene("tilting");
  while (scenes.currentSceneName() != "tilting" || game.isPaused()) run(1);
  EXPECT_TRUE(readings.empty());
  run(150);
  EXPECT_EQ(readings.size(), 1u) << "the first, 100 ms on";
}

struct GravityCase {
  const char* label;
  double x, y, z;
  bool reaches;
};

class TiltReading : public Tilt, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(TiltReading, OnlyReadingsWithNumbersForXAndYReachTheScene) {
  const GravityCase& c = GetParam();
  accelerometer.setGravity(c.x, c.y, c.z);
  openTilting();
  readings.clear();
  run(1000);
  EXPECT_EQ(readings.size(), c.reaches ? 10u : 0u);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    TiltReadings, TiltReading,
    ::testing::Values(GravityCase{"level", 0, 0, -1, true},
                      GravityCase{"xNotANumber", kNaN, 0.5, -1, false},
                      GravityCase{"yNotANumber", 0.5, kNaN, -1, false},
                      GravityCase{"onlyZNotANumber", 0.5, 0.5, kNaN, true}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace vostrel::testing
