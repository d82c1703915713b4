#pragma once
// The compass: heading readings at an interval while started.
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "platform/timer.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

struct HeadingEvent {
  double magnetic = 0;    // degrees clockwise from magnetic north, [0, 360)
  double geographic = 0;  // from true north
  double timeMs = 0;
};

class CompassService {
 public:
  virtual ~CompassService() = default;
  Signal<void(const HeadingEvent&)> headings{"heading listener"};
  virtual bool available() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
};

struct CompassSettings {
  double heading = 0;       // magnetic, degrees
  double declination = 0;   // true minus magnetic
  double intervalMs = 100;
  bool keyboard = true;     // the left and right arrow keys turn the device
  double keyStep = 5;       // degrees per key press
};

class DesktopCompass final : public CompassService {
 public:
  DesktopCompass(Runtime& runtime, CompassSettings settings = {});
  ~DesktopCompass() override;

  bool available() const override { return true; }
  void start() override;
  void stop() override;
  bool running() const override { return !timer_.empty(); }

  // Turns the device to face `degrees` (magnetic), or by `delta`.
  void setHeading(double degrees);
  void turn(double delta) { setHeading(settings_.heading + delta); }
  double heading() const { return settings_.heading; }

 private:
  Runtime& runtime_;
  CompassSettings settings_;
  TimerHandle timer_;
  Lifetime lifetime_;
};

// Into [0, 360).
double normaliseDegrees(double degrees);

}  // namespace platform::device
