// The analytics upload over real sockets to a server on 127.0.0.1 that answers as the local game
// server does ({} with 200), and one that refuses: what it receives, and what the queue keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/net/curl_transport.hpp"
#include "support/loopback_server.hpp"
#include "test_services_analytics_fixture.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;
using platform::testing::LoopbackReply;
using platform::testing::LoopbackServer;

constexpr const char* kPath = "/analytics/api/1.0/add";

class AnalyticsUpload : public testing::AnalyticsTest {
 protected:
  AnalyticsUpload() {
    analytics.reset();
    http = std::make_unique<platform::Http>(platform::makeCurlTransport());
    analytics = std::make_unique<DesktopAnalytics>(AnalyticsUses{.http = *http,
                                                                 .timers = runtime.timers(),
                                                                 .events = runtime.events(),
                                                                 .sink = sink,
                                                                 .unixSeconds = [] {
                                                                   return testing::kDeviceSeconds;
                                                                 },
                                                                 .sessionSeed = 1});
  }
  // The client goes before the server it talks to.
  ~AnalyticsUpload() override {
    analytics.reset();
    http.reset();
  }
  // Runs frames, loop time standing still, until done() or a bounded number of tries.
  bool pumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      runtime.step();
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return done();
  }

  LoopbackServer server;
};

TEST_F(AnalyticsUpload, TheLocalServerReceivesTheKeyTheUserAndTheLogAndTheQueueEmpties) {
  server.route("POST", kPath, LoopbackReply{.body = "{}", .contentType = "application/json"});
  start(testing::testKeys(server.url(kPath)));
  analytics->setUserId(42);
  analytics->logFlow("start:scene:top");
  analytics->logQuality("error", {"boom"});  // uploads at once
  ASSERT_TRUE(pumpUntil([&] { return !analytics->uploading(); }));

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].header("Content-Type"), "application/json");
  const Json body = std::get<Json>(platform::decodeJson(received[0].body));
  EXPECT_EQ(body["key"], testing::kEndpointKey);
  EXPECT_EQ(body["userId"], 42);
  ASSERT_EQ(body["log"].size(), 2u);
  EXPECT_EQ(body["log"][0][0], "design:flow:start:scene:top");
  EXPECT_EQ(body["log"][1][0], "quality:error");
  EXPECT_EQ(body["log"][1][1]["message"], " boom");
  EXPECT_TRUE(analytics->queue().empty());
}

TEST_F(AnalyticsUpload, AServerThatAnswersAnErrorStatusKeepsTheQueue) {
  server.route("POST", kPath, LoopbackReply{.status = 503, .body = "busy"});
  start(testing::testKeys(server.url(kPath)));
  analytics->logQuality("error", {"boom"});
  ASSERT_TRUE(pumpUntil([&] { return !analytics->uploading(); }));
  EXPECT_EQ(server.received().size(), 1u);
  EXPECT_EQ(analytics->queue().size(), 1u);
}

}  // namespace
}  // namespace vostrel::dorvex
