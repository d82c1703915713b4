#pragma once
// Runtime: the one event loop. Each frame, in this order:
//   1. window input (touches, keys, system events), when there is a window;
//   2. services (audio completions, HTTP transfers: whatever was added to `services`);
//   3. timers that are due;
//   4. tweens;
//   5. frame listeners;
//   6. drawing the stage into the canvas (and showing it in the window);
//   7. releasing the objects removed during the frame.
// The loop reads either the real clock or a stepped one. With the stepped clock nothing
// happens until stepFrames()/advance() is called, so tests and benchmarks drive it frame by
// frame and never wait. While suspended, loop time stands still: timers and tweens resume
// where they were, and the first frame after a resume has zero elapsed time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.hpp"
#include "platform/display/group.hpp"
#include "platform/events.hpp"
#include "platform/input.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace platform {

class Window;

struct RuntimeOptions {
  int contentWidth = 480;
  int contentHeight = 320;
  int scale = 1;             // device pixels per content unit
  double framesPerSecond = 30;
  bool steppedClock = true;  // false: the real clock
  bool window = false;       // open a desktop window (needs a display)
  bool render = true;        // draw every frame; logic-only tests turn it off
  std::string title = "game";
  Color background = Color::black();
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Stepped once a frame with the loop time, before the timers, so that what a service
  // reports (a sound that ended, a reply that came) is seen by this frame's timers and
  // listeners. Not stepped while suspended.
  Signal<void(double nowMs)> services{"service update"};

  Stage& stage() { return stage_; }
  Events& events() { return events_; }
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  TouchInput& touches() { return touches_; }
  Canvas& canvas() { return canvas_; }
  Renderer& renderer() { return renderer_; }
  const RuntimeOptions& options() const { return options_; }

  // Loop time in milliseconds: the clock less the time spent suspended.
  double now() const;
  double frameIntervalMs() const { return 1000.0 / options_.framesPerSecond; }
  std::int64_t frameCount() const { return frame_; }
  const RenderStats& lastRenderStats() const { return lastStats_; }

  // Runs one frame at the clock's current time.
  void step();
  // Stepped clock only: moves the clock one frame interval, then runs the frame; n times.
  void stepFrames(int n = 1);
  // Stepped clock only: runs every frame that falls within the next `ms` milliseconds.
  void advance(double ms);

  // Opens the window when asked for, raises "applicationStart" and runs frames in real time
  // until quit() or the window closes; then raises "applicationExit". Returns the exit code.
  int run();
  void quit(int exitCode = 0);
  bool quitting() const { return quitRequested_; }

  // Raise "applicationSuspend" / "applicationResume" and stop or restart loop time.
  void suspend();
  void resume();
  bool suspended() const { return suspended_; }

  // The content area, in content units.
  Bounds screenBounds() const {
    return Bounds{0, 0, double(options_.contentWidth), double(options_.contentHeight)};
  }
  // Pictures of an object, or of the whole screen, at the canvas's scale (see Renderer).
  std::optional<Capture> capture(const DisplayObject& object) {
    return renderer_.capture(object, screenBounds(), options_.scale);
  }
  Capture captureScreen() {
    return renderer_.captureStage(stage_, screenBounds(), options_.scale, options_.background);
  }

  // Injects a touch as the window would (for tests and tools).
  bool injectTouch(TouchId id, TouchPhase phase, double x, double y) {
    return touches_.inject(id, phase, x, y, now());
  }

 private:
  void pumpWindow();

  RuntimeOptions options_;
  std::unique_ptr<Clock> clock_;
  SteppedClock* stepped_ = nullptr;  // clock_ when it is stepped
  Stage stage_;
  Events events_;
  Timers timers_;
  Tweens tweens_;
  TouchInput touches_{stage_};
  Canvas canvas_;
  Renderer renderer_;
  std::unique_ptr<Window> window_;
  RenderStats lastStats_;

  std::int64_t frame_ = 0;
  double lastFrameTime_ = 0;
  double suspendedTotal_ = 0;  // clock time spent suspended
  double suspendedAt_ = 0;
  bool suspended_ = false;
  bool resumedSinceFrame_ = true;  // the first frame has no elapsed time either
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace platform
