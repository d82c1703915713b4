// The Game's battle weather: its clock, the restored report and a developer's switches meet in
// getWeatherSpec; the environment items read the same report.
#include <gtest/gtest.h>

#include "core/defines.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace ENV = C::ENVIRONMENT;

// In milliseconds since the epoch. It serves both as the game's clock and as the report entry's
// dt, so the two meet at the same moment.
constexpr std::int64_t kLondonWinterNoon = 1'450'699'200'000;  // 2015-12-21 12:00 UTC
constexpr std::int64_t kHourMs = 3'600'000;

// Each test builds its own Game with a fixed clock, so day, night and the moon do not depend on
// when the tests run.
class GameWeather : public GameNavigationFixture {};

TEST_F(GameWeather, TheBattleWeatherReadsTheGameClockAndTheRestoredReport) {
  const Json report = {
      {"summary", {{"list", {{{"dt", kLondonWinterNoon}, {"rain", 7}, {"speed", 60}}}}}},
      {"location", {{"lat", 51.5}, {"lng", -0.12}}}};
  struct Case {
    std::int64_t now;
    int day;
  };
  // The second case is 18:00 in London, dark in December. Only the day changes: the noon entry
  // still gives the rain and the storm six hours later.
  for (const Case& c : {Case{kLondonWinterNoon, ENV::DAY}, Case{kLondonWinterNoon + 6 * kHourMs,
                                                                ENV::NIGHT}}) {
    GameUses uses = gameUses(noTables);
    uses.devClock = {.devTimeMs = c.now};
    Game fixed{uses};
    fixed.restoreSaveState({{"weather", report}});
    const Json spec = fixed.getWeatherSpec();
    EXPECT_EQ(spec["day"], c.day) << c.now;
    EXPECT_EQ(spec["weather"], ENV::RAIN);
    EXPECT_EQ(spec["little"], false);
    EXPECT_EQ(spec["wind"], ENV::STORM);
    EXPECT_EQ(spec["moonState"], 4);
  }
}

TEST_F(GameWeather, EnvironmentItemsAreHeldWhileTheReportsWeatherHolds) {
  GameUses uses = gameUses(noTables);
  uses.devClock = {.devTimeMs = kLondonWinterNoon};
  Game fixed{uses};
  fixed.restoreSaveState(
      {{"weather",
        {{"summary", {{"list", {{{"dt", kLondonWinterNoon}, {"rain", 7}, {"speed", 60}}}}}},
         {"location", {{"lat", 51.5}, {"lng", -0.12}}}}}});
  struct Case {
    int rule;
    int held;
  };
  // Rain and storm are held together, since weather and wind are judged apart; of the two moon
  // items only the one matching the report's moment is held.
  for (const Case& c : {Case{ENV::RAIN, 1}, Case{ENV::SNOW, 0}, Case{ENV::CLEAR, 0},
                        Case{ENV::STORM, 1}, Case{ENV::CALM, 0}, Case{ENV::FULLMOON, 0},
                        Case{ENV::OTHERMOON, 1}}) {
    // An environment item's id is the negated constant, and its count is 1 while the condition
    // holds and 0 otherwise.
    EXPECT_EQ(fixed.getItemCount(-c.rule).count, c.held) << c.rule;
  }
}

TEST_F(GameWeather, ADevelopersSwitchesReachTheBattleWeather) {
  GameUses uses = gameUses(noTables);
  uses.devClock = {.devTimeMs = kLondonWinterNoon};
  uses.geo.devWeather.temp = ENV::HOT;
  Game fixed{uses};
  // No report was restored here, so the heat can only come from the developer's switch.
  EXPECT_EQ(fixed.getWeatherSpec({{"fixedWeather", true}})["temp"], ENV::HOT);
}

}  // namespace
}  // namespace vostrel::testing
