/*
 * Names the event categories and keeps in memory, in order, what the recording double is told,
 * each event with the areas current when it was logged.
 */
#include "services/analytics.hpp"

namespace vostrel::dorvex {

std::string_view categoryName(AnalyticsCategory category) {
  switch (category) {
    case AnalyticsCategory::User: return "user";
    case AnalyticsCategory::Design: return "design";
    case AnalyticsCategory::Business: return "business";
    case AnalyticsCategory::Quality: return "quality";
  }
  // Reached only by a value outside the four enumerators.
  return "design";
}

RecordingAnalytics& RecordingAnalytics::init(AnalyticsStart) {
  ++inits_;
  return *this;
}

void RecordingAnalytics::setUserId(std::int64_t userId) {
  // 0 means no id yet, so the first non-zero id sticks: 0, 7, 9 leaves 7.
  if (userId_ == 0) userId_ = userId;
}

std::vector<std::string> RecordingAnalytics::names() const {
  std::vector<std::string> names;
  for (const RecordedEvent& e : events_) {
    names.push_back(std::string(categoryName(e.category)) + ":" + e.event);
  }
  return names;
}

void RecordingAnalytics::record(AnalyticsCategory category, std::string_view event,
                                platform::Json params) {
  events_.push_back({.category = category,
                     .event = std::string(event),
                     .params = std::move(params),
                     .areas = areas()});
}

}  // namespace vostrel::dorvex
