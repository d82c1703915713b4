#pragma once
// The Game against the local game server in process: the client's exchanges are handed to the
// server at a delay the test chooses (`delayMs`), and the account creation's reply can be
// replaced (`accountReply`), and a reply's result changed on its way back (`rewrite`). A test
// may lay out the server's data folder before it starts. The Game's position comes from a
// desktop receiver the test moves (`device`).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pelkora/client_rig.hpp"
#include "platform/device/location.hpp"
#include "platform/device/map_view.hpp"
#include "platform/net/fake_transport.hpp"
#include "server/game_server.hpp"
#include "server_rig.hpp"
#include "served_client_fixture.hpp"

namespace vostrel::testing {

namespace rig = server::testing;

// A request of the game's client as the server takes it: the path after the host, the query
// apart.
inline server::HttpIn serverRequestOf(const platform::TransportRequest& request) {
  std::string target = request.url.substr(request.url.find('/', request.url.find("//") + 2));
  server::HttpIn in{.method = std::string(platform::methodName(request.method)),
                    .path = target, .query = {}, .body = request.body};
  if (const std::size_t mark = in.path.find('?'); mark != std::string::npos) {
    in.query = in.path.substr(mark + 1);
    in.path.resize(mark);
  }
  return in;
}

// Writes the server's data files into the folder it is given.
using ServerDataLayout = std::function<void(const std::filesystem::path& dataFolder)>;

class GameAgainstServer : public ServedClientFixture {
 protected:
  explicit GameAgainstServer(const ServerDataLayout& layout = {})
      : gameServer(serverOptions(layout)) {
    transport->setResponder([this](const platform::TransportRequest& request) {
      return answer(request);
    });
  }

  server::ServerOptions serverOptions(const ServerDataLayout& layout) const {
    server::ServerOptions options = rig::testOptions(folder, serverClock, serverLog);
    if (layout) {
      options.dataFolder = folder.path() / "data";
      std::filesystem::create_directories(options.dataFolder);
      layout(options.dataFolder);
    }
    return options;
  }

  std::optional<platform::FakeReply> answer(const platform::TransportRequest& request) {
    const server::HttpIn in = serverRequestOf(request);
    platform::FakeReply reply{.delayMs = delayMs};
    if (accountReply && in.path.find("/account") != std::string::npos) {
      reply.body = accountReply->dump();
      return reply;
    }
    const server::HttpOut out = gameServer.handle(in);
    reply.status = out.status;
    reply.body = out.body;
    if (rewrite) {
      platform::Json body = rig::decoded(out.body);
      if (body.contains("result")) rewrite(in.path, body["result"]);
      reply.body = body.dump();
    }
    if (out.drop) reply.failure = platform::HttpError::Network;
    return reply;
  }

  GameUses servedUses() {
    const GameUses base = gameUses(noTables);
    return GameUses{.navigation = base.navigation,
                    .screens = base.screens,
                    .player = base.player,
                    .clock = base.clock,
                    .model = base.model,
                    .server = {.client = served, .spec = noData},
                    .geo = {.location = &device, .mapViews = &maps, .urls = &browser}};
  }

  // The bodies of the service requests of one action that reached the server.
  std::vector<platform::Json> bodiesOf(std::string_view action) const {
    std::vector<platform::Json> found;
    for (const auto& in : gameServer.received()) {
      if (in.path.ends_with("/" + std::string(action))) found.push_back(rig::decoded(in.body));
    }
    return found;
  }

  bool networkShieldShown() const { return ui.isShowShield(kNetworkShield); }
  bool spinnerShown() const { return ui.isShowShield(ui::kSpinnerShield); }

  void firstStart() {
    std::optional<std::string> err;
    game2.createAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string()) << "the first start logs in";
  }

  rig::ScratchFolder folder;
  rig::SteppedClock serverClock;
  rig::LogLines serverLog;
  server::GameServer gameServer;
  double delayMs = 0;
  std::optional<platform::Json> accountReply;
  // Changes the result of a reply on its way to the game.
  std::function<void(const std::string& path, platform::Json& result)> rewrite;
  platform::device::DesktopLocation device{rt, {}};
  platform::device::DesktopMapViews maps{rt, &device};
  Game game2{servedUses()};
};

}  // namespace vostrel::testing
