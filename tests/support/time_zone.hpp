#pragma once
// The process's time zone for the length of a test: TZ set and read in, the previous value
// put back after. POSIX rules ("UTC0", "JST-9") need no zone files.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vostrel::testing {

class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace vostrel::testing
