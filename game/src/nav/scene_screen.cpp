/*
 * Wraps the scene manager's four lifecycle calls around the screen's own handlers, so that a visit
 * opens at creation or re-entry and closes at exit or destruction. Timers are tied to the visit's
 * watch and tweens are remembered by handle, which lets endVisit stop what was started through
 * startTimer and tweenTo.
 */
#include "nav/scene_screen.hpp"

#include <utility>

#include "platform/runtime.hpp"

namespace vostrel::nav {
namespace {

// A scene is handed its Game by gotoScene, an overlay inside the record it was shown with.
Game* gameOf(const platform::Scene& scene) {
  if (Game* game = sceneGameOf(scene)) return game;
  const OverlayParamsRef params = overlayParamsOf(scene);
  return params ? params->game : nullptr;
}

}  // namespace

platform::TimerHandle SceneScreen::startTimer(double delayMs, platform::TimerListener listener,
                                              int iterations) {
  return runtime().timers().start(delayMs, std::move(listener), iterations, watch());
}

platform::TweenHandle SceneScreen::tweenTo(platform::DisplayObject& target,
                                           platform::TweenValues values,
                                           platform::TweenOptions options) {
  // Finished tweens are dropped first, so the list stays short however long the visit.
  std::erase_if(tweens_, [this](platform::TweenHandle h) { return !runtime().tweens().running(h); });
  const platform::TweenHandle handle =
      runtime().tweens().to(target, std::move(values), std::move(options));
  tweens_.push_back(handle);
  return handle;
}

void SceneScreen::takeGame() {
  // The first creation keeps the constructor's Lifetime; only an ended one is replaced.
  if (visit_->ended()) visit_.emplace();
  game_ = gameOf(*this);
}

void SceneScreen::onCreate(const platform::SceneParams& params) {
  takeGame();
  beforeCreate();
  createScene(params);
}

void SceneScreen::onEnter(const platform::SceneParams& params) {
  if (!game_) takeGame();
  enterScene(params);
}

void SceneScreen::onExit() {
  exitScene();
  endVisit();
}

void SceneScreen::onDestroy() {
  destroyScene();
  endVisit();
}

void SceneScreen::endVisit() {
  // A destroy that follows an exit stops here, so afterVisit runs once per visit.
  if (visit_->ended()) return;
  runtime().timers().cancelOwnedBy(visit_->watch());
  visit_->end();  // the listeners it owns go quiet at once
  for (const platform::TweenHandle handle : std::exchange(tweens_, {})) {
    if (runtime().tweens().running(handle)) runtime().tweens().cancel(handle);
  }
  // Cleared after exitScene has run but before afterVisit, which therefore sees a null game().
  game_ = nullptr;
  afterVisit();
}

}  // namespace vostrel::nav
