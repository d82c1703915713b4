#pragma once
// The local game server apart from its socket: every exchange of the game-server protocol in,
// its answer out. It is safe to call from many threads at once: requests are read and checked
// on the caller's thread, and each one that changes records runs inside one SQLite transaction
// behind the one writer lock, and is answered only after its COMMIT.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "server/actions.hpp"
#include "server/http_exchange.hpp"
#include "server/inspection.hpp"
#include "server/server_options.hpp"
#include "server/switches.hpp"

namespace vostrel::server {

class GameServer {
 public:
  // Opens (or makes) the database and reads the data folder; throws std::runtime_error with
  // the reason when the database cannot be used.
  explicit GameServer(ServerOptions options, ActionTable actions = builtInActions());
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  HttpOut handle(const HttpIn& in);

  // The address failure replies point the player to ("http://127.0.0.1:PORT"), once known.
  void setPublicBase(std::string base);

  Switches switches() const;
  void setSwitches(const Switches& switches);
  // Every live token ends: the next request of each account is answered with a nonce.
  void expireTokens();
  void setNews(const std::string& news);
  void setAbRecord(const platform::Json& record);

  std::vector<ReceivedRequest> received() const;
  std::vector<SidePost> sidePosts() const;
  // The account's record as stored, and its undelivered mail.
  std::optional<platform::Json> playerRecord(std::int64_t accountId);
  std::vector<platform::Json> mailOf(std::int64_t accountId);
  std::string integrityCheck();

  // What the server holds; defined where its exchanges are answered.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace vostrel::server
