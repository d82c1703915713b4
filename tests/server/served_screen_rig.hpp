#pragma once
// The screen rig with the local game server in process behind its fake transport: every
// exchange but the image list goes to a GameServer over a temporary database, with the shipped
// tables, the developer actions and the tests' shared key. The title makes the account on that
// server as on the real one, and the account's first login sync brings `seed` (the record
// fields of applySeed) with it, and the arrival ScreenRig describes: set both before start(),
// which still ends on the home map.
//
// The server's clock (serverClock) starts at the rig's device time, and the game takes the
// server's time from its replies. The requests the server took are its log (received()); the
// rig's canned answers (answer, fail) do not apply here.
//
// For the screen tests against the server (server_tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game_against_server.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"
#include "protocol/earnings.hpp"
#include "record_seed.hpp"
#include "server/actions.hpp"
#include "server/game_server.hpp"
#include "server/inspection.hpp"
#include "server_rig.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {

class ServedScreenRig : public ScreenRig {
 public:
  static constexpr double kSyncLimitMs = 20000;

  ServedScreenRig() : ServedScreenRig(vostrel::testing::ServerDataLayout{}) {}
  // With the server's data folder (places.json, ...) laid out by `layout` before it starts.
  explicit ServedScreenRig(vostrel::testing::ServerDataLayout layout,
                           std::map<std::string, std::string, std::less<>> variables = {})
      : ScreenRig(servedVariables(std::move(variables))), dataLayout_(std::move(layout)) {
    transport->setResponder(withImageList(
        [this](const platform::TransportRequest& request) -> std::optional<platform::FakeReply> {
          const server::HttpOut out = gameServer.handle(vostrel::testing::serverRequestOf(request));
          platform::FakeReply reply{.status = out.status, .body = out.body};
          if (out.drop) reply.failure = platform::HttpError::Network;
          return reply;
        }));
  }

  // The record fields the account's first login sync brings (cash, agency, ...).
  platform::Json seed = platform::Json::object();

  // Every request the server took, in order.
  std::vector<server::ReceivedRequest> received() const { return gameServer.received(); }
  // Those of `service` `action`.
  std::vector<server::ReceivedRequest> received(std::string_view service,
                                                std::string_view action) const {
    const std::string path = "/" + std::string(service) + "/" + std::string(action);
    std::vector<server::ReceivedRequest> found;
    for (server::ReceivedRequest& in : gameServer.received()) {
      if (in.path.ends_with(path)) found.push_back(std::move(in));
    }
    return found;
  }
  // The account's record as the server holds it.
  platform::Json serverRecord() {
    return gameServer.playerRecord(game().getPlayerId().first).value_or(platform::Json());
  }

  // A login sync, as the game makes it; false when it failed or never ended.
  bool sync() {
    std::optional<std::string> err;
    game().loginAccount([&err](const std::string& e) { err = e; });
    for (double waited = 0; !err && waited < kSyncLimitMs; waited += kStepMs) run(kStepMs);
    EXPECT_EQ(err, std::string()) << "the login sync";
    return err == std::string();
  }
  // The game's record already is what the server holds: a login sync leaves it as it was.
  void expectASyncChangesNothing() {
    const platform::Json before = game().player();
    if (!sync()) return;
    EXPECT_EQ(game().player(), before);
  }

 private:
  static std::map<std::string, std::string, std::less<>> servedVariables(
      std::map<std::string, std::string, std::less<>> variables) {
    variables.emplace("VOSTREL_API_API_KEY", server::testing::kKey);
    variables.emplace("VOSTREL_SERVICES_DESKTOP_PROOF_KEY", server::testing::kProofSeed);
    return variables;
  }

  server::ServerOptions serverOptions() const {
    server::ServerOptions options = vostrel::testing::optionsWithTables(folder, serverClock);
    options.developer = true;  // a developer build sends the developer requests
    if (dataLayout_) {
      options.dataFolder = folder.path() / "data";
      std::filesystem::create_directories(options.dataFolder);
      dataLayout_(options.dataFolder);
    }
    return options;
  }

  // The first login sync of the account applies the seed and the arrival before the server's
  // own sync answers with the record.
  server::ActionTable servedActions() {
    server::ActionTable table = vostrel::testing::actionsWithSeed();
    const server::Action sync = *table.find("user", "sync");
    table.add("user", "sync", [this, sync](server::ActionContext& c) {
      if (!seeded_) {
        seeded_ = true;
        vostrel::testing::applySeed(c.player, seed);
        arrive(c.player);
      }
      return sync(c);
    });
    return table;
  }

  void arrive(platform::Json& player) {
    platform::Json& stats = player["stats"];
    // As ScreenRig's canned account, over what the seed put there.
    if (arrival == Arrival::Seasoned) stats.merge_patch(seasonedStats());
    if (introDone) stats["tutorial"][kIntroDone] = true;
  }

  bool seeded_ = false;
  vostrel::testing::ServerDataLayout dataLayout_;  // before the server, which reads its data folder once

 public:
  server::testing::ScratchFolder folder;
  // From the rig's device time (kDeviceSeconds); it moves only when a test steps it.
  server::testing::SteppedClock serverClock;
  server::GameServer gameServer{serverOptions(), servedActions()};
};

}  // namespace vostrel::app::testing
