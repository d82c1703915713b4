// The end of an action and of the mission in the running battle scene: a knock-out leaves the
// board at the clean-up, the battle then ends through gotoRewards with its rewards record and
// the result overlay, the side menu's exit asks twice, team sync fills the gauge and offers
// the V-Skill, a mission story plays at its turn and a reward is booked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/control/team_sync_flow.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kLetsDoIt = battle::TeamSyncFlow::kLetsDoItOption;
// The answers count from 1 and the second prompt swaps the order. Answering 1 twice would
// therefore pick "Escape" and then "Stay", and the exit would not go through.
constexpr int kEscape = 1;        // first of "Escape", "Stay"
constexpr int kEscapeAgain = 2;   // second of "Stay", "Escape"
constexpr int kLeaderSkillId = 9101;

// Gives the first enemy in the scene's list, or null when none is left; the clean-up test uses
// that null as proof that the board has no enemy.
Character* enemyOf(battle::MissionScene& scene) {
  for (Character* unit : scene.getCharacters()) {
    if (unit->getTeam() == C::TEAM::ENEMY) return unit;
  }
  return nullptr;
}

// Compares whole lines, so a call recorded with further arguments does not match its shorter form.
bool called(const std::vector<std::string>& calls, const std::string& call) {
  return std::ranges::find(calls, call) != calls.end();
}

// The sample battle up to its first turn, its one enemy knocked out there: the next action's
// clean-up takes it off the board and the battle is won.
class MissionSceneCleanup : public BattleTest {
 protected:
  // The result's answer is queued before the scene starts, because the battle runs on to its end
  // inside this method. The knock-out is written into the enemy's state after the first turn has
  // begun, and the long run then gives the turn loop time to reach the clean-up and the ending.
  battle::MissionScene& knockOutTheEnemy() {
    rig.host.state["mission"]["objectives"] = Json::array({{{"type", 1}}});  // defeat them all
    rig.decisions.add(battle::DecisionKind::Result, Json());
    battle::MissionScene& scene = rig.createAndEnter();
    rig.runToFirstTurn();
    Character* enemy = enemyOf(scene);
    // An ASSERT cannot be used in a function that returns a value, so a missing enemy is reported
    // here and skipped by the `if`. `enemyId` then stays 0, which the clean-up test checks first.
    EXPECT_NE(enemy, nullptr);
    if (enemy) {
      // The id is kept because the character leaves the scene during the run below; afterwards the
      // tests look it up by id and do not touch the old pointer.
      enemyId = enemy->getId();
      enemy->state().hp.black = 100000;
    }
    rig.run(30000);
    return scene;
  }
  int enemyId = 0;
};

TEST_F(MissionSceneCleanup, AKnockedOutEnemyLeavesTheBoardAtTheCleanUp) {
  battle::MissionScene& scene = knockOutTheEnemy();
  ASSERT_NE(enemyId, 0);
  EXPECT_TRUE(inOrder(scene.steps(), {"doCleanup", "renderDeath " + std::to_string(enemyId)}));
  EXPECT_EQ(scene.getCharacter(enemyId), nullptr) << "the enemy left the scene";
  EXPECT_EQ(countOf(rig.host.calls, "challenge enemyKO " + std::to_string(kMonsterId)), 1)
      << "told once, though both clean-ups of the action and the later ones walk the list";
  EXPECT_EQ(enemyOf(scene), nullptr);
}

using MissionSceneEnding = MissionSceneCleanup;

TEST_F(MissionSceneEnding, AWonBattleEndsThroughGotoRewardsWithItsRecord) {
  battle::MissionScene& scene = knockOutTheEnemy();
  EXPECT_EQ(scene.turnLoop().outcome(), battle::MissionOutcome::Complete);
  EXPECT_TRUE(inOrder(rig.host.calls, {"requestServer user endMission",
                                       "updateMissionsProgress 0101 successful perfect",
                                       "clearMissionState", "gotoScene menu"}))
      << ::testing::PrintToString(rig.host.calls);
  const Json& sent = rig.host.ending.sent;
  EXPECT_EQ(sent.value("missionId", ""), "0101");
  // The fallback is the opposite of the expected value, so a record without the field fails
  // instead of passing unnoticed. `isPerfect` below is read the same way.
  EXPECT_EQ(sent.value("failure", true), false);
  const Json& rewards = sent.at("rewards");
  EXPECT_EQ(rewards.value("isPerfect", false), true) << "nobody of the team was hurt";
  ASSERT_TRUE(rewards.contains("xpBoosts"));
  EXPECT_TRUE(rewards["xpBoosts"].contains("10")) << "per-hero maps are keyed by charId text";
  EXPECT_EQ(rewards.at("team").size(), 4u);
  EXPECT_TRUE(rig.host.ending.committed.is_null()) << "nothing stays committed after success";
}

TEST_F(MissionSceneEnding, ARestartWithACommittedRecordSendsThatRecord) {
  // The committed record has to be in the host before the scene is created. The scene then goes
  // straight to the ending, so the test uses `settle` and not `runToFirstTurn`: no first turn is
  // taken, as the `updateTurn first` check confirms.
  rig.host.rewards = {{"cash", 100}, {"xp", {{"10", 30}}}};
  rig.decisions.add(battle::DecisionKind::Result, Json());
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  EXPECT_TRUE(inOrder(rig.host.calls, {"requestServer user endMission", "gotoScene menu"}))
      << ::testing::PrintToString(rig.host.calls);
  // The order check alone would also accept a second request, so the count makes sure the rewards
  // are sent once.
  EXPECT_EQ(countOf(rig.host.calls, "requestServer user endMission"), 1);
  const Json& sent = rig.host.ending.sent.at("rewards");
  EXPECT_EQ(sent.value("cash", 0), 100);
  EXPECT_EQ(sent["xp"].value("10", 0), 30) << "the committed figures, not new ones";
  EXPECT_FALSE(rig.stepTaken("updateTurn first"));
  EXPECT_TRUE(scene.hasCommittedRewards());
}

TEST_F(MissionSceneEnding, WithoutAGameToBookItTheEndOnlyWarns) {
  rig.host.booksEndings = false;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  // The completion writes into the same call list as the host, so it can be counted there. It must
  // run even when nobody books the ending, or whoever waits on `gotoRewards` would never go on.
  Completion done = [this] { rig.host.calls.push_back("done"); };
  scene.gotoRewards(done);
  rig.run(100);
  EXPECT_EQ(countOf(rig.host.calls, "done"), 1);
  EXPECT_FALSE(called(rig.host.calls, "requestServer user endMission"));
  EXPECT_FALSE(rig.warnings.empty());
}

TEST_F(MissionSceneEnding, TheSideMenusExitAsksTwiceAndKeepsNothing) {
  // The exit depends on this flag; with it unset the same call only completes, as the next test
  // shows.
  rig.host.tutorialCleared = true;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  // Both answers are queued before the call that asks for them, in the order of the two prompts.
  rig.decisions.add(battle::DecisionKind::Select, kEscape);
  rig.decisions.add(battle::DecisionKind::Select, kEscapeAgain);
  int completions = 0;
  scene.retireMission([&completions] { ++completions; });
  rig.run(5000);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(called(rig.host.calls, "gotoScene menu"));
  // Leaving by the menu returns to the menu scene without sending an ending and without committing
  // rewards, unlike a won battle.
  EXPECT_FALSE(called(rig.host.calls, "requestServer user endMission"));
  EXPECT_FALSE(called(rig.host.calls, "commitMissionRewards"));
}

TEST_F(MissionSceneEnding, BeforeTheFirstTutorialIsClearedTheExitDoesNothing) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  int completions = 0;
  scene.retireMission([&completions] { ++completions; });
  rig.run(1000);
  // A refused exit still reports back once, so the caller is not left waiting.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(called(rig.host.calls, "gotoScene menu"));
}

class MissionSceneSync : public BattleTest {
 protected:
  // Looks the hero up by charId, not by unit id, and dereferences the result, so it may be called
  // only while that hero is on the board.
  Character& hero(battle::MissionScene& scene) { return *scene.getCharacterByCharId(kHeroId); }
};

TEST_F(MissionSceneSync, ATriggersGainGoesStraightIntoTheGauge) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  // The gain is measured from the bar's present value, so the check does not depend on what the
  // battle added before.
  const double before = scene.teamSyncBar().getTeamSync();
  scene.gainTeamSync(30);
  EXPECT_EQ(scene.teamSyncBar().getTeamSync(), before + 30);
  // The bar is full at 100, so a gain of 200 overshoots from any start and has to end at the
  // maximum.
  scene.gainTeamSync(200);
  EXPECT_TRUE(scene.teamSyncBar().isMax());
  EXPECT_TRUE(rig.decisions.asked().empty()) << "a trigger's gain offers nothing";
}

// The build switch sets the bar's start in developer builds only; any true value but a number
// fills it.
TEST_F(MissionSceneSync, TheDeveloperSwitchSetsTheBarsStart) {
  struct Case {
    platform::Json setting;
    bool developer;
    double start;
  };
  // The number 40 is taken as it is, `true` and "full" fill the bar to 100, and an empty setting
  // leaves it at 0 even in a developer build. The fourth case repeats 40 without the developer
  // flag and must give 0.
  const Case cases[] = {{40, true, 40}, {true, true, 100}, {"full", true, 100},
                        {40, false, 0}, {platform::Json(), true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.dump() + (c.developer ? " developer" : " release"));
    // Each case gets its own rig, since the switch and the build flag are set before the scene is
    // created. The bar is read before any further time is run, so no gain of the battle is mixed
    // in.
    BattleRig local;
    local.host.teamSyncSwitch = c.setting;
    local.host.developerBuild = c.developer;
    battle::MissionScene& scene = local.createAndEnter();
    EXPECT_EQ(scene.teamSyncBar().getTeamSync(), c.start);
  }
}

TEST_F(MissionSceneSync, AGainThatFillsTheGaugeOffersTheVSkill) {
  rig.unitModel.skillInfos[kHeroId] = {
      {"leader", {{"id", kLeaderSkillId}, {"name", "Grand Finale"}, {"description", "-"}}}};
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  // 95 plus the gain of 12 passes 100, so this one gain fills the bar and brings up the offer.
  scene.teamSyncBar().setTeamSync(95);
  rig.decisions.add(battle::DecisionKind::Select, kLetsDoIt);
  scene.setCurrentCharacter(&hero(scene));
  // Empty until the callback runs, which tells "not answered yet" apart from a bonus that carries
  // no leader skill.
  std::optional<battle::TeamSyncBonus> bonus;
  int completions = 0;
  scene.renderTeamSyncUp(12, [&](battle::TeamSyncBonus given) {
    bonus = given;
    ++completions;
  });
  // Small steps stop the clock right after the callback, so the battle has little time to change
  // the gauge before it is checked.
  for (int waited = 0; waited < 10000 && completions == 0; waited += 10) rig.run(10);
  ASSERT_EQ(completions, 1);
  ASSERT_TRUE(bonus && bonus->leaderSkill);
  EXPECT_EQ(bonus->leaderSkill->id, kLeaderSkillId);
  EXPECT_EQ(scene.teamSyncBar().getTeamSync(), 0) << "the V-Skill empties the gauge";
  EXPECT_EQ(countOf(rig.host.calls, "challenge vSkill"), 1);
  EXPECT_FALSE(rig.presenter.callsOf("syncSpark").empty());
}

TEST_F(MissionSceneSync, NotNowKeepsTheFullGaugeAndNoSkill) {
  rig.unitModel.skillInfos[kHeroId] = {{"leader", {{"id", kLeaderSkillId}}}};
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  // 99 plus 3 also reaches the maximum, so the offer is made here too; the queued answer 1
  // declines it. The callback still comes, with no leader skill in the bonus, and the bar stays
  // full instead of being emptied.
  scene.teamSyncBar().setTeamSync(99);
  rig.decisions.add(battle::DecisionKind::Select, 1);
  scene.setCurrentCharacter(&hero(scene));
  std::optional<battle::TeamSyncBonus> bonus;
  scene.renderTeamSyncUp(3, [&](battle::TeamSyncBonus given) { bonus = given; });
  for (int waited = 0; waited < 10000 && !bonus; waited += 10) rig.run(10);
  ASSERT_TRUE(bonus);
  EXPECT_FALSE(bonus->leaderSkill);
  EXPECT_TRUE(scene.teamSyncBar().isMax());
}

using MissionSceneStory = BattleTest;

TEST_F(MissionSceneStory, AMissionStoryPlaysAtItsTurnOnce) {
  // The story is put into the mission before the scene is created, and it is bound to turn 1.
  rig.host.state["mission"]["story"] = Json::array(
      {{{"trigger", {{"turn", 1}}}, {"script", {{"member", 1}, {"text", "story:first"}}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  rig.run(20000);
  // The battle must have passed turn 2 before the count of one means anything; a shorter run could
  // not show that the story is not played again.
  ASSERT_GT(scene.turnState().turn, 2) << "the battle went on past the story's turn";
  EXPECT_EQ(countOf(rig.presenter.calls, "storyBit 10 \"story:first\""), 1)
      << ::testing::PrintToString(rig.presenter.callsOf("storyBit"));
  EXPECT_TRUE(rig.stepTaken("playStory turn 1"));
}

TEST_F(MissionSceneStory, ATriggersRewardIsShownAndBookedInTheRecord) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  int completions = 0;
  // The reward is shown before it completes, hence the callback and the loop that waits for it.
  scene.giveReward(Json{{"cash", 120}}, scene.getCharacterByCharId(kHeroId),
                   [&completions] { ++completions; });
  // The 30 points are not shared out: heroes 10 and 20 each get the full 30 in the record.
  scene.addRewardXp(30);
  for (int waited = 0; waited < 10000 && completions == 0; waited += 10) rig.run(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scene.rewards().value("cash", 0.0), 120);
  EXPECT_EQ(scene.rewards()["xp"].value("10", 0), 30) << "keyed by the charId's text";
  EXPECT_EQ(scene.rewards()["xp"].value("20", 0), 30);
  EXPECT_FALSE(rig.presenter.callsOf("cashGain").empty());
}

}  // namespace
}  // namespace vostrel::testing
