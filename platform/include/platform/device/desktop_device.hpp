#pragma once
// Every device service of the desktop, made together and owned by one object. The game keeps
// the interfaces; tests and tools reach the desktop classes to script them. It borrows the
// runtime and the folders, and must go before they do.
#include "platform/device/accelerometer.hpp"
#include "platform/device/alerts.hpp"
#include "platform/device/camera.hpp"
#include "platform/device/clipboard.hpp"
#include "platform/device/compass.hpp"
#include "platform/device/device_settings.hpp"
#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/device/notifications.hpp"
#include "platform/device/platform_info.hpp"
#include "platform/device/qr_scanner.hpp"
#include "platform/device/shell.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/device/web_view.hpp"

namespace platform::device {

class DesktopDevice {
 public:
  DesktopDevice(Runtime& runtime, const Folders& folders, const DeviceSettings& settings = {},
                const EnvLookup& env = processEnvironment());
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  DesktopPlatformInfo& platform() { return platform_; }
  DesktopUrlOpener& urls() { return urls_; }
  DesktopAlerts& alerts() { return alerts_; }
  DesktopClipboard& clipboard() { return clipboard_; }
  DesktopWebViews& webViews() { return webViews_; }
  DesktopMapViews& mapViews() { return mapViews_; }
  DesktopLocation& location() { return location_; }
  DesktopCompass& compass() { return compass_; }
  DesktopAccelerometer& accelerometer() { return accelerometer_; }
  DesktopCamera& camera() { return camera_; }
  DesktopQrScanner& qrScanner() { return qrScanner_; }
  DesktopNotifications& notifications() { return notifications_; }
  DesktopShell& shell() { return shell_; }

 private:
  DesktopPlatformInfo platform_;
  DesktopUrlOpener urls_;
  DesktopAlerts alerts_;
  DesktopClipboard clipboard_;
  DesktopWebViews webViews_;
  DesktopLocation location_;
  DesktopMapViews mapViews_;
  DesktopCompass compass_;
  DesktopAccelerometer accelerometer_;
  DesktopCamera camera_;
  DesktopQrScanner qrScanner_;
  DesktopNotifications notifications_;
  DesktopShell shell_;
};

}  // namespace platform::device
