/*
 * Builds the device services from one settings object and hands some of them to others: web views
 * get urls_, map views get location_ and the scanner gets alerts_. Members initialise in the order
 * the class declares them, not in the order of this list, which matters when reordering them.
 */
#include "platform/device/desktop_device.hpp"

namespace platform::device {
namespace {

DesktopPlatformOptions platformOptions(const DeviceSettings& settings, const EnvLookup& env) {
  DesktopPlatformOptions o;
  o.developerBuild = settings.developerBuild;
  o.env = env;
  return o;
}

}  // namespace

DesktopDevice::DesktopDevice(Runtime& runtime, const Folders& folders, const DeviceSettings& settings,
                             const EnvLookup& env)
    : platform_(folders, platformOptions(settings, env)),
      urls_(settings.urlMode),
      alerts_(runtime),
      webViews_(runtime, urls_),
      location_(runtime, settings.location),
      mapViews_(runtime, &location_, settings.mapAddress),
      compass_(runtime, settings.compass),
      accelerometer_(runtime, settings.accelerometer),
      camera_(runtime, settings.camera),
      qrScanner_(runtime, alerts_),
      notifications_(runtime, settings.notifications),
      shell_(folders) {}

}  // namespace platform::device
