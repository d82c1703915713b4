/*
 * Joins the battle's challenge interface to the Game's tracker: each override hands its arguments
 * unchanged to the tracker's method of the same name. It keeps no state of its own and filters
 * nothing, so a step reported twice reaches the tracker twice.
 */
#pragma once
// The battle's achievement and daily-challenge steps handed to the Game's challenge tracker as
// they come; the tracker decides what counts.
#include <string_view>
#include <vector>

#include "battle/control/battle_challenge.hpp"
#include "model/challenge.hpp"
#include "platform/json.hpp"

namespace vostrel::scenes {

class GameBattleChallenge final : public battle::BattleChallenge {
 public:
  explicit GameBattleChallenge(Challenge& challenge) : challenge_(challenge) {}

  void unlockPostActionAchievement(const ChallengeUnit& unit,
                                   const platform::Json& action) override {
    challenge_.unlockPostActionAchievement(unit, action);
  }
  void unlockEnemyKOAchievement(const ChallengeUnit& knockedOut) override {
    challenge_.unlockEnemyKOAchievement(knockedOut);
  }
  void unlockUseItemAchievement() override { challenge_.unlockUseItemAchievement(); }
  // The text is only viewed, not copied here, so it must stay alive until the call returns.
  void unlockCounterMinigameAchievement(std::string_view condition) override {
    challenge_.unlockCounterMinigameAchievement(condition);
  }
  void unlockVSkillAchievement() override { challenge_.unlockVSkillAchievement(); }
  void unlockCharacterAchievement(const platform::Json& reward) override {
    challenge_.unlockCharacterAchievement(reward);
  }
  void unlockCompleteMissionAchievement(const FinishedMission& mission) override {
    challenge_.unlockCompleteMissionAchievement(mission);
  }
  void unlockGPSMissionDailyChallenge(const platform::Json& headquarters,
                                      const platform::Json& turf) override {
    challenge_.unlockGPSMissionDailyChallenge(headquarters, turf);
  }
  // Neither the list nor its pointers are examined here; an empty list is passed on like any
  // other.
  void unlockAgentHitPointDailyChallenge(
      const std::vector<const ChallengeUnit*>& heroes) override {
    challenge_.unlockAgentHitPointDailyChallenge(heroes);
  }
  void unlockLimitedAgentsDailyChallenge(
      const std::vector<const ChallengeUnit*>& heroes) override {
    challenge_.unlockLimitedAgentsDailyChallenge(heroes);
  }
  void unlockFriendlyMatchDailyChallenge() override {
    challenge_.unlockFriendlyMatchDailyChallenge();
  }

 private:
  // Borrowed, not owned: the tracker must outlive this object. Being a reference, it is bound once
  // in the constructor and cannot be pointed at another tracker later.
  Challenge& challenge_;
};

}  // namespace vostrel::scenes
