#pragma once
// The game around a developer's watched battle: the test battle's mission state, a fixed seed,
// the screen, the music and cues, and an end of the mission that books nothing. The server's
// "endMission" is answered here at once and the player's progress, save and achievements are
// left alone, so a watched battle changes nothing of the player's. The first scene change the
// battle asks for is its end: the host reports the outcome there instead of leaving.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/control/battle_host.hpp"
#include "battle/control/mission_ending_game.hpp"
#include "battle/control/turn_loop.hpp"
#include "platform/runtime.hpp"
#include "services/audio.hpp"

namespace vostrel::dev {

// Steps of achievements and daily challenges, dropped: a test battle counts for none.
class NoBattleChallenge final : public battle::BattleChallenge {
 public:
  void unlockPostActionAchievement(const ChallengeUnit&, const platform::Json&) override {}
  void unlockEnemyKOAchievement(const ChallengeUnit&) override {}
  void unlockUseItemAchievement() override {}
  void unlockCounterMinigameAchievement(std::string_view) override {}
  void unlockVSkillAchievement() override {}
  void unlockCharacterAchievement(const platform::Json&) override {}
  void unlockCompleteMissionAchievement(const FinishedMission&) override {}
  void unlockGPSMissionDailyChallenge(const platform::Json&, const platform::Json&) override {}
  void unlockAgentHitPointDailyChallenge(const std::vector<const ChallengeUnit*>&) override {}
  void unlockLimitedAgentsDailyChallenge(const std::vector<const ChallengeUnit*>&) override {}
  void unlockFriendlyMatchDailyChallenge() override {}
};

// How a watched battle ended: its outcome, none when it stopped before its end rules fired
// (it could not be set up).
using DevBattleEnded = std::function<void(std::optional<battle::MissionOutcome>)>;

struct DevBattleHostUses {
  platform::Json state;  // the mission state
  std::uint32_t seed = 0;
  platform::Runtime& runtime;
  dorvex::Audio& audio;
  DevBattleEnded ended;
};

class DevBattleHost final : public battle::BattleHost, public battle::MissionEndingGame {
 public:
  explicit DevBattleHost(DevBattleHostUses uses) : uses_(std::move(uses)) {}

  // --- the battle's host
  platform::Json missionState() const override { return uses_.state; }
  platform::Json missionRewards() const override { return platform::Json(); }
  void setCurrentMission(const std::shared_ptr<vostrel::MissionScene>& scene) override {
    current_ = scene;
  }
  std::shared_ptr<vostrel::MissionScene> currentMission() const override { return current_; }
  std::uint32_t battleSeed() override { return uses_.seed; }
  battle::VisibleScreen screen() const override;
  bool skipStory() const override { return false; }
  platform::Json devTeamSync() const override { return platform::Json(); }
  void gotoScene(const std::string& name, const platform::Json& options) override;
  void removeOtherScenes() override {}
  void purgeScene() override {}
  void requestServer(const std::string& service, const std::string& action,
                     const platform::Json& payload, battle::ServerReply done) override;
  void setAnalyticsArea(const std::string&) override {}
  void logAnalytics(const std::string&, const platform::Json&) override {}
  void hideTips() override {}
  void hideAds() override {}
  // The test battle leaves the game's task queue alone.
  int countTasks() const override { return 0; }
  void processTasks(Completion done) override { done(); }
  battle::BattleChallenge& challenge() override { return challenge_; }
  void loadBGM(const std::string& music) override;
  void playBGM(const std::string& music) override;
  void stopBGM(const std::string& music) override;
  void playCue(const std::string& cue) override { uses_.audio.play(cue); }
  void sendMissionStart(const std::string&) override {}
  double sendMissionEnd(const std::string&) override { return 0; }
  // As for a player past the first tutorial mission: the battle may be given up.
  bool isMissionCleared(const std::string& sid) const override;
  bool isDeveloperBuild() const override { return true; }
  battle::MissionEndingGame* endingGame() override { return this; }

  // --- the end of the mission, booking nothing
  int getTrainingXPBonus() const override { return 0; }
  std::optional<double> devXpBoost() const override { return std::nullopt; }
  int getTurfPointForDanger(int) const override { return 0; }
  std::optional<platform::Json> storedSkillUseTable(int) const override { return std::nullopt; }
  void commitMissionRewards(const platform::Json&) override {}
  void clearMissionState() override {}
  platform::Json teamForServer(const platform::Json& team) const override { return team; }
  std::optional<CharacterBase> getPlayerCharacter(int) const override { return std::nullopt; }
  void updateCharacter(const CharacterBase&) override {}
  void commitTutorialsLocally() override {}
  void commitAchievementsLocally() override {}
  void updateMissionsProgress(const std::string&, bool, bool) override {}
  void setupMission(const platform::Json&, const platform::Json&, const platform::Json&) override {}
  platform::Json agencyLocation() const override { return platform::Json(); }
  bool isTutorialMode() const override { return false; }
  platform::Json achievementRows() const override { return platform::Json::array(); }
  bool isAchievementUnlocked(const std::string&) override { return false; }
  void unlockAchievement(const std::string&) override {}
  int levelForXp(std::int64_t) const override { return 1; }
  bool isDispMissionClearTime() const override { return false; }
  void showLoadingTips() override {}

  bool ended() const { return ended_; }

 private:
  std::optional<battle::MissionOutcome> outcome() const;

  DevBattleHostUses uses_;
  NoBattleChallenge challenge_;
  std::shared_ptr<vostrel::MissionScene> current_;
  bool ended_ = false;
};

}  // namespace vostrel::dev
