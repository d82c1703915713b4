#pragma once
// The analytics service: the area the player is in (a mission id or a scene name) and the
// sub-area (the overlay on screen, "none" otherwise), the player's account id once known, and
// events by category, such as flows ("design", "flow:start:overlay:settingsTop"), tutorials
// seen ("tutorial:agency:rankup:03"), sales ("business", a product id) and errors ("quality").
//
// The app makes one for the process before the toolkit and hands it around by reference:
// DesktopAnalytics (desktop_analytics.hpp) reports to the outside service and queues what the
// maker's endpoint is sent, NullAnalytics forgets everything, RecordingAnalytics keeps it for
// tests. Its init does its work once; a rebooted game gets the running service back.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/info.hpp"
#include "platform/json.hpp"

namespace vostrel {
class Storage;
}

namespace vostrel::dorvex {

enum class AnalyticsCategory { User, Design, Business, Quality };

// "user", "design", "business", "quality": the first part of an event's name.
std::string_view categoryName(AnalyticsCategory category);

struct AnalyticsStart {
  AnalyticsKeys keys{};
  std::string version{};        // the build name: "D.3.7" in developer builds, "P.3.7" else
  Storage* storage = nullptr;   // where the queue of events waits for its upload
  platform::Json info = platform::Json::object();  // the device's description; never sent
  bool debug = false;           // developer builds
};

class Analytics {
 public:
  static constexpr std::string_view kNoArea = "none";

  virtual ~Analytics() = default;

  // The first call sets the service up; later ones change nothing. Returns the service.
  virtual Analytics& init(AnalyticsStart options) = 0;
  // The player's account id; 0 is none. The first id of a process stays for the rest of it.
  virtual void setUserId(std::int64_t userId) = 0;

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
  // The two response times of a server request, as two design events.
  void logNetwork(double clientResponseTime, double serverResponseTime) {
    logEvent(AnalyticsCategory::Design, "network:clientResponseTime",
             platform::Json{{"value", clientResponseTime}});
    logEvent(AnalyticsCategory::Design, "network:serverResponseTime",
             platform::Json{{"value", serverResponseTime}});
  }
  // A quality event {severity, message}: the message is each part preceded by one blank
  // (" x 3"). Only the severity "error" is recorded; any other leaves no trace.
  void logQuality(std::string_view severity, const std::vector<std::string>& parts) {
    std::string message;
    for (const std::string& part : parts) message.append(" ").append(part);
    logEvent(AnalyticsCategory::Quality, severity,
             platform::Json{{"severity", severity}, {"message", message}});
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

class NullAnalytics final : public Analytics {
 public:
  NullAnalytics& init(AnalyticsStart) override { return *this; }
  void setUserId(std::int64_t) override {}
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
  RecordingAnalytics& init(AnalyticsStart options) override;
  void setUserId(std::int64_t userId) override;

  const std::vector<RecordedEvent>& events() const { return events_; }
  // Each event as category:id ("design:flow:start:scene:menu"), in order.
  std::vector<std::string> names() const;
  int inits() const { return inits_; }
  std::int64_t userId() const { return userId_; }
  void clear() { events_.clear(); }

 private:
  void record(AnalyticsCategory category, std::string_view event, platform::Json params) override;
  std::vector<RecordedEvent> events_;
  int inits_ = 0;
  std::int64_t userId_ = 0;
};

}  // namespace vostrel::dorvex
