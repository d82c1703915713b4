#pragma once
// The game's challenge tracker as the battle reports to it: the achievement and daily-challenge
// steps a battle earns, from the action pipeline, the clean-up, the attack mini-game, the item
// cut-in, the team-sync bar and the end of the mission. Whether a step counts (nothing does in
// tutorial mode) is the tracker's rule, not the battle's.
#include <string_view>
#include <vector>

#include "model/challenge.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class BattleChallenge {
 public:
  virtual ~BattleChallenge() = default;

  // --- during the battle
  // `action`: the action just taken, its "results" filled by the skills it ran.
  virtual void unlockPostActionAchievement(const ChallengeUnit& unit,
                                           const platform::Json& action) = 0;
  virtual void unlockEnemyKOAchievement(const ChallengeUnit& knockedOut) = 0;
  virtual void unlockUseItemAchievement() = 0;
  // "critical" or "counter".
  virtual void unlockCounterMinigameAchievement(std::string_view condition) = 0;
  virtual void unlockVSkillAchievement() = 0;

  // --- at the end of the mission
  // `reward`: the character the server's end-of-mission reply names as recruited; null or
  // absent when none.
  virtual void unlockCharacterAchievement(const platform::Json& reward) = 0;
  virtual void unlockCompleteMissionAchievement(const FinishedMission& mission) = 0;
  virtual void unlockGPSMissionDailyChallenge(const platform::Json& headquarters,
                                              const platform::Json& turf) = 0;
  virtual void unlockAgentHitPointDailyChallenge(
      const std::vector<const ChallengeUnit*>& heroes) = 0;
  virtual void unlockLimitedAgentsDailyChallenge(
      const std::vector<const ChallengeUnit*>& heroes) = 0;
  virtual void unlockFriendlyMatchDailyChallenge() = 0;
};

}  // namespace vostrel::battle
