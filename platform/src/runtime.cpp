/*
 * Drives the program frame by frame: run() paces frames by the real clock or advances a stepped
 * one, and stepFrames() and advance() drive the same step() by hand. A step takes its time once,
 * pumps the window, then lets services, timers, tweens and frame listeners act on that time before
 * drawing. While suspended, now() stands still and those four are skipped, but input and drawing
 * go on, so the window can still deliver the resume.
 */
#include "platform/runtime.hpp"

#include <stdexcept>
#include <thread>

#include "platform/log.hpp"
#include "platform/window.hpp"

namespace platform {

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      canvas_(options_.contentWidth, options_.contentHeight, options_.scale) {
  if (options_.framesPerSecond <= 0) throw std::invalid_argument("frames per second must be > 0");
  if (options_.steppedClock) {
    auto stepped = std::make_unique<SteppedClock>();
    // Points at the clock that clock_ owns and stays null with a real one, so it doubles as the
    // test for which kind is in use.
    stepped_ = stepped.get();
    clock_ = std::move(stepped);
  } else {
    clock_ = std::make_unique<RealClock>();
  }
}

Runtime::~Runtime() {
  // Objects go before the services that might still refer to them.
  stage_.removeAll();
  stage_.releaseRemoved();
}

double Runtime::now() const {
  // Suspended spans are taken out: suspended at 1000 and resumed at 4000, the total is 3000 and a
  // clock of 4016 reads as 1016.
  const double clockNow = suspended_ ? suspendedAt_ : clock_->nowMs();
  return clockNow - suspendedTotal_;
}

void Runtime::step() {
  const double time = now();
  FrameEvent event{++frame_, time, resumedSinceFrame_ ? 0 : time - lastFrameTime_};
  lastFrameTime_ = time;
  resumedSinceFrame_ = false;
  if (!suspended_) tweens_.beginFrame(time);

  if (window_) pumpWindow();
  // Tested afresh, since pumping the window may have suspended or resumed the runtime.
  if (!suspended_) {
    services.emit(time);
    timers_.update(time);
    tweens_.update(time);
    events_.frame.emit(event);
  }
  if (options_.render) {
    lastStats_ = renderer_.render(stage_, canvas_, options_.background);
    if (window_) window_->present(canvas_);
  } else {
    renderer_.skipFrame();
  }
  stage_.releaseRemoved();
}

void Runtime::stepFrames(int n) {
  if (!stepped_) throw std::logic_error("stepFrames needs the stepped clock");
  for (int i = 0; i < n; ++i) {
    stepped_->advance(frameIntervalMs());
    step();
  }
}

void Runtime::advance(double ms) {
  if (!stepped_) throw std::logic_error("advance needs the stepped clock");
  const double end = stepped_->nowMs() + ms;
  // A small tolerance, so that 100 ms is the 3 frames it is and not 2 by rounding.
  while (stepped_->nowMs() + frameIntervalMs() <= end + 1e-6) stepFrames(1);
  // With 20 ms frames, advance(50) steps at 20 and 40 and leaves the clock at 50, so the next
  // frame falls at 70.
  stepped_->set(end);
}

int Runtime::run() {
  if (options_.window && !window_) {
    std::string error;
    window_ = Window::open(options_.title, canvas_, &error);
    if (!window_) {
      log("ERROR", error);
      return 1;
    }
  }
  events_.dispatchSystem(system_event::kStart);
  double nextFrame = clock_->nowMs();
  while (!quitRequested_) {
    if (stepped_) stepped_->advance(frameIntervalMs());
    step();
    if (stepped_) continue;
    // Deadlines add up rather than start from the end of each sleep, so a late wake shortens the
    // next wait.
    nextFrame += frameIntervalMs();
    const double wait = nextFrame - clock_->nowMs();
    if (wait > 0) {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    } else if (wait < -frameIntervalMs() * 4) {
      nextFrame = clock_->nowMs();  // fell far behind (a debugger, a slow disk): don't race
    }
  }
  events_.dispatchSystem(system_event::kExit);
  return exitCode_;
}

void Runtime::quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Runtime::suspend() {
  if (suspended_) return;
  events_.dispatchSystem(system_event::kSuspend);
  // Read after the listeners have run, so the time they take still counts as running time.
  suspendedAt_ = clock_->nowMs();
  suspended_ = true;
}

void Runtime::resume() {
  if (!suspended_) return;
  suspendedTotal_ += clock_->nowMs() - suspendedAt_;
  suspended_ = false;
  resumedSinceFrame_ = true;
  events_.dispatchSystem(system_event::kResume);
}

void Runtime::pumpWindow() {
  WindowInput input;
  input.quit = [this] { quit(); };
  input.touch = [this](TouchId id, TouchPhase phase, double x, double y) {
    injectTouch(id, phase, x, y);
  };
  input.key = [this](const std::string& name, KeyPhase phase) { events_.dispatchKey(name, phase); };
  input.suspend = [this] { suspend(); };
  input.resume = [this] { resume(); };
  input.text = [this](const std::string& utf8) { events_.textInput.emit(TextInputEvent{utf8}); };
  input.textInputActive = events_.textInputActive();
  window_->pump(input);
}

}  // namespace platform
