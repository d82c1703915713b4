/*
 * Runs a GameServer behind an HTTP listener on the loopback address, in a thread of its own. A GET
 * or POST request becomes an HttpIn, goes through the game's handle() and is written back from the
 * HttpOut, which can also ask for a delay, a Location header or a dropped connection. The
 * constructor binds the port first, then gives the game its public address and only then starts
 * listening. One mutex, condition variable and stopping flag serve both delayed replies and
 * wait(), so stop() releases them together.
 */
#include "server/local_server.hpp"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace vostrel::server {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Every keep-alive connection holds a worker while it is open: room for the game, the tests'
// clients and the benchmark's eight at once.
constexpr std::size_t kWorkers = 32;
constexpr std::size_t kKeepAliveRequests = 100000;
constexpr time_t kKeepAliveSeconds = 2;
constexpr time_t kReadSeconds = 5;
constexpr auto kStartLimit = std::chrono::seconds{5};

HttpIn exchangeOf(const httplib::Request& request) {
  HttpIn in{.method = request.method, .path = request.target, .query = {}, .body = request.body};
  // A target "/a/b?x=1" gives path "/a/b" and query "x=1". The query is copied out before the path
  // is cut, and stays empty when there is no question mark.
  if (const std::size_t mark = in.path.find('?'); mark != std::string::npos) {
    in.query = in.path.substr(mark + 1);
    in.path.resize(mark);
  }
  return in;
}

}  // namespace

struct LocalServer::State {
  State(ServerOptions options, ActionTable actions) : game(std::move(options), std::move(actions)) {}

  void serve(const httplib::Request& request, httplib::Response& response) {
    const HttpOut out = game.handle(exchangeOf(request));
    if (out.delayMs > 0) {
      std::unique_lock lock(mutex);
      // The wait gives up the mutex, so delayed replies do not hold each other up, and it ends
      // early once stopping is set.
      wake.wait_for(lock, std::chrono::milliseconds{out.delayMs}, [this] { return stopping; });
    }
    response.status = out.status;
    if (!out.location.empty()) response.set_header("Location", out.location);
    if (out.drop) {
      // A provider that gives nothing makes the listener close the connection unanswered.
      response.set_content_provider(
          out.body.size() + 1, out.contentType,
          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    response.set_content(out.body, out.contentType);
  }

  GameServer game;
  httplib::Server http;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
};

void checkDeveloperAddress(bool developer, std::string_view address) {
  if (developer && address != kLoopback) {
    throw std::invalid_argument("the developer actions are answered on " + std::string(kLoopback) +
                                " only, not on " + std::string(address));
  }
}

namespace {

ServerOptions onLoopback(ServerOptions options) {
  checkDeveloperAddress(options.developer, kLoopback);
  return options;
}

}  // namespace

LocalServer::LocalServer(ServerOptions options, int port, ActionTable actions)
    : state_(std::make_unique<State>(onLoopback(std::move(options)), std::move(actions))) {
  State& s = *state_;
  const auto serve = [&s](const httplib::Request& request, httplib::Response& response) {
    s.serve(request, response);
  };
  s.http.Get(".*", serve);
  s.http.Post(".*", serve);
  s.http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  s.http.set_payload_max_length(kMaxBodyBytes);
  s.http.set_keep_alive_max_count(kKeepAliveRequests);
  s.http.set_keep_alive_timeout(kKeepAliveSeconds);
  s.http.set_read_timeout(kReadSeconds, 0);
  s.http.set_tcp_nodelay(true);

  // Port 0 takes any free port. A failed bind leaves s.port at 0 or below, which the check after
  // it catches for both branches.
  if (port == 0) {
    s.port = s.http.bind_to_any_port(kLoopback);
  } else if (s.http.bind_to_port(kLoopback, port)) {
    s.port = port;
  }
  if (s.port <= 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                             " (is another server there?)");
  }
  // base() reads s.port, so this comes after the bind, and before the thread starts so that no
  // request is handled without the public base.
  s.game.setPublicBase(base());
  s.thread = std::thread([&s] { s.http.listen_after_bind(); });
  // stop() only works once the accept loop runs.
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  while (!s.http.is_running() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
}

// The listener thread uses the State by reference, so it must have ended before state_ is
// destroyed.
LocalServer::~LocalServer() {
  stop();
  if (state_->thread.joinable()) state_->thread.join();
}

int LocalServer::port() const { return state_->port; }

std::string LocalServer::base() const {
  return std::string("http://") + kLoopback + ":" + std::to_string(state_->port);
}

GameServer& LocalServer::game() { return state_->game; }

void LocalServer::wait() {
  std::unique_lock lock(state_->mutex);
  state_->wake.wait(lock, [this] { return state_->stopping; });
}

void LocalServer::stop() {
  {
    // Setting the flag under the mutex keeps a waiter that has just tested it from missing the
    // wake-up.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  state_->http.stop();
}

}  // namespace vostrel::server
