#pragma once
// The battle scene as the HUD's rules see it: the hosts of the status panel, the side menu and
// the order strip, and the once-a-second handler. Each call goes on to the scene or to another
// of the HUD's rules; kept apart from the scene, whose own operations of the same names take
// completions.
#include <string>
#include <vector>

#include "battle/control/battle_presenter.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/on_second.hpp"

namespace vostrel::battle {

class MissionScene;

class BattleHud final : public StatusPanelHost,
                        public SideMenuHost,
                        public OrderStripHost,
                        public OnSecondHost {
 public:
  BattleHud(MissionScene& scene, Dialogs& dialogs) : scene_(scene), onSecond_(*this, dialogs) {}
  BattleHud(const BattleHud&) = delete;
  BattleHud& operator=(const BattleHud&) = delete;

  // The hosts the presentation's HUD is drawn for.
  HudHosts hosts(Scheduler& scheduler);
  OnSecond& onSecond() { return onSecond_; }
  const OnSecond& onSecond() const { return onSecond_; }

  // --- StatusPanelHost
  void zoomIn(Character* unit) override;
  Character* currentCharacter() const override;
  void restartZoomTimer() override;

  // --- SideMenuHost
  void cameraZoomOut() override;
  void cameraZoomInOnCurrent() override;
  void unfadeTokens() override;
  void switchFadeTokens() override;
  bool isInspecting() const override;
  void hideStatus(Completion slidOut) override;
  void closeInspection() override;
  bool canQuit() const override;
  void retireMission() override;
  void openSettings() override;
  void renderMissionInfo(Completion closed) override;
  bool isDeveloperBuild() const override;
  void select(const std::string& question, const std::vector<std::string>& choices,
              BasicCompletion<int> picked) override;
  void forceResult(bool complete) override;
  void skipWaitingHero() override;
  int wave() const override;
  int waveLast() const override;
  const platform::Json& objectives() const override;
  bool isPvP() const override;

  // --- OrderStripHost
  void updateWaveIcon(int wave) override;
  void fadeTokens(Character* keep) override;
  bool isMenuFocusing() const override;
  void menuZoomIn() override;
  void showStatus(Character& unit, Completion slidIn) override;
  void showPhaseBanner(const char* name, Completion closed) override;
  bool isInstanceShield() override;

  // --- OnSecondHost
  void hideAds() override;
  void restartGarbageCollector() override;
  int countTasks() const override;
  void processTasks(Completion done) override;

 private:
  HudRules* rules() const;

  MissionScene& scene_;
  OnSecond onSecond_;
};

}  // namespace vostrel::battle
