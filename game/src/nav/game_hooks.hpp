#pragma once
// What the Game object hands to the screen in front: the per-frame and one-second events, pause
// and resume, and (to an open overlay) the back and enter keys that no dialog has trapped.
// Scenes and overlays derive from it and override what they need; a screen without it gets
// nothing.
//
// While no overlay is open the current scene gets the frames and seconds; while one is open
// the game is paused and the overlay gets them instead. Pause and resume reach both, the scene
// first.
#include "platform/events.hpp"
#include "platform/timer.hpp"

namespace vostrel {

class GameHooks {
 public:
  virtual ~GameHooks() = default;

  virtual void enterFrame(const platform::FrameEvent& /*event*/) {}
  virtual void onSecond(const platform::TimerEvent& /*event*/) {}
  virtual void onPause() {}
  virtual void onUnpause() {}
  // An untrapped back or enter key while this is the open overlay. The overlay frame closes
  // the overlay through its done().
  virtual void onKeyDone() {}
};

}  // namespace vostrel
