#pragma once
// What the game-server client hands its callers: the whole reply, or an error text with, for
// the two errors after which the request can be sent again, the failed exchange.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::pelkora {

namespace client_error {
inline constexpr std::string_view kAlreadyRegistered = "already registered account";
inline constexpr std::string_view kBusy = "connection is busy";
inline constexpr std::string_view kTooManyRetries = "too many retries";
inline constexpr std::string_view kNoAccount = "no registered account";
inline constexpr std::string_view kCantAuthorize = "cant authorize";
inline constexpr std::string_view kNetworkError = "network error";
inline constexpr std::string_view kNetworkTimeout = "network timeout";  // getURL only
}  // namespace client_error

// The status a pending exchange is failed with when the application resumes.
inline constexpr int kResumeCancelledStatus = -100;

struct Outcome;
using Callback = std::function<void(const Outcome&)>;

struct ErrorEvent {
  int status = 0;
  std::optional<std::string> response{};  // the body, when there was one
  bool isError = false;                   // no whole HTTP reply
  std::optional<std::string> forward{};   // the failed reply's "url"
  // Sends the same request again under its id, 200 ms later, reporting to the given callback
  // (empty: the request's own). The challenge limit still applies.
  std::function<void(Callback)> retry{};
};

struct Outcome {
  std::string error{};     // empty on success
  platform::Json reply{};  // the whole reply on success
  std::optional<ErrorEvent> event{};
  bool ok() const { return error.empty(); }
};

inline Outcome failure(std::string_view error, std::optional<ErrorEvent> event = std::nullopt) {
  return Outcome{.error = std::string(error), .event = std::move(event)};
}
inline Outcome answered(platform::Json reply) { return Outcome{.reply = std::move(reply)}; }

}  // namespace vostrel::pelkora
