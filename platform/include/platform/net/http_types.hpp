#pragma once
// The values of the HTTP client: requests, replies, the ways a request can fail, and the handle
// that names a request while it runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Head, Post, Put, Patch, Delete };

// "GET", "HEAD", ...
std::string_view methodName(HttpMethod method);

// In the order received; a name may repeat (Set-Cookie).
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value whose name matches, ignoring ASCII case.
std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name);

enum class HttpError {
  None,
  Timeout,    // no complete reply within the request's time limit
  Cancelled,  // not produced by Http (a cancelled request is never called back); callers that
              // abandon a request themselves use it for the reply they report
  Network,    // no reply, or the connection broke before the reply was whole
  Status,     // downloads only: the server answered with a status of 400 or more
  File,       // downloads only: the file could not be written, or its name is unsafe
};

// "none", "timeout", "cancelled", "network", "status", "file".
std::string_view errorName(HttpError error);

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  HttpHeaders headers{};
  std::string body{};
  // Counted from the update that starts the request; <= 0 waits without limit.
  double timeoutMs = 30000;
};

// A plain request's reply carries whatever status the server sent, with isError false: callers
// read the status themselves (a 500 with a JSON body is still an answer). isError means no whole
// reply arrived; status then holds the status of a reply that broke off midway, else 0.
struct HttpReply {
  bool isError = false;
  HttpError error = HttpError::None;
  int status = 0;
  HttpHeaders headers{};
  std::string body{};
  std::string errorMessage{};

  std::optional<std::string_view> header(std::string_view name) const {
    return findHeader(headers, name);
  }
};

// Names one request or download; an empty handle names none.
struct RequestHandle {
  std::uint64_t id = 0;
  bool empty() const { return id == 0; }
  friend bool operator==(RequestHandle, RequestHandle) = default;
};

}  // namespace platform
