#pragma once
// The accelerometer: gravity readings at a set rate while started.
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "platform/timer.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

struct AccelerometerEvent {
  // Gravity along the device's axes in g: x to the right, y up the screen, z out of it.
  double xGravity = 0, yGravity = 0, zGravity = 0;
  // The change since the previous reading.
  double xInstant = 0, yInstant = 0, zInstant = 0;
  double deltaTime = 0;  // seconds since the previous reading
  bool isShake = false;
};

class AccelerometerService {
 public:
  virtual ~AccelerometerService() = default;
  Signal<void(const AccelerometerEvent&)> readings{"accelerometer listener"};
  virtual bool available() const = 0;
  // Readings a second, clamped to [1, 100]; takes effect at once when running.
  virtual void setInterval(double hz) = 0;
  virtual double interval() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
};

struct AccelerometerSettings {
  double x = 0, y = 0, z = -1;  // lying face up on a table
  double hz = 10;
  bool keyboard = true;  // the up and down arrow keys tilt the device forwards and back
  double keyStep = 0.1;  // g per key press
};

class DesktopAccelerometer final : public AccelerometerService {
 public:
  DesktopAccelerometer(Runtime& runtime, AccelerometerSettings settings = {});
  ~DesktopAccelerometer() override;

  bool available() const override { return true; }
  void setInterval(double hz) override;
  double interval() const override { return settings_.hz; }
  void start() override;
  void stop() override;
  bool running() const override { return !timer_.empty(); }

  // Sets the gravity the next readings report.
  void setGravity(double x, double y, double z);
  // The next reading reports a shake.
  void shake() { shakePending_ = true; }

 private:
  void restartTimer();
  void read(double timeMs);

  Runtime& runtime_;
  AccelerometerSettings settings_;
  double lastX_ = 0, lastY_ = 0, lastZ_ = 0, lastTimeMs_ = -1;
  bool shakePending_ = false;
  TimerHandle timer_;
  Lifetime lifetime_;
};

}  // namespace platform::device
