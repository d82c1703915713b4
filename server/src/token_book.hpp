#pragma once
// The live login tokens, in memory only: a token signs requests until it expires or the
// process ends, and is never written to the records (a token on disk would be a secret at
// rest). Safe from any thread: signatures are checked beside the writer, not behind it.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/signing.hpp"

namespace vostrel::server {

class TokenBook {
 public:
  // The newest few per account stay live; an older one ends when another is issued.
  static constexpr std::size_t kLivePerAccount = 8;

  void issue(std::int64_t accountId, std::string token, std::int64_t expiresAt);
  // Whether `signature` is the signature of these fields with one of the account's live tokens.
  // `fields.token` is filled in here.
  bool signs(std::int64_t accountId, std::string_view signature, protocol::SignedFields fields,
             std::int64_t now) const;
  void expireAll();

 private:
  struct Live {
    std::string token;
    std::int64_t expiresAt = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::int64_t, std::vector<Live>> tokens_;
};

}  // namespace vostrel::server
