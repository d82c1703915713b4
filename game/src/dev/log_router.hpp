#pragma once
// The log's output while the developer console is up: each line goes to the console by the
// exact text of its tag (log_lines.hpp; "ERROR" also shows the console), then, tag and message
// unchanged, to the output it replaced (stderr unless a sink was set). Taps are not touched.
//
// The console lives on the loop's thread. A line logged on another thread, or while the console
// is writing a line (a text that warns as it is made), waits for the next frame's drain().
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "dev/console.hpp"
#include "platform/log.hpp"

namespace vostrel::dev {

class LogRouter {
 public:
  // Installs itself as the log's sink; `console` outlives it.
  explicit LogRouter(Console& console);
  // Puts the replaced sink back.
  ~LogRouter();
  LogRouter(const LogRouter&) = delete;
  LogRouter& operator=(const LogRouter&) = delete;

  // Writes the lines that waited. On the loop's thread.
  void drain();

 private:
  struct Waiting {
    std::string tag;
    std::string message;
  };

  void route(std::string_view tag, std::string_view message);
  void toConsole(std::string_view tag, std::string_view message);

  Console& console_;
  platform::LogSink previous_;
  std::thread::id loopThread_ = std::this_thread::get_id();
  bool writing_ = false;
  std::mutex waitingMutex_;
  std::deque<Waiting> waiting_;
};

}  // namespace vostrel::dev
