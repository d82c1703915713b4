#include "model/game.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel {

Game::Game(GameServices services)
    : services_(services), stillShot_(services_.runtime, services_.assets) {}

// A still shot left on the stage would outlive the screens it was taken of.
Game::~Game() { stillShot_.remove(); }

bool Game::pause() {
  if (paused_) {
    platform::print("DEBUG", "Game", "pause: paused already");
    return true;
  }
  paused_ = true;
  services_.runtime.events().dispatchSystem("pause");
  return true;
}

bool Game::unpause() {
  if (!paused_) {
    platform::print("DEBUG", "Game", "unpause: not paused");
    return true;
  }
  paused_ = false;
  services_.runtime.events().dispatchSystem("unpause");
  return true;
}

platform::Scene* Game::getCurrentScene() const { return services_.scenes.currentScene(); }

platform::Group* Game::getCurrentView() const {
  platform::Scene* scene = getCurrentScene();
  return scene ? &scene->view() : nullptr;
}

void Game::clearTouchFocus() {
  // The platform gives a touch back to hit testing only by ending it: a finger held on the
  // screen beneath must not go on driving it once it is covered.
  services_.runtime.touches().cancelAll(services_.runtime.now());
}

void Game::after(double ms, std::function<void()> fn) {
  services_.runtime.timers().start(
      ms, [fn = std::move(fn)](const platform::TimerEvent&) { fn(); }, 1, lifetime_.watch());
}

std::function<void()> Game::whileAlive(std::function<void()> fn) const {
  return [alive = lifetime_.watch(), fn = std::move(fn)] {
    if (alive.alive()) fn();
  };
}

platform::Group& Game::prepareStillShot(double /*time*/) {
  return stillShot_.prepare(getCurrentView());
}

void Game::clearStillShot(std::function<void()> onComplete) {
  stillShot_.clear(std::move(onComplete));
}

void Game::refreshStillShot() {
  // Android drops the captured textures while the app sleeps; elsewhere the shot survives.
  if (!services_.isAndroid || !stillShot_.get()) return;
  stillShot_.remove();
  if (platform::Group* view = getCurrentView()) view->isVisible = true;
  after(kRefreshShotMs, [this] {
    platform::Scene* overlay = services_.scenes.overlay();
    if (!overlay || stillShot_.get()) return;
    overlay->view().insert(0, prepareStillShot());
  });
}

}  // namespace vostrel
