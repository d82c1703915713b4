/*
 * Stands in for a sensor: a timer reads the gravity kept in settings_ and emits it through
 * readings. The up and down keys and setGravity change the stored vector, and the next reading
 * picks it up. The instant values are the difference from the previous reading.
 */
#include "platform/device/accelerometer.hpp"

#include <algorithm>

#include "platform/runtime.hpp"

namespace platform::device {

DesktopAccelerometer::DesktopAccelerometer(Runtime& runtime, AccelerometerSettings settings)
    : runtime_(runtime), settings_(settings) {
  // Keeps the timer period, 1000 / hz, between 10 and 1000 ms.
  settings_.hz = std::clamp(settings_.hz, 1.0, 100.0);
  if (!settings_.keyboard) return;
  runtime_.events().key.add(
      [this](const KeyEvent& e) {
        if (!running() || e.phase != KeyPhase::Down) return false;
        const double step = e.keyName == "up" ? settings_.keyStep : e.keyName == "down" ? -settings_.keyStep : 0;
        if (step != 0) setGravity(settings_.x, std::clamp(settings_.y + step, -1.0, 1.0), settings_.z);
        return false;  // the game may want the arrows too
      },
      lifetime_.watch());
}

// The timer callback holds this, so the timer must not outlive the object.
DesktopAccelerometer::~DesktopAccelerometer() { runtime_.timers().cancelOwnedBy(lifetime_.watch()); }

void DesktopAccelerometer::setInterval(double hz) {
  settings_.hz = std::clamp(hz, 1.0, 100.0);
  if (running()) restartTimer();
}

void DesktopAccelerometer::start() {
  if (running()) return;
  // Marks that there is no previous reading, so a restart does not measure across the pause.
  lastTimeMs_ = -1;
  restartTimer();
}

void DesktopAccelerometer::stop() {
  runtime_.timers().cancel(timer_);
  timer_ = {};
}

void DesktopAccelerometer::restartTimer() {
  runtime_.timers().cancel(timer_);
  timer_ = runtime_.timers().start(1000 / settings_.hz, [this](const TimerEvent& e) { read(e.timeMs); },
                                   0, lifetime_.watch());
}

void DesktopAccelerometer::setGravity(double x, double y, double z) {
  settings_.x = x;
  settings_.y = y;
  settings_.z = z;
}

void DesktopAccelerometer::read(double timeMs) {
  AccelerometerEvent e;
  e.xGravity = settings_.x;
  e.yGravity = settings_.y;
  e.zGravity = settings_.z;
  if (lastTimeMs_ >= 0) {
    e.xInstant = e.xGravity - lastX_;
    e.yInstant = e.yGravity - lastY_;
    e.zInstant = e.zGravity - lastZ_;
    e.deltaTime = (timeMs - lastTimeMs_) / 1000;
  } else {
    // The first reading has nothing to measure from and reports the nominal interval: 0.02 s at 50
    // Hz.
    e.deltaTime = 1 / settings_.hz;
  }
  e.isShake = shakePending_;
  // A pending shake marks one reading only.
  shakePending_ = false;
  lastX_ = e.xGravity;
  lastY_ = e.yGravity;
  lastZ_ = e.zGravity;
  lastTimeMs_ = timeMs;
  readings.emit(e);
}

}  // namespace platform::device
