// The screen in front: frames, seconds, pause and resume, and the keys no dialog has trapped.
#include <string>

#include "model/game.hpp"

namespace vostrel {

void Game::listen() {
  platform::Runtime& rt = services_.runtime;
  rt.events().frame.add([this](const platform::FrameEvent& e) { enterFrame(e); },
                        lifetime_.watch());
  rt.timers().start(
      kSecondMs, [this](const platform::TimerEvent& e) { onSecond(e); }, 0, lifetime_.watch());
  services_.keys.setOverlayDone(whileAlive([this] {
    if (GameHooks* overlay = overlayHooks()) overlay->onKeyDone();
  }));
}

platform::Scene* Game::getCurrentOverlay() const {
  const auto& name = services_.safeScenes.getCurrentOverlayName();
  if (!name) return nullptr;
  platform::Scene* overlay = services_.scenes.overlay();
  return overlay && overlay->name() == *name ? overlay : nullptr;
}

GameHooks* Game::sceneHooks() const { return dynamic_cast<GameHooks*>(getCurrentScene()); }

GameHooks* Game::overlayHooks() const { return dynamic_cast<GameHooks*>(getCurrentOverlay()); }

void Game::enterFrame(const platform::FrameEvent& event) {
  // While paused an overlay is in front, and the scene beneath stands still.
  if (GameHooks* hooks = paused_ ? overlayHooks() : sceneHooks()) hooks->enterFrame(event);
}

void Game::onSecond(const platform::TimerEvent& event) {
  if (GameHooks* hooks = paused_ ? overlayHooks() : sceneHooks()) hooks->onSecond(event);
}

void Game::onPause() {
  // No collector to run: the display tree frees what it removed at the end of each frame.
  if (GameHooks* scene = sceneHooks()) scene->onPause();
  if (GameHooks* overlay = overlayHooks()) overlay->onPause();
}

void Game::onUnpause(const std::string& eventType) {
  if (eventType == "applicationResume") refreshStillShot();
  if (GameHooks* scene = sceneHooks()) scene->onUnpause();
  if (GameHooks* overlay = overlayHooks()) overlay->onUnpause();
}

}  // namespace vostrel
