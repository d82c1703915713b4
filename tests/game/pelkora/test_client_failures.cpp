// Failed exchanges of service requests: what counts as one, the delays, the limit, the error
// event and its retry, and the application resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_rig.hpp"
#include "platform/events.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using testing::Outcomes;

// Follows a service request through failed exchanges on a scripted server. A failure waits 2000
// ms, the re-send follows 200 ms later with the same request id, and the fifth failure ends the
// request with an error event that can retry it. Resuming the application counts as a failure of
// the exchange in flight, while initialising again discards the request and its timers. Time is
// simulated, so the tests check just before and just after each delay, allowing for the frame on
// which a timer fires.
constexpr double kFrame = 1000.0 / 30;

// Starts every test with an account, which lets service requests go out without account creation
// first.
class PelkoraClientFailures : public testing::ScriptedClientTest {
 protected:
  void SetUp() override { rig.startWithAccount(testing::gameOptions("game.test", "20020")); }
};

// An HTTP error status, a body that is not a JSON object and a dropped connection are all handled
// alike. A status of 200 does not save a reply whose body cannot be used.
TEST_F(PelkoraClientFailures, TheFifthFailureIsANetworkErrorTwoSecondsLater) {
  struct Case {
    const char* what;
    platform::FakeReply reply;
    // The address found under "url" in the reply body. Without a readable one the event has none.
    std::optional<std::string> forward;
  } cases[] = {
      {"server error", testing::textReply(R"({"url":"http://cs.test/help"})", 500),
       "http://cs.test/help"},
      {"forbidden", testing::textReply("no", 403), std::nullopt},
      {"empty body", testing::textReply(""), std::nullopt},
      {"not JSON", testing::textReply("<html>"), std::nullopt},
      {"JSON but no record", testing::textReply("[1,2]"), std::nullopt},
      {"nested too deep", testing::textReply(std::string(30000, '[') + std::string(30000, ']')),
       std::nullopt},
      {"dropped connection", testing::droppedConnection(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedServer fresh;
    fresh.rig.startWithAccount(testing::gameOptions("game.test", "20020"));
    for (int i = 0; i < 5; ++i) fresh.reply(c.reply);
    Outcomes seen{fresh.rig.runtime};
    fresh.rig.client.request("user", "sync", Json::object(), seen.callback());
    // Four gaps of 2200 ms and the last wait of 2000 ms come to about 10800 ms, well inside this
    // span.
    fresh.rig.runtime.advance(30000);

    ASSERT_EQ(fresh.sent.size(), 5u) << "four re-sends";
    for (std::size_t i = 1; i < fresh.sent.size(); ++i) {
      // The gap is the 2000 ms failure wait plus the 200 ms re-send delay. Timers fire on frames,
      // so one frame below and two above are allowed.
      const double gap = fresh.sent[i].atMs - fresh.sent[i - 1].atMs;
      EXPECT_GE(gap, 2200 - kFrame) << i;
      EXPECT_LE(gap, 2200 + 2 * kFrame) << i;
      // The request id stays, since it is still the same request. The time in $n changes because
      // 2200 ms always crosses a whole second.
      EXPECT_EQ(fresh.sent[i].param("$r"), fresh.sent[0].param("$r"));
      EXPECT_NE(fresh.sent[i].param("$n"), fresh.sent[i - 1].param("$n")) << "a fresh $n";
    }
    ASSERT_EQ(seen.seen.size(), 1u);
    const Outcome& failed = seen.last();
    EXPECT_EQ(failed.error, "network error");
    // After the fifth failure the 2000 ms wait still applies, but no re-send follows, so the extra
    // 200 ms is absent.
    EXPECT_GE(seen.atMs[0] - fresh.sent[4].atMs, 2000 - kFrame);
    EXPECT_LE(seen.atMs[0] - fresh.sent[4].atMs, 2000 + 2 * kFrame);
    ASSERT_TRUE(failed.event.has_value());
    // The event shows the HTTP status even when it is 200 with an unusable body. A dropped
    // connection has no status and gives 0, and only that case sets isError.
    EXPECT_EQ(failed.event->status,
              c.reply.failure == platform::HttpError::None ? c.reply.status : 0);
    EXPECT_EQ(failed.event->isError, c.reply.failure != platform::HttpError::None);
    // An absent response and an empty one are treated as equal here.
    EXPECT_EQ(failed.event->response.value_or(""), c.reply.body);
    EXPECT_EQ(failed.event->forward, c.forward);
    EXPECT_FALSE(fresh.rig.client.pending());
  }
}

TEST_F(PelkoraClientFailures, TheEventsRetrySendsTheSameRequestAgain) {
  for (int i = 0; i < 5; ++i) server.reply(testing::textReply("", 500));
  server.reply(testing::jsonReply({{"result", "late"}}));
  client.request("user", "sync", {{"ab", "h"}}, outcomes.callback());
  rig.runtime.advance(30000);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  ASSERT_TRUE(outcomes.last().event && outcomes.last().event->retry);

  Outcomes again{rig.runtime};
  outcomes.last().event->retry(again.callback());
  rig.runtime.advance(150);
  // The retry waits the usual 200 ms: nothing new is sent at 150 ms, and the sixth send is there
  // at 250 ms.
  EXPECT_EQ(server.sent.size(), 5u);
  rig.runtime.advance(100);
  ASSERT_EQ(server.sent.size(), 6u);
  EXPECT_EQ(server.sent[5].param("$r"), server.sent[0].param("$r"));
  EXPECT_EQ(server.sent[5].body(), (Json{{"ab", "h"}}));
  ASSERT_EQ(again.seen.size(), 1u);
  EXPECT_EQ(again.last().reply["result"], "late");
  EXPECT_EQ(outcomes.seen.size(), 1u) << "the given callback, not the request's own";
}

TEST_F(PelkoraClientFailures, ResumingFailsTheExchangeInFlightAndSendsItAgain) {
  // Keeps the first exchange open, so it is the resume and not a reply that ends it.
  server.never();
  server.reply(testing::jsonReply({{"result", 1}}));
  client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(1000);
  ASSERT_EQ(server.sent.size(), 1u);

  rig.runtime.events().dispatchSystem(platform::system_event::kResume);
  EXPECT_EQ(server.active(), 0u) << "the exchange is cancelled";
  rig.runtime.events().dispatchSystem(platform::system_event::kResume);  // already waiting
  // The resume starts the wait of a failure, 2000 ms and then 200 ms. At 2100 ms the request is
  // still held, and at 2300 ms it has gone out once.
  rig.runtime.advance(2100);
  EXPECT_EQ(server.sent.size(), 1u);
  rig.runtime.advance(200);
  ASSERT_EQ(server.sent.size(), 2u) << "one re-send, not two";
  EXPECT_EQ(server.sent[1].param("$r"), server.sent[0].param("$r"));
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_TRUE(outcomes.last().ok());
}

TEST_F(PelkoraClientFailures, InitForgetsThePendingRequestWithoutCallingBack) {
  server.reply(testing::textReply("", 500));
  client.request("user", "sync", Json::object(), outcomes.callback());
  // Lets the 500 reply arrive, so the client is in the middle of its failure wait when it is
  // started again.
  rig.runtime.advance(100);
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  EXPECT_FALSE(client.pending());
  // Well past the 2200 ms at which the old request would have been sent again.
  rig.runtime.advance(10000);
  EXPECT_EQ(server.sent.size(), 1u) << "its scheduled re-send is gone too";
  EXPECT_TRUE(outcomes.seen.empty());
}

}  // namespace
}  // namespace vostrel::pelkora
