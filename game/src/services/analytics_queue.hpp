#pragma once
// The events waiting for the maker's endpoint, oldest first. Each entry is [name, params]
// ("design:flow:start:scene:menu", {...}) and carries a sequence number of its own, so that a
// delivered upload removes exactly the entries it carried (those up to its highest number),
// however late its reply comes and whatever was added or delivered meanwhile.
//
// It keeps the newest kMaxEntries only: a device that cannot reach the endpoint for long
// drops its oldest events rather than grow without end, and says so once per run of drops.
#include <cstddef>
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
  static constexpr std::size_t kMaxEntries = 5000;

  // Past the bound the oldest entry goes.
  void push(std::string name, platform::Json params);
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  // The newest entry's number; 0 when the queue is empty.
  std::uint64_t lastSequence() const { return entries_.empty() ? 0 : entries_.back().sequence; }
  // Drops the entries numbered up to `sequence`; those added later stay, in order. Room made
  // here ends a run of drops.
  void removeThrough(std::uint64_t sequence);
  const std::deque<QueuedEvent>& entries() const { return entries_; }

  // The queue as it is uploaded and stored: [[name, params], ...].
  platform::Json log() const;
  // Appends the entries of a stored log, the bound kept; entries that are not [text, record]
  // are skipped.
  void restore(const platform::Json& stored);

 private:
  void dropOverflow();

  std::deque<QueuedEvent> entries_;
  std::uint64_t nextSequence_ = 1;
  bool dropping_ = false;  // the run of drops under way has been reported
};

}  // namespace vostrel::dorvex
