#pragma once
// The screen in front gets the frames, the seconds, pause and resume, and the back and enter
// keys no dialog has trapped (see GameHooks). While the game is paused an overlay is in front
// and the scene beneath stands still; pause and resume reach both, the scene first.
//
// Each frame carries the time since the previous one the router saw, and steps the particles
// on by it, unless it came after a gap (see FramePace).
#include <functional>
#include <string>
#include <utility>

#include "nav/frame_pace.hpp"
#include "nav/game_hooks.hpp"
#include "platform/events.hpp"
#include "platform/lifetime.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime.hpp"
#include "platform/timer.hpp"
#include "services/game_keys.hpp"

namespace vostrel::nav {

// Which screens are in front, as the navigation knows them.
class ScreenFront {
 public:
  virtual ~ScreenFront() = default;
  virtual bool isPaused() const = 0;
  // The current scene and the open overlay, when they take hooks; null otherwise.
  virtual GameHooks* sceneHooks() const = 0;
  virtual GameHooks* overlayHooks() const = 0;
  // The application is back from sleep, which may have dropped captured pictures.
  virtual void refreshStillShot() = 0;
};

struct ScreenRouterUses {
  platform::Runtime& runtime;      // the frame events, the loop's time, the one-second timer
  GameKeys& keys;                  // the keys a trap leaves to the open overlay
  platform::Particles& particles;  // stepped on once a frame
  double framesPerSecond = 30;     // where the smoothed figure starts
};

class ScreenRouter {
 public:
  static constexpr double kSecondMs = 1000;

  ScreenRouter(ScreenFront& front, ScreenRouterUses uses) : front_(front), uses_(uses) {}
  ScreenRouter(const ScreenRouter&) = delete;
  ScreenRouter& operator=(const ScreenRouter&) = delete;

  // Starts the frame listener, the one-second timer and the key routing to the open overlay;
  // they end with the router, or with stop().
  void listen();
  // Ends them for good (the game is being taken down).
  void stop() { lifetime_.end(); }
  // Runs first in every frame, before the screen in front gets it.
  void setBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }
  void enterFrame(const platform::FrameEvent& event);
  // The smoothed frames per second.
  double fps() const { return pace_.fps(); }
  void onSecond(const platform::TimerEvent& event);
  // The "system" events "pause" and "unpause" reach the screens through these; a resume of the
  // application ("applicationResume") first refreshes the still shot.
  void onPause();
  void onUnpause(const std::string& eventType = "unpause");

 private:
  GameHooks* inFront() const;

  ScreenFront& front_;
  ScreenRouterUses uses_;
  FramePace pace_{uses_.framesPerSecond};
  std::function<void()> beforeFrame_;
  platform::Lifetime lifetime_;  // silences the listeners and the key routing when this goes
};

}  // namespace vostrel::nav
