#pragma once
// The analytics service of the desktop build: every event goes to the outside service (the
// sink), and the design, business and error events also join a queue that is stored on the
// device (storage key "analytics") and uploaded to the maker's endpoint, `dorvexAnalyticsUrl`,
// as {key, userId, log} over the HTTP client: every 180 s, and at once after an error.
//
// Its init also taps the log: every line tagged "ERROR" becomes an error event (its message
// each part of the line preceded by a blank), whether or not the log is written.
//
// An upload is delivered on a 2xx reply only; it then removes the entries it carried, by their
// numbers, and saves the queue. A failure or another status leaves the queue whole for the next
// try. On suspend and exit the queue is saved and a waiting upload no longer holds the next one
// back; on resume a new session begins. The queue keeps the newest AnalyticsQueue::kMaxEntries
// events. The keys are never logged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "core/random.hpp"
#include "platform/events.hpp"
#include "platform/lifetime.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "services/analytics.hpp"
#include "services/analytics_queue.hpp"
#include "services/analytics_sink.hpp"

namespace vostrel::dorvex {

struct AnalyticsUses {
  platform::Http& http;
  platform::Timers& timers;
  platform::Events& events;  // the application's suspend, resume and exit
  AnalyticsSink& sink;
  std::function<std::int64_t()> unixSeconds;  // the device clock, for each event's time
  std::uint32_t sessionSeed = 0;              // of the session ids' generator
};

class DesktopAnalytics final : public AreaAnalytics {
 public:
  static constexpr double kUploadIntervalMs = 180'000;
  static constexpr std::string_view kStorageKey = "analytics";

  explicit DesktopAnalytics(AnalyticsUses uses);
  ~DesktopAnalytics() override;
  DesktopAnalytics(const DesktopAnalytics&) = delete;
  DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

  DesktopAnalytics& init(AnalyticsStart options) override;
  bool initialised() const { return initialised_; }
  void setUserId(std::int64_t userId) override;

  // Starts an upload of the whole queue, unless it is empty, one is waiting for its reply, or
  // there is no endpoint yet.
  void upload();
  bool uploading() const { return inFlight_; }
  const AnalyticsQueue& queue() const { return queue_; }
  const std::string& sessionId() const { return sessionId_; }
  const std::string& version() const { return version_; }

 private:
  void record(AnalyticsCategory category, std::string_view event, platform::Json params) override;
  void onSystem(const platform::SystemEvent& event);
  void onLogLine(std::string_view tag, std::string_view message);
  void onReply(const platform::HttpReply& reply, int upload, std::uint64_t carriedThrough);
  void saveQueue();
  std::string newSessionId();
  // params with the build name, the session and the time added.
  platform::Json stamped(platform::Json params) const;

  AnalyticsUses uses_;
  Random random_;
  bool initialised_ = false;
  AnalyticsKeys keys_{};
  std::string version_{};
  Storage* storage_ = nullptr;
  platform::Json info_ = platform::Json::object();
  std::int64_t userId_ = 0;
  std::string sessionId_{};
  AnalyticsQueue queue_;
  bool inFlight_ = false;
  int uploads_ = 0;  // numbers each upload, so that only the latest one's reply frees the next
  int logTap_ = 0;
  std::thread::id thread_;  // the loop's: lines logged elsewhere are not the game's to report
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dorvex
