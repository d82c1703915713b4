// The battle scene's team sync: the gauge the bar shows, an action's gain carried into it by
// its sparks, and the V-Skill offered when it fills or when the player taps the full bar.
#include <utility>

#include "battle/control/end_rules.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "mission";

}  // namespace

void MissionScene::startTeamSyncBar() {
  // A developer's starting value comes from the build info, which the battle does not read.
  teamSync_.setTeamSync(startTeamSync(setup_.teamSync, uses_.host.devTeamSync(), isDeveloperBuild()));
}

TeamSyncFlow* MissionScene::teamSyncFlow() {
  if (!teamSyncFlow_ && uses_.units) {
    teamSyncFlow_.emplace(*this, uses_.presenter, uses_.units->presenter, uses_.dialogs,
                          uses_.overlays);
  }
  return teamSyncFlow_ ? &*teamSyncFlow_ : nullptr;
}

std::optional<MissionFinish> MissionScene::shouldMissionFinish() {
  return battle::shouldMissionFinish(turnState_.endRules, turnState_.wave, takeCharacters(),
                                     false);
}

// The acting unit's gain; a V-Skill taken in the offer comes back for the pipeline to apply.
void MissionScene::renderTeamSyncUp(int amount, TeamSyncShown done) {
  if (afterExit("renderTeamSyncUp")) return done(TeamSyncBonus{});
  step("teamSync " + std::to_string(amount));
  TeamSyncFlow* flow = teamSyncFlow();
  Character* unit = currentCharacter_;
  if (!flow || !unit) {
    platform::print("WARN", kTag, "a team-sync gain without an acting unit", amount);
    return later([done = std::move(done)] { done(TeamSyncBonus{}); });
  }
  flow->renderTeamSyncUp(*unit, amount,
                         [alive = weak_from_this(), done = std::move(done)](TeamSyncReply reply) {
                           const auto scene = alive.lock();
                           if (!scene || scene->exited_) return done(TeamSyncBonus{});
                           TeamSyncBonus bonus;
                           if (reply.leaderSkill) {
                             bonus.leaderSkill = skillRefFromTemplate(*reply.leaderSkill);
                           }
                           done(bonus);
                         });
}

void MissionScene::addMissionBoost(int kind) {
  if (afterExit("addMissionBoost")) return;
  step("missionBoost " + std::to_string(kind));
  if (TeamSyncFlow* flow = teamSyncFlow()) flow->addMissionBoost(kind, currentCharacter_);
}

void MissionScene::askLeaderSkill(Character& hero, TeamSyncDone done) {
  if (afterExit("askLeaderSkill")) return done(TeamSyncReply{});
  TeamSyncFlow* flow = teamSyncFlow();
  if (!flow) return done(TeamSyncReply{});
  step("askLeaderSkill " + std::to_string(hero.getId()));
  flow->askLeaderSkill(hero, std::move(done));
}

}  // namespace vostrel::battle
