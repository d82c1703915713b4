#pragma once
// The rules that turn game events into progress on achievements and daily challenges: each
// entry point walks the game-data rows of its lock type, counts the rows whose parameters
// match the event and unlocks a row once its count reaches the lock's target. It also builds
// the lists the achievement and challenge screens show. No display of its own: the counting
// and unlocking go through the records (model/achievement_records.hpp).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/achievement_records.hpp"
#include "model/tutorial_flags.hpp"
#include "platform/json.hpp"

namespace vostrel {

// What the rules read of a battle unit.
class ChallengeUnit {
 public:
  virtual ~ChallengeUnit() = default;
  virtual bool isHero() const = 0;
  // Of the team named so (a team name of the constant group).
  virtual bool isType(std::string_view team) const = 0;
  virtual std::int64_t charId() const = 0;
  virtual double hpRatio() const = 0;
};

// The mission that just ended well, as the battle knows it.
struct FinishedMission {
  std::string sid;
  bool friendlyMatch = false;
  bool alreadyCleared = false;  // read before the mission's progress is recorded
  bool realWeather = false;
  platform::Json weatherSpec = platform::Json::object();  // wind, weather, temp, day
};

// One row for the screens: a copy of the game-data row and the player's progress on it.
struct ChallengeEntry {
  platform::Json row;
  bool unlocked = false;
  std::int64_t count = 0;
  std::int64_t maxCount = 1;  // the lock's target; the screens show "(n/m)" above 1
};

struct ChallengeUses {
  AchievementRecords& records;
  std::function<platform::Json()> achievementRows;
  std::function<platform::Json()> dailyRows;
  std::function<bool()> tutorialMode;
  // Today's weekday on the synchronised clock's local date, 1 = Sunday to 7 = Saturday.
  std::function<int()> weekday;
};

class Challenge final : public TutorialAchievementRule {
 public:
  explicit Challenge(ChallengeUses uses) : uses_(std::move(uses)) {}

  // --- achievements ---
  void unlockCompleteMissionAchievement(const FinishedMission& mission);
  void unlockTutorialAchievement(const std::string& name) override;
  void unlockCraftAchievement();
  void unlockUseItemAchievement();
  void unlockEnemyKOAchievement(const ChallengeUnit& knockedOut);
  // `reward`: the character the end-of-mission reply names as recruited ({charId}).
  void unlockCharacterAchievement(const platform::Json& reward);
  // "critical" or "counter".
  void unlockCounterMinigameAchievement(std::string_view condition);
  void unlockVSkillAchievement();
  // `action`: the action just taken; its "results" is the attack mini-game's result.
  void unlockPostActionAchievement(const ChallengeUnit& unit, const platform::Json& action);

  // --- daily challenges ---
  // The headquarters (the player record's location) and the mission's turf.
  void unlockGPSMissionDailyChallenge(const platform::Json& headquarters,
                                      const platform::Json& turf);
  // A board-effect kind: a hole or a fire.
  void unlockInteractionEnemyDailyChallenge(int boardEffectKind);
  void unlockAgentHitPointDailyChallenge(const std::vector<const ChallengeUnit*>& heroes);
  void unlockKillInExplosionDailyChallenge();
  void unlockFriendlyMatchDailyChallenge();
  void unlockLimitedAgentsDailyChallenge(const std::vector<const ChallengeUnit*>& heroes);
  void unlockLoungBoostDailyChallenge(const platform::Json& boostKind);
  void unlockSendMailDailyChallenge() {}
  void giftDailyChallengReward(const std::string& /*id*/) {}

  // --- the screens' lists ---
  std::vector<ChallengeEntry> getPlayerAchievementsList();
  std::vector<ChallengeEntry> getOpenedDailyChallengeList();
  // The row's days flag for today is not 0 (a row without days is open every day).
  bool isChallengeOpened(const platform::Json& row) const;

 private:
  enum class Unlock { AtTarget, AtOnce };
  using RowCheck = std::function<bool(const platform::Json& param)>;
  // Counts every not-yet-unlocked row of the lock type whose parameters pass, `step` a row
  // (0 leaves it).
  void countAchievements(std::string_view type, const RowCheck& check,
                         const std::function<std::int64_t(const platform::Json&)>& step,
                         bool capped, Unlock unlock);
  void countDaily(std::string_view type, const RowCheck& check = {});

  ChallengeUses uses_;
};

}  // namespace vostrel
