#pragma once
// Scene: one screen of the game, made by the SceneManager from a registered factory, shown
// either as the scene on screen or as the one modal overlay over it.
//
// The manager gives each live scene a view group and calls its handlers; every handler runs
// guarded, so one that throws is reported and the navigation around it still completes.
//   onCreate   once, when the scene is made (before it is shown), with its parameters
//   onEnter    when its entry transition has ended, with the parameters of this visit
//   onExit     when it leaves the screen (another scene replaces it, or the overlay closes)
//   onDestroy  when the manager removes it, just before its view goes
//   onOverlayOpened / onOverlayClosed   the current scene, when an overlay over it opens or
//              closes (a quiet close, used to hand over to another overlay, does not count)
// A scene kept after it left (hidden, not removed) gets onEnter again on its next visit and no
// second onCreate.
//
// A scene owns its view and whatever it ties to its lifetime: when it is destroyed its timers
// (started through startTimer, or with watch() as their owner) are cancelled, its view's tweens
// are cancelled and its view is removed, which silences every tween and listener below it.
#include <any>
#include <string>

#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"

namespace platform {

class Runtime;
class SceneManager;

// What a scene or overlay is opened with: plain fields in `data`, and in `context` whatever is
// not data (the game object, a shared record that travels along a chain of overlays). The
// manager passes both through untouched.
struct SceneParams {
  Json data = Json::object();
  std::any context{};
};

// What an overlay hands back to its opener when it closes: its values in order (none, a lone
// false, true and a record, ...) and anything that is not data in `context`.
struct OverlayResult {
  Json values = Json::array();
  std::any context{};
};

class Scene {
 public:
  Scene() = default;
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Valid from onCreate on (the manager attaches a scene before its first handler).
  const std::string& name() const { return name_; }
  bool isOverlay() const { return isOverlay_; }
  // The scene's display group; throws std::logic_error once the scene is destroyed.
  Group& view() const;
  SceneManager& scenes() const;
  Runtime& runtime() const;
  // The parameters of the latest visit (for an overlay: of its showing).
  const SceneParams& params() const { return params_; }

  const Lifetime& lifetime() const { return lifetime_; }
  Watch watch() const { return lifetime_.watch(); }
  bool destroyed() const { return lifetime_.ended(); }

  // A timer that belongs to the scene: it never fires after the scene is destroyed.
  TimerHandle startTimer(double delayMs, TimerListener listener, int iterations = 1);

 protected:
  virtual void onCreate(const SceneParams&) {}
  virtual void onEnter(const SceneParams&) {}
  virtual void onExit() {}
  virtual void onDestroy() {}
  virtual void onOverlayOpened(const std::string& /*overlayName*/) {}
  virtual void onOverlayClosed(const std::string& /*overlayName*/) {}

 private:
  friend class SceneManager;

  std::string name_;
  bool isOverlay_ = false;
  Ref<Group> view_;
  SceneManager* manager_ = nullptr;
  Runtime* runtime_ = nullptr;
  SceneParams params_;
  Lifetime lifetime_;
};

}  // namespace platform
