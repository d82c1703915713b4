/*
 * Writes the analytics calls as JSON lines to a file, or keeps them in memory for tests. Each
 * desktop call builds one object and hands it to append, which opens the file, adds the line and
 * closes it again, so no handle is held between calls. The size limit is checked in start alone,
 * before its own line is written.
 */
#include "services/analytics_sink.hpp"

#include <filesystem>
#include <fstream>

#include "platform/log.hpp"

namespace vostrel::dorvex {

platform::Json flatRecord(const platform::Json& params) {
  platform::Json flat = platform::Json::object();
  if (!params.is_object()) return flat;
  for (const auto& [key, value] : params.items()) {
    // With {"a": [1, 2], "b": 3}, b stays a number while a becomes the text of its list.
    flat[key] = value.is_structured() ? platform::Json(platform::encodeJson(value)) : value;
  }
  return flat;
}

void DesktopAnalyticsSink::start(const AnalyticsSinkSetup& setup) {
  if (const auto file = folders_.path(kFileName, platform::Folder::Documents)) {
    std::error_code error;
    // file_size answers the largest value when it fails, as for a missing file, so the size test
    // alone would pass; error, read after the call, rules that out. A file of exactly 4194304
    // bytes stays.
    if (std::filesystem::file_size(*file, error) > kMaxFileBytes && !error) {
      // Replaces an earlier ".1" file; if the rename fails, lines go on being added to the old
      // file.
      std::filesystem::rename(*file, file->string() + ".1", error);
    }
  }
  // The keys stay out of the file: it is the service that would have been sent them.
  append({{"type", "start"},
          {"build", setup.build},
          {"holdUntilUserId", setup.holdUntilUserId},
          {"newSessionOnResume", setup.newSessionOnResume},
          {"systemInfo", setup.systemInfo},
          {"unhandledErrors", setup.unhandledErrors},
          {"lowMemoryWarnings", setup.lowMemoryWarnings},
          {"frameRateReports", setup.frameRateReports},
          {"averageFrameRateIntervalS", setup.averageFrameRateIntervalS},
          {"sendWhileRoaming", setup.sendWhileRoaming},
          {"batchIntervalS", setup.batchIntervalS},
          {"keepWhileOffline", setup.keepWhileOffline},
          {"runInSimulator", setup.runInSimulator}});
}

void DesktopAnalyticsSink::setUserId(std::string_view userId) {
  userId_ = std::string(userId);
  append({{"type", "userId"}, {"userId", userId_}});
}

void DesktopAnalyticsSink::send(AnalyticsCategory category, std::string_view eventId,
                                const platform::Json& params) {
  platform::Json line = {{"type", "event"},
                         {"category", categoryName(category)},
                         {"event", eventId},
                         {"params", params}};
  // Events sent before the id is known carry no userId key rather than an empty one.
  if (!userId_.empty()) line["userId"] = userId_;
  append(line);
}

void DesktopAnalyticsSink::append(const platform::Json& line) {
  const auto file = folders_.path(kFileName, platform::Folder::Documents);
  bool written = false;
  if (file && folders_.ensure(platform::Folder::Documents)) {
    std::ofstream out(*file, std::ios::binary | std::ios::app);
    out << platform::encodeJson(line) << '\n';
    written = static_cast<bool>(out);
  }
  // A line that fails is not retried; the next call tries the file afresh, but the warning is not
  // repeated.
  if (!written && !warned_) {
    warned_ = true;
    platform::print("WARN", "Analytics", "cannot write the events file", std::string(kFileName));
  }
}

void RecordingAnalyticsSink::start(const AnalyticsSinkSetup& setup) {
  ++starts;
  build = setup.build;
  runInSimulator = setup.runInSimulator;
}

void RecordingAnalyticsSink::send(AnalyticsCategory category, std::string_view eventId,
                                  const platform::Json& params) {
  events.push_back({category, std::string(eventId), params});
}

}  // namespace vostrel::dorvex
