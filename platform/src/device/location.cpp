/*
 * Plays the part of a location receiver: a timer calls read, which takes the next scripted reading
 * or the configured position and emits it through report. Scripted readings are used up one per
 * tick, in the order they were added.
 */
#include "platform/device/location.hpp"

#include "platform/runtime.hpp"

namespace platform::device {

DesktopLocation::DesktopLocation(Runtime& runtime, LocationSettings settings)
    : runtime_(runtime), settings_(settings) {}

DesktopLocation::~DesktopLocation() { runtime_.timers().cancelOwnedBy(lifetime_.watch()); }

void DesktopLocation::start() {
  if (running()) return;
  // Lets the first good reading after a start through the distance filter, even if the device has
  // not moved since the last run.
  reportedSinceStart_ = false;
  timer_ = runtime_.timers().start(settings_.intervalMs, [this](const TimerEvent&) { read(); }, 0,
                                   lifetime_.watch());
}

void DesktopLocation::stop() {
  runtime_.timers().cancel(timer_);
  timer_ = {};
}

// Leaves the script and the distance filter untouched, so it can be called at any time, running or
// not.
LocationFix DesktopLocation::readNow() const {
  LocationFix fix;
  if (!settings_.available) {
    fix.errorCode = location_error::kDisabled;
    fix.errorMessage = "location services are off";
    return fix;
  }
  fix.latitude = settings_.position.lat;
  fix.longitude = settings_.position.lng;
  fix.accuracy = settings_.accuracy;
  fix.timeMs = runtime_.now() > 0 ? runtime_.now() : 1;  // a fix at time 0 would read as none
  return fix;
}

void DesktopLocation::moveTo(GeoPoint where, std::optional<double> accuracy) {
  settings_.position = where;
  if (accuracy) settings_.accuracy = *accuracy;
}

void DesktopLocation::scriptFix(GeoPoint where, std::optional<double> accuracy) {
  // A missing accuracy is filled in now, so a later moveTo does not change this entry.
  script_.push_back(Reading{where, accuracy.value_or(settings_.accuracy), 0, {}});
}

void DesktopLocation::scriptError(int code, std::string message) {
  script_.push_back(Reading{std::nullopt, 0, code == 0 ? location_error::kUnknown : code,
                            std::move(message)});
}

void DesktopLocation::read() {
  if (!script_.empty()) {
    Reading reading = std::move(script_.front());
    script_.pop_front();
    // An entry without a position is an error; it skips the filter and leaves last_ as it was.
    if (!reading.where) {
      LocationFix failed;
      failed.errorCode = reading.errorCode;
      failed.errorMessage = std::move(reading.errorMessage);
      report(failed);
      return;
    }
    // The scripted position becomes the configured one, so the device stays there once the script
    // runs out.
    moveTo(*reading.where, reading.accuracy);
  }
  const LocationFix fix = readNow();
  if (!fix.ok()) {
    report(fix);
    return;
  }
  // A receiver with a distance filter stays quiet until the device has moved far enough.
  if (reportedSinceStart_ && last_ && distanceMetres(last_->position(), fix.position()) <= threshold_) {
    return;
  }
  // Updated only when a fix is reported, so small steps add up: with a threshold of 10 metres and
  // steps of 4 in one direction, 4 and 8 stay quiet and 12 is reported.
  last_ = fix;
  reportedSinceStart_ = true;
  report(fix);
}

void DesktopLocation::report(const LocationFix& fix) { fixes.emit(fix); }

}  // namespace platform::device
