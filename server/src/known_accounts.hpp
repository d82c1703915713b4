#pragma once
// The uuid of each account a request has named, kept from the records: an account never
// changes its uuid and is never removed, so a request can be checked and its signature tried
// beside the writer instead of behind it. Safe from any thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace vostrel::server {

class KnownAccounts {
 public:
  std::optional<std::string> uuidOf(std::int64_t accountId) const {
    std::lock_guard lock(mutex_);
    const auto it = uuids_.find(accountId);
    if (it == uuids_.end()) return std::nullopt;
    return it->second;
  }
  // Only for an account whose creation is committed.
  void remember(std::int64_t accountId, std::string uuid) {
    std::lock_guard lock(mutex_);
    uuids_.insert_or_assign(accountId, std::move(uuid));
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::int64_t, std::string> uuids_;
};

}  // namespace vostrel::server
