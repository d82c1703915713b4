#pragma once
// The base of every screen, scene or overlay: it takes the Game from what it was opened with
// and holds it for the visit, and owns the timers, tweens and listeners it makes for that
// visit. All of them end when the screen exits, not only when the manager destroys it, so no
// callback of theirs runs once the screen has left; one that was already on its way finds
// game() null and does nothing.
//
// A screen overrides the handlers below (the manager's own are taken here); a scene kept and
// entered again takes the Game up anew.
#include <optional>
#include <vector>

#include "nav/game_hooks.hpp"
#include "nav/overlay_params.hpp"
#include "platform/display/object.hpp"
#include "platform/lifetime.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace vostrel::nav {

class SceneScreen : public platform::Scene, public GameHooks {
 public:
  SceneScreen() { visit_.emplace(); }

  // The Game that opened the screen; null before its creation and once it has exited.
  Game* game() const { return game_; }

  // The screen's own: a timer, a tween, and the owner of a listener, each ending at the exit.
  // (They stand in for the scene's, which would last until the screen is destroyed.)
  platform::TimerHandle startTimer(double delayMs, platform::TimerListener listener,
                                   int iterations = 1);
  platform::TweenHandle tweenTo(platform::DisplayObject& target, platform::TweenValues values,
                                platform::TweenOptions options = {});
  platform::Watch watch() const { return visit_->watch(); }

 protected:
  virtual void createScene(const platform::SceneParams&) {}
  virtual void enterScene(const platform::SceneParams&) {}
  virtual void exitScene() {}
  virtual void destroyScene() {}

  // For the kinds of screen built on this one: right before createScene, and once after the
  // visit has ended (after exitScene, or at destruction when the screen never exited).
  virtual void beforeCreate() {}
  virtual void afterVisit() {}

 private:
  void onCreate(const platform::SceneParams& params) final;
  void onEnter(const platform::SceneParams& params) final;
  void onExit() final;
  void onDestroy() final;

  void takeGame();
  void endVisit();

  Game* game_ = nullptr;
  std::optional<platform::Lifetime> visit_;  // renewed by an entry after an exit
  std::vector<platform::TweenHandle> tweens_;
};

}  // namespace vostrel::nav
