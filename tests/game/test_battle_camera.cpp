// The battle camera's rules: each zoom's callback runs once, rows fix the zoomed height, a
// shake comes back to where it started, and the weather's flags follow its record.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/control/battle_camera.hpp"
#include "battle/control/battle_weather.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

namespace E = C::ENVIRONMENT;

// The camera keeps a plain pointer to the grid, so the grid is declared first and is destroyed
// last. The fixture shares its name with the class under test, hence the qualified type of the
// member.
class BattleCamera : public BattleTest {
 protected:
  BattleCamera() : grid(createGrid(9, 5, {{4, 2, 2}})), camera(rig.presenter, rig.host) {
    camera.setGrid(grid.get());
  }
  std::unique_ptr<GridModel> grid;
  battle::BattleCamera camera;
};

TEST_F(BattleCamera, ANewerZoomCallsTheEarlierCallbackAndItsOwnAtItsTweenEnd) {
  int a = 0;
  int b = 0;
  camera.zoomIn(Cell{2, 2}, [&] { ++a; });
  // 100 ms is well inside the 300 ms tween, so the first zoom is still running when the second
  // replaces it.
  rig.run(100);
  EXPECT_EQ(a, 0);
  camera.zoomIn(Cell{6, 4}, [&] { ++b; });
  EXPECT_EQ(a, 1) << "A when B starts";
  EXPECT_EQ(b, 0);
  rig.run(290);
  EXPECT_EQ(b, 0) << "B's tween runs 300 ms";
  rig.run(20);
  EXPECT_EQ(b, 1);
  // Both callbacks have run by now. The extra second shows that neither the replaced tween nor the
  // finished one reports again.
  rig.run(1000);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(camera.zoomPending());
  EXPECT_TRUE(camera.zoomed());
}

TEST_F(BattleCamera, ZoomingOutSettlesTheFieldAndCallsBackOnce) {
  int calls = 0;
  camera.zoomIn(Cell{5, 3}, {});
  // Starts while the zoom in is still running. The zoomed state drops at once, not when the tween
  // ends, and an empty callback on the replaced zoom is accepted.
  camera.zoomOut([&] { ++calls; });
  EXPECT_FALSE(camera.zoomed());
  rig.settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rig.presenter.cameraPosition(), (battle::CameraPoint{0, -13}));
  EXPECT_DOUBLE_EQ(rig.presenter.cameraScale(), 0.95);
  EXPECT_EQ(rig.presenter.callsOf("strip").back(), "strip 0.95 300");
}

TEST_F(BattleCamera, ZoomingWithoutAUnitCallsBackAtOnceAndChangesNothing) {
  int pendingCalls = 0;
  camera.zoomIn(Cell{3, 3}, [&] { ++pendingCalls; });
  // A copy of the log, so that the comparison below proves the call without a cell sent nothing to
  // the presenter.
  const auto calls = rig.presenter.calls;
  int calls2 = 0;
  camera.zoomIn(std::nullopt, [&] { ++calls2; });
  EXPECT_EQ(calls2, 1);
  EXPECT_EQ(rig.presenter.calls, calls) << "no tween, no cancel";
  EXPECT_TRUE(camera.zoomPending()) << "the running zoom keeps its callback";
  EXPECT_EQ(pendingCalls, 0);

  camera.zoomIn(std::nullopt, [] { throw std::runtime_error("late"); });
  ASSERT_EQ(rig.errors.size(), 1u) << "the error is logged and goes no further";
  rig.errors.clear();
  rig.settle();
  EXPECT_EQ(pendingCalls, 1);
}

TEST_F(BattleCamera, ZoomedInTheRowFixesTheHeightAndTheColumnTheX) {
  struct Case {
    int i, j;
    battle::VisibleScreen screen;
    double x, y;
  };
  // Each column moves x by 25: 76 - 25 * i gives 51 for column 1 and -149 for column 9. A visible
  // screen starting at -40 shifts x by a further -30, and one starting at -20 by -15. The height
  // depends on the row alone, so row 5 gives -85 on all three screens.
  const std::vector<Case> cases{
      {1, 1, {0, 0, 320}, 51, -25},      {9, 2, {0, 0, 320}, -149, -50},
      {5, 3, {0, 0, 320}, -49, -65},     {5, 4, {0, 0, 320}, -49, -75},
      {5, 5, {0, 0, 320}, -49, -85},     {5, 5, {-40, -30, 600}, -79, -85},
      {3, 5, {-20, 10, 380}, -14, -85},
  };
  for (const Case& c : cases) {
    rig.host.visible = c.screen;
    camera.zoomIn(Cell{c.i, c.j}, {});
    // The expected positions are whole numbers, so the casts lose nothing. Only the last call is
    // compared, because the cases share one camera and no tween is settled between them.
    EXPECT_EQ(rig.presenter.calls.back(),
              "camera 1.2 " + std::to_string(static_cast<int>(c.x)) + " " +
                  std::to_string(static_cast<int>(c.y)) + " 300")
        << c.i << "," << c.j;
  }
}

TEST_F(BattleCamera, TheAreaOfACellFollowsTheVisibleScreen) {
  struct Case {
    std::optional<int> i, j;
    battle::VisibleScreen screen;
    double x, y;
    std::optional<int> k;
  };
  // A missing column or row falls back to a default cell, and k reports the height of the cell
  // found. The tall screen moves the raised cell's y from -130 to -140, while a height of 480
  // brings no such shift.
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, {0, 0, 320}, -49, -85, 0},  // column 5, row 1
      {4, 2, {0, 0, 320}, -24, -130, 2},                       // the raised cell
      {4, 2, {-40, -30, 600}, -54, -140, 2},                   // wide and tall
      {1, 5, {0, 12, 480}, 51, -253, 0},                       // not above the design height
  };
  for (const Case& c : cases) {
    rig.host.visible = c.screen;
    const battle::AreaXY at = camera.getAreaXY(c.i, c.j);
    EXPECT_DOUBLE_EQ(at.x, c.x);
    EXPECT_DOUBLE_EQ(at.y, c.y);
    EXPECT_EQ(at.k, c.k);
  }
  EXPECT_TRUE(rig.quietWarnings.empty());
  // A column beyond the nine still gets a position by the same 25 per column, 76 - 250 = -174, but
  // no height. The check before it shows that the cells on the grid logged nothing.
  const battle::AreaXY off = camera.getAreaXY(10, 1);
  EXPECT_EQ(off.k, std::nullopt);
  EXPECT_DOUBLE_EQ(off.x, -174);
  EXPECT_EQ(rig.quietWarnings.size(), 1u) << "a cell the grid lacks is logged";
}

TEST_F(BattleCamera, AShakeDuringAShakeReturnsToTheFirstRest) {
  // A rest away from the origin, so that returning to zero would not pass for returning to the
  // rest.
  rig.presenter.setCameraPosition({0, -13});
  int first = 0;
  int second = 0;
  camera.shake(true, false, [&] { ++first; });
  EXPECT_EQ(rig.presenter.cameraPosition(), (battle::CameraPoint{-30, -3}));
  rig.run(20);
  // The first shake has moved the camera to (-30, -3). The second adds its jolt of (30, -10) to
  // the saved rest (0, -13), which gives (30, -23); starting from the displaced position would
  // leave the camera off its rest in the end.
  camera.shake(false, true, [&] { ++second; });
  EXPECT_EQ(first, 1) << "the shake cut short still reports, once";
  EXPECT_EQ(rig.presenter.callsOf("shake").back(), "shake 30 -23 50") << "jolts from the rest";
  rig.settle();
  EXPECT_EQ(rig.presenter.cameraPosition(), (battle::CameraPoint{0, -13}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(camera.shaking());
  EXPECT_EQ(countOf(rig.host.calls, "playKick"), 2);
}

TEST_F(BattleCamera, AZoomThatCancelsAShakeStillLetsItReport) {
  int shook = 0;
  camera.shake(true, false, [&] { ++shook; });
  // The zoom takes over the camera, so the shake cannot finish by itself. Its callback runs at
  // that moment, and settling must not run it a second time.
  camera.zoomIn(Cell{2, 2}, {});
  EXPECT_EQ(shook, 1);
  rig.settle();
  EXPECT_EQ(shook, 1);
}

TEST_F(BattleCamera, WeatherFlagsFollowTheRecord) {
  struct Case {
    const char* name;
    platform::Json spec;
    battle::WeatherFlags flags;
    int moon;
  };
  // Flags not named in a row must keep their defaults. Indoors, the daytime sun flag is dropped
  // and a new moon is shown, yet isFullMoon still follows the record. isDark carries the record's
  // value and is not a plain yes or no. Without a day field there is no sun, and without a moon
  // field the moon shown is 0.
  const std::vector<Case> cases{
      {"clear day",
       {{"day", E::DAY}, {"weather", E::CLEAR}, {"moon", E::FULLMOON}, {"temp", E::HOT}},
       {.isSun = true, .isHot = true, .isFullMoon = true},
       E::FULLMOON},
      {"indoors by day",
       {{"day", E::DAY}, {"weather", E::INTERIOR}, {"moon", E::FULLMOON}, {"temp", E::COLD}},
       {.isInterior = true, .isCold = true, .isFullMoon = true},
       E::NEWMOON},
      {"dark night, light snow",
       {{"day", E::NIGHT}, {"dark", E::DARK}, {"weather", E::SNOW}, {"little", true},
        {"dusk", false}, {"temp", E::FREEZING}, {"moon", E::OTHERMOON}},
       {.isDark = E::DARK, .isLittleWeather = true, .isFreezing = true},
       E::OTHERMOON},
      {"dusk, warm", {{"dusk", true}, {"temp", E::WARM}, {"dark", false}},
       {.isDusk = true, .isWarm = true}, 0},
      {"empty", platform::Json::object(), {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(battle::weatherFlags(c.spec), c.flags) << c.name;
    EXPECT_EQ(battle::moonShown(c.spec), c.moon) << c.name;
  }
}

TEST_F(BattleCamera, AnEmptyWeatherChangeRestartsTheDisplayWithoutAFlash) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  // Entering the scene may flash too, so the test compares counts before and after and does not
  // expect zero.
  const std::size_t flashes = rig.presenter.callsOf("flash").size();
  int calls = 0;
  scene.updateWeather(platform::Json::object(), [&] { ++calls; });
  // Checked without settling in between: the callback has run by the time updateWeather returns.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(rig.presenter.callsOf("flash").size(), flashes);
  EXPECT_EQ(rig.presenter.calls.back(), "weather 200 little 0 wind 100 dark 0 moon 401 dusk 0");
  EXPECT_TRUE(scene.flags().isSun);
}

TEST_F(BattleCamera, GoingIndoorsClearsTheSunShowsANewMoonAndFlashes) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  int calls = 0;
  // The change is merged into the scene's record, and the flags are worked out again from the
  // result. The day stays as it was, but the interior weather alone takes the sun flag away.
  scene.updateWeather({{"weather", E::INTERIOR}, {"wind", E::WINDY}}, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(scene.flags().isSun);
  EXPECT_TRUE(scene.flags().isInterior);
  EXPECT_TRUE(scene.flags().isFullMoon) << "the record's moon stays";
  EXPECT_EQ(rig.presenter.callsOf("weather").back(),
            "weather 203 little 0 wind 101 dark 0 moon 400 dusk 0");
  EXPECT_EQ(rig.presenter.callsOf("flash").back(), "flash ffffff 250 250");
  EXPECT_EQ(scene.weatherSpec()["day"], 300) << "fields the change lacks keep their values";
  // The grid keeps its own weather and wind, so a change has to reach it as well as the scene's
  // flags and the display.
  EXPECT_EQ(scene.grid()->weather(), E::INTERIOR);
  EXPECT_EQ(scene.grid()->wind(), E::WINDY);
}

}  // namespace
}  // namespace vostrel::testing
