#pragma once
// The game-server client on a transport that answers nothing, over test-made game data: what a
// model test needs that never talks to the server.
#include <cstdint>
#include <memory>

#include "platform/events.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {

class OfflineClientRig {
 protected:
  platform::testing::LogCapture quiet{"nothing"};
  assets::testing::AssetTree tree;
  platform::Events events;
  platform::Timers timers;
  platform::Http http{std::make_unique<platform::FakeTransport>()};
  pelkora::SyncClock clock{[] { return std::int64_t{1'800'000'000}; }};
  Random requestIds{1};
  pelkora::Client client{pelkora::ClientContext{.http = http,
                                                .timers = timers,
                                                .events = events,
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device"}};
};

}  // namespace vostrel::testing
