#pragma once
// The events waiting for the maker's endpoint, oldest first. Each entry is [name, params]
// ("design:flow:start:scene:menu", {...}) and carries a sequence number of its own, so that a
// delivered upload removes exactly the entries it carried (those up to its highest number),
// however late its reply comes and whatever was added or delivered meanwhile.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/json.hpp"

namespace vostrel::dorvex {

struct QueuedEvent {
  std::uint64_t sequence = 0;
  std::string name;
  platform::Json params;
};

class AnalyticsQueue {
 public:
  void push(std::string name, platform::Json params);
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  // The newest entry's number; 0 when the queue is empty.
  std::uint64_t lastSequence() const { return entries_.empty() ? 0 : entries_.back().sequence; }
  // Drops the entries numbered up to `sequence`; those added later stay, in order.
  void removeThrough(std::uint64_t sequence);
  const std::deque<QueuedEvent>& entries() const { return entries_; }

  // The queue as it is uploaded and stored: [[name, params], ...].
  platform::Json log() const;
  // Appends the entries of a stored log; entries that are not [text, record] are skipped.
  void restore(const platform::Json& stored);

 private:
  std::deque<QueuedEvent> entries_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace vostrel::dorvex
