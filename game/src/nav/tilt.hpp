#pragma once
// The tilt of the device, for a scene with a tilting background (the title, the credits, the
// home map). The scene holds one and hands on its pause, resume and exit: readings come only
// while the scene is unpaused, ten a second. On the desktop simulator, which has no real tilt,
// each resume first reports the device lying level (all three gravity components 0). A reading
// whose x or y gravity is not a number never reaches the scene.
#include <functional>
#include <optional>
#include <utility>

#include "platform/device/accelerometer.hpp"
#include "platform/signal.hpp"

namespace vostrel::nav {

struct TiltUses {
  platform::device::AccelerometerService& accelerometer;
  bool simulator = false;  // the build info's isSimulator()
};

class Tilt {
 public:
  using Handler = std::function<void(const platform::device::AccelerometerEvent&)>;

  static constexpr double kReadingsPerSecond = 10;

  Tilt(TiltUses uses, Handler onTilt) : uses_(uses), onTilt_(std::move(onTilt)) {}
  ~Tilt() { stop(); }
  Tilt(const Tilt&) = delete;
  Tilt& operator=(const Tilt&) = delete;

  // From the scene's onUnpause: starts listening (once, however often it is called).
  void onUnpause();
  // From the scene's onPause and its exit.
  void onPause() { stop(); }
  void exitScene() { stop(); }

  bool listening() const { return listener_.has_value(); }

 private:
  void stop();
  void reading(const platform::device::AccelerometerEvent& event) const;

  TiltUses uses_;
  Handler onTilt_;
  std::optional<platform::ListenerId> listener_;
};

}  // namespace vostrel::nav
