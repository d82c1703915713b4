// The weather filter of tokens, triggers, stories and skills, and the wave token's goal flags.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/control/weather_conditions.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace Env = C::ENVIRONMENT;

// A clear, calm day at room temperature, with the named fields changed.
Json battleWeather(const Json& change) {
  // The values double as the battle's state and as what a condition names, so a case can compare
  // one with the other directly.
  Json spec{{"day", Env::DAY}, {"dark", false},  {"moon", Env::OTHERMOON},
            {"weather", Env::CLEAR}, {"temp", Env::ROOMTEMP}, {"wind", Env::CALM}};
  // Fields are replaced one by one, so a case lists only what differs from the clear day.
  for (const auto& [key, value] : change.items()) spec[key] = value;
  return spec;
}

// A row gives the conditions, the battle's weather and the verdict. logsError defaults to false,
// so only rows that expect an error message set it.
struct WeatherCase {
  const char* name;
  Json conditions;
  Json battle;  // the change to the clear day
  bool matches;
  bool logsError = false;
};

// Collects the error messages logged while it lives: the constructor adds the log tap and the
// destructor removes it.
class ErrorTap {
 public:
  ErrorTap()
      : tap_(platform::addLogTap([this](std::string_view tag, std::string_view message) {
          // The message is only a view, so its text is copied into the list to outlast the call.
          if (tag == "ERROR") errors.emplace_back(message);
        })) {}
  ~ErrorTap() { platform::removeLogTap(tap_); }
  // The tap's function holds the address of this object, and a copy would remove the same tap a
  // second time, so copying is ruled out.
  ErrorTap(const ErrorTap&) = delete;
  ErrorTap& operator=(const ErrorTap&) = delete;
  std::vector<std::string> errors;

 private:
  // Declared after errors, and therefore initialised after it: the list exists before the tap can
  // write to it.
  int tap_;
};

TEST(WeatherConditions, EachFieldAsksForExcludesOrRanksItsState) {
  // Zero asks nothing, a positive value asks for a state and a negative one excludes it. Some
  // values rank: COLD also holds at FREEZING, WARM at HOT, and STRONG in a storm or fog. ROOMTEMP,
  // CALM and FOG hold only at the state itself. Excluding COLD or WINDY has no effect, so the row
  // still matches, and one error is logged.
  const std::vector<WeatherCase> cases{
      {"absent record", Json(), Json::object(), true},
      {"empty record", Json::object(), Json::object(), true},
      {"zero asks nothing", {{"day", 0}, {"temp", 0}}, {{"day", Env::NIGHT}}, true},
      {"day by day", {{"day", Env::DAY}}, Json::object(), true},
      {"day at night", {{"day", Env::DAY}}, {{"day", Env::NIGHT}}, false},
      {"not night by day", {{"day", -Env::NIGHT}}, Json::object(), true},
      {"not dark in daylight", {{"dark", -Env::DARK}}, Json::object(), true},
      {"not dark at night", {{"dark", -Env::DARK}}, {{"dark", Env::DARK}}, false},
      {"dark at night", {{"dark", Env::DARK}}, {{"dark", Env::DARK}}, true},
      {"full moon under a new one", {{"moon", Env::FULLMOON}}, {{"moon", Env::NEWMOON}}, false},
      {"not rain in rain", {{"weather", -Env::RAIN}}, {{"weather", Env::RAIN}}, false},
      {"cold at cold", {{"temp", Env::COLD}}, {{"temp", Env::COLD}}, true},
      {"cold at freezing", {{"temp", Env::COLD}}, {{"temp", Env::FREEZING}}, true},
      {"cold at room temperature", {{"temp", Env::COLD}}, Json::object(), false},
      {"freezing at cold", {{"temp", Env::FREEZING}}, {{"temp", Env::COLD}}, false},
      {"warm at hot", {{"temp", Env::WARM}}, {{"temp", Env::HOT}}, true},
      {"hot at warm", {{"temp", Env::HOT}}, {{"temp", Env::WARM}}, false},
      {"room temperature exact", {{"temp", Env::ROOMTEMP}}, {{"temp", Env::WARM}}, false},
      {"not room temperature at it", {{"temp", -Env::ROOMTEMP}}, Json::object(), false},
      {"not cold excludes nothing", {{"temp", -Env::COLD}}, {{"temp", Env::COLD}}, true, true},
      {"strong at strong", {{"wind", Env::STRONG}}, {{"wind", Env::STRONG}}, true},
      {"strong at storm", {{"wind", Env::STRONG}}, {{"wind", Env::STORM}}, true},
      {"strong at fog", {{"wind", Env::STRONG}}, {{"wind", Env::FOG}}, true},
      {"strong at windy", {{"wind", Env::STRONG}}, {{"wind", Env::WINDY}}, false},
      {"strong in calm", {{"wind", Env::STRONG}}, Json::object(), false},
      {"fog under fog", {{"wind", Env::FOG}}, {{"wind", Env::FOG}}, true},
      {"fog in a storm", {{"wind", Env::FOG}}, {{"wind", Env::STORM}}, false},
      {"calm in calm", {{"wind", Env::CALM}}, Json::object(), true},
      {"calm when windy", {{"wind", Env::CALM}}, {{"wind", Env::WINDY}}, false},
      {"not fog under fog", {{"wind", -Env::FOG}}, {{"wind", Env::FOG}}, false},
      {"not calm in calm", {{"wind", -Env::CALM}}, Json::object(), false},
      {"not windy excludes nothing", {{"wind", -Env::WINDY}}, {{"wind", Env::WINDY}}, true, true},
      {"every field must hold", {{"day", Env::DAY}, {"wind", Env::STORM}}, Json::object(), false},
  };
  for (const WeatherCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tap for each row, so that an error logged by one is not counted for the next.
    ErrorTap tap;
    EXPECT_EQ(battle::weatherConditionsMatch(c.conditions, battleWeather(c.battle)), c.matches);
    EXPECT_EQ(tap.errors.size(), c.logsError ? 1u : 0u);
  }
}

TEST(WeatherConditions, TheWaveIconMarksTheRushDeadlineAndTheSurvivalGoal) {
  const Json rush = Json::array({{{"type", C::MISSION::RUSH}, {"waves", 3}}});
  EXPECT_EQ(battle::waveIconFlags(rush, 2), battle::WaveIconFlags{});
  EXPECT_EQ(battle::waveIconFlags(rush, 3), (battle::WaveIconFlags{.isLast = true}));
  // The survival goal stands second, so the objectives have to be searched beyond the first.
  const Json survival = Json::array({{{"type", C::MISSION::NORMAL}},
                                     {{"type", C::MISSION::SURVIVAL}, {"waves", 2}}});
  EXPECT_EQ(battle::waveIconFlags(survival, 1), battle::WaveIconFlags{});
  // Wave 4 is past the goal of 2 and still carries the mark, so the goal holds from its wave on.
  EXPECT_EQ(battle::waveIconFlags(survival, 4), (battle::WaveIconFlags{.isGoal = true}));
  // Without an objectives list there are no flags, however high the wave.
  EXPECT_EQ(battle::waveIconFlags(Json(), 9), battle::WaveIconFlags{});
}

TEST(WeatherConditions, ATokenChanceDrawsOnlyWhenItHasOne) {
  // Three streams from the same seed: one for tokens that must not draw, one for those that do,
  // and one left untouched to compare with.
  battle::BattleRandom always(1), draws(1), same(1);
  EXPECT_TRUE(battle::tokenRandomChance(Json::object(), always));
  // A chance that is no number counts as none, so the token passes without a draw.
  EXPECT_TRUE(battle::tokenRandomChance({{"random", "often"}}, always));
  // The ends of the range are fixed whatever is drawn: 0 fails and 1 passes.
  EXPECT_FALSE(battle::tokenRandomChance({{"random", 0}}, draws));
  EXPECT_TRUE(battle::tokenRandomChance({{"random", 1}}, draws));
  // The untouched stream draws nothing for a token without a chance.
  EXPECT_EQ(always.rules().uniform(), same.rules().uniform());
}

using WeatherConditionsScene = BattleTest;

TEST_F(WeatherConditionsScene, TheWaveTokenTurnsRedWhenARushMissionsTimeRunsOut) {
  // Put into the host's state before the scene is created, so that the battle starts with the rush
  // objective.
  rig.host.state["mission"]["objectives"] = Json::array({{{"type", C::MISSION::RUSH}, {"waves", 3}}});
  rig.host.booksEndings = false;  // the lost battle ends without the end's questions
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  ASSERT_NE(scene.waveToken(), nullptr);
  // A reference to the token's own record, so the checks below see what updateWaveIcon changes
  // without fetching it again.
  const Json& flags = scene.waveToken()->state().spec.rest;
  scene.updateWaveIcon(2);
  EXPECT_EQ(flags["isLast"], false);
  // Wave 3 is the last one the rush mission allows. Only isLast changes; isGoal belongs to
  // survival missions.
  scene.updateWaveIcon(3);
  EXPECT_EQ(flags["isLast"], true);
  EXPECT_EQ(flags["isGoal"], false);
}

TEST_F(WeatherConditionsScene, TheSceneTestsConditionsAgainstItsOwnWeather) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  // Both fields have to hold at once in the weather the battle starts with.
  EXPECT_TRUE(scene.doWeatherConditionsMatch({{"temp", Env::ROOMTEMP}, {"wind", Env::CALM}}));
  EXPECT_FALSE(scene.doWeatherConditionsMatch({{"day", Env::NIGHT}}));
  // The same question is asked before and after the change, so the scene has to compare with its
  // present weather and not with a verdict kept from earlier.
  scene.updateWeather({{"day", Env::NIGHT}});
  EXPECT_TRUE(scene.doWeatherConditionsMatch({{"day", Env::NIGHT}}));
}

}  // namespace
}  // namespace vostrel::testing
