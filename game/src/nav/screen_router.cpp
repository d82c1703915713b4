#include "nav/screen_router.hpp"

namespace vostrel::nav {

void ScreenRouter::listen() {
  platform::Runtime& rt = uses_.runtime;
  rt.events().frame.add([this](const platform::FrameEvent& e) { enterFrame(e); },
                        lifetime_.watch());
  rt.timers().start(
      kSecondMs, [this](const platform::TimerEvent& e) { onSecond(e); }, 0, lifetime_.watch());
  // The keys may outlive this router (a reboot makes a new one): the routing then does nothing.
  uses_.keys.setOverlayDone([this, alive = lifetime_.watch()] {
    if (!alive.alive()) return;
    if (GameHooks* overlay = front_.overlayHooks()) overlay->onKeyDone();
  });
}

GameHooks* ScreenRouter::inFront() const {
  return front_.isPaused() ? front_.overlayHooks() : front_.sceneHooks();
}

void ScreenRouter::enterFrame(const platform::FrameEvent& event) {
  const FramePace::Step step = pace_.frame(uses_.runtime.now());
  platform::FrameEvent paced = event;
  paced.deltaMs = step.deltaMs;
  if (beforeFrame_) beforeFrame_();
  if (GameHooks* hooks = inFront()) hooks->enterFrame(paced);
  if (step.moves) uses_.particles.update(step.deltaMs);
}

void ScreenRouter::onSecond(const platform::TimerEvent& event) {
  if (GameHooks* hooks = inFront()) hooks->onSecond(event);
}

void ScreenRouter::onPause() {
  // No collector to run: the display tree frees what it removed at the end of each frame.
  if (GameHooks* scene = front_.sceneHooks()) scene->onPause();
  if (GameHooks* overlay = front_.overlayHooks()) overlay->onPause();
}

void ScreenRouter::onUnpause(const std::string& eventType) {
  if (eventType == "applicationResume") front_.refreshStillShot();
  if (GameHooks* scene = front_.sceneHooks()) scene->onUnpause();
  if (GameHooks* overlay = front_.overlayHooks()) overlay->onUnpause();
}

}  // namespace vostrel::nav
