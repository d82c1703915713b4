#pragma once
// What moves the bytes. Http queues requests, keeps the time limits and writes downloads; a
// transport only carries transfers and reports what happened to them when polled. The curl
// transport talks to the network; the fake transport answers from a script.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/http_types.hpp"

namespace platform {

using TransferId = std::uint64_t;

struct TransportRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  HttpHeaders headers{};
  std::string body{};
  std::string userAgent{};  // empty: none sent
  int maxRedirects = 5;     // redirects followed; 0 delivers the redirect itself
};

// A transfer reports at most one Head, then any number of Data, then exactly one Done; Head
// always comes before the first Data.
struct TransportEvent {
  enum class Type { Head, Data, Done };
  Type type = Type::Done;
  TransferId id = 0;
  // Head: the final response's status and headers, after any redirects.
  int status = 0;
  HttpHeaders headers;
  std::int64_t expectedBytes = -1;
  // Data: the next bytes of the body.
  std::string data;
  // Done: None when the reply arrived whole.
  HttpError error = HttpError::None;
  std::string message;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Begins a transfer; nothing is reported until the next poll.
  virtual void start(TransferId id, TransportRequest request) = 0;
  // Drops a transfer; it reports nothing more. An unknown id is ignored.
  virtual void cancel(TransferId id) = 0;
  // Moves every transfer along without blocking and appends what happened, in order.
  virtual void poll(double nowMs, std::vector<TransportEvent>& events) = 0;
};

}  // namespace platform
