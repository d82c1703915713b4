/*
 * Answers the HUD's questions and carries out its requests by passing each call to the battle
 * scene or to one of the HUD's own rules. hosts() hands this one object to the HUD as its hosts,
 * and the status panel, side menu and order strip then call back through it. Calls from one of
 * those parts to another look the rules up through rules() each time and cope with there being
 * none. It keeps no battle state itself.
 */
#include "battle/control/battle_hud.hpp"

#include <utility>

#include "battle/control/mission_scene.hpp"
#include "battle/control/pinch_gesture.hpp"

namespace vostrel::battle {

// The result refers to this object and its callbacks capture it, so it has to outlive the HUD made
// from them. The leader is asked for on each call, while the mission picture and the developer
// flag are read once, here.
HudHosts BattleHud::hosts(Scheduler& scheduler) {
  return HudHosts{
      .status = *this,
      .menu = *this,
      .order = *this,
      .scheduler = scheduler,
      .pinched =
          [this](double scale) {
            HudRules* hud = rules();
            // A pinch with no HUD to act on, or after the scene has exited, is dropped.
            if (!hud || scene_.exited()) return;
            pinchZoom(scale, scene_.zoomed(), [hud] { hud->menu->zoomOut(); },
                      [hud] { hud->menu->zoomIn(); });
          },
      .isLeader = [this](const Character& unit) { return scene_.getLeader() == &unit; },
      .missionTypePicture = missionTypePicture(scene_.setup().objectives),
      .developerBuild = scene_.isDeveloperBuild()};
}

HudRules* BattleHud::rules() const { return scene_.hud(); }

// --- the status panel's host

void BattleHud::zoomIn(Character* unit) {
  // The host's call takes no completion, so the scene gets an empty one.
  scene_.zoomIn(static_cast<const Character*>(unit), Completion{});
}

Character* BattleHud::currentCharacter() const { return scene_.currentCharacter(); }

void BattleHud::restartZoomTimer() { scene_.restartZoomTimer(); }

// --- the side menu's host

void BattleHud::cameraZoomOut() { scene_.zoomOut(Completion{}); }

void BattleHud::cameraZoomInOnCurrent() { scene_.menuCameraZoom(); }

void BattleHud::unfadeTokens() { scene_.setTokensFaded(false); }

void BattleHud::switchFadeTokens() { scene_.switchFadeTokens(); }

// Having no HUD counts as not inspecting.
bool BattleHud::isInspecting() const {
  const HudRules* hud = rules();
  return hud && hud->order->isDone();
}

void BattleHud::hideStatus(Completion slidOut) {
  HudRules* hud = rules();
  // Without a panel nothing will slide, so the completion runs at once; dropping it would leave
  // the caller waiting.
  if (!hud) return slidOut();
  hud->status->hideStatus(std::move(slidOut));
}

void BattleHud::closeInspection() {
  if (HudRules* hud = rules()) hud->order->hideShield();
}

bool BattleHud::canQuit() const { return scene_.setup().canQuit; }

void BattleHud::retireMission() { scene_.retireMission(Completion{}); }

void BattleHud::openSettings() { scene_.openSettings(); }

void BattleHud::renderMissionInfo(Completion closed) { scene_.renderMissionInfo(std::move(closed)); }

bool BattleHud::isDeveloperBuild() const { return scene_.isDeveloperBuild(); }

void BattleHud::select(const std::string& question, const std::vector<std::string>& choices,
                       BasicCompletion<int> picked) {
  scene_.select(question, choices, std::move(picked));
}

void BattleHud::forceResult(bool complete) {
  if (complete) {
    scene_.setForcedComplete();
  } else {
    scene_.setForcedFailure();
  }
}

void BattleHud::skipWaitingHero() { scene_.skipWaitingHero(); }

int BattleHud::wave() const { return scene_.wave(); }

int BattleHud::waveLast() const { return scene_.setup().waveLast; }

const platform::Json& BattleHud::objectives() const { return scene_.setup().objectives; }

bool BattleHud::isPvP() const { return scene_.isPvP(); }

// --- the order strip's host

void BattleHud::updateWaveIcon(int wave) { scene_.updateWaveIcon(wave); }

// Shares the scene's call with unfadeTokens, which passes false and no unit to keep.
void BattleHud::fadeTokens(Character* keep) { scene_.setTokensFaded(true, keep); }

bool BattleHud::isMenuFocusing() const {
  const HudRules* hud = rules();
  return hud && hud->menu->isFocusing();
}

void BattleHud::menuZoomIn() {
  if (HudRules* hud = rules()) hud->menu->zoomIn();
}

void BattleHud::showStatus(Character& unit, Completion slidIn) {
  HudRules* hud = rules();
  // As in hideStatus, a missing HUD completes at once instead of never.
  if (!hud) return slidIn();
  hud->status->showStatus(unit, StatusOptions{.onComplete = std::move(slidIn)});
}

void BattleHud::showPhaseBanner(const char* name, Completion closed) {
  scene_.showPhaseBanner(name, "", std::move(closed));
}

bool BattleHud::isInstanceShield() {
  HudRules* hud = rules();
  return hud && hud->menu->isInstanceShield();
}

// --- the once-a-second handler's host

void BattleHud::hideAds() { scene_.hideAds(); }

void BattleHud::restartGarbageCollector() { scene_.restartCollector(); }

int BattleHud::countTasks() const { return scene_.countGameTasks(); }

void BattleHud::processTasks(Completion done) { scene_.processGameTasks(std::move(done)); }

}  // namespace vostrel::battle
