#pragma once
// Facts about the device the game runs on, and the platform tests the game derives from them.
//
// The desktop is its own platform, named "linux": it is neither iOS nor Android nor Windows
// Phone nor Windows, so isIOS() is false here (the game's rule "any other name counts as iOS"
// is kept for unknown names only, through classifyPlatform). Code that branches "Android or
// else" takes the else branch on the desktop (it asks before leaving for the browser, it has a
// camera view); iOS-only services (the badge, the store's review pop-up) are not asked for.
//
// The environment is "simulator" in developer builds and "device" otherwise, so developer
// builds follow the game's simulator paths (a fixed GPS position, no native map pins, the
// remote debugger, the app store answering "not available on simulator").
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device/env_vars.hpp"
#include "platform/files.hpp"

namespace platform::device {

enum class PlatformKind { IOS, Android, WinPhone, Win, Linux };
enum class RunEnvironment { Device, Simulator };

inline constexpr std::string_view kLinuxPlatformName = "linux";

// "Android", "WinPhone", "Win", "linux" by name; any other name is iOS.
PlatformKind classifyPlatform(std::string_view platformName);
// "Android", "WinPhone", "Win", "Linux" or "iOS".
std::string_view osNameOf(PlatformKind kind);

struct PlatformFacts {
  std::string platformName;  // "linux"
  std::string architecture;  // "x86_64"
  std::string model;         // the machine's product name, else "Linux desktop"
  std::string osName;        // the kernel's name: "Linux"
  std::string osVersion;     // the kernel's release: "6.1.0-18-amd64"
  std::string deviceId;      // see device_id.hpp
  std::string locale;        // "ja_JP"
  std::string language;      // "ja"
  RunEnvironment environment = RunEnvironment::Device;
};

class PlatformInfo {
 public:
  virtual ~PlatformInfo() = default;
  virtual const PlatformFacts& facts() const = 0;

  PlatformKind kind() const { return classifyPlatform(facts().platformName); }
  bool isIOS() const { return kind() == PlatformKind::IOS; }
  bool isAndroid() const { return kind() == PlatformKind::Android; }
  bool isWinPhone() const { return kind() == PlatformKind::WinPhone; }
  bool isWin() const { return kind() == PlatformKind::Win; }
  bool isLinux() const { return kind() == PlatformKind::Linux; }
  bool isSimulator() const { return facts().environment == RunEnvironment::Simulator; }
};

struct DesktopPlatformOptions {
  bool developerBuild = false;  // the environment is then "simulator"
  EnvLookup env = processEnvironment();
  std::filesystem::path machineIdFile = "/etc/machine-id";
  std::filesystem::path productNameFile = "/sys/devices/virtual/dmi/id/product_name";
};

class DesktopPlatformInfo final : public PlatformInfo {
 public:
  DesktopPlatformInfo(const Folders& folders, const DesktopPlatformOptions& options = {});
  const PlatformFacts& facts() const override { return facts_; }

 private:
  PlatformFacts facts_;
};

}  // namespace platform::device
