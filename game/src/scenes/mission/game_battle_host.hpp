#pragma once
// The battle's neighbours in the running game: the Game object as the battle's host, the
// toolkit's dialogs, and the battle overlays opened through the Game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/battle_host.hpp"
#include "battle/control/battle_overlays.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/mission_ending_game.hpp"
#include "model/game.hpp"
#include "nav/debug_menu_ctrl.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/mission/game_battle_challenge.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

// The battle scene the game last registered, kept for the session so that it answers as the
// current mission after its exit, until the next battle registers.
using LastMission = std::shared_ptr<std::shared_ptr<vostrel::MissionScene>>;

// The build info's battle switches that are on; release builds see none.
struct DevBattleSwitches {
  bool skipStory = false;
  std::optional<double> xpBoost{};   // devXpBoost, when a number
  platform::Json teamSync{};         // devTeamSync as set; null when off
  bool debugGrid = false;            // devDebugGrid: the tokens and cells draw their parts
  bool minigameNoTime = false;       // devMinigameNoTime: the attack mini-game runs no clock
  double counterGameSlowMs = 0;      // devCounterGameSlow as a number: the counter game's SLOW
  // The setting dev.heroAi "true": the heroes' AI plays their turns; false, they wait on the
  // player.
  bool heroAi = false;
  // devGhostId as a whole number: the rival whose ghost team a deploy from the team
  // confirmation fights.
  std::optional<std::int64_t> ghostId{};
};

struct GameBattleUses {
  Game& game;
  ui::Ui& ui;
  platform::Runtime& runtime;
  platform::SceneManager& scenes;
  LastMission last;
  bool developerBuild = false;
  DevBattleSwitches dev{};
  // Developer builds with the debug menu: it times the battles. None: nothing is timed.
  nav::DebugMenuCtrl* debugMenu = nullptr;
};

class GameBattleHost final : public battle::BattleHost, public battle::MissionEndingGame {
 public:
  explicit GameBattleHost(GameBattleUses uses)
      : uses_(std::move(uses)), challenge_(uses_.game.challenge()) {}

  platform::Json missionState() const override { return uses_.game.getMissionState(); }
  platform::Json missionRewards() const override { return uses_.game.getMissionRewards(); }
  void setFoundSecretTape(const platform::Json& tape) override {
    uses_.game.setFoundSecretTape(tape);
  }
  void setCurrentMission(const std::shared_ptr<vostrel::MissionScene>& scene) override;
  std::shared_ptr<vostrel::MissionScene> currentMission() const override {
    return uses_.game.getCurrentMission();
  }
  std::uint32_t battleSeed() override;
  battle::VisibleScreen screen() const override;
  bool skipStory() const override { return uses_.dev.skipStory; }
  platform::Json devTeamSync() const override { return uses_.dev.teamSync; }
  void gotoScene(const std::string& name, const platform::Json& options) override;
  void removeOtherScenes() override { uses_.scenes.removeOtherScenes(); }
  // The scene manager removes a scene once the game has left it.
  void purgeScene() override {}
  void requestServer(const std::string& service, const std::string& action,
                     const platform::Json& payload, battle::ServerReply done) override;
  void setAnalyticsArea(const std::string& sid) override { uses_.game.setAnalyticsArea(sid); }
  void logAnalytics(const std::string& message, const platform::Json& params) override {
    uses_.game.logAnalytics(message, params);
  }
  void hideTips() override { uses_.game.hideTips(); }
  void hideAds() override { uses_.game.hideAds(); }
  int countTasks() const override { return uses_.game.countTasks(); }
  void processTasks(Completion done) override { uses_.game.processTasks(std::move(done)); }
  battle::BattleChallenge& challenge() override { return challenge_; }
  void loadBGM(const std::string& music) override;
  void playBGM(const std::string& music) override;
  void stopBGM(const std::string& music) override;
  void playCue(const std::string& cue) override { audio().play(cue); }
  void playCueToEnd(const std::string& cue, const platform::Json& options,
                    BasicCompletion<bool> ended) override;
  void sendMissionStart(const std::string& sid) override {
    if (nav::DebugMenuCtrl* menu = clearTimes()) menu->sendMissionStart(sid);
  }
  double sendMissionEnd(const std::string& sid) override {
    nav::DebugMenuCtrl* menu = clearTimes();
    return menu ? menu->sendMissionEnd(sid) : 0;
  }
  bool isMissionCleared(const std::string& sid) const override {
    return uses_.game.isMissionCleared(sid);
  }
  int trainingTeamSync() const override;
  bool isDeveloperBuild() const override { return uses_.developerBuild; }
  std::string text(const std::string& key) const override;
  bool needsTutorial(const std::string& key) const override {
    return uses_.game.needsTutorial(key);
  }
  bool doOnceTutorial(const std::string& key) override { return uses_.game.doOnceTutorial(key); }
  battle::MissionEndingGame* endingGame() override { return this; }

  // --- the end of the mission (game_battle_host_ending.cpp)
  int getTrainingXPBonus() const override;
  std::optional<double> devXpBoost() const override { return uses_.dev.xpBoost; }
  int getTurfPointForDanger(int danger) const override;
  std::optional<platform::Json> storedSkillUseTable(int charId) const override;
  void commitMissionRewards(const platform::Json& rewards) override {
    uses_.game.commitMissionRewards(rewards);
  }
  void clearMissionState() override { uses_.game.clearMissionState(); }
  platform::Json teamForServer(const platform::Json& team) const override;
  std::optional<CharacterBase> getPlayerCharacter(int charId) const override {
    return uses_.game.getCharacter(charId);
  }
  void updateCharacter(const CharacterBase& hero) override { uses_.game.updateCharacter(hero); }
  void commitTutorialsLocally() override { uses_.game.commitTutorialsLocally(); }
  void commitAchievementsLocally() override { uses_.game.commitAchievementsLocally(); }
  void updateMissionsProgress(const std::string& sid, bool successful, bool perfect) override {
    uses_.game.updateMissionsProgress(sid, successful, perfect);
  }
  void setupMission(const platform::Json& entry, const platform::Json& team,
                    const platform::Json& missionSpec) override;
  platform::Json agencyLocation() const override { return uses_.game.getAgencyLocation(); }
  bool isTutorialMode() const override { return uses_.game.isTutorialMode(); }
  platform::Json achievementRows() const override { return uses_.game.getSpecs("achievements"); }
  bool isAchievementUnlocked(const std::string& id) override {
    return uses_.game.isAchievementUnlocked(id);
  }
  void unlockAchievement(const std::string& id) override { uses_.game.unlockAchievement(id); }
  int levelForXp(std::int64_t xp) const override { return uses_.game.getLevel(xp).level; }
  bool isDispMissionClearTime() const override {
    const nav::DebugMenuCtrl* menu = clearTimes();
    return menu && menu->isDispMissionClearTime();
  }
  void showLoadingTips() override { uses_.game.showTips(); }

 private:
  dorvex::Audio& audio() const { return uses_.ui.services().audio; }
  nav::DebugMenuCtrl* clearTimes() const { return uses_.developerBuild ? uses_.debugMenu : nullptr; }
  GameBattleUses uses_;
  GameBattleChallenge challenge_;
};

class UiBattleDialogs final : public battle::Dialogs {
 public:
  explicit UiBattleDialogs(ui::Ui& ui) : ui_(ui) {}
  void alert(const std::string& message, Completion dismissed) override;
  void confirm(const std::string& message, BasicCompletion<bool> answered) override;
  void select(const std::string& message, const std::vector<std::string>& options,
              BasicCompletion<int> picked) override;

 private:
  ui::Ui& ui_;
};

// The overlays by name through the Game; what an overlay passes when it closes is the answer.
class GameBattleOverlays final : public battle::BattleOverlays {
 public:
  explicit GameBattleOverlays(Game& game) : game_(game) {}
  void counterGame(const platform::Json& action, battle::OverlayAnswer done) override;
  void boostRoulette(BasicCompletion<int> picked) override;
  void missionResult(const platform::Json& params, battle::OverlayAnswer closed) override;
  void settingsTop(Completion closed) override;

 private:
  void open(const std::string& overlay, const platform::Json& params, battle::OverlayAnswer done);
  Game& game_;
};

}  // namespace vostrel::scenes
