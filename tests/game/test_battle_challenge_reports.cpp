// The battle's achievement and daily-challenge steps reach the host's tracker, each once, with
// what they name, in the order the battle reports them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_harness_fixture.hpp"
#include "model/challenge.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

struct Agent final : ChallengeUnit {
  explicit Agent(std::int64_t charIdOf) : id(charIdOf) {}
  std::int64_t id;
  bool isHero() const override { return true; }
  bool isType(std::string_view team) const override { return team == "HERO"; }
  std::int64_t charId() const override { return id; }
  double hpRatio() const override { return 1; }
};

// One row of the table: `report` makes a single call on the scene's challenge object, and `line`
// is the exact text the host must then have recorded. `name` only labels a failure through the
// trace.
struct ReportCase {
  const char* name;
  std::function<void(battle::BattleChallenge&)> report;
  std::string line;
};

// These live at namespace scope because the table's lambdas capture nothing, yet take references
// and addresses of them.
const Agent kHero{10};
const Agent kOther{20};
const Agent kEnemy{10010};

const std::vector<ReportCase> kReports = {
    {"postAction",
     [](battle::BattleChallenge& c) {
       // The whole action result goes in, but the expected line holds only what lies under
       // "results", here {"combo":2}.
       c.unlockPostActionAchievement(kHero, Json{{"results", {{"combo", 2}}}});
     },
     "challenge postAction 10 {\"combo\":2}"},
    {"enemyKO", [](battle::BattleChallenge& c) { c.unlockEnemyKOAchievement(kEnemy); },
     "challenge enemyKO 10010"},
    {"useItem", [](battle::BattleChallenge& c) { c.unlockUseItemAchievement(); },
     "challenge useItem"},
    {"critical", [](battle::BattleChallenge& c) { c.unlockCounterMinigameAchievement("critical"); },
     "challenge counterMinigame critical"},
    {"counter", [](battle::BattleChallenge& c) { c.unlockCounterMinigameAchievement("counter"); },
     "challenge counterMinigame counter"},
    {"vSkill", [](battle::BattleChallenge& c) { c.unlockVSkillAchievement(); },
     "challenge vSkill"},
    {"character",
     [](battle::BattleChallenge& c) { c.unlockCharacterAchievement(Json{{"charId", 30}}); },
     "challenge character {\"charId\":30}"},
    {"noCharacter", [](battle::BattleChallenge& c) { c.unlockCharacterAchievement(Json()); },
     "challenge character null"},
    {"completeMission",
     [](battle::BattleChallenge& c) {
       // Only the flag that is set adds a word after the sid: `alreadyCleared` gives "cleared"
       // here, and `friendlyMatch` gives "friendly" in the next row.
       c.unlockCompleteMissionAchievement(FinishedMission{.sid = "0101", .alreadyCleared = true});
     },
     "challenge completeMission 0101 cleared"},
    {"completeFriendly",
     [](battle::BattleChallenge& c) {
       c.unlockCompleteMissionAchievement(FinishedMission{.sid = "0102", .friendlyMatch = true});
     },
     "challenge completeMission 0102 friendly"},
    {"gpsMission",
     [](battle::BattleChallenge& c) {
       // Two different cities show that the two arguments are not swapped on their way to the
       // host.
       c.unlockGPSMissionDailyChallenge(Json{{"city", "A"}}, Json{{"city", "B"}});
     },
     "challenge gpsMission {\"city\":\"A\"} {\"city\":\"B\"}"},
    {"agentHitPoint",
     [](battle::BattleChallenge& c) { c.unlockAgentHitPointDailyChallenge({&kHero, &kOther}); },
     "challenge agentHitPoint 10 20"},
    {"limitedAgents",
     [](battle::BattleChallenge& c) { c.unlockLimitedAgentsDailyChallenge({&kOther}); },
     "challenge limitedAgents 20"},
    {"friendlyMatch", [](battle::BattleChallenge& c) { c.unlockFriendlyMatchDailyChallenge(); },
     "challenge friendlyMatch"},
};

class BattleChallengeReports : public BattleTest {};

TEST_F(BattleChallengeReports, EachReportOfTheSceneReachesTheHostsTrackerOnce) {
  battle::MissionScene& scene = rig.createAndEnter();
  for (const ReportCase& c : kReports) {
    SCOPED_TRACE(c.name);
    // Counted afresh for each case, because the one scene and its call list are shared by the
    // whole table and entering the scene may already have recorded calls.
    const std::size_t before = rig.host.calls.size();
    c.report(scene.challenge());
    // A fatal check: a report that is lost or sent twice ends the test here, before `back()` is
    // read from a list that may not have grown.
    ASSERT_EQ(rig.host.calls.size(), before + 1);
    EXPECT_EQ(rig.host.calls.back(), c.line);
  }
}

TEST_F(BattleChallengeReports, ReportsKeepTheirOrderAmongTheHostsOtherCalls) {
  // The scene is built step by step instead of with `createAndEnter`, so that the two reports can
  // be made between creating and entering it.
  battle::MissionScene& scene = rig.make();
  scene.createScene();
  scene.challenge().unlockVSkillAchievement();
  scene.challenge().unlockEnemyKOAchievement(kEnemy);
  scene.enterScene();
  rig.settle();
  EXPECT_TRUE(inOrder(rig.host.calls, {"setCurrentMission", "challenge vSkill",
                                       "challenge enemyKO 10010", "removeOtherScenes"}));
  // The order check looks for the named calls in sequence; this count also rules out a second copy
  // of the V-Skill report.
  EXPECT_EQ(countOf(rig.host.calls, "challenge vSkill"), 1);
}

}  // namespace
}  // namespace vostrel::testing
