#pragma once
// The game server listening on 127.0.0.1 on its own threads: for tests in-process, on a port
// the system picks, and for the stand-alone program. Plain HTTP with keep-alive; bodies past
// kMaxBodyBytes get 413 before they are read.
#include <memory>
#include <string>
#include <string_view>

#include "server/game_server.hpp"

namespace vostrel::server {

// The developer actions hand out purchases and cash for nothing, so only a server on the
// loopback address answers them: asked for anywhere else, this throws std::invalid_argument.
void checkDeveloperAddress(bool developer, std::string_view address);

class LocalServer {
 public:
  // Listening once constructed; port 0 lets the system pick one. Throws std::runtime_error when
  // the port cannot be had (it names the port) or the database cannot be used, and
  // std::invalid_argument for developer actions off the loopback address.
  explicit LocalServer(ServerOptions options, int port = 0,
                       ActionTable actions = builtInActions());
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const;
  // "http://127.0.0.1:PORT".
  std::string base() const;
  GameServer& game();
  // Blocks until stop() is called from another thread (the program's signal handling).
  void wait();
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vostrel::server
