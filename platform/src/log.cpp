#include "platform/log.hpp"

#include <cstdio>

namespace platform {
namespace {
bool gEnabled = true;
LogSink gSink;
}  // namespace

void log(std::string_view tag, std::string_view message) {
  if (!gEnabled) return;
  if (gSink) {
    gSink(tag, message);
    return;
  }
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

}  // namespace platform
