// The debug menu's entries in the running game: the switches they write and the readers that
// take an edit at their next use (the battle weather, the teams and characters, the game
// clock), the test battle, the counters, the notification and the wrong kinds of values.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "debug_menu_fixture.hpp"
#include "model/character_base.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// These keys have to match the parent names in the tree letter for letter, since rows are looked
// up by them.
const dev::LevelKey kEnvironment = std::string("debugEnviroment");
const dev::LevelKey kStartMission = std::string("debugStartMission");
const dev::LevelKey kCharacter = std::string("debugCharacter");
const dev::LevelKey kFixedTime = std::string("debugSystem.time");
const dev::LevelKey kOffsetTime = std::string("debugSystem.offsetTime");
const dev::LevelKey kNotification = std::string("debugNotification");
constexpr const char* kWeatherRow = "Weather (CLEAR:200 RAIN:201 SNOW:202 INTERIOR:203)";
constexpr const char* kMissionRow = "set mission (ex: story.arcs.adam.1)";
// This id has a mission file, unlike beta.99999, which is used for the failing case.
constexpr const char* kShippedMission = "beta.125";
// Sixty-four bits wide because the times are milliseconds since 1970, which do not fit in 32 bits.
constexpr std::int64_t kMsPerSecond = 1000;

class DebugMenuEntries : public DebugMenuFixture {
 protected:
  // Searches the whole log of the test, so a warning left by an earlier edit of the same row also
  // counts. The label must be distinctive enough to name one row.
  bool warned(const std::string& label) {
    return std::ranges::any_of(rig.log.lines, [&label](const std::string& line) {
      return line.starts_with("WARN") && line.find(label) != std::string::npos;
    });
  }
  // The 500 experience points are what the failed grant is compared with later, so changing them
  // here changes that test too.
  void own(int charId) {
    CharacterBase hero;
    hero.charId = charId;
    hero.xp = 500;
    game().updateCharacter(hero);
  }
  // The character made of a plain base record of that hero.
  CharacterRecord built(int charId) {
    // Starts from a fresh record at each call, so what differs between two results comes from the
    // switches set in between.
    CharacterBase base;
    base.charId = charId;
    return game().makeCharacter(base);
  }
  // The mission row stands at index 0, so agent 1 is at index 1 and the slot can serve as the
  // index without a shift. Valid slots are 1 to 4.
  std::string agentRow(int slot) { return labels(kStartMission)[static_cast<std::size_t>(slot)]; }
};

// Joins a row's label to the switch it writes, with the typed text and the value that has to end
// up in the switch.
struct EnvironmentCase {
  const char* row;
  const char* name;
  const char* typed;
  Json stored;
};

TEST_F(DebugMenuEntries, EnvironmentRowsStoreTheirCodesAndSwitchOffOnAnythingElse) {
  const std::vector<EnvironmentCase> cases{
      {kWeatherRow, "devWeather", "201", 201},
      {kWeatherRow, "devWeather", "205", false},
      {kWeatherRow, "devWeather", "rain", false},
      {kWeatherRow, "devWeather", "203", 203},
      {kWeatherRow, "devWeather", "", false},
      {"Wind (CALM:100 WINDY:101 STRONG:102 STORM:103 FOG:104)", "devWind", "104", 104},
      {"Wind (CALM:100 WINDY:101 STRONG:102 STORM:103 FOG:104)", "devWind", "100.5", false},
      {"Temp (FREEZING:500 COLD:501 ROOMTEMP:502 WARM:503 HOT:504)", "devTemperature", "499", false},
      {"Moon (NEWMOON:400 FULLMOON:401 OTHERMOON:402)", "devMoon", "402", 402},
      {"Day (DAY:300 NIGHT:301)", "devDay", "301", 301},
      {"Counter Game Slow", "devCounterGameSlow", "-3", -3},
      {"Counter Game Slow", "devCounterGameSlow", "0", false},
      {"Team Sync(V Skill)", "devTeamSync", "2.5", 2.5},
      {"Team Sync(V Skill)", "devTeamSync", "full", false},
  };
  // The order of the cases matters: 205 follows a stored 201 and the empty text follows 203, so
  // these two have to clear a value and not merely leave false as it was.
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.typed);
    typeInto(kEnvironment, c.row, c.typed);
    EXPECT_EQ(switches()[c.name], c.stored);
    EXPECT_EQ(shown(kEnvironment, c.row), dev::shownText(c.stored));
  }
}

TEST_F(DebugMenuEntries, TheNextBattleWeatherTakesTheStoredWeather) {
  const int before = game().getWeatherSpec().value("weather", 0);
  // Picks a weather other than the present one: if it is 202 already, 201 is typed, otherwise 202.
  // Without this the check could pass with the switch ignored.
  typeInto(kEnvironment, kWeatherRow, before == 202 ? "201" : "202");
  EXPECT_EQ(game().getWeatherSpec().value("weather", 0), before == 202 ? 201 : 202);
  typeInto(kEnvironment, kWeatherRow, "rain");
  EXPECT_EQ(game().getWeatherSpec().value("weather", 0), before) << "off again";
}

// The slot counts from 0 here as in the list, while agentRow() counts from 1, so the loop adds
// one.
struct TeamCase {
  const char* name;
  Json list;  // null: none
  int slot;   // from 0
  const char* typed;
  Json after;
};

// The list is kept without gaps. Typing 70 into the third slot of no list gives [70], and emptying
// the second of [10, 20, 30] moves 30 up to give [10, 30]. Emptying a slot that does not exist
// changes nothing.
TEST_F(DebugMenuEntries, AgentSlotsReplaceAppendAndRemove) {
  const std::vector<TeamCase> cases{
      {"an empty list takes slot 3 as its first", Json(), 2, "70", Json::array({70})},
      {"the second of three emptied", Json::array({10, 20, 30}), 1, "", Json::array({10, 30})},
      {"a slot beyond the end emptied", Json::array({10, 20}), 3, "", Json::array({10, 20})},
      {"no list emptied", Json(), 0, "", Json()},
      {"a slot replaced", Json::array({10, 20, 30}), 1, "40", Json::array({10, 40, 30})},
      {"a text changes nothing", Json::array({10}), 1, "adam", Json::array({10})},
      {"the slot after the end appends", Json::array({10}), 1, "0050", Json::array({10, 50})},
  };
  for (const TeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The working list is set directly, so each case begins from its own list and not from what
    // the last one left.
    menu().working().devTeam = c.list;
    typeInto(kStartMission, agentRow(c.slot + 1), c.typed);
    EXPECT_EQ(menu().working().devTeam, c.after);
  }
  EXPECT_TRUE(warned(agentRow(2)));
  // The edits so far touched only the working copy, so the switch that getTeam() follows is still
  // off.
  EXPECT_EQ(switches()["devTeam"], false) << "only start mission stores the list";
}

TEST_F(DebugMenuEntries, TheTeamLevelActsAtTheNextCharacterBuilt) {
  typeInto(kCharacter, "set team level", "30");
  EXPECT_EQ(built(10).level, 30);
  EXPECT_EQ(shown(kCharacter, "set team level"), "30");
  // Text and the empty field differ: text is refused with a warning and 30 stays, while the empty
  // field stores false and the next character is back at level 1.
  typeInto(kCharacter, "set team level", "thirty");
  EXPECT_EQ(built(10).level, 30) << "a text changes nothing";
  EXPECT_TRUE(warned("set team level"));
  typeInto(kCharacter, "set team level", "");
  EXPECT_EQ(switches()["devTeamLevel"], false);
  EXPECT_EQ(built(10).level, 1);
}

TEST_F(DebugMenuEntries, SkillRanksStartFromOnesAndSwitchOffTogether) {
  typeInto(kCharacter, "set character skill 2 level", "4");
  // Setting one rank fills the other two with 1, so typing 4 for skill 2 gives [1, 4, 1]. The
  // fourth rank lies outside this list and stays -1.
  EXPECT_EQ(switches()["devTeamSkillLevel"], Json::array({1, 4, 1}));
  EXPECT_EQ(built(10).skillRanks[1], 4);
  EXPECT_EQ(built(10).skillRanks[3], -1);
  EXPECT_EQ(shown(kCharacter, "set character skill 1 level"), "1");
  // The three ranks share one switch. Emptying the field of skill 1 therefore also drops the 4 of
  // skill 2, whose row then shows "false".
  typeInto(kCharacter, "set character skill 1 level", "");
  EXPECT_EQ(switches()["devTeamSkillLevel"], false);
  EXPECT_EQ(shown(kCharacter, "set character skill 2 level"), "false");
}

TEST_F(DebugMenuEntries, StartMissionWithoutAnIdDoesNothing) {
  // A working team is set so that the test can tell that the tap stopped early: with an id, the
  // same tap would have copied the list into the switch.
  menu().working().devTeam = Json::array({20});
  tapRow(kStartMission, "start mission");
  rig.settle();
  EXPECT_EQ(switches()["devTeam"], false);
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
}

TEST_F(DebugMenuEntries, AMissionIdIsStoredInLowerCaseAndEmptySwitchesItOff) {
  typeInto(kStartMission, kMissionRow, "STORY.ARCS.ADAM.1");
  EXPECT_EQ(switches()["devMission"], "story.arcs.adam.1");
  typeInto(kStartMission, kMissionRow, "");
  EXPECT_EQ(switches()["devMission"], false);
  EXPECT_EQ(shown(kStartMission, kMissionRow), "false");
}

TEST_F(DebugMenuEntries, StartMissionSetsUpADebugTestWithTheDeveloperTeamAndOpensTheBattle) {
  // Both heroes are in the roster before their ids are typed: 30 leads the test battle and 20 is
  // added after the menu has been started again.
  own(20);
  own(30);
  typeInto(kStartMission, kMissionRow, kShippedMission);
  typeInto(kStartMission, agentRow(1), "30");
  tapRow(kStartMission, "start mission");
  // The tap on start mission is the moment the working list reaches the switch.
  EXPECT_EQ(switches()["devTeam"], Json::array({30}));
  const Json& state = game().getMissionState();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state.value("sid", ""), kShippedMission);
  EXPECT_EQ(state.at("mission").value("isDebugTest", false), true);
  const std::vector<TeamSlot> team = game().getTeam();
  ASSERT_FALSE(team.empty());
  ASSERT_TRUE(team[0]);
  EXPECT_EQ(team[0]->charId, 30) << "getTeam takes the developer team at once";
  // The mission state is ready at once, but the scene changes only after a delay. Half of it is
  // run here to show that the menu is still up, and settle() runs the rest.
  rig.run(50);
  EXPECT_NE(rig.root.scenes().currentSceneName(), "mission") << "not before 100 ms";
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "mission");

  // The battle's arrival finished the menu; built again, it takes the stored list, and an edit
  // of it acts on the switch at once.
  menu().start(game());
  EXPECT_EQ(shown(kStartMission, agentRow(1)), "30");
  typeInto(kStartMission, agentRow(2), "20");
  EXPECT_EQ(switches()["devTeam"], Json::array({30, 20}));
}

TEST_F(DebugMenuEntries, AMissionWithoutAFileAlertsTheLoadersErrorAndStays) {
  typeInto(kStartMission, kMissionRow, "beta.99999");
  tapRow(kStartMission, "start mission");
  rig.settle();
  EXPECT_TRUE(rig.root.ui().dialogs().anyOpen());
  // The loader is asked for the same id directly, so the alert is compared with its own message
  // and not with wording copied into the test.
  const MissionResult loaded = game().extendMissionData(Json{{"sid", "beta.99999"}});
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  EXPECT_TRUE(showsText(std::get<std::string>(loaded))) << "the loader's error";
  EXPECT_FALSE(game().getMissionState().is_object()) << "nothing set up";
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "menu");
}

// The six fields as the fixed clock reads them: a local date and time.
std::int64_t localMs(int year, int month, int day, int hour, int minute, int second) {
  // std::tm counts years from 1900 and months from 0, so 2030 becomes 130 and January 0. An isdst
  // of -1 leaves it to mktime to work out whether summer time applies on that date.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local)) * kMsPerSecond;
}

TEST_F(DebugMenuEntries, TheFixedClockWinsOverTheOffsetAndEnableOffReleasesIt) {
  // The reference for the later comparisons. The game clock runs on while the rows are being
  // typed, hence the leeway of 60 seconds, far less than the offset of 3600.
  const std::int64_t synced = game().getTime();
  const CalendarTime now = game().getTimeAsTable();
  EXPECT_EQ(shown(kFixedTime, "year"), std::to_string(now.year)) << "seeded from the clock";
  EXPECT_EQ(shown(kFixedTime, "enable"), "false");
  const std::vector<std::pair<const char*, const char*>> fields{
      {"year", "2030"}, {"month", "1"}, {"day", "2"}, {"hour", "3"}, {"min", "4"}, {"sec", "5"}};
  for (const auto& [label, typed] : fields) typeInto(kFixedTime, label, typed);
  EXPECT_NEAR(static_cast<double>(game().getTime() - synced), 0, 60 * kMsPerSecond)
      << "not enabled: the fields alone fix nothing";
  typeInto(kFixedTime, "enable", "1");
  // Exact equality is possible here because the fixed clock stands still while enabled.
  EXPECT_EQ(game().getTime(), localMs(2030, 1, 2, 3, 4, 5));
  typeInto(kFixedTime, "sec", "9");
  EXPECT_EQ(game().getTime(), localMs(2030, 1, 2, 3, 4, 9)) << "an edit moves it while enabled";
  // The offset is stored although it has no effect yet; it comes into force as soon as the fixed
  // clock is released below.
  typeInto(kOffsetTime, "offset time (sec)", "3600");
  EXPECT_EQ(game().getTime(), localMs(2030, 1, 2, 3, 4, 9)) << "the fixed clock wins";

  typeInto(kFixedTime, "enable", "");
  EXPECT_EQ(switches()["devTime"], false);
  EXPECT_NEAR(static_cast<double>(game().getTime() - synced), 3600.0 * kMsPerSecond,
              60 * kMsPerSecond)
      << "released, the clock runs ahead by the offset";
  for (const char* off : {"0", "-5", "soon"}) {
    SCOPED_TRACE(off);
    // The offset is switched on again in each round, so zero, a negative number and text each have
    // to clear a real value.
    typeInto(kOffsetTime, "offset time (sec)", "3600");
    typeInto(kOffsetTime, "offset time (sec)", off);
    EXPECT_EQ(shown(kOffsetTime, "offset time (sec)"), "false");
    EXPECT_NEAR(static_cast<double>(game().getTime() - synced), 0, 60 * kMsPerSecond);
  }
}

TEST_F(DebugMenuEntries, ACounterRowSetsEveryListedIdAndShowsTheLast) {
  const dev::LevelKey counters = std::string("debugAchievement");
  const std::string row = "[1026][1027][1028] Use Skill Count";
  // The ids in brackets in the label are the counters the row writes, so one typed 7 reaches three
  // of them.
  typeInto(counters, row, "7");
  for (const char* id : {"1026", "1027", "1028"}) EXPECT_EQ(game().getAchievementCount(id), 7) << id;
  EXPECT_EQ(shown(counters, row), "7");
  typeInto(counters, row, "seven");
  EXPECT_EQ(game().getAchievementCount("1026"), 7);
  EXPECT_TRUE(warned(row));
}

TEST_F(DebugMenuEntries, SendLocalNotificationSchedulesTheTextAfterTheTime) {
  std::vector<platform::device::NotificationEvent> delivered;
  // Declared after delivered, so it is destroyed first. The listener holds a reference to the
  // vector and should not outlive it.
  platform::Lifetime listening;
  rig.root.device().notifications().received.add(
      [&delivered](const platform::device::NotificationEvent& e) { delivered.push_back(e); },
      listening.watch());
  typeInto(kNotification, "local notification time", "3");
  typeInto(kNotification, "local notification text", "the briefing is ready");
  typeInto(kNotification, "local notification text", "");
  EXPECT_EQ(shown(kNotification, "local notification text"), "the briefing is ready")
      << "the empty text changes nothing";
  tapRow(kNotification, "send local notification");
  const std::vector<std::string> names = rig.root.device().notifications().scheduledNames();
  EXPECT_NE(std::ranges::find(names, "debug notification"), names.end());
  // Half a second more than the 3 seconds typed above, so the notification is due by the time it
  // is looked for.
  rig.run(3500);
  ASSERT_FALSE(delivered.empty());
  EXPECT_EQ(delivered.back().name, "debug notification");
  EXPECT_EQ(delivered.back().alert, "the briefing is ready");
}

TEST_F(DebugMenuEntries, AGrantThatFailsChangesNothing) {
  own(10);
  // The failure is arranged before the row is typed, because typing is what sends the request.
  rig.fail("user", "devGetExperiencePoints");
  const dev::LevelKey hero = std::string("character10");
  typeInto(hero, "set exp", "900");
  rig.run(20000);
  EXPECT_EQ(game().getCharacter(10)->xp, 500);
  EXPECT_EQ(shown(hero, "set exp"), "500");
  // Shows that the request really went out; without it, unchanged points would prove nothing. At
  // least one is asked for, so a repeated send passes too.
  EXPECT_GE(rig.sentCount("user", "devGetExperiencePoints"), 1);
}

TEST_F(DebugMenuEntries, SwitchesOutliveAReboot) {
  typeInto(kEnvironment, kWeatherRow, "202");
  tapRow(std::string("debugSystem"), "reboot");
  // The reboot ends at the title, so the player has to log in and leave it before there is a game
  // to ask again.
  rig.run(3000);
  rig.logIn();
  rig.leaveTheTitle();
  ASSERT_NE(rig.root.game(), nullptr);
  EXPECT_EQ(switches()["devWeather"], 202);
  // Reading the weather through the game started after the reboot shows that the kept switch still
  // acts, not only that its value is stored.
  EXPECT_EQ(rig.game().getWeatherSpec().value("weather", 0), 202);
}

}  // namespace
}  // namespace vostrel::app::testing
