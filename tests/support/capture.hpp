#pragma once
// Test helpers that collect what the platform logs or reports while they live.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace platform::testing {

// Every line as "TAG message", or with a tag given, only that tag's messages.
class LogCapture {
 public:
  LogCapture()
      : previous_(setLogSink([this](std::string_view tag, std::string_view message) {
          lines.push_back(std::string(tag) + " " + std::string(message));
        })) {}
  explicit LogCapture(std::string tag)
      : tag_(std::move(tag)), previous_(setLogSink([this](std::string_view t, std::string_view m) {
          if (t == tag_) lines.emplace_back(m);
        })) {}
  ~LogCapture() { setLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  std::string tag_;
  LogSink previous_;
};

// The errors that reached the unhandled-error handler.
class ErrorCapture {
 public:
  ErrorCapture()
      : previous_(setUnhandledErrorHandler([this](const UnhandledError& e) { errors.push_back(e); })) {}
  ~ErrorCapture() { setUnhandledErrorHandler(std::move(previous_)); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  std::vector<UnhandledError> errors;

 private:
  UnhandledErrorHandler previous_;
};

}  // namespace platform::testing
