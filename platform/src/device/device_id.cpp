/*
 * Yields a device id of 32 lowercase hex digits: the stored one if it is well formed, else one
 * derived from the machine id, else a random one. A new id is written back for the next run.
 */
#include "platform/device/device_id.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/crypto.hpp"
#include "platform/log.hpp"

namespace platform::device {
namespace {

bool wellFormed(std::string_view id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f');
         });
}

std::string machineId(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string id;
  in >> id;
  return id;
}

}  // namespace

std::string loadOrCreateDeviceId(const Folders& folders, const std::filesystem::path& machineIdFile) {
  if (auto stored = folders.read(kDeviceIdFile, Folder::Documents)) {
    while (!stored->empty() && std::isspace(static_cast<unsigned char>(stored->back()))) stored->pop_back();
    if (wellFormed(*stored)) return *stored;
    print("WARN", "device id file is malformed; making a new one");
  }
  const std::string machine = machineId(machineIdFile);
  // The hash gives the same id again if the stored file is lost; a random id cannot be recreated.
  // Sixteen bytes make 32 digits, and the longer SHA-1 text is cut to match.
  const std::string id = machine.empty() ? toHex(secureRandomBytes(16))
                                         : sha1Hex("device id\n" + machine).substr(0, 32);
  if (const FileStatus status = folders.writeAtomic(kDeviceIdFile, Folder::Documents, id); !status) {
    print("WARN", "device id not stored:", status.error().message);
  }
  return id;
}

}  // namespace platform::device
