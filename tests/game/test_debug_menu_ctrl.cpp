// The debug menu's controller and overlay in the running game: the tree in its order, the "D"
// button built once per start, the typed values, the levels drawn anew on the way back, and
// the battles' clear times.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "core/defines_core.hpp"
#include "debug_menu_fixture.hpp"
#include "heroes_against_a_monster.hpp"
#include "model/character_base.hpp"
#include "core/i18n.hpp"
#include "dev/debug_menu/menu_builders.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using dev::MissionTiming;

// The expected value is Json so that one table can hold both numbers and texts.
struct TypedCase {
  const char* text;
  Json value;
};

// The cases mark the edge of what counts as a number. Leading zeros, a sign, a fraction and an
// exponent pass, so "1.5e2" gives 150. A leading space, a hex form, a doubled sign, the words inf
// and nan, and a value too large for a double, such as "1e999", stay text.
TEST(DebugMenuCtrlTyping, AWholeDecimalIsANumberAnythingElseStaysText) {
  const std::vector<TypedCase> cases{
      {"0042", 42},        {"12abc", "12abc"}, {"", ""},         {"-3", -3},
      {"+7", 7},           {"1.25", 1.25},     {"1.5e2", 150},   {"inf", "inf"},
      {"nan", "nan"},      {" 7", " 7"},       {"0x10", "0x10"}, {"1e999", "1e999"},
      {"--1", "--1"},      {"rain", "rain"},   {"-", "-"},       {".", "."}};
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const Json typed = dev::typedValue(c.text);
    EXPECT_EQ(typed, c.value);
    EXPECT_EQ(typed.is_number(), c.value.is_number());
  }
  // Json compares 42 and 42.0 as equal, so the table above would also accept a floating value.
  // This check pins down the integer type.
  EXPECT_TRUE(dev::typedValue("0042").is_number_integer()) << "a whole number stays whole";
}

// A switched-off value comes as the boolean, as the word or as null, and each gives an empty
// field, so the user need not delete "false" before typing. The boolean true is still written out.
TEST(DebugMenuCtrlTyping, FalsePrefillsAnEmptyField) {
  EXPECT_EQ(dev::prefillText(false), "");
  EXPECT_EQ(dev::prefillText("false"), "");
  EXPECT_EQ(dev::prefillText(true), "true");
  EXPECT_EQ(dev::prefillText(201), "201");
  EXPECT_EQ(dev::prefillText(Json()), "");
}

class DebugMenuCtrl : public DebugMenuFixture {
 protected:
  using DebugMenuFixture::DebugMenuFixture;
  // The levels in the order the tree first names them.
  std::vector<Json> levelOrder() {
    // Collects each parent once, at its first appearance. Rows without a parent are entered as
    // null, which stands for the top level and cannot be mistaken for a level's name.
    std::vector<Json> order;
    for (const dev::DebugMenuEntry& row : menu().debugMenuList()) {
      const Json key = row.parent ? Json(*row.parent) : Json();
      if (std::ranges::find(order, key) == order.end()) order.push_back(key);
    }
    return order;
  }
  // A level's rows stand together: no level comes back after another began.
  bool levelsContiguous() {
    // Walks the rows and remembers each level as it begins. For parents A, A, B, A the second row
    // is skipped as a repeat, B is added, and the last A is found in seen, so the answer is false.
    std::vector<Json> seen;
    // The starting value must differ from every real key. Null would not do, because it is the key
    // of the top level, and the first rows would then be skipped without being entered in seen.
    Json last = "none yet";
    for (const dev::DebugMenuEntry& row : menu().debugMenuList()) {
      const Json key = row.parent ? Json(*row.parent) : Json();
      if (key == last) continue;
      if (std::ranges::find(seen, key) != seen.end()) return false;
      seen.push_back(key);
      last = key;
    }
    return true;
  }
  // The battle's last steps and the overlay shown, for a battle that never got there.
  std::string lastSteps() {
    // Only builds text for a failure message, so it has to work when no battle exists; the steps
    // are then left out.
    std::string steps = "overlay " + rig.root.scenes().overlayName() + ", scene " +
                        rig.root.scenes().currentSceneName() + "; steps:";
    if (const auto scene = rig.battle()) {
      const std::vector<std::string>& all = scene->steps();
      // Keeps the last 12 steps: with 30 steps the loop starts at 18, with 5 it starts at 0. The
      // size is compared first because the unsigned subtraction would wrap round for a shorter
      // list.
      for (std::size_t k = all.size() > 12 ? all.size() - 12 : 0; k < all.size(); ++k) {
        steps += " " + all[k];
      }
    }
    return steps;
  }
  // Looks at the stage's direct children only. Asking for exactly two children besides the button
  // text keeps out a larger group that happens to show the same text.
  int buttonsOnStage() {
    int count = 0;
    for (std::size_t k = 0; k < rig.runtime.stage().numChildren(); ++k) {
      const auto* group = dynamic_cast<const platform::Group*>(&rig.runtime.stage().child(k));
      if (group && platform::testing::showsText(*group, dev::DebugMenu::kButtonText) &&
          group->numChildren() == 2) {
        ++count;
      }
    }
    return count;
  }
};

// Labels are compared letter for letter and in order, so renaming or moving a top row has to be
// matched here and wherever a test taps the row by its label.
TEST_F(DebugMenuCtrl, TheTopLevelListsItsEightLevelsInOrder) {
  EXPECT_EQ(labels(std::nullopt),
            (std::vector<std::string>{"Open Achivement", "Open Mission Enviroment",
                                      "Open Start Mission", "Open Character",
                                      "Open Mission Result", "Open Local Notification",
                                      "Open System", "Open Challange"}));
  for (const dev::DebugMenuEntry& row : menu().getMenuList(std::nullopt)) {
    EXPECT_TRUE(row.child.has_value()) << row.text1 << " opens a level";
  }
}

TEST_F(DebugMenuCtrl, TheLevelsComeInTheTopLevelsOrderTheInputLevelLast) {
  // The leading null is the top level itself. With the four levels after it, nine hero levels and
  // seven more, the list has 21 entries.
  std::vector<Json> expected{Json(), "debugAchievement", "debugEnviroment", "debugStartMission",
                             "debugCharacter"};
  // The hero ids are not evenly spaced: 110 follows 80, so the list cannot be replaced by a
  // counting loop in tens.
  for (const int hero : {10, 20, 30, 40, 50, 60, 70, 80, 110}) {
    expected.push_back("character" + std::to_string(hero));
  }
  for (const char* level : {"debugMissionResult", "debugNotification", "debugSystem",
                            "debugSystem.time", "debugSystem.offsetTime", "debugChallenge",
                            "commonInputField"}) {
    expected.push_back(level);
  }
  EXPECT_EQ(levelOrder(), expected);
  EXPECT_TRUE(levelsContiguous());
  // The input level is shared by the rows that take typed values, so its one row carries no label
  // of its own, only the mark for a text field.
  const std::vector<dev::DebugMenuEntry> input = menu().getMenuList(std::string(dev::kInputLevel));
  ASSERT_EQ(input.size(), 1u);
  EXPECT_EQ(input[0].text1, "");
  EXPECT_TRUE(input[0].options.inputFiled);
}

struct LevelRows {
  const char* level;
  std::vector<std::string> labels;
};

// The hero level is checked apart from the table because its labels contain translated names,
// which L() has to look up at run time.
TEST_F(DebugMenuCtrl, EachLevelListsItsRowsInTableOrder) {
  const std::vector<LevelRows> levels{
      {"debugEnviroment",
       {"Weather (CLEAR:200 RAIN:201 SNOW:202 INTERIOR:203)",
        "Wind (CALM:100 WINDY:101 STRONG:102 STORM:103 FOG:104)",
        "Temp (FREEZING:500 COLD:501 ROOMTEMP:502 WARM:503 HOT:504)",
        "Moon (NEWMOON:400 FULLMOON:401 OTHERMOON:402)", "Day (DAY:300 NIGHT:301)",
        "Counter Game Slow", "Team Sync(V Skill)"}},
      {"debugStartMission",
       {"set mission (ex: story.arcs.adam.1)", "set agent 1 (GOICCI:10 ADAM:20 ASTRID:30)",
        "set agent 2 (FUMA:40 ALICE:50 NIKITA:60)", "set agent 3 (LAZARUS:70 KUKU:80 REI:110)",
        "set agent 4 (...)", "start mission"}},
      {"character20", {"set exp", "add skill point"}},
      {"debugMissionResult", {"Disp Mission Clear Time"}},
      {"debugNotification",
       {"local notification time", "local notification text", "send local notification"}},
      {"debugSystem", {"reboot", "set fixed time", "set offset time"}},
      {"debugSystem.time", {"enable", "year", "month", "day", "hour", "min", "sec"}},
      {"debugSystem.offsetTime", {"offset time (sec)"}},
      {"debugChallenge", {"get reward (input id)"}},
  };
  for (const LevelRows& level : levels) {
    SCOPED_TRACE(level.level);
    EXPECT_EQ(labels(std::string(level.level)), level.labels);
  }
  const std::vector<std::string> heroes = labels(std::string("debugCharacter"));
  // Four setting rows come first, then one row per hero. This has to be an ASSERT, since the
  // iterator range and the index 4 below would reach past a shorter list.
  ASSERT_EQ(heroes.size(), 4u + 9u);
  EXPECT_EQ(std::vector<std::string>(heroes.begin(), heroes.begin() + 4),
            (std::vector<std::string>{"set character skill 1 level", "set character skill 2 level",
                                      "set character skill 3 level", "set team level"}));
  EXPECT_EQ(heroes[4], "set status:" + L("FullName:10"));
  EXPECT_EQ(heroes.back(), "set status:" + L("FullName:110"));
  EXPECT_EQ(entry(std::string("debugCharacter"), heroes.back()).child, "character110");
  EXPECT_EQ(menu().getMenuList(std::string("debugAchievement")).size(), 9u);
}

TEST_F(DebugMenuCtrl, StartingTwiceBuildsOneButtonAndOneTree) {
  ASSERT_TRUE(menu().initialized()) << "the home map started it";
  const std::size_t rows = menu().debugMenuList().size();
  EXPECT_EQ(buttonsOnStage(), 1);
  // A second start without a finish in between must change nothing, or the stage would gather one
  // more button each time the menu is started.
  menu().start(game());
  EXPECT_EQ(buttonsOnStage(), 1);
  EXPECT_EQ(menu().debugMenuList().size(), rows);
}

TEST_F(DebugMenuCtrl, FinishTakesButtonAndTreeAwayAndTheNextStartRebuildsThemAfresh) {
  // The typed 30 is there to be lost: it differs from the starting value 10, so the last check can
  // tell a rebuilt tree from one that was kept.
  typeInto(std::string("debugNotification"), "local notification time", "30");
  menu().finish();
  EXPECT_FALSE(menu().initialized());
  EXPECT_EQ(buttonsOnStage(), 0);
  EXPECT_TRUE(menu().debugMenuList().empty());
  menu().start(game());
  EXPECT_EQ(buttonsOnStage(), 1);
  EXPECT_FALSE(menu().debugMenuList().empty());
  EXPECT_EQ(shown(std::string("debugNotification"), "local notification time"), "10")
      << "the working values start afresh";
}

TEST_F(DebugMenuCtrl, TheButtonOpensTheTopLevelDrawnInTableOrder) {
  openMenu();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->titleText(), dev::DebugMenuOverlay::kTitle);
  // An ASSERT, because front(), back() and the first two rows are read next and need at least two
  // drawn rows.
  ASSERT_EQ(overlay()->rows().size(), 8u);
  EXPECT_EQ(overlay()->rows().front().entry.text1, "Open Achivement");
  EXPECT_EQ(overlay()->rows().back().entry.text1, "Open Challange");
  const double gap = overlay()->rows()[1].bar->y - overlay()->rows()[0].bar->y;
  EXPECT_DOUBLE_EQ(gap, dev::DebugMenuOverlay::kRowGap);
}

// Follows one value through the levels. Typing "0201" stores the number 201 at once, while the
// open field keeps the typed characters. Only when the level is drawn again do the row and the
// field show "201".
TEST_F(DebugMenuCtrl, LeavingAnInputLevelShowsTheNewValueOnItsLevel) {
  const std::string weather = "Weather (CLEAR:200 RAIN:201 SNOW:202 INTERIOR:203)";
  openMenu();
  tapDrawn("Open Mission Enviroment");
  ASSERT_NE(drawnRow(weather), nullptr);
  tapDrawn(weather);
  ASSERT_NE(overlay(), nullptr);
  ASSERT_NE(overlay()->entry(), nullptr) << "the input level";
  EXPECT_EQ(overlay()->entry()->text(), "") << "false pre-fills an empty field";
  typeInField("0201");
  EXPECT_EQ(switches()["devWeather"], 201);
  ASSERT_NE(overlay()->entry(), nullptr) << "the level stays open";
  EXPECT_EQ(overlay()->entry()->text(), "0201");

  rig.pressBack();
  rig.settle();
  ASSERT_NE(drawnRow(weather), nullptr) << "back on the environment level";
  EXPECT_TRUE(showsText("201"));
  tapDrawn(weather);
  EXPECT_EQ(overlay()->entry()->text(), "201") << "the stored value pre-fills the field";
  // From the input level it takes three presses of back to leave: to the environment level, to the
  // top level, and then out of the menu.
  rig.pressBack();
  rig.settle();
  rig.pressBack();
  rig.settle();
  EXPECT_EQ(overlay()->rows().size(), 8u) << "the top level";
  rig.pressBack();
  rig.settle();
  EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
}

TEST_F(DebugMenuCtrl, ARowThatNeitherOpensNorActsDoesNothing) {
  // A recorded battle gives a row that has neither a child level nor an action. The menu is
  // finished and started again because the rows are made when the tree is built.
  menu().sendMissionStart("beta.125");
  rig.run(1000);
  menu().sendMissionEnd("beta.125");
  menu().finish();
  menu().start(game());
  openMenu();
  tapDrawn("Open Mission Result");
  ASSERT_NE(drawnRow("beta.125"), nullptr);
  // The row is looked up again after the tap. Had the tap opened another level or closed the menu,
  // the lookup would give null.
  tapDrawn("beta.125");
  ASSERT_NE(drawnRow("beta.125"), nullptr) << "still the results level";
}

TEST_F(DebugMenuCtrl, TheTopLevelMatchesItsGolden) {
  openMenu();
  rig.run(1000);  // the title's delay
  EXPECT_TRUE(rig.matchesGolden("screens/debugMenu-top.png"));
}

TEST_F(DebugMenuCtrl, AnInputLevelMatchesItsGolden) {
  // The text is entered before the menu opens, so that the field comes up already filled for the
  // picture.
  typeInto(std::string("debugNotification"), "local notification text", "check the briefing");
  openMenu();
  tapDrawn("Open Local Notification");
  tapDrawn("local notification text");
  rig.run(1000);
  EXPECT_TRUE(rig.matchesGolden("screens/debugMenu-input.png"));
}

// --- clear times

TEST_F(DebugMenuCtrl, TwoStartsThenOneEndCompleteOnlyTheLast) {
  // The count is taken first and used as an offset, so the test does not depend on how many
  // battles were recorded earlier.
  const std::size_t before = menu().missionResult().size();
  menu().sendMissionStart("beta.125");
  rig.run(500);
  menu().sendMissionStart("beta.126");
  rig.run(2500);
  // Only the 2500 ms since the second start count, and they come back as 2.5 seconds. Timing from
  // the first start would give 3.0.
  EXPECT_NEAR(menu().sendMissionEnd("beta.126"), 2.5, 1e-9);
  ASSERT_EQ(menu().missionResult().size(), before + 2);
  EXPECT_FALSE(menu().missionResult()[before].endTime) << "the earlier one never ends";
  EXPECT_TRUE(menu().missionResult()[before + 1].endTime);
}

// Zero is the answer both when nothing has started and when the id differs from the running
// battle's. In the second case the open record stays open, so the right end can still complete it.
TEST_F(DebugMenuCtrl, AnEndOfAnotherMissionGivesZeroAndRecordsNothing) {
  EXPECT_EQ(menu().sendMissionEnd("beta.125"), 0) << "nothing started";
  menu().sendMissionStart("beta.125");
  rig.run(1000);
  EXPECT_EQ(menu().sendMissionEnd("beta.126"), 0);
  EXPECT_FALSE(menu().missionResult().back().endTime);
}

TEST_F(DebugMenuCtrl, TheClearTimeSwitchTakesZeroAndEmptyAsOff) {
  const dev::LevelKey results = std::string("debugMissionResult");
  const std::string row = "Disp Mission Clear Time";
  struct Case {
    const char* typed;
    bool on;
  };
  // The cases alternate between on and off, so each one has to change the switch to pass. Text and
  // negative numbers turn it on. Only the empty text and a number equal to zero, "0.0" included,
  // turn it off, and the row then shows "1" or "0" instead of what was typed.
  for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"yes", true}, Case{"", false},
                       Case{"-2", true}, Case{"0.0", false}}) {
    SCOPED_TRACE(c.typed);
    typeInto(results, row, c.typed);
    EXPECT_EQ(menu().isDispMissionClearTime(), c.on);
    EXPECT_EQ(shown(results, row), c.on ? "1" : "0");
  }
}

TEST_F(DebugMenuCtrl, ABattleRowReadsItsClearTimeNewestFirstAndSurvivesFinish) {
  typeInto(std::string("debugMissionResult"), "Disp Mission Clear Time", "1");
  menu().sendMissionStart("beta.125");
  // 12340 ms makes 12.34 seconds, a value that shows both decimals of the text checked at the end.
  rig.run(12340);
  menu().sendMissionEnd("beta.125");
  menu().sendMissionStart("beta.126");
  rig.run(1000);
  menu().sendMissionEnd("beta.126");
  menu().sendMissionStart("beta.127");  // not over: no row
  // Finishing and starting again builds the rows from the recorded battles. The records and the
  // clear time switch outlast this, unlike the working values of the notification level.
  menu().finish();
  menu().start(game());
  EXPECT_TRUE(menu().isDispMissionClearTime()) << "kept over finish";
  const std::vector<std::string> rows = labels(std::string("debugMissionResult"));
  // The switch's own row comes first, followed by the two finished battles. The open beta.127
  // would have made it four.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "beta.126");
  EXPECT_EQ(rows[2], "beta.125");
  EXPECT_EQ(shown(std::string("debugMissionResult"), "beta.125"), "CLEAR TIME:12.34 [SEC]");
}

// A debug test battle won in the running game: its end reports the mark, the menu records the
// battle, and with the clear time on the alert shows how long it took.
class DebugMenuCtrlBattle : public DebugMenuCtrl {
 protected:
  // DebugMenuCtrl inherits the base fixture's constructors, which is what lets the setting be
  // passed on from here. The test itself gives the heroes no orders.
  DebugMenuCtrlBattle() : DebugMenuCtrl({{"VOSTREL_DEV_HERO_AI", "true"}}) {}
};

TEST_F(DebugMenuCtrlBattle, AWonDebugBattleReportsItsMarkAndShowsItsClearTime) {
  constexpr double kKnockOut = 100000;
  // The reply has to be ready before the battle ends, because the report is sent from inside the
  // run loop below.
  rig.answer("user", "endMission", Json{{"rewards", Json::object()}});
  // Heroes 10 and 20 are put into the player's roster because the battle state below is made for
  // the same two.
  for (const int charId : {10, 20}) {
    CharacterBase hero;
    hero.charId = charId;
    game().updateCharacter(hero);
  }
  // The switch must be on before the battle ends, since the closing alert is where the clear time
  // is looked for.
  typeInto(std::string("debugMissionResult"), "Disp Mission Clear Time", "1");
  Json state = vostrel::testing::heroesAgainstAMonster({10, 20});
  state["mission"]["objectives"] = Json::array({{{"type", 1}}});
  state["mission"]["isDebugTest"] = true;
  const std::string sid = state.value("sid", "");
  const std::size_t before = menu().missionResult().size();
  ASSERT_TRUE(rig.openBattle(state));
  ASSERT_EQ(menu().missionResult().size(), before + 1) << "the battle's start is recorded";
  EXPECT_EQ(menu().missionResult().back().sid, sid);
  // The units can be changed only once openBattle() has succeeded. Setting the value on each enemy
  // brings the win about without playing the fight out.
  for (battle::Character* unit : rig.battle()->getCharacters()) {
    if (unit->getTeam() == C::TEAM::ENEMY) unit->state().hp.black = kKnockOut;
  }
  // A counter game would hold the battle up, so it is tapped whenever its overlay is showing. The
  // loop stops only when a dialog is open and the end is recorded, as either one alone could come
  // before the other.
  ASSERT_TRUE(rig.runBattleUntil([this] {
    if (rig.root.scenes().overlayName() == "missionCountergame") rig.tap(240, 160);
    return rig.root.ui().dialogs().anyOpen() && menu().missionResult().back().endTime;
  })) << lastSteps() << "; endMission sent " << rig.sentCount("user", "endMission")
        << ", dialog " << rig.root.ui().dialogs().anyOpen() << ", ended "
        << bool(menu().missionResult().back().endTime);
  // Checked again on its own because endTime is dereferenced just below.
  ASSERT_TRUE(menu().missionResult().back().endTime);
  const MissionTiming& timed = menu().missionResult().back();
  std::array<char, 64> expected{};
  // A played battle has no fixed length, so the expected text is worked out from the recorded
  // times, with the same two decimals as the menu's row.
  std::snprintf(expected.data(), expected.size(), "CLEAR TIME:%.2f [SEC]",
                *timed.endTime - timed.startTime);
  EXPECT_TRUE(showsText(expected.data()));
  // Address and body must both match, so a report without the mark would count as 0 and one sent
  // twice as 2.
  const auto reports = std::ranges::count_if(rig.transport->started(), [](const auto& r) {
    return r.url.find("/user/endMission?") != std::string::npos &&
           r.body.find("isDebugTest") != std::string::npos;
  });
  EXPECT_EQ(reports, 1) << "the report carries the mark";
}

}  // namespace
}  // namespace vostrel::app::testing
