#pragma once
// The analytics service: the area the player is in (a mission id or a scene name) and the
// sub-area (the overlay on screen, "none" otherwise), and events by category, such as flows
// ("design", "flow:start:overlay:settingsTop"), tutorials seen ("tutorial:agency:rankup:03")
// and sales ("business", a product id).
//
// The app makes one before the toolkit and hands it around by reference: DesktopAnalytics logs
// what it is told, NullAnalytics forgets it, RecordingAnalytics keeps it for tests.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::dorvex {

enum class AnalyticsCategory { User, Design, Business, Quality };

// "user", "design", "business", "quality": the first part of an event's name.
std::string_view categoryName(AnalyticsCategory category);

class Analytics {
 public:
  static constexpr std::string_view kNoArea = "none";

  virtual ~Analytics() = default;

  virtual void setArea(std::string area) = 0;
  virtual void setSubArea(std::string subArea) = 0;
  void clearSubArea() { setSubArea(std::string(kNoArea)); }
  virtual const std::string& area() const = 0;
  virtual const std::string& subArea() const = 0;

  // One event; `params` is a record of plain values (an object).
  void logEvent(AnalyticsCategory category, std::string_view event,
                platform::Json params = platform::Json::object()) {
    record(category, event, std::move(params));
  }
  // A design event of any id ("tutorial:agency:rankup:03").
  void logDesign(std::string_view event) { logEvent(AnalyticsCategory::Design, event); }
  void logFlow(std::string_view flow) { logDesign("flow:" + std::string(flow)); }
  void logAccount(std::string_view event) { logDesign("account:" + std::string(event)); }
  // "settings:lang:en"
  void logSettings(std::string_view setting, std::string_view value) {
    logDesign("settings:" + std::string(setting) + ":" + std::string(value));
  }
  // The field is spelt "ammount" where the events are read.
  void logSales(std::string_view productId, std::string_view currency, double ammount) {
    logEvent(AnalyticsCategory::Business, productId,
             platform::Json{{"currency", currency}, {"ammount", ammount}});
  }

 private:
  virtual void record(AnalyticsCategory category, std::string_view event,
                      platform::Json params) = 0;
};

// Where the areas are kept, for the implementations that keep them.
class AreaAnalytics : public Analytics {
 public:
  void setArea(std::string area) override { area_ = std::move(area); }
  void setSubArea(std::string subArea) override { subArea_ = std::move(subArea); }
  const std::string& area() const override { return area_; }
  const std::string& subArea() const override { return subArea_; }
  // area:sub-area, what every event carries.
  std::string areas() const { return area_ + ":" + subArea_; }

 private:
  std::string area_{kNoArea};
  std::string subArea_{kNoArea};
};

// Writes each event to the log with the areas it happened in; nothing leaves the machine.
class DesktopAnalytics final : public AreaAnalytics {
 public:
  void setSubArea(std::string subArea) override;

 private:
  void record(AnalyticsCategory category, std::string_view event, platform::Json params) override;
};

class NullAnalytics final : public Analytics {
 public:
  void setArea(std::string) override {}
  void setSubArea(std::string) override {}
  const std::string& area() const override { return none_; }
  const std::string& subArea() const override { return none_; }

 private:
  void record(AnalyticsCategory, std::string_view, platform::Json) override {}
  std::string none_{kNoArea};
};

struct RecordedEvent {
  AnalyticsCategory category = AnalyticsCategory::Design;
  std::string event{};
  platform::Json params{};
  std::string areas{};  // area:sub-area when it was logged
};

class RecordingAnalytics final : public AreaAnalytics {
 public:
  const std::vector<RecordedEvent>& events() const { return events_; }
  // Each event as category:id ("design:flow:start:scene:menu"), in order.
  std::vector<std::string> names() const;
  void clear() { events_.clear(); }

 private:
  void record(AnalyticsCategory category, std::string_view event, platform::Json params) override;
  std::vector<RecordedEvent> events_;
};

}  // namespace vostrel::dorvex
