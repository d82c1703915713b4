// Which scene the game opens once set up: a saved battle resumes in the tutorial, is asked
// about outside it, and "top" opens with a black fade when there is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/first_scene.hpp"

namespace vostrel {
namespace {

using platform::Json;

// The fields from missionState to devMission go into the choice, and those from kind onwards are
// expected of it.
struct Case {
  const char* name;
  Json missionState;
  bool tutorial;
  std::string devStartScene;
  bool devQuit;
  std::string devMission;
  FirstScene::Kind kind;
  std::string scene;
  double delayMs;
  bool black;
  // Filled only when the player is asked about the saved battle; empty when a scene opens
  // directly.
  std::string missionName;
};

TEST(FirstScene, FirstRuleThatAppliesWins) {
  const Json battle = {{"sid", "story.main.1-1"}};
  // The rows fix the order of the rules: the developer's start scene and quit each win over the
  // developer's mission, and that mission wins over a saved battle. The black fade and the short
  // delay of 10 ms belong to the rows with neither a battle nor a developer setting.
  const std::vector<Case> cases = {
      {"empty state", Json(), false, "", false, "", FirstScene::Kind::Open, "top", 10, true, ""},
      {"empty record", Json::object(), false, "", false, "", FirstScene::Kind::Open, "top", 10, true,
       ""},
      {"tutorial battle", battle, true, "", false, "", FirstScene::Kind::Open, "mission", 100, false,
       ""},
      {"battle outside the tutorial", battle, false, "", false, "", FirstScene::Kind::AskSaved,
       "mission", 100, false, "missions.story.main.1"},
      {"developer's start scene", battle, false, "menu", false, "", FirstScene::Kind::Open, "menu",
       100, false, ""},
      {"developer's quit", battle, false, "", true, "", FirstScene::Kind::Open, "top", 100, false,
       ""},
      {"developer's mission over a saved battle", battle, false, "", false, "beta.125",
       FirstScene::Kind::Open, "mission", 100, false, ""},
      {"developer's start scene before the mission", Json(), false, "menu", false, "beta.125",
       FirstScene::Kind::Open, "menu", 100, false, ""},
      {"developer's quit before the mission", Json(), false, "", true, "beta.125",
       FirstScene::Kind::Open, "top", 100, false, ""},
  };
  for (const Case& c : cases) {
    const FirstScene got = chooseFirstScene({.missionState = c.missionState,
                                             .tutorialMode = c.tutorial,
                                             .devStartScene = c.devStartScene,
                                             .devQuitMission = c.devQuit,
                                             .devMission = c.devMission});
    EXPECT_EQ(got.kind, c.kind) << c.name;
    EXPECT_EQ(got.scene, c.scene) << c.name;
    EXPECT_EQ(got.delayMs, c.delayMs) << c.name;
    EXPECT_EQ(got.blackFade, c.black) << c.name;
    EXPECT_EQ(got.missionName, c.missionName) << c.name;
    // Follows the quit setting alone, so it is set even in the row that has no saved battle to
    // clear.
    EXPECT_EQ(got.clearMission, c.devQuit) << c.name;
    // The developer's mission is handed on only when the mission scene opens. With "menu" or "top"
    // chosen, "beta.125" must not come through.
    const bool setsUpMission = c.scene == "mission" && !c.devMission.empty();
    EXPECT_EQ(got.devMission, setsUpMission ? c.devMission : "") << c.name;
  }
}

// "story.main.1-1" is cut to "story.main.1" and gets the prefix "missions.". "side.a-2-3" shows
// that the first dash counts and not the last, and "free", with no dash, is kept whole.
TEST(FirstScene, TheQuestionNamesTheArcBeforeTheFirstDash) {
  EXPECT_EQ(savedMissionName({{"sid", "story.main.1-1"}}), "missions.story.main.1");
  EXPECT_EQ(savedMissionName({{"sid", "side.a-2-3"}}), "missions.side.a");
  EXPECT_EQ(savedMissionName({{"sid", "free"}}), "missions.free");
}

}  // namespace
}  // namespace vostrel
