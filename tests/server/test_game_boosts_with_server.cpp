// The Game's entry boosts and mission keys against the local game server: a boost bought is
// booked on both sides with the same figures, so that the next login sync leaves the game's
// record as it was; and a request the server refuses changes neither side.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "pelkora/client_rig.hpp"
#include "platform/files.hpp"
#include "platform/net/fake_transport.hpp"
#include "server/actions.hpp"
#include "server/game_server.hpp"
#include "server_rig.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace rig = server::testing;

constexpr std::int64_t kBoostPrice = 10000;  // the lounge's price
constexpr std::int64_t kMinute = 60000;

// A catalogue pair the test takes over to seed the account's cash and inventory, which no
// action of the game can set directly. The seed travels under the pair's one listed key.
constexpr const char* kSeedService = "user";
constexpr const char* kSeedAction = "collectCoupon";
constexpr const char* kSeedKey = "coupon";

server::ActionTable actionsWithSeed() {
  server::ActionTable table = server::builtInActions();
  table.add(kSeedService, kSeedAction, [](server::ActionContext& c) -> std::optional<Json> {
    for (const auto& [key, value] : c.payload.at(kSeedKey).items()) {
      if (key == "cash") c.player["credits"]["cash"] = value;
      if (key == "inventory") c.player["items"]["inventory"] = value;
      if (key == "keys") c.player["progress"]["keys"] = value;
      if (key == "agency") c.player["agency"] = value;
      if (key == "characters") {
        for (const auto& [id, fields] : value.items()) c.player["characters"][id].update(fields);
      }
    }
    return Json(true);
  });
  return table;
}

server::ServerOptions optionsWithTables(const rig::ScratchFolder& folder,
                                        const rig::SteppedClock& clock) {
  server::ServerOptions options = rig::testOptions(folder, clock);
  options.tablesFolder = std::filesystem::path(VOSTREL_DATA_DIR) / "spec";
  return options;
}

class BoostsAgainstServer : public GameNavigationFixture {
 protected:
  BoostsAgainstServer() {
    transport->setResponder([this](const platform::TransportRequest& request) {
      std::string target = request.url.substr(request.url.find('/', request.url.find("//") + 2));
      server::HttpIn in{.method = std::string(platform::methodName(request.method)),
                        .path = target, .query = {}, .body = request.body};
      if (const std::size_t mark = in.path.find('?'); mark != std::string::npos) {
        in.query = in.path.substr(mark + 1);
        in.path.resize(mark);
      }
      const server::HttpOut out = gameServer.handle(in);
      return std::optional<platform::FakeReply>(
          platform::FakeReply{.status = out.status, .body = out.body});
    });
    served.init(pelkora::testing::gameOptions("127.0.0.1", "8080"));
  }

  GameUses servedUses() {
    const GameUses base = gameUses(tables);
    return GameUses{.navigation = base.navigation,
                    .screens = base.screens,
                    .player = base.player,
                    .clock = base.clock,
                    .model = base.model,
                    .server = {.client = served, .spec = shipped}};
  }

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
  platform::FakeTransport* transport = new platform::FakeTransport();
  platform::Http servedHttp{std::unique_ptr<platform::HttpTransport>(transport)};
  pelkora::Client served{pelkora::ClientContext{.http = servedHttp,
                                                .timers = rt.timers(),
                                                .events = rt.events(),
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device",
                                                .urls = &browser}};
  int pumping = [this] {
    rt.services.add([this](double now) { servedHttp.update(now); });
    return 0;
  }();
  platform::Folders shippedFolders =
      platform::Folders::underRoot(folder.path() / "client", VOSTREL_DATA_DIR);
  SpecMaster shipped{shippedFolders};
  data::GameTables tables{shipped};
  Game agents{servedUses()};
};

TEST_F(BoostsAgainstServer, ABoughtBoostIsBookedTheSameOnBothSides) {
  startWith(Json{{"cash", 25000}, {"agency", {{"lounge", 3}}}});
  std::optional<std::string> err;
  agents.buyBoost(2, kBoostPrice, [&](const std::string& e, const Json&) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());
  EXPECT_EQ(agents.getCash(), 25000 - kBoostPrice);
  EXPECT_GT(agents.getBoost(2), 79 * kMinute);
  EXPECT_LE(agents.getBoost(2), 80 * kMinute) << "the lounge's 80 minutes at rank 3";
  EXPECT_EQ(serverRecord()["credits"]["cash"], 25000 - kBoostPrice);
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(BoostsAgainstServer, ABoostStillRunningOrBeyondTheCashIsRefusedByTheServer) {
  startWith(Json{{"cash", 15000}});
  request("user", "buyBoost", Json{{"boost", "1"}});
  sync();
  ASSERT_EQ(agents.getCash(), 15000 - kBoostPrice);
  struct Case {
    const char* what;
    Json boost;
  };
  for (const Case& c : {Case{"still running", "1"}, Case{"beyond the cash", "3"},
                        Case{"no such kind", "5"}}) {
    const Json before = serverRecord();
    Json result;
    agents.requestServer("user", "buyBoost", Json{{"boost", c.boost}},
                         [&](const std::string&, const Json& r) { result = r; });
    settle();
    EXPECT_FALSE(result.is_object() && result.contains("duration")) << c.what;
    EXPECT_EQ(serverRecord(), before) << c.what;
  }
}

TEST_F(BoostsAgainstServer, AKeyIsConfirmedOnlyWhenHeld) {
  startWith(Json{{"cash", 0}, {"keys", {{"arc3", 1}}}});
  ASSERT_TRUE(agents.hasMissionKey("arc3"));
  struct Case {
    Json key;
    bool answered;
  };
  for (const Case& c : {Case{"arc3", true}, Case{"arc9", false}}) {
    const Json before = serverRecord();
    Json result;
    agents.requestServer("user", "unlockKey", Json{{"key", c.key}},
                         [&](const std::string&, const Json& r) { result = r; });
    settle();
    EXPECT_EQ(result == Json(true), c.answered) << c.key;
    EXPECT_EQ(serverRecord(), before) << "keys are booked by purchases and missions";
  }
}

}  // namespace
}  // namespace vostrel::testing
