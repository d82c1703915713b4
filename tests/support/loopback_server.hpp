#pragma once
// An HTTP server inside the test process, on 127.0.0.1 and a port the system picks, for tests
// that need real sockets. Routes answer with scripted replies: a status, headers, a body, a
// delay, or a body cut short by a dropped connection. Delays end early when the server stops,
// so its destructor never waits for them.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::testing {

using NameValues = std::vector<std::pair<std::string, std::string>>;

struct LoopbackRequest {
  std::string method;
  std::string path;
  NameValues headers;
  NameValues query;  // unescaped
  std::string body;

  // Ignoring case; "" when absent.
  std::string header(std::string_view name) const;
  std::string param(std::string_view name) const;
};

struct LoopbackReply {
  int status = 200;
  NameValues headers{};
  std::string body{};
  std::string contentType = "text/plain";
  int delayMs = 0;
  // Announces the whole body's length, sends only this many bytes, then drops the connection.
  std::optional<std::size_t> dropAfterBytes{};
};

using LoopbackHandler = std::function<LoopbackReply(const LoopbackRequest&)>;

class LoopbackServer {
 public:
  // Listening once constructed.
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>" followed by the path.
  std::string url(std::string_view path) const;

  // Requests nobody routed get 404. HEAD is answered by the GET route.
  void route(std::string method, std::string path, LoopbackReply reply);
  void route(std::string method, std::string path, LoopbackHandler handler);

  // What arrived so far, in order.
  std::vector<LoopbackRequest> received() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::testing
