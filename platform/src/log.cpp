#include "platform/log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Tap {
  int id;
  LogTap tap;
};

bool gEnabled = true;
LogSink gSink;
// Lines may come from any thread (the audio device's, a worker's), so the list is locked; a
// tap decides itself which threads it hears.
std::mutex gTapsMutex;
std::vector<Tap> gTaps;
std::atomic<bool> gHasTaps{false};
int gLastTapId = 0;
thread_local bool tTapping = false;  // a tap runs here: its own lines are not tapped again

void tapLine(std::string_view tag, std::string_view message) {
  if (!gHasTaps || tTapping) return;
  std::vector<Tap> taps;  // a copy: a tap may add or remove taps
  {
    const std::lock_guard lock(gTapsMutex);
    taps = gTaps;
  }
  tTapping = true;
  for (const Tap& t : taps) t.tap(tag, message);
  tTapping = false;
}

}  // namespace

void log(std::string_view tag, std::string_view message) {
  tapLine(tag, message);
  if (!gEnabled) return;
  if (gSink) {
    gSink(tag, message);
    return;
  }
  writeLogToStderr(tag, message);
}

void writeLogToStderr(std::string_view tag, std::string_view message) {
  std::fprintf(stderr, "%.*s\t%.*s\n", static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
}

void setLogEnabled(bool enabled) { gEnabled = enabled; }
bool logEnabled() { return gEnabled; }

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

int addLogTap(LogTap tap) {
  if (!tap) return 0;
  const std::lock_guard lock(gTapsMutex);
  gTaps.push_back({++gLastTapId, std::move(tap)});
  gHasTaps = true;
  return gLastTapId;
}

void removeLogTap(int id) {
  const std::lock_guard lock(gTapsMutex);
  std::erase_if(gTaps, [id](const Tap& t) { return t.id == id; });
  gHasTaps = !gTaps.empty();
}

bool logWanted() { return gEnabled || gHasTaps; }

}  // namespace platform
