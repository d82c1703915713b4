#pragma once
// A stable id for this installation, in place of a phone's vendor id.
#include <filesystem>
#include <string>

#include "platform/files.hpp"

namespace platform::device {

inline constexpr const char* kDeviceIdFile = "device-id";

// 32 lower-case hexadecimal digits. Kept in the documents folder: read when present and well
// formed, else made and stored. A new one is derived from the machine id file (hashed with a
// salt, so the machine id itself never leaves this function), or random when there is none.
// When it cannot be stored it still serves for this run, with a WARN.
std::string loadOrCreateDeviceId(const Folders& folders,
                                 const std::filesystem::path& machineIdFile = "/etc/machine-id");

}  // namespace platform::device
