#pragma once
// The outside analytics service, as the game uses it: configured and started once with the
// game's two keys and the build name, told the player's id once it is known, and sent user,
// design, business and quality events, each an event id with a flat record of values. How it
// batches, stores and sends them is its own business.
//
// DesktopAnalyticsSink sends nothing: it appends each call as a JSON line to a file in the
// documents folder, where a developer (or a test) reads what the game reported. The keys are
// never written. NullAnalyticsSink drops everything; RecordingAnalyticsSink keeps it for tests.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"
#include "services/analytics.hpp"

namespace vostrel::dorvex {

// The configuration the game gives the service, with the game's values as defaults.
struct AnalyticsSinkSetup {
  Secret gameKey{};
  Secret secretKey{};
  std::string build{};
  bool holdUntilUserId = true;    // keep events until a custom user id is set
  bool newSessionOnResume = true;
  bool systemInfo = true;
  bool unhandledErrors = true;
  bool lowMemoryWarnings = true;
  bool frameRateReports = false;  // neither critical nor average
  double averageFrameRateIntervalS = 300;
  bool sendWhileRoaming = true;
  double batchIntervalS = 180;
  bool keepWhileOffline = true;
  bool runInSimulator = false;    // on in developer builds
};

// The record as the outside service takes it: every list or record inside becomes its JSON
// text; texts, numbers, flags and nulls stay. Anything but a record gives an empty record.
platform::Json flatRecord(const platform::Json& params);

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void start(const AnalyticsSinkSetup& setup) = 0;
  virtual void setUserId(std::string_view userId) = 0;
  // `params` is flat (flatRecord).
  virtual void send(AnalyticsCategory category, std::string_view eventId,
                    const platform::Json& params) = 0;
};

class NullAnalyticsSink final : public AnalyticsSink {
 public:
  void start(const AnalyticsSinkSetup&) override {}
  void setUserId(std::string_view) override {}
  void send(AnalyticsCategory, std::string_view, const platform::Json&) override {}
};

// One line per call, each a JSON object with a "type": "start" (the build and the
// configuration), "userId", or "event" (category, event, params and the user id once set).
class DesktopAnalyticsSink final : public AnalyticsSink {
 public:
  static constexpr std::string_view kFileName = "analytics-events.jsonl";
  // A file past this size at start is moved aside (kFileName + ".1") and a new one begun.
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

  explicit DesktopAnalyticsSink(const platform::Folders& folders) : folders_(folders) {}

  void start(const AnalyticsSinkSetup& setup) override;
  void setUserId(std::string_view userId) override;
  void send(AnalyticsCategory category, std::string_view eventId,
            const platform::Json& params) override;

 private:
  void append(const platform::Json& line);

  const platform::Folders& folders_;
  std::string userId_;
  bool warned_ = false;  // a file that cannot be written is reported once
};

struct SentEvent {
  AnalyticsCategory category = AnalyticsCategory::Design;
  std::string eventId{};
  platform::Json params{};
  friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  void start(const AnalyticsSinkSetup& setup) override;
  void setUserId(std::string_view userId) override { userIds.emplace_back(userId); }
  void send(AnalyticsCategory category, std::string_view eventId,
            const platform::Json& params) override;

  int starts = 0;
  std::string build{};
  bool runInSimulator = false;
  std::vector<std::string> userIds{};
  std::vector<SentEvent> events{};
};

}  // namespace vostrel::dorvex
