#pragma once
// A battle scene run headless: a fake game around it, the recording presentation, scripted
// answers, the next-tick queue and the timers on a clock the test moves. Any "ERROR" line fails
// the test unless the test takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/control/battle_challenge.hpp"
#include "battle/control/battle_host.hpp"
#include "battle/control/decision_provider.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "battle/skills/skills.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "core/defines_progress.hpp"
#include "model/challenge.hpp"
#include "platform/log.hpp"
#include "platform/timer.hpp"
#include "recording_ending_game.hpp"
#include "turn_deciders.hpp"
#include "unit_fixture.hpp"
#include "util/scheduler.hpp"

namespace vostrel::testing {

// The tracker's reports as lines in the host's call list ("challenge " and the report with
// what it names), so a test sees them in order among the host's other calls.
class RecordingBattleChallenge final : public battle::BattleChallenge {
 public:
  explicit RecordingBattleChallenge(std::vector<std::string>& calls) : calls_(calls) {}

  void unlockPostActionAchievement(const ChallengeUnit& unit,
                                   const platform::Json& action) override {
    add("postAction " + std::to_string(unit.charId()) + " " +
        action.value("results", platform::Json()).dump());
  }
  void unlockEnemyKOAchievement(const ChallengeUnit& knockedOut) override {
    add("enemyKO " + std::to_string(knockedOut.charId()));
  }
  void unlockUseItemAchievement() override { add("useItem"); }
  void unlockCounterMinigameAchievement(std::string_view condition) override {
    add("counterMinigame " + std::string(condition));
  }
  void unlockVSkillAchievement() override { add("vSkill"); }
  void unlockCharacterAchievement(const platform::Json& reward) override {
    add("character " + reward.dump());
  }
  void unlockCompleteMissionAchievement(const FinishedMission& mission) override {
    add("completeMission " + mission.sid + (mission.friendlyMatch ? " friendly" : "") +
        (mission.alreadyCleared ? " cleared" : ""));
  }
  void unlockGPSMissionDailyChallenge(const platform::Json& headquarters,
                                      const platform::Json& turf) override {
    add("gpsMission " + headquarters.dump() + " " + turf.dump());
  }
  void unlockAgentHitPointDailyChallenge(
      const std::vector<const ChallengeUnit*>& heroes) override {
    add("agentHitPoint" + charIds(heroes));
  }
  void unlockLimitedAgentsDailyChallenge(
      const std::vector<const ChallengeUnit*>& heroes) override {
    add("limitedAgents" + charIds(heroes));
  }
  void unlockFriendlyMatchDailyChallenge() override { add("friendlyMatch"); }

 private:
  static std::string charIds(const std::vector<const ChallengeUnit*>& units) {
    std::string ids;
    for (const ChallengeUnit* unit : units) ids += " " + std::to_string(unit->charId());
    return ids;
  }
  void add(const std::string& report) { calls_.push_back("challenge " + report); }
  std::vector<std::string>& calls_;
};

class FakeBattleHost : public battle::BattleHost {
 public:
  static constexpr std::uint32_t kSeed = 4242;

  platform::Json missionState() const override { return state; }
  platform::Json missionRewards() const override { return rewards; }
  void setCurrentMission(const std::shared_ptr<vostrel::MissionScene>& scene) override {
    current = scene;  // kept alive, as the game keeps answering it after the exit
    calls.push_back("setCurrentMission");
  }
  std::shared_ptr<vostrel::MissionScene> currentMission() const override { return current; }
  std::uint32_t battleSeed() override { return seed; }
  battle::VisibleScreen screen() const override { return visible; }
  bool skipStory() const override { return false; }
  platform::Json devTeamSync() const override { return teamSyncSwitch; }
  bool isDeveloperBuild() const override { return developerBuild; }
  void gotoScene(const std::string& name, const platform::Json&) override {
    calls.push_back("gotoScene " + name);
  }
  void removeOtherScenes() override { calls.push_back("removeOtherScenes"); }
  void purgeScene() override { calls.push_back("purgeScene"); }
  void requestServer(const std::string& service, const std::string& action,
                     const platform::Json&, battle::ServerReply done) override {
    calls.push_back("requestServer " + service + " " + action);
    done("", platform::Json::object());
  }
  void setAnalyticsArea(const std::string& sid) override { calls.push_back("area " + sid); }
  void logAnalytics(const std::string& message, const platform::Json& params) override {
    calls.push_back("analytics " + message);
    analytics[message] = params;
  }
  void hideTips() override { calls.push_back("hideTips"); }
  void hideAds() override { calls.push_back("hideAds"); }
  int countTasks() const override { return tasksWaiting; }
  void processTasks(Completion done) override {
    calls.push_back("processTasks");
    tasksWaiting = 0;
    done();
  }
  battle::BattleChallenge& challenge() override { return tracker; }
  void loadBGM(const std::string& music) override { calls.push_back("loadBGM " + music); }
  void playBGM(const std::string& music) override { calls.push_back("playBGM " + music); }
  void stopBGM(const std::string& music) override { calls.push_back("stopBGM " + music); }
  void playCue(const std::string& cue) override { calls.push_back(cue); }
  // A cue waited for: kept while `holdCues` is set, else played to its end at once.
  void playCueToEnd(const std::string& cue, const platform::Json&,
                    BasicCompletion<bool> ended) override {
    calls.push_back(cue);
    if (holdCues) return heldCues.push_back(std::move(ended));
    ended(true);
  }
  void sendMissionStart(const std::string& sid) override {
    calls.push_back("sendMissionStart " + sid);
  }
  double sendMissionEnd(const std::string&) override { return 0; }
  battle::MissionEndingGame* endingGame() override { return booksEndings ? &ending : nullptr; }
  bool isMissionCleared(const std::string& sid) const override {
    return tutorialCleared && sid == C::MISSIONS::TUTORIAL_1;
  }

  platform::Json state;
  platform::Json rewards;
  platform::Json teamSyncSwitch;  // the build switch devTeamSync; off
  bool developerBuild = false;
  int tasksWaiting = 0;  // the game's task queue
  std::uint32_t seed = kSeed;
  std::shared_ptr<vostrel::MissionScene> current;
  battle::VisibleScreen visible;
  std::vector<std::string> calls;
  platform::Json analytics = platform::Json::object();  // the last params of each event
  bool holdCues = false;
  std::vector<BasicCompletion<bool>> heldCues;
  RecordingBattleChallenge tracker{calls};
  RecordingEndingGame ending{state, calls, tracker};
  bool tutorialCleared = false;  // the player may quit a battle
  bool booksEndings = true;      // false: no game answers the end of the mission
};

// A hero's token as the game's set-up writes it from the stored hero.
inline platform::Json heroToken(int id, int charId) {
  return platform::Json{{"id", id},
                        {"charId", charId},
                        {"xp", 0},
                        {"sp", 0},
                        {"skillRanks", platform::Json::array({1, 1, 1, 1, 1})},
                        {"slots", 2}};
}

// A mission state as the game's set-up leaves it: two heroes, one enemy, a clear day.
inline platform::Json sampleMissionState() {
  return platform::Json{
      {"sid", "0101"},
      {"key", "k-1"},
      {"mission",
       {{"sid", "0101"},
        {"bgm", "battle1"},
        {"danger", 2},
        {"startArea", "side"},
        {"terrainWidth", 9},
        {"terrainHeight", 5},
        {"backgroundId", 3},
        {"backgroundExtra", platform::Json::array({{{"i", 2}, {"j", 3}, {"k", 1}}})},
        {"tokens",
         {{"characters", platform::Json::array({heroToken(1, 10), heroToken(2, 20)})},
          {"placed", platform::Json::array({{{"charId", 10010}, {"i", 7}, {"j", 3}}})}}}}},
      {"team", platform::Json::array({{{"charId", 10}}, {{"charId", 20}}})},
      {"boosts", platform::Json::object()},
      {"weatherSpec",
       {{"day", 300}, {"weather", 200}, {"wind", 100}, {"moon", 401}, {"temp", 502},
        {"dark", false}}}};
}

class BattleRig {
 public:
  static constexpr double kStepMs = 10;

  BattleRig()
      : presenter(scheduler, timers),
        decisions([this](const std::string& line) { unscripted.push_back(line); }) {
    tap_ = platform::addLogTap([this](std::string_view tag, std::string_view message) {
      if (tag == "ERROR") errors.emplace_back(message);
      if (tag == "WARN") warnings.emplace_back(message);
      if (tag == "warn") quietWarnings.emplace_back(message);
    });
    host.state = sampleMissionState();
  }
  ~BattleRig() {
    // The scene goes before the unit services its units were built with.
    host.current.reset();
    scene.reset();
    platform::removeLogTap(tap_);
  }
  BattleRig(const BattleRig&) = delete;
  BattleRig& operator=(const BattleRig&) = delete;

  battle::MissionSceneUses uses(battle::BattlePresenter& shown) {
    battle::DecisionProvider& answers = this->answers();
    return battle::MissionSceneUses{.host = host,
                                    .presenter = shown,
                                    .dialogs = answers,
                                    .overlays = answers,
                                    .commands = answers,
                                    .scheduler = scheduler,
                                    .timers = timers,
                                    .units = battle::BattleUnitUses{.model = unitModel,
                                                                    .presenter = unitPresenter,
                                                                    .skills = unitSkills},
                                    .decider = decider};
  }
  // The scripted answers, or the generated ones once `autoDecisions` is set.
  battle::DecisionProvider& answers() {
    if (autoDecisions) return *autoDecisions;
    return decisions;
  }
  battle::MissionScene& make() {
    scene = battle::MissionScene::create(uses(presenter));
    return *scene;
  }
  battle::MissionScene& createAndEnter() {
    make().createScene();
    scene->enterScene();
    return *scene;
  }

  // Moves the clock by `ms` in steps of 10 ms, a timer update and one queue tick each.
  void run(double ms) {
    for (double done = 0; done < ms; done += kStepMs) {
      now += kStepMs;
      timers.update(now);
      scheduler.tick();
    }
  }
  // Runs until nothing is queued and no timer waits, or `limitMs` have passed.
  void settle(double limitMs = 20000) {
    for (double done = 0; done < limitMs; done += kStepMs) {
      if (scheduler.pending() == 0 && timers.count() == 0) return;
      run(kStepMs);
    }
  }
  bool idle() const { return scheduler.pending() == 0 && timers.count() == 0; }
  // Runs until the first turn has begun, or `limitMs` have passed: the board as the set-up left
  // it, while the battle's turns go on from there.
  void runToFirstTurn(double limitMs = 20000) {
    for (double done = 0; done < limitMs && !stepTaken("updateTurn first"); done += kStepMs) {
      run(kStepMs);
    }
  }

  bool stepTaken(const std::string& name) const {
    return std::ranges::find(scene->steps(), name) != scene->steps().end();
  }

  ManualScheduler scheduler;
  platform::Timers timers;
  double now = 0;
  FakeBattleHost host;
  battle::RecordingBattlePresenter presenter;
  battle::ScriptedDecisions decisions;
  std::optional<battle::AutoDecisions> autoDecisions;
  // Who plays the turns: by default every unit skips, through the whole action pipeline; null
  // leaves the heroes to the command answers and the others to their AI.
  EveryoneSkips everyoneSkips;
  battle::TurnDecider* decider = &everyoneSkips;
  FakeUnitModel unitModel;
  battle::NullUnitPresenter unitPresenter;
  // The shipped skill families, as the game loads them; the fake model's units carry no hero
  // attack skill, so no "skills" row is looked up.
  battle::skills::Skills skillRegistry{
      battle::skills::Skills::shippedFamilies({.presenter = unitPresenter}),
      [](int) { return true; }};
  battle::PipelineSkillRunner unitSkills{skillRegistry};
  std::shared_ptr<battle::MissionScene> scene;
  std::vector<std::string> errors, warnings, quietWarnings, unscripted;

 private:
  int tap_ = 0;
};

// Fails the test on an "ERROR" line or an unscripted question it did not expect.
class BattleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& e : rig.errors) ADD_FAILURE() << "ERROR logged: " << e;
    for (const std::string& q : rig.unscripted) ADD_FAILURE() << q;
  }
  BattleRig rig;
};

// Whether `expected` appears in `lines` in that order, other lines between.
inline bool inOrder(const std::vector<std::string>& lines,
                    const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& want : expected) {
    at = std::find(at, lines.end(), want);
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

inline long countOf(const std::vector<std::string>& lines, const std::string& line) {
  return std::ranges::count(lines, line);
}

}  // namespace vostrel::testing
