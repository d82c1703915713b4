// The Game's missions: a saved battle resumes from its set-up, set-up refuses a mission
// without a file, and a battle's progress and rewards travel with the save state.
#include <gtest/gtest.h>

#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Passes one saved battle through restoring, saving and storing again, and checks which parts
// survive each step. Placed tokens, team and rewards come through the restore unchanged, while
// storing the state again rebuilds the heroes from the team and empties the boosts. The remaining
// tests cover what leaves no mission state behind, and progress that must reach the save.
class GameMissions : public GameNavigationFixture {
 protected:
  // Builds a fresh record on each call, so a test can compare the game's state with an untouched
  // copy. The character list is empty on purpose: heroes found there later must come from the
  // team.
  static Json savedBattle() {
    CharacterBase a;
    a.charId = 10;
    a.xp = 140;
    CharacterBase b;
    b.charId = 20;
    return Json{{"sid", "7"},
                {"team", {a.toJson(), b.toJson()}},
                {"boosts", {{"1", 3}}},
                {"earnedRewards", {{"cash", 40}}},
                {"mission",
                 {{"tokens",
                   {{"characters", Json::array()},
                    {"placed", {{{"charId", 502}, {"team", 20}, {"i", 7}, {"j", 3}}}}}}}}};
  }
};

TEST_F(GameMissions, ASavedBattleResumesFromItsSetUp) {
  // This save carries no client version and its battle is kept; a version that does not match
  // drops it.
  game.restoreSaveState(Json{{"missionState", savedBattle()}});
  const Json& state = game.getMissionState();
  EXPECT_EQ(state["mission"]["tokens"]["placed"], savedBattle()["mission"]["tokens"]["placed"]);
  EXPECT_EQ(state["team"], savedBattle()["team"]);
  EXPECT_EQ(game.getMissionRewards(), (Json{{"cash", 40}}));

  const std::optional<Json> saved = game.prepareSaveState();
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["missionState"], state) << "the save keeps what resumed";

  // The battle scene stores the state again before it opens: agents rebuilt, boosts emptied.
  game.setMissionState(state);
  EXPECT_EQ(game.getMissionState()["boosts"], Json::object());
  const Json& heroes = game.getMissionState()["mission"]["tokens"]["characters"];
  // The saved list was empty, so these two come from the two team members, in team order: the
  // first brings its 140 xp and the second gets id 2.
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_EQ(heroes[0]["xp"], 140);
  EXPECT_EQ(heroes[1]["id"], 2);
  // Storing the state again must not lose the 40 cash already earned.
  EXPECT_EQ(game.getMissionRewards(), (Json{{"cash", 40}}));
}

TEST_F(GameMissions, ABattleOfAnotherVersionIsDropped) {
  game.restoreSaveState(Json{{"clientVersion", -1}, {"missionState", savedBattle()}});
  EXPECT_TRUE(game.getMissionState().is_null());
}

TEST_F(GameMissions, SetUpRefusesAMissionWithoutAFileAndStoresNothing) {
  Random rules(1);
  const std::optional<std::string> err = game.setupMission(Json{{"sid", "404"}}, {}, rules);
  ASSERT_TRUE(err);
  // The error names the file that was looked for, built from the sid "404".
  EXPECT_NE(err->find("missions.404"), std::string::npos) << *err;
  EXPECT_TRUE(game.getMissionState().is_null());
}

TEST_F(GameMissions, ProgressIsSavedAsUnsentProgress) {
  game.updateMissionsProgress("3", true, false);
  EXPECT_TRUE(game.isMissionCleared("3"));
  const std::optional<Json> saved = game.prepareSaveState();
  ASSERT_TRUE(saved);
  // The cleared mission is stored under its sid, with "c" set to 1.
  EXPECT_EQ((*saved)["dirtyProgress"]["3"]["c"], 1);
}

}  // namespace
}  // namespace vostrel::testing
