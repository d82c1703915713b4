#pragma once
// The game's own server client over a fake transport, pumped by the test runtime. The fixtures
// that put the Game against the in-process server derive from this and answer the transport.
#include <memory>

#include "data/spec_master.hpp"
#include "model/game.hpp"
#include "pelkora/client_rig.hpp"
#include "platform/net/fake_transport.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {

// The Game's uses of `base` with its game server reached through `client`, over `spec`'s data.
inline GameUses servedBy(const GameUses& base, pelkora::Client& client, SpecMaster& spec) {
  return GameUses{.navigation = base.navigation,
                  .screens = base.screens,
                  .player = base.player,
                  .clock = base.clock,
                  .model = base.model,
                  .server = {.client = client, .spec = spec}};
}

class ServedClientFixture : public GameNavigationFixture {
 protected:
  ServedClientFixture() { served.init(pelkora::testing::gameOptions("127.0.0.1", "8080")); }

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
};

}  // namespace vostrel::testing
