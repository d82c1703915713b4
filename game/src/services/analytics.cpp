#include "services/analytics.hpp"

#include "platform/log.hpp"

namespace vostrel::dorvex {

std::string_view categoryName(AnalyticsCategory category) {
  switch (category) {
    case AnalyticsCategory::User: return "user";
    case AnalyticsCategory::Design: return "design";
    case AnalyticsCategory::Business: return "business";
    case AnalyticsCategory::Quality: return "quality";
  }
  return "design";
}

void DesktopAnalytics::setSubArea(std::string subArea) {
  AreaAnalytics::setSubArea(std::move(subArea));
  platform::print("DEBUG", "analytics", "subArea", this->subArea());
}

void DesktopAnalytics::record(AnalyticsCategory category, std::string_view event,
                              platform::Json params) {
  // Only errors count as quality events; any other severity leaves no trace.
  if (category == AnalyticsCategory::Quality &&
      !(params.is_object() && params.value("severity", "") == "error")) {
    return;
  }
  if (params.is_null()) params = platform::Json::object();
  if (params.is_object()) params["area"] = areas();
  platform::print("DEBUG", "Analytics", std::string(categoryName(category)), std::string(event),
                  platform::encodeJson(params));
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
