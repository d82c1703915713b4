#pragma once
// The desktop analytics service over the scripted HTTP transport on the stepped clock, with a
// recording sink, a fixed device clock and a real storage in a temporary tree. The service can
// be made again over the same storage, as a restart would.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/json.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "services/desktop_analytics.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::dorvex::testing {

inline constexpr std::int64_t kDeviceSeconds = 1766258616;
inline constexpr const char* kEndpoint = "https://analytics.test:443/analytics/api/1.0/add";
inline constexpr const char* kEndpointKey = "0A7E3C5B-9D1F-4A26-B8E4-C3F5D7A9B1E0";

inline AnalyticsKeys testKeys(std::string url = kEndpoint) {
  return {.gameAnalyticsKey = Secret("3b8e1f0c9a2d4e6f8a1b3c5d7e9f0a2b"),
          .gameAnalyticsSecret = Secret("5d2c8b1e7f3a9c0d4e6b8a1f2c3d5e7f9a0b1c2d"),
          .dorvexAnalyticsUrl = std::move(url),
          .dorvexAnalyticsKey = Secret(kEndpointKey)};
}

inline Storage openTestStorage(const platform::Folders& folders) {
  const Settings settings = Settings::load(
      defaultSettingsSources(VOSTREL_DATA_DIR, true, platform::device::fixedEnvironment({})));
  auto opened = Storage::open(folders, storageKeysFrom(settings));
  if (auto* error = std::get_if<StorageKeyError>(&opened)) throw std::runtime_error(error->message);
  Storage storage = std::get<Storage>(std::move(opened));
  storage.init("v-ostrel");
  return storage;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    runtime.services.add([this](double now) {
      if (http) http->update(now);
    });
    remake();
  }

  // A new service and HTTP client over the same storage, as after a restart.
  void remake() {
    analytics.reset();
    http.reset();
    auto fake = std::make_unique<platform::FakeTransport>();
    transport = fake.get();
    http = std::make_unique<platform::Http>(std::move(fake));
    analytics = std::make_unique<DesktopAnalytics>(AnalyticsUses{.http = *http,
                                                                 .timers = runtime.timers(),
                                                                 .events = runtime.events(),
                                                                 .sink = sink,
                                                                 .unixSeconds = [] {
                                                                   return kDeviceSeconds;
                                                                 },
                                                                 .sessionSeed = 616852});
  }
  DesktopAnalytics& start(AnalyticsKeys keys = testKeys()) {
    return analytics->init(
        {.keys = std::move(keys), .version = "D.3.7", .storage = &storage, .debug = true});
  }

  // The bodies of the uploads sent so far, in order.
  std::vector<platform::Json> uploads() const {
    std::vector<platform::Json> bodies;
    for (const platform::TransportRequest& r : transport->started()) {
      bodies.push_back(std::get<platform::Json>(platform::decodeJson(r.body)));
    }
    return bodies;
  }
  // The names of the queued entries, in order.
  std::vector<std::string> queued() const {
    std::vector<std::string> names;
    for (const QueuedEvent& e : analytics->queue().entries()) names.push_back(e.name);
    return names;
  }
  void logDesigns(int from, int to) {
    for (int i = from; i <= to; ++i) analytics->logDesign("event:" + std::to_string(i));
  }

  assets::testing::AssetTree tree;
  Storage storage = openTestStorage(tree.folders());
  platform::Runtime runtime{platform::testing::logicOnly()};
  RecordingAnalyticsSink sink;
  platform::FakeTransport* transport = nullptr;  // owned by http
  std::unique_ptr<platform::Http> http;
  std::unique_ptr<DesktopAnalytics> analytics;
};

}  // namespace vostrel::dorvex::testing
