#include "scenes/mission/mission.hpp"

#include <string>

namespace vostrel::scenes {

void MissionScreen::onCreate(const platform::SceneParams&) {
  host_ = std::make_unique<GameBattleHost>(GameBattleUses{.game = uses_.game,
                                                          .ui = uses_.ui,
                                                          .runtime = runtime(),
                                                          .scenes = scenes(),
                                                          .last = uses_.last,
                                                          .developerBuild = uses_.developerBuild});
  dialogs_ = std::make_unique<UiBattleDialogs>(uses_.ui);
  overlays_ = std::make_unique<GameBattleOverlays>(uses_.game);
  scheduler_ = std::make_unique<TimerScheduler>(runtime().timers());
  if (!units_) units_ = std::make_unique<GameUnitServices>(uses_.game, uses_.ui, uses_.developerBuild);
  battle_ = battle::MissionScene::create(battle::MissionSceneUses{.host = *host_,
                                                                  .presenter = presenter_,
                                                                  .dialogs = *dialogs_,
                                                                  .overlays = *overlays_,
                                                                  .commands = commands_,
                                                                  .scheduler = *scheduler_,
                                                                  .timers = runtime().timers(),
                                                                  .units = units_->uses()});
  if (!battle_->createScene()) battle_.reset();
}

void MissionScreen::onEnter(const platform::SceneParams&) {
  if (battle_) battle_->enterScene();
}

void MissionScreen::onExit() {
  if (battle_) battle_->exitScene();
}

void MissionScreen::onDestroy() {
  if (battle_) battle_->exitScene();
}

void MissionScreen::enterFrame(const platform::FrameEvent&) {
  if (battle_) battle_->enterFrame();
}

void MissionScreen::onSecond(const platform::TimerEvent&) {
  if (battle_) battle_->onSecond();
}

void MissionScreen::onPause() {
  if (battle_) battle_->onPause();
}

void MissionScreen::onUnpause() {
  if (battle_) battle_->onUnpause();
}

void registerMissionScene(nav::ScreenRegistry& registry, const MissionUses& uses) {
  registry.add(std::string(kMissionScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<MissionScreen>(uses); });
}

}  // namespace vostrel::scenes
