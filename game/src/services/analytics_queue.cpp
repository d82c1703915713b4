/*
 * Holds events in a bounded queue numbered in push order, so that an upload can be acknowledged by
 * number while new events arrive.
 */
#include "services/analytics_queue.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dorvex {

void AnalyticsQueue::push(std::string name, platform::Json params) {
  entries_.push_back({nextSequence_++, std::move(name), std::move(params)});
  dropOverflow();
}

void AnalyticsQueue::dropOverflow() {
  if (entries_.size() <= kMaxEntries) return;
  // Once per run: an offline device would otherwise write a line for every event it logs.
  if (!dropping_) {
    dropping_ = true;
    platform::print("WARN", "Analytics", "queue full: dropping the oldest events, keeping",
                    kMaxEntries);
  }
  while (entries_.size() > kMaxEntries) entries_.pop_front();
}

// Numbers rise from front to back, so the loop can stop at the first higher one: with 3, 4, 5
// queued, removeThrough(4) leaves 5, and repeating it removes nothing.
void AnalyticsQueue::removeThrough(std::uint64_t sequence) {
  while (!entries_.empty() && entries_.front().sequence <= sequence) entries_.pop_front();
  // At exactly kMaxEntries the next push drops again, so the run goes on and stays quiet.
  if (entries_.size() < kMaxEntries) dropping_ = false;
}

platform::Json AnalyticsQueue::log() const {
  platform::Json log = platform::Json::array();
  for (const QueuedEvent& e : entries_) log.push_back(platform::Json::array({e.name, e.params}));
  return log;
}

void AnalyticsQueue::restore(const platform::Json& stored) {
  if (!stored.is_array()) return;
  for (const platform::Json& entry : stored) {
    if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_object()) {
      // Through push, so restored entries get fresh numbers behind anything already queued, and
      // the bound applies.
      push(entry[0].get<std::string>(), entry[1]);
    }
  }
}

}  // namespace vostrel::dorvex
