// The road from a battle's end in the running game, on the stepped clock with the heroes' own
// AI: a won fixture battle ends through "missionResult", whose tap goes home to "menu"; a lost
// one asks whether to retry, and "Retry" passes through "missionRetry" into a battle built
// afresh from the state set up for it; a battle that leads straight on to a next mission goes
// through "missionRetry" into that mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "core/defines_core.hpp"
#include "core/defines_progress.hpp"
#include "heroes_against_a_monster.hpp"
#include "model/character_base.hpp"
#include "platform/log.hpp"
#include "support/capture.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr int kFirstHero = 10;
constexpr int kSecondHero = 20;
constexpr std::int64_t kEarnedCash = 300;
constexpr const char* kNextMission = "tests.test5";
// A knock-out's worth of damage: the next clean-up takes the unit off the board.
constexpr double kKnockOut = 100000;
// The result's sequence with no items and a stamp or two, with room to spare.
constexpr double kPastTheSequenceMs = 6000;
constexpr platform::Point kAnywhere{240, 160};
constexpr const char* kResult = "missionResult";
constexpr const char* kCounterGame = "missionCountergame";
constexpr int kRounds = 4;
constexpr int kDefeatThemAll = 1;  // the objective
constexpr std::size_t kStepsShown = 15;

class MissionResultRoad : public ::testing::Test {
 protected:
  MissionResultRoad() {
    rig.start();
    rig.answer("user", "endMission", Json{{"rewards", Json::object()}});
    // The heroes are the player's own, so the ending and the result find their records.
    for (const int charId : {kFirstHero, kSecondHero}) {
      CharacterBase hero;
      hero.charId = charId;
      game().updateCharacter(hero);
    }
    rig.settle();
  }

  Game& game() { return rig.game(); }
  platform::SceneManager& scenes() { return rig.root.scenes(); }

  // The fixture battle, won once its monster is down.
  static Json toDefeatTheMonster() {
    Json state = vostrel::testing::heroesAgainstAMonster({kFirstHero, kSecondHero});
    state["mission"]["objectives"] = Json::array({{{"type", kDefeatThemAll}}});
    return state;
  }
  // The battle of that state with kEarnedCash in its rewards, brought to its board.
  std::shared_ptr<battle::MissionScene> openBattle(const Json& state) {
    EXPECT_TRUE(rig.openBattle(state));
    std::shared_ptr<battle::MissionScene> scene = rig.battle();
    if (scene) scene->rewards()["cash"] = kEarnedCash;
    return scene;
  }
  static void knockOutTheEnemy(battle::MissionScene& scene) {
    for (battle::Character* unit : scene.getCharacters()) {
      if (unit->getTeam() == C::TEAM::ENEMY) unit->state().hp.black = kKnockOut;
    }
  }
  static void knockOutTheHeroes(battle::MissionScene& scene) {
    for (battle::Character* unit : scene.getPlayerCharacters()) unit->state().hp.black = kKnockOut;
  }
  bool isLive(const std::string& name) {
    return std::ranges::count(scenes().sceneNames(), name) > 0;
  }
  // The battle run until `reached`, its counter games tapped as they show.
  bool runUntil(const std::function<bool()>& reached) {
    for (int round = 0; round < kRounds; ++round) {
      const bool got = rig.runBattleUntil([this, &reached] {
        if (scenes().overlayName() == kCounterGame) rig.tap(kAnywhere.x, kAnywhere.y);
        return reached();
      });
      if (got) return true;
    }
    return false;
  }
  // On the way, or what the battle last did when it never got there.
  ::testing::AssertionResult runUntilResult() {
    if (runUntil([this] { return scenes().overlayName() == kResult; })) {
      return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failed = ::testing::AssertionFailure();
    failed << "no result; the battle's last steps:";
    if (rig.battle()) {
      const std::vector<std::string>& steps = rig.battle()->steps();
      for (std::size_t k = steps.size() > kStepsShown ? steps.size() - kStepsShown : 0;
           k < steps.size(); ++k) {
        failed << "\n  " << steps[k];
      }
    }
    return failed;
  }
  // Past the result's sequence, then one tap anywhere.
  void tapAfterTheSequence() {
    rig.run(kPastTheSequenceMs);
    rig.tap(kAnywhere.x, kAnywhere.y);
  }
  bool runUntilScene(const std::string& name) {
    return runUntil([this, &name] {
      return scenes().currentSceneName() == name && scenes().overlay() == nullptr &&
             scenes().idle();
    });
  }

  ScreenRig rig{{{"VOSTREL_DEV_HERO_AI", "true"}}};
};

TEST_F(MissionResultRoad, AWonBattleEndsThroughTheResultAndATapGoesHome) {
  const std::int64_t cashBefore = game().getCash();
  std::shared_ptr<battle::MissionScene> scene = openBattle(toDefeatTheMonster());
  ASSERT_TRUE(scene);
  knockOutTheEnemy(*scene);
  ASSERT_TRUE(runUntilResult()) << "the battle ends through the result";
  EXPECT_EQ(game().getCash(), cashBefore + kEarnedCash) << "booked at the build";
  rig.tap(kAnywhere.x, kAnywhere.y);
  rig.run(100);
  EXPECT_EQ(scenes().overlayName(), kResult) << "a tap during the sequence does nothing";
  tapAfterTheSequence();
  ASSERT_TRUE(runUntilScene("menu"));
  EXPECT_EQ(game().getCash(), cashBefore + kEarnedCash) << "credited once";
}

using MissionRetry = MissionResultRoad;

TEST_F(MissionRetry, ALostBattlesRetryPassesThroughTheRetrySceneIntoAFreshBattle) {
  game().updateMissionsProgress(C::MISSIONS::TUTORIAL_1, true, false);  // giving up is allowed
  Random rules(1);
  ASSERT_FALSE(game().setupMission(Json{{"sid", kNextMission}, {"key", "k"}},
                                   {game().getCharacter(kFirstHero)}, rules));
  std::shared_ptr<battle::MissionScene> failed = openBattle(game().getMissionState());
  ASSERT_TRUE(failed);
  knockOutTheHeroes(*failed);
  ASSERT_TRUE(runUntilResult());
  tapAfterTheSequence();
  ASSERT_TRUE(runUntil([this] { return rig.root.ui().dialogs().anyOpen(); }))
      << "the retry question";
  rig.pressEnter();  // its last button: "Retry"
  ASSERT_TRUE(runUntil([this, &failed] {
    return rig.battle() && rig.battle() != failed && rig.battle()->isReady();
  }));
  EXPECT_EQ(scenes().currentSceneName(), "mission");
  EXPECT_EQ(game().getMissionState().value("sid", ""), kNextMission);
  EXPECT_TRUE(failed->exited()) << "the failed battle is gone with the retry";
  EXPECT_FALSE(isLive("missionRetry")) << "it handed over and was removed";
  for (battle::Character* unit : rig.battle()->getCharacters()) {
    EXPECT_LT(unit->state().hp.black, kKnockOut) << "nobody comes back knocked out";
  }
}

TEST_F(MissionRetry, ABattleThatLeadsOnGoesThroughTheRetrySceneIntoTheNextMission) {
  Json state = toDefeatTheMonster();
  state["mission"]["forceNextMission"] = kNextMission;
  std::shared_ptr<battle::MissionScene> first = openBattle(state);
  ASSERT_TRUE(first);
  knockOutTheEnemy(*first);
  ASSERT_TRUE(runUntilResult());
  tapAfterTheSequence();
  ASSERT_TRUE(runUntil([this, &first] {
    return rig.battle() && rig.battle() != first && rig.battle()->isReady();
  }));
  EXPECT_EQ(scenes().currentSceneName(), "mission");
  EXPECT_EQ(game().getMissionState().value("sid", ""), kNextMission);
}

}  // namespace
}  // namespace vostrel::app::testing
