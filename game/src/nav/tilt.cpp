/*
 * Ties the accelerometer listener to the scene's pauses, with listener_ as the single record of
 * whether one is registered.
 */
#include "nav/tilt.hpp"

#include <cmath>

namespace vostrel::nav {

void Tilt::onUnpause() {
  platform::device::AccelerometerService& accelerometer = uses_.accelerometer;
  if (!listener_) {
    listener_ = accelerometer.readings.add(
        [this](const platform::device::AccelerometerEvent& event) { reading(event); });
    accelerometer.setInterval(kReadingsPerSecond);
    if (!accelerometer.running()) accelerometer.start();
  }
  // Outside the guard above, so a repeated unpause reports again even while already listening.
  if (uses_.simulator) reading(platform::device::AccelerometerEvent{});
}

void Tilt::stop() {
  // Pause, exit and the destructor may all come here; only the first after a resume removes
  // anything.
  if (!listener_) return;
  platform::device::AccelerometerService& accelerometer = uses_.accelerometer;
  accelerometer.readings.remove(*listener_);
  listener_.reset();
  // Left running for anyone else still listening.
  if (accelerometer.readings.empty()) accelerometer.stop();
}

void Tilt::reading(const platform::device::AccelerometerEvent& event) const {
  if (std::isnan(event.xGravity) || std::isnan(event.yGravity)) return;
  if (onTilt_) onTilt_(event);
}

}  // namespace vostrel::nav
