/*
 * Collects the facts about the machine once, in the constructor: system data from uname, the model
 * from a product name file, then the device id and the locale. Where uname fails or the product
 * name is empty, fixed texts stand in, so those facts are not left blank. Two free functions
 * convert between platform names, kinds and operating system names.
 */
#include "platform/device/platform_info.hpp"

#include <sys/utsname.h>

#include <fstream>

#include "platform/device/device_id.hpp"
#include "platform/device/locale.hpp"

namespace platform::device {
namespace {

// A file that cannot be opened leaves the line empty, which the constructor takes as having no
// product name. A first line of spaces ends up empty too.
std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

PlatformKind classifyPlatform(std::string_view name) {
  if (name == "Android") return PlatformKind::Android;
  if (name == "WinPhone") return PlatformKind::WinPhone;
  if (name == "Win") return PlatformKind::Win;
  if (name == kLinuxPlatformName) return PlatformKind::Linux;
  // Names must match exactly, case included, so "android" lands here as well.
  return PlatformKind::IOS;
}

std::string_view osNameOf(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::WinPhone: return "WinPhone";
    case PlatformKind::Win: return "Win";
    case PlatformKind::Linux: return "Linux";
    case PlatformKind::IOS: return "iOS";
  }
  // Reached only by a value outside the enumerators.
  return "iOS";
}

DesktopPlatformInfo::DesktopPlatformInfo(const Folders& folders, const DesktopPlatformOptions& options) {
  facts_.platformName = std::string(kLinuxPlatformName);
  utsname names{};
  if (uname(&names) == 0) {
    facts_.architecture = names.machine;
    facts_.osName = names.sysname;
    facts_.osVersion = names.release;
  } else {
    facts_.architecture = "unknown";
    facts_.osName = "Linux";
    facts_.osVersion = "unknown";
  }
  facts_.model = firstLine(options.productNameFile);
  if (facts_.model.empty()) facts_.model = "Linux desktop";
  facts_.deviceId = loadOrCreateDeviceId(folders, options.machineIdFile);
  const LocaleInfo locale = localeFromEnvironment(options.env);
  facts_.locale = locale.locale;
  facts_.language = locale.language;
  facts_.environment = options.developerBuild ? RunEnvironment::Simulator : RunEnvironment::Device;
}

}  // namespace platform::device
