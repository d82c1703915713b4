/*
 * Runs an httplib server on its own thread and answers from a table of handlers keyed by method
 * and path. The registered verbs share one dispatcher, which records the request, finds its
 * handler, lets it make the reply, waits out the delay and writes the body whole or cut short. A
 * mutex guards what the test and the server threads share, and a condition variable lets shutdown
 * end pending delays.
 */
#include "support/loopback_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform::testing {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The first match wins when a name repeats, and an absent name looks the same as an empty value.
std::string lookup(const NameValues& values, std::string_view name) {
  for (const auto& [key, value] : values) {
    if (sameIgnoringCase(key, name)) return value;
  }
  return {};
}

}  // namespace

std::string LoopbackRequest::header(std::string_view name) const { return lookup(headers, name); }
std::string LoopbackRequest::param(std::string_view name) const { return lookup(query, name); }

struct LoopbackServer::State {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  // Guards stopping, routes and received. The port needs no lock, being set before the thread
  // starts.
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::pair<std::string, std::string>, LoopbackHandler> routes;
  std::vector<LoopbackRequest> received;

  void serve(const httplib::Request& in, httplib::Response& out) {
    LoopbackRequest request;
    request.method = in.method;
    request.path = in.path;
    for (const auto& [name, value] : in.headers) request.headers.emplace_back(name, value);
    for (const auto& [name, value] : in.params) request.query.emplace_back(name, value);
    request.body = in.body;

    // Copied under the lock but called outside it, so a handler may itself call route() or
    // received() without deadlock. It can also run for several requests at once.
    LoopbackHandler handler;
    {
      std::lock_guard lock{mutex};
      // Recorded before the lookup, so unrouted requests are kept too, and a HEAD stays a HEAD.
      received.push_back(request);
      const std::string method = request.method == "HEAD" ? "GET" : request.method;
      if (auto it = routes.find({method, request.path}); it != routes.end()) handler = it->second;
    }
    const LoopbackReply reply =
        handler ? handler(request) : LoopbackReply{.status = 404, .body = "no route"};

    if (reply.delayMs > 0) {
      std::unique_lock lock{mutex};
      wake.wait_for(lock, std::chrono::milliseconds{reply.delayMs}, [this] { return stopping; });
    }
    out.status = reply.status;
    for (const auto& [name, value] : reply.headers) out.set_header(name, value);
    if (!reply.dropAfterBytes) {
      out.set_content(reply.body, reply.contentType);
      return;
    }
    // httplib calls the provider after this function has returned, so the lambda needs its own
    // copy of the bytes.
    const std::string body = reply.body;
    const std::size_t cut = std::min(*reply.dropAfterBytes, body.size());
    // Returning false from the provider makes the server close the connection at once.
    out.set_content_provider(body.size(), reply.contentType,
                             [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               // For a body of 10 bytes cut at 4, the first call writes 4 bytes
                               // and the next, at offset 4, ends the reply with 6 still owed.
                               if (offset >= cut) return false;
                               return sink.write(body.data() + offset, cut - offset);
                             });
  }
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {
  // The handlers and the thread keep this reference. It stays valid because State sits on the heap
  // and the destructor joins the thread before freeing it.
  State& state = *state_;
  auto dispatch = [&state](const httplib::Request& in, httplib::Response& out) {
    state.serve(in, out);
  };
  state.server.Get(".*", dispatch);
  state.server.Post(".*", dispatch);
  state.server.Put(".*", dispatch);
  state.server.Patch(".*", dispatch);
  state.server.Delete(".*", dispatch);
  state.server.Options(".*", dispatch);
  state.server.set_keep_alive_timeout(1);

  // Binding before the thread starts makes the port known, and lets a failure reach the test as an
  // exception.
  state.port = state.server.bind_to_any_port("127.0.0.1");
  if (state.port <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
  state.thread = std::thread([&state] { state.server.listen_after_bind(); });
  // stop() only works once the accept loop runs.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{2};
  while (!state.server.is_running() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
}

// The flag is set before the notify so that delayed replies wake and finish, then the accept loop
// is stopped and joined while State still exists.
LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock{state_->mutex};
    state_->stopping = true;
  }
  state_->wake.notify_all();
  state_->server.stop();
  if (state_->thread.joinable()) state_->thread.join();
}

int LoopbackServer::port() const { return state_->port; }

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(state_->port) + std::string{path};
}

void LoopbackServer::route(std::string method, std::string path, LoopbackReply reply) {
  route(std::move(method), std::move(path),
        [reply = std::move(reply)](const LoopbackRequest&) { return reply; });
}

void LoopbackServer::route(std::string method, std::string path, LoopbackHandler handler) {
  std::lock_guard lock{state_->mutex};
  // Routing the same method and path again replaces the handler for later requests.
  state_->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

std::vector<LoopbackRequest> LoopbackServer::received() const {
  std::lock_guard lock{state_->mutex};
  return state_->received;
}

}  // namespace platform::testing
