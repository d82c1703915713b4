#pragma once
// The game's side of the end of the mission, as the battle asks it: the mission state, the
// commit, the server, the stored heroes, progress, achievements, the next mission and the next
// scene. The game answers it from the Game object (GameBattleHost); tests from a fake.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/control/battle_challenge.hpp"
#include "battle/control/battle_host.hpp"
#include "model/character_base.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class MissionEndingGame {
 public:
  virtual ~MissionEndingGame() = default;

  // The mission state the game built (leader, isFriendlyMatch, ghostId, vradar, cost...).
  virtual platform::Json missionState() const = 0;
  virtual int getTrainingXPBonus() const = 0;
  // Developer builds: the build info's devXpBoost, when set.
  virtual std::optional<double> devXpBoost() const = 0;
  virtual int getTurfPointForDanger(int danger) const = 0;
  // The player's stored table of that hero (null when absent), none when the player lacks it.
  virtual std::optional<platform::Json> storedSkillUseTable(int charId) const = 0;
  // Saved with the mission state; a restart finds it and sends it again.
  virtual void commitMissionRewards(const platform::Json& rewards) = 0;
  virtual void clearMissionState() = 0;
  // The record's team as the server takes it: each hero's base, {} for a gap or a guest.
  virtual platform::Json teamForServer(const platform::Json& team) const = 0;
  virtual void requestServer(const std::string& service, const std::string& action,
                             const platform::Json& payload, ServerReply done) = 0;
  virtual std::optional<CharacterBase> getPlayerCharacter(int charId) const = 0;
  virtual void updateCharacter(const CharacterBase& hero) = 0;
  virtual void commitTutorialsLocally() = 0;
  virtual void commitAchievementsLocally() = 0;
  virtual void updateMissionsProgress(const std::string& sid, bool successful, bool perfect) = 0;
  // Builds the next battle's mission state: {sid, key}, the team, the mission spec as extra.
  virtual void setupMission(const platform::Json& entry, const platform::Json& team,
                            const platform::Json& missionSpec) = 0;
  virtual platform::Json agencyLocation() const = 0;

  // --- achievements
  virtual BattleChallenge& challenge() = 0;
  virtual bool isTutorialMode() const = 0;
  // The game data's "achievements" table.
  virtual platform::Json achievementRows() const = 0;
  virtual bool isAchievementUnlocked(const std::string& id) = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual int levelForXp(std::int64_t xp) const = 0;

  // --- the debug menu's clock (developer builds with the debug menu; else 0 and no display)
  virtual double sendMissionEnd(const std::string& sid) = 0;
  virtual bool isDispMissionClearTime() const = 0;

  virtual void gotoScene(const std::string& name, const platform::Json& options) = 0;
  virtual void showLoadingTips() = 0;
};

}  // namespace vostrel::battle
