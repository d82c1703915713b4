#pragma once
// What a GameServer holds, shared by the files that answer its exchanges.
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "game_data.hpp"
#include "known_accounts.hpp"
#include "random_source.hpp"
#include "server/game_server.hpp"
#include "service_call.hpp"
#include "store/read_pool.hpp"
#include "store/store.hpp"
#include "token_book.hpp"
#include "writer_queue.hpp"

namespace vostrel::server {

struct GameServer::State {
  State(ServerOptions serverOptions, ActionTable table);

  void log(LogLevel level, std::string_view line) const;
  std::int64_t now() const { return options.clock(); }
  Switches currentSwitches() const;

  // Exchanges of the protocol, each answered in full.
  HttpOut createAccount(const std::string& version, const std::string& body);
  HttpOut serviceRequest(const HttpIn& in);
  // The part of a service request that reads and writes records: run by the writer.
  HttpOut bookServiceCall(const ServiceCall& call, const Action& action, bool signedByToken);
  HttpOut webPage(const HttpIn& in);
  // An agency's public page, "/profile.html?id=N".
  HttpOut profilePage(const HttpIn& in);

  // A failure status whose body points the player to the support page, with the reason when
  // there is one to tell.
  HttpOut failure(int status, std::string_view reason = {}) const;
  static HttpOut json(const platform::Json& body);

  const ServerOptions options;
  const ActionTable actions;
  const GameData data;

  // The one writer: the store and the random source are used only while it is held. Service
  // requests hand their transactions to the writer's own thread (writerQueue).
  std::mutex writer;
  Store store;
  // Reads outside any request's transaction: the inspection, pages and the lookup of an
  // account not yet seen, none of them behind the writer.
  ReadPool reads{options.database};
  RandomSource random;
  TokenBook tokens;
  KnownAccounts known;
  // Records as last committed, decoded, so that a request need not read its record's text again.
  // A record is taken out while its request runs and put back only after the COMMIT, so a
  // rolled-back request leaves none behind.
  std::map<std::int64_t, platform::Json> players;
  // The globals every sync hands out, as stored.
  platform::Json abRecord;
  std::string news;

  // Switches, inspection and the public address, each use short.
  mutable std::mutex side;
  Switches switches;
  std::deque<ReceivedRequest> received;
  std::deque<SidePost> posts;
  std::string publicBase = "http://127.0.0.1";

  // Last, so that its thread ends before anything its jobs use.
  WriterQueue writerQueue{writer};
};

}  // namespace vostrel::server
