#pragma once
// Location fixes (GPS). While started, the service reports a fix whenever the device has moved
// more than the distance threshold from the last fix it reported, and reports errors as they
// happen. All reports arrive on the loop, never inside the call that caused them.
#include <deque>
#include <optional>
#include <string>

#include "platform/device/geo.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "platform/timer.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

// Error codes of a failed fix, as the game tells them apart: kDisabled is the one it answers
// with "please enable your GPS".
namespace location_error {
inline constexpr int kNone = 0;
inline constexpr int kUnknown = 1;   // no position could be found (yet)
inline constexpr int kDisabled = 2;  // location services are off or not allowed
inline constexpr int kTimeout = 3;
}  // namespace location_error

struct LocationFix {
  double latitude = 0, longitude = 0;
  double accuracy = 0;  // metres, the radius the true position lies in
  double timeMs = 0;    // loop time of the fix; 0 when there has been no fix
  int errorCode = location_error::kNone;
  std::string errorMessage;

  bool ok() const { return errorCode == location_error::kNone && timeMs > 0; }
  GeoPoint position() const { return GeoPoint{latitude, longitude}; }
};

class LocationService {
 public:
  virtual ~LocationService() = default;

  Signal<void(const LocationFix&)> fixes{"location listener"};

  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // Metres the device must move before the next fix is reported; 0 reports every change.
  virtual void setDistanceThreshold(double metres) = 0;
  virtual double distanceThreshold() const = 0;
  // The last good fix reported.
  virtual std::optional<LocationFix> lastFix() const = 0;
  // One reading of where the device is now, whether started or not (a map view's "user
  // location"): timeMs 0 and an error code when there is none.
  virtual LocationFix readNow() const = 0;
};

struct LocationSettings {
  GeoPoint position{35.6661, 139.6548};
  double accuracy = 10;       // metres
  double intervalMs = 1000;   // how often the receiver is read while started
  bool available = true;      // false: every reading fails with kDisabled
};

// A receiver that sits at a configured position. Tests and tools move it (moveTo) or queue
// readings (scriptFix, scriptError): each reading of the receiver takes the next queued one.
class DesktopLocation final : public LocationService {
 public:
  DesktopLocation(Runtime& runtime, LocationSettings settings = {});
  ~DesktopLocation() override;

  void start() override;
  void stop() override;
  bool running() const override { return !timer_.empty(); }
  void setDistanceThreshold(double metres) override { threshold_ = metres < 0 ? 0 : metres; }
  double distanceThreshold() const override { return threshold_; }
  std::optional<LocationFix> lastFix() const override { return last_; }
  LocationFix readNow() const override;

  // The device is at `where` from the next reading on.
  void moveTo(GeoPoint where, std::optional<double> accuracy = std::nullopt);
  // Queues readings, taken one per reading interval in order; a queued fix also moves the device.
  void scriptFix(GeoPoint where, std::optional<double> accuracy = std::nullopt);
  void scriptError(int code, std::string message);
  // Switches the location services off (every reading fails with kDisabled) or back on.
  void setAvailable(bool available) { settings_.available = available; }
  const LocationSettings& settings() const { return settings_; }

 private:
  struct Reading {
    std::optional<GeoPoint> where;
    double accuracy = 0;
    int errorCode = 0;
    std::string errorMessage;
  };
  void read();
  void report(const LocationFix& fix);

  Runtime& runtime_;
  LocationSettings settings_;
  double threshold_ = 0;
  std::deque<Reading> script_;
  std::optional<LocationFix> last_;
  bool reportedSinceStart_ = false;
  TimerHandle timer_;
  Lifetime lifetime_;
};

}  // namespace platform::device
