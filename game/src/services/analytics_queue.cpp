#include "services/analytics_queue.hpp"

#include <utility>

namespace vostrel::dorvex {

void AnalyticsQueue::push(std::string name, platform::Json params) {
  entries_.push_back({nextSequence_++, std::move(name), std::move(params)});
}

void AnalyticsQueue::removeThrough(std::uint64_t sequence) {
  while (!entries_.empty() && entries_.front().sequence <= sequence) entries_.pop_front();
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
      push(entry[0].get<std::string>(), entry[1]);
    }
  }
}

}  // namespace vostrel::dorvex
