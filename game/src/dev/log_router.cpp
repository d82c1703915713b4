/*
 * Stands between the log and its former sink: route() gives a line to the console, or to a locked
 * queue that drain() empties, then passes it on.
 */
#include "dev/log_router.hpp"

#include <utility>

namespace vostrel::dev {

LogRouter::LogRouter(Console& console) : console_(console) {
  previous_ = platform::setLogSink(
      [this](std::string_view tag, std::string_view message) { route(tag, message); });
}

LogRouter::~LogRouter() { platform::setLogSink(std::move(previous_)); }

void LogRouter::route(std::string_view tag, std::string_view message) {
  // The thread is tested first, so other threads never read writing_, which has no lock.
  if (std::this_thread::get_id() == loopThread_ && !writing_) {
    toConsole(tag, message);
  } else {
    const std::lock_guard lock(waitingMutex_);
    waiting_.push_back({std::string(tag), std::string(message)});
  }
  if (previous_) {
    previous_(tag, message);
  } else {
    platform::writeLogToStderr(tag, message);
  }
}

void LogRouter::toConsole(std::string_view tag, std::string_view message) {
  writing_ = true;
  const log_lines::Level level = log_lines::levelOfTag(tag);
  console_.log(level, log_lines::loggedText(tag, message));
  if (level == log_lines::Level::Error) console_.show();
  writing_ = false;
}

void LogRouter::drain() {
  std::deque<Waiting> lines;
  {
    // Held for the swap only: a line logged while the console writes is queued under this same
    // mutex and would deadlock.
    const std::lock_guard lock(waitingMutex_);
    lines.swap(waiting_);
  }
  for (const Waiting& line : lines) toConsole(line.tag, line.message);
}

}  // namespace vostrel::dev
