#pragma once
// The game's own server client over a fake transport, pumped by the test runtime. The fixtures
// that put the Game against the in-process server derive from this and answer the transport.
#include <memory>

#include "pelkora/client_rig.hpp"
#include "platform/net/fake_transport.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {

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
