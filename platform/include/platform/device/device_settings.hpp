#pragma once
// How the desktop stands in for the phone: where it is, which way it faces, whether addresses
// open in the browser, and so on. Defaults suit a developer at a desk; environment variables
// override them for a run:
//   <prefix>OPEN_URLS      "record" keeps addresses instead of opening them, "open" opens them
//   <prefix>GPS            "lat,lng" in degrees: the device's position
//   <prefix>GPS_ACCURACY   metres
//   <prefix>GPS_OFF        "1": location services are switched off
//   <prefix>HEADING        degrees clockwise from magnetic north
//   <prefix>PUSH_TOKEN     the device token push registration answers with
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/accelerometer.hpp"
#include "platform/device/camera.hpp"
#include "platform/device/compass.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/device/notifications.hpp"
#include "platform/device/url_opener.hpp"

namespace platform::device {

struct DeviceSettings {
  bool developerBuild = false;  // the environment is "simulator"
  UrlOpenMode urlMode = UrlOpenMode::Open;
  LocationSettings location;
  CompassSettings compass;
  AccelerometerSettings accelerometer;
  CameraSettings camera;
  NotificationSettings notifications;
  std::optional<MapAddress> mapAddress;  // what a map view's address lookup answers
};

// `settings` with the environment's overrides applied. A value that does not read is ignored
// with one line in `warnings`.
DeviceSettings withEnvironment(DeviceSettings settings, const EnvLookup& env, std::string_view prefix,
                               std::vector<std::string>* warnings = nullptr);

}  // namespace platform::device
