#pragma once
// A game-server client on the stepped loop: a runtime without drawing, its HTTP client pumped
// by the runtime's services, a device clock that follows loop time, and a debug log the test
// can read. The transport is the test's: the scripted fake for timing rules, curl against the
// loopback server for the wire.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/random.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::pelkora::testing {

// The shared key the tests' server knows; any GUID-shaped text serves.
inline const std::string kTestKey = "5C0E7A21-94B3-4D6F-A8E2-3B1F0C9D7E64";
inline constexpr std::int64_t kDeviceStartSeconds = 1766258616;

inline ClientOptions gameOptions(std::string host, std::string port) {
  ClientOptions options;
  options.host = std::move(host);
  options.port = std::move(port);
  options.password = Secret(kTestKey);
  options.reloginTime = 36000;
  options.meta = {{"appId", "com.dorvex.vostrel"},
                  {"version", 3.7},
                  {"platformName", "linux"},
                  {"arch", "x86_64"},
                  {"model", "desk"},
                  {"os", "Android"},
                  {"osVersion", "6.1"},
                  {"engineVersion", "desktop"},
                  {"lang", "en"},
                  {"client", "vostrel-3"}};
  return options;
}

class ClientRig {
 public:
  explicit ClientRig(std::unique_ptr<platform::HttpTransport> transport)
      : http(std::move(transport)) {
    runtime.services.add([this](double now) { http.update(now); });
  }

  // Starts the client with the game's options; the debug lines land in `debugLines`.
  void start(ClientOptions options) {
    options.debugLog = DebugLog{.on = true, .sink = [this](const std::vector<std::string>& parts) {
                                  debugLines.push_back(parts);
                                }};
    client.init(std::move(options));
  }
  void startWithAccount(ClientOptions options, std::int64_t id = 7,
                        std::string uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344") {
    options.id = id;
    options.uuid = std::move(uuid);
    start(std::move(options));
  }

  // Every debug line joined by tabs, for searching.
  std::string debugText() const {
    std::string text;
    for (const auto& parts : debugLines) {
      for (const auto& part : parts) text += part + "\t";
      text += "\n";
    }
    return text;
  }

  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Http http;
  platform::device::DesktopUrlOpener urls{platform::device::UrlOpenMode::Record};
  SyncClock clock{[this] {
    return kDeviceStartSeconds + static_cast<std::int64_t>(std::floor(runtime.now() / 1000));
  }};
  // The seed the client's own generator once took from the device clock at the start, so the
  // request ids stay what they were.
  Random requestIds{seedFromTime(kDeviceStartSeconds)};
  Client client{ClientContext{.http = http,
                              .timers = runtime.timers(),
                              .events = runtime.events(),
                              .clock = clock,
                              .random = requestIds,
                              .deviceId = "test-device",
                              .urls = &urls}};
  std::vector<std::vector<std::string>> debugLines;
};

// What a callback was given, kept for the test to read.
struct Outcomes {
  explicit Outcomes(const platform::Runtime& loop) : runtime(&loop) {}
  const platform::Runtime* runtime;
  std::vector<Outcome> seen;
  std::vector<double> atMs;  // the loop time of each
  Callback callback() {
    return [this](const Outcome& outcome) {
      seen.push_back(outcome);
      atMs.push_back(runtime->now());
    };
  }
  const Outcome& last() const { return seen.back(); }
};

}  // namespace vostrel::pelkora::testing
