/*
 * Passes each event to the outside sink and keeps design, business and error events in a queue
 * until the endpoint confirms them. Events arrive through record, either from the game or from
 * tapped error lines, and upload sends the queue from a repeating timer or right after an error.
 * The upload number, the in-flight flag and the last sequence number tie a reply to what it
 * carried, so entries added meanwhile survive. init must run first, since it sets the keys,
 * storage, timer, session and log tap.
 */
#include "services/desktop_analytics.hpp"

#include <utility>
#include <vector>

#include "core/storage.hpp"
#include "platform/log.hpp"
#include "services/server_client/uuid.hpp"

namespace vostrel::dorvex {
namespace {

constexpr std::string_view kTag = "Analytics";
constexpr std::string_view kErrorTag = "ERROR";
constexpr std::string_view kQualityError = "quality:error";
constexpr int kHttpOk = 200;
// The first status past the accepted range: 204 counts as delivered, 302 does not.
constexpr int kHttpNotOkFrom = 300;

// A logged line's values, as print joined them.
std::vector<std::string> partsOf(std::string_view message) {
  // Empty parts are kept, so "a", two tabs and "b" give "a", "" and "b", and an empty message
  // gives one empty part. For the last part tab is npos, and substr cuts the oversized length to
  // the end of the text.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = message.find('\t', start);
    parts.emplace_back(message.substr(start, tab - start));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

}  // namespace

// The seed is read from uses_, not from the parameter, which has been moved from by then. This
// relies on uses_ being declared before random_.
DesktopAnalytics::DesktopAnalytics(AnalyticsUses uses)
    : uses_(std::move(uses)), random_(uses_.sessionSeed) {}

DesktopAnalytics::~DesktopAnalytics() {
  lifetime_.end();
  // The tap's callback holds this, so it has to go before the members do.
  platform::removeLogTap(logTap_);
  uses_.timers.cancelOwnedBy(lifetime_.watch());
}

DesktopAnalytics& DesktopAnalytics::init(AnalyticsStart options) {
  // Only the first call counts; the options of a later one are ignored.
  if (initialised_) return *this;
  initialised_ = true;
  keys_ = std::move(options.keys);
  version_ = std::move(options.version);
  storage_ = options.storage;
  info_ = std::move(options.info);

  uses_.timers.start(
      kUploadIntervalMs, [this](const platform::TimerEvent&) { upload(); }, 0, lifetime_.watch());
  uses_.sink.start({.gameKey = keys_.gameAnalyticsKey,
                    .secretKey = keys_.gameAnalyticsSecret,
                    .build = version_,
                    .runInSimulator = options.debug});
  // Set before the tap is added, because onLogLine compares against it from the first line it
  // hears.
  thread_ = std::this_thread::get_id();
  logTap_ = platform::addLogTap(
      [this](std::string_view tag, std::string_view message) { onLogLine(tag, message); });
  if (storage_) {
    const StorageRead stored = storage_->load(kStorageKey);
    if (stored.loaded()) queue_.restore(stored.value);
  }
  sessionId_ = newSessionId();
  uses_.events.system.add([this](const platform::SystemEvent& e) { onSystem(e); },
                          lifetime_.watch());
  return *this;
}

void DesktopAnalytics::setUserId(std::int64_t userId) {
  // The first non-zero id stays for good: after 0, 42 and 7 the id is 42. Zero means that no user
  // is known yet.
  if (userId_ != 0 || userId == 0) return;
  userId_ = userId;
  uses_.sink.setUserId(std::to_string(userId));
}

std::string DesktopAnalytics::newSessionId() {
  return pelkora::getUUID([this](long lo, long hi) { return random_.integer(lo, hi); },
                          uses_.unixSeconds());
}

platform::Json DesktopAnalytics::stamped(platform::Json params) const {
  // Stamped when the event is recorded, not when it is sent, so entries that wait through a resume
  // keep their old session and time. Values already in params under these names are overwritten.
  params["version"] = version_;
  params["sessionId"] = sessionId_;
  params["time"] = uses_.unixSeconds();
  return params;
}

void DesktopAnalytics::record(AnalyticsCategory category, std::string_view event,
                              platform::Json params) {
  if (!params.is_object()) params = platform::Json::object();
  params["area"] = areas();
  // The tag is not "ERROR", so the log tap passes over this line and recording does not feed
  // itself.
  platform::print(kTag, categoryName(category), event);
  switch (category) {
    case AnalyticsCategory::User:
      uses_.sink.send(category, event, flatRecord(params));
      return;
    case AnalyticsCategory::Design:
    case AnalyticsCategory::Business: {
      // The sink gets a flattened copy with the event's name inside. The queue keeps the nested
      // params and carries the name in its key instead, as category, colon and event.
      platform::Json sent = params;
      sent["event_id"] = event;
      uses_.sink.send(category, event, flatRecord(sent));
      queue_.push(std::string(categoryName(category)) + ":" + std::string(event),
                  stamped(std::move(params)));
      return;
    }
    case AnalyticsCategory::Quality: {
      // Only errors are reported; any other severity leaves no trace.
      const auto severity = params.find("severity");
      if (severity == params.end() || *severity != "error") return;
      platform::Json sent = params;
      sent["event_id"] = "error";
      uses_.sink.send(category, "error", flatRecord(sent));
      queue_.push(std::string(kQualityError), stamped(std::move(params)));
      upload();
      return;
    }
  }
}

void DesktopAnalytics::upload() {
  if (queue_.empty() || inFlight_ || keys_.dorvexAnalyticsUrl.empty()) return;
  inFlight_ = true;
  const int upload = ++uploads_;
  // Marks the end of this batch. If entries up to 3 are sent and number 4 joins before the reply,
  // only those through 3 are removed.
  const std::uint64_t carriedThrough = queue_.lastSequence();
  platform::print(kTag, "sending analytics logs #", queue_.size());
  platform::Json body = {{"key", keys_.dorvexAnalyticsKey.reveal()}};
  if (userId_ != 0) body["userId"] = userId_;
  body["log"] = queue_.log();
  uses_.http.send(
      platform::HttpRequest{.method = platform::HttpMethod::Post,
                            .url = keys_.dorvexAnalyticsUrl,
                            .headers = {{"Content-Type", "application/json"}},
                            .body = platform::encodeJson(body)},
      [this, alive = lifetime_.watch(), upload, carriedThrough](const platform::HttpReply& reply) {
        // The reply may come after this object is gone, so the watch is tested before any member
        // is touched.
        if (alive.alive()) onReply(reply, upload, carriedThrough);
      });
}

void DesktopAnalytics::onReply(const platform::HttpReply& reply, int upload,
                               std::uint64_t carriedThrough) {
  // A reply that comes after a suspend let a newer upload start frees nothing but its entries.
  if (upload == uploads_) inFlight_ = false;
  platform::print(kTag, "done sending analytics logs");
  const bool delivered = !reply.isError && reply.status >= kHttpOk && reply.status < kHttpNotOkFrom;
  if (!delivered) return;
  queue_.removeThrough(carriedThrough);
  saveQueue();
}

void DesktopAnalytics::saveQueue() {
  if (!storage_) return;
  const StorageResult saved = storage_->save(kStorageKey, queue_.log());
  // A failed save is only logged, and the queue stays in memory for the next save.
  if (!saved) platform::print("WARN", kTag, "the queue was not saved:", saved.error());
}

void DesktopAnalytics::onSystem(const platform::SystemEvent& event) {
  if (event.type == platform::system_event::kResume) {
    sessionId_ = newSessionId();
  } else if (event.type == platform::system_event::kSuspend ||
             event.type == platform::system_event::kExit) {
    inFlight_ = false;
    saveQueue();
  }
}

void DesktopAnalytics::onLogLine(std::string_view tag, std::string_view message) {
  // record changes members without a lock, so lines from other threads are turned away before they
  // reach it.
  if (tag != kErrorTag || std::this_thread::get_id() != thread_) return;
  logQuality("error", partsOf(message));
}

}  // namespace vostrel::dorvex
