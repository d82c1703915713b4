/*
 * Holds each account's newest login tokens in a map behind one mutex. Checking a signature copies
 * the account's list out and computes outside the lock, so issuing is not held up by it.
 */
#include "token_book.hpp"

#include <utility>

namespace vostrel::server {

void TokenBook::issue(std::int64_t accountId, std::string token, std::int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  std::vector<Live>& live = tokens_[accountId];
  live.push_back(Live{std::move(token), expiresAt});
  // Tokens are appended, so the front is the oldest: a ninth drops the first.
  if (live.size() > kLivePerAccount) live.erase(live.begin());
}

bool TokenBook::signs(std::int64_t accountId, std::string_view signature,
                      protocol::SignedFields fields, std::int64_t now) const {
  std::vector<Live> live;
  {
    std::lock_guard lock(mutex_);
    const auto it = tokens_.find(accountId);
    if (it == tokens_.end()) return false;
    live = it->second;
  }
  bool matched = false;
  for (const Live& candidate : live) {
    if (candidate.expiresAt <= now) continue;
    fields.token = candidate.token;
    // Every live token is tried, so the time taken tells nothing of which one matched.
    matched = protocol::sameDigest(protocol::requestSignature(fields), signature) || matched;
  }
  return matched;
}

void TokenBook::expireAll() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

}  // namespace vostrel::server
