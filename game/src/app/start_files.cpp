/*
 * Reads start-up files through Storage and makes the install key; a file that is tampered with or
 * unreadable costs its value, not the start.
 */
#include "app/start_files.hpp"

#include "platform/log.hpp"

namespace vostrel::app {

StorageRead loadStartFile(Storage& storage, std::string_view key) {
  StorageRead read = storage.load(key);
  if (read.status != StorageStatus::Tampered && read.status != StorageStatus::Unreadable) {
    return read;
  }
  platform::print("WARN", "storage", "removed a start-up file that cannot be read:", key,
                  read.error);
  // A failed removal is logged too and changes nothing in the result.
  const StorageResult removed = storage.clear(key);
  if (!removed) platform::print("ERROR", "storage", removed.error());
  return StorageRead{};
}

std::string makeInstallKey(const pelkora::RangeDraw& draw, std::int64_t unixSeconds) {
  return pelkora::getUUID(draw, unixSeconds);
}

}  // namespace vostrel::app
