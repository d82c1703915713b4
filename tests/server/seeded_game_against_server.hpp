#pragma once
// The Game against the local game server in process, with the shipped tables on both sides and
// a seeded account: a test sets the server's record fields no action of the game can set, then
// a login sync brings them to the game; the two sides are compared field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "game_against_server.hpp"
#include "pelkora/client_rig.hpp"
#include "platform/files.hpp"
#include "platform/net/fake_transport.hpp"
#include "server/actions.hpp"
#include "record_seed.hpp"
#include "server/game_server.hpp"
#include "server_rig.hpp"
#include "served_client_fixture.hpp"

namespace vostrel::testing {

using platform::Json;
namespace rig = server::testing;

// Milliseconds since 1970 of a UTC date and hour.
inline std::int64_t utcMs(int year, int month, int day, int hour) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  return static_cast<std::int64_t>(timegm(&t)) * 1000;
}

class SeededGameAgainstServer : public ServedClientFixture {
 protected:
  SeededGameAgainstServer() {
    transport->setResponder([this](const platform::TransportRequest& request) {
      const server::HttpOut out = gameServer.handle(serverRequestOf(request));
      return std::optional<platform::FakeReply>(
          platform::FakeReply{.status = out.status, .body = out.body});
    });
  }

  GameUses servedUses() { return servedBy(gameUses(tables), served, shipped); }

  // A first start, the seed, and a sync that brings the seeded record to the game.
  void startWith(const Json& seed) {
    std::optional<std::string> err;
    agents.createAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
    seedServer(seed);
    sync();
  }
  // Sets the server's record fields (cash, inventory, characters) through the taken-over pair.
  void seedServer(const Json& seed) { request(kSeedService, kSeedAction, Json{{kSeedKey, seed}}); }
  // Both clocks at `ms`: the server's now, the game's with the login's reply.
  void moveTo(std::int64_t ms) {
    serverClock.step(ms - serverClock.now());
    sync();
  }
  void sync() {
    std::optional<std::string> err;
    agents.loginAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string()) << "the login sync";
  }
  Json request(const std::string& service, const std::string& action, const Json& payload) {
    std::optional<std::string> err;
    Json result;
    agents.requestServer(service, action, payload, [&](const std::string& e, const Json& r) {
      err = e;
      result = r;
    });
    settle();
    EXPECT_EQ(err, std::string()) << action;
    return result;
  }
  Json serverRecord() { return gameServer.playerRecord(1).value_or(Json()); }
  // The parts of the record these actions change, as the server holds them.
  void expectBothSidesAgree() {
    const Json stored = serverRecord();
    const Json& local = agents.player();
    for (const char* field : {"credits", "agency", "characters", "items", "location"})
      EXPECT_EQ(local.value(field, Json()), stored.value(field, Json())) << field;
  }
  void expectASyncChangesNothing() {
    const Json before = agents.player();
    sync();
    EXPECT_EQ(agents.player(), before);
  }

  rig::ScratchFolder folder;
  rig::SteppedClock serverClock;
  server::GameServer gameServer{optionsWithTables(folder, serverClock), actionsWithSeed()};
  platform::Folders shippedFolders =
      platform::Folders::underRoot(folder.path() / "client", VOSTREL_DATA_DIR);
  SpecMaster shipped{shippedFolders};
  data::GameTables tables{shipped};
  Game agents{servedUses()};
};

}  // namespace vostrel::testing
