#pragma once
// The application configuration, read before anything else starts, and the platform tests of
// the build info.
//
// The desktop is a platform of its own, "linux": isIOS, isAndroid, isKindle, isWinPhone and
// isWin are all false there, and `os` is "Linux" (names other than "linux", "Android",
// "WinPhone" and "Win" still count as iOS). Developer builds report the environment
// "simulator", so they take the game's simulator paths.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/platform_info.hpp"
#include "core/settings.hpp"

#ifndef VOSTREL_RELEASE
#define VOSTREL_RELEASE 0
#endif

namespace vostrel {

// RELEASE: whether the release build info is in force. Release packages are built with
// VOSTREL_RELEASE=1; every other build is a developer build.
inline constexpr bool kReleaseBuild = VOSTREL_RELEASE != 0;

struct ContentArea {
  double width = 0;
  double height = 0;
};

struct AppConfig {
  // The design area: 320 x 480 in portrait terms, shown in landscape, scaled uniformly to fit
  // the screen with letterboxing, so all of it stays visible.
  ContentArea content{480, 320};
  std::string_view scale = "letterbox";
  int fps = 30;
  std::vector<std::string> iosNotificationTypes{"badge", "sound", "alert"};
  std::string googleProjectNumber;  // the push sender's 12-digit project number
  bool release = kReleaseBuild;
};

AppConfig makeAppConfig(const Settings& settings, bool release = kReleaseBuild);

// The content area a window of that size shows under letterbox scaling, in content units: the
// design area and the bars beside it.
ContentArea visibleContentArea(double windowWidth, double windowHeight, ContentArea design);

// The platform's name, the device's tests and the screen's shape. The classification is made
// once; isSimulator, isWide and isTall ask anew at each call. Borrows the platform, which
// outlives the build info.
class PlatformTests {
 public:
  // `kindle`: whether an Android device counts as the Amazon store's (see kindleDevice).
  PlatformTests(const platform::device::PlatformInfo& platform, bool kindle, ContentArea design,
                std::function<ContentArea()> visibleArea);

  // "Android", "Kindle", "WinPhone", "Win", "Linux" or "iOS".
  std::string_view os() const;

  bool isSimulator() const { return platform_->isSimulator(); }
  bool isAndroid() const { return kind_ == platform::device::PlatformKind::Android; }
  bool isKindle() const { return kindle_; }
  bool isWinPhone() const { return kind_ == platform::device::PlatformKind::WinPhone; }
  bool isWin() const { return kind_ == platform::device::PlatformKind::Win; }
  bool isIOS() const { return kind_ == platform::device::PlatformKind::IOS; }
  // The visible area is wider (taller) than the design area; on a screen of exactly the
  // design proportions neither holds, and under letterboxing at most one does.
  bool isWide() const;
  bool isTall() const;

 private:
  const platform::device::PlatformInfo* platform_;
  platform::device::PlatformKind kind_;
  bool kindle_;
  ContentArea design_;
  std::function<ContentArea()> visibleArea_;
};

// An Amazon device among Android ones: in developer builds by the target store ("amazon"),
// in release builds by a model name holding "kindle" in any letter case.
bool kindleDevice(bool release, const platform::device::PlatformInfo& platform,
                  std::string_view targetAppStore);

}  // namespace vostrel
