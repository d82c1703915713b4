// A server that never gives a plain answer still lets the caller go, and a reply's time that no
// server could mean leaves the clock alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client_rig.hpp"
#include "platform/log.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using testing::jsonReply;
using testing::Outcomes;
using testing::textReply;

// Checks that endless corrections or retry replies cannot hold a caller, and that an implausible
// server time does not move the clock. Each test queues replies on a scripted server, issues a
// call, then advances the simulated runtime, which is what makes sends, waits and callbacks
// happen. The outcome is read from the recorded sends, the callback's record, the client's clock
// and the captured warnings. Replies are used in the order they were queued, so a test's script
// must match the order of its sends.
constexpr double kFrame = 1000.0 / 30;
constexpr std::int64_t kServerTime = 1700000000250;
constexpr int kForEver = 60;  // more replies than any bound, so running out is not what stops it

// Serves service requests and account creation alike. Both take the time from it, but a request is
// sent again after a delay while account creation is sent again at once.
const Json kClockCorrection = {{"timeFix", true}, {"time", kServerTime}};
const Json kAccount = {{"account", {{"id", 9}, {"uuid", "ACCOUNT-UUID"}}}};

// Starts the client without an account, as account creation needs. Tests that send service
// requests start it again with one.
class PelkoraClientBounds : public testing::ScriptedClientTest {
 protected:
  void SetUp() override { rig.start(testing::gameOptions("game.test", "20020")); }
};

TEST_F(PelkoraClientBounds, ClockCorrectionsForEverEndARequestWithNetworkError) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  for (int i = 0; i < kForEver; ++i) server.reply(jsonReply(kClockCorrection));
  client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(60000);

  ASSERT_EQ(server.sent.size(), 5u) << "each correction counts toward the failure limit";
  for (std::size_t i = 1; i < server.sent.size(); ++i) {
    EXPECT_EQ(server.sent[i].param("$r"), server.sent[0].param("$r"));
    // Only a lower bound, because the send happens on a frame and may come later. The tiny
    // allowance absorbs rounding in the subtraction of two doubles.
    EXPECT_GE(server.sent[i].atMs - server.sent[i - 1].atMs, kResendDelayMs - 1e-6) << i;
  }
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "network error");
  ASSERT_TRUE(outcomes.last().event && outcomes.last().event->retry);
  // The last exchange was a valid HTTP answer, so the event carries 200 although the request
  // failed.
  EXPECT_EQ(outcomes.last().event->status, 200);
  EXPECT_FALSE(client.pending());

  // The counters start again: a correction and then the answer reach the next caller.
  server.script.clear();
  // Five of the sixty queued corrections were used. The others had to be cleared, or they would be
  // answered before these two replies.
  server.reply(jsonReply(kClockCorrection));
  server.reply(jsonReply({{"result", "in"}}));
  Outcomes next{rig.runtime};
  client.request("user", "sync", Json::object(), next.callback());
  rig.runtime.advance(1000);
  // Five earlier sends, the correction and the answer make seven. Both new sends fit into 1000 ms,
  // so a single correction does not wait the 2000 ms of a failed exchange.
  EXPECT_EQ(server.sent.size(), 7u);
  ASSERT_EQ(next.seen.size(), 1u);
  EXPECT_TRUE(next.last().ok()) << next.last().error;
  EXPECT_EQ(next.last().reply["result"], "in");
}

// Corrections and failed exchanges share one count: four 503 replies and one correction reach the
// limit of five.
TEST_F(PelkoraClientBounds, AFourthCorrectionAfterFailuresIsTheFifthCountedFailure) {
  rig.startWithAccount(testing::gameOptions("game.test", "20020"));
  for (int i = 0; i < 4; ++i) server.reply(textReply("", 503));
  server.reply(jsonReply(kClockCorrection));
  // Stays unused when the count is right. If the correction were not counted, a sixth send would
  // fetch this reply and the caller would see success.
  server.reply(jsonReply({{"result", "late"}}));
  client.request("user", "sync", Json::object(), outcomes.callback());
  rig.runtime.advance(30000);

  EXPECT_EQ(server.sent.size(), 5u);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "network error");
}

TEST_F(PelkoraClientBounds, RetryAndCorrectionRepliesInARowEndAccountCreation) {
  const platform::FakeReply retry = jsonReply({{"retry", true}});
  const platform::FakeReply correction = jsonReply(kClockCorrection);
  const platform::FakeReply account = jsonReply(kAccount);
  struct Case {
    const char* what;
    std::vector<platform::FakeReply> replies;  // then the last one for ever
    // Sends in total, the first one included. In the last case four retries, the 502, four more
    // retries and the account make ten, because the failure sets the row back to zero.
    std::size_t attempts;
    std::string_view error;  // empty: the account is made
  } cases[] = {
      {"retry for ever", {retry}, 5, "too many retries"},
      {"corrections for ever", {correction}, 5, "too many retries"},
      {"the two in turn", {retry, correction, retry, correction}, 5, "too many retries"},
      {"four and then the account", {retry, retry, correction, retry, account}, 5, ""},
      {"a failure breaks the row",
       {retry, retry, retry, retry, textReply("", 502), retry, retry, retry, retry, account},
       10,
       ""},
  };
  // Each case has its own server and client, so neither a count nor an account id carries over to
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedServer fresh;
    fresh.rig.start(testing::gameOptions("game.test", "20020"));
    for (const auto& reply : c.replies) fresh.reply(reply);
    for (int i = 0; i < kForEver; ++i) fresh.reply(c.replies.back());
    Outcomes seen{fresh.rig.runtime};
    fresh.rig.client.createAccount({{"name", "Agent"}}, seen.callback());
    fresh.rig.runtime.advance(30000);

    EXPECT_EQ(fresh.sent.size(), c.attempts);
    for (std::size_t i = 1; i < fresh.sent.size(); ++i) {
      // Picks the reply that send i - 1 received, since its kind decides the wait before send i.
      // Past the end of the list the last reply repeats: with one reply and i = 3, min(3, 1) - 1
      // gives index 0.
      const auto& answered = c.replies[std::min(i, c.replies.size()) - 1];
      if (answered.status != 200) continue;  // a failure waits its 2000 ms
      EXPECT_LE(fresh.sent[i].atMs - fresh.sent[i - 1].atMs, 2 * kFrame) << "at once, " << i;
    }
    ASSERT_EQ(seen.seen.size(), 1u);
    EXPECT_EQ(seen.last().error, c.error);
    EXPECT_FALSE(fresh.rig.client.pending());
    // The id 9 comes from the account reply. After an error the client must still have the id 0 it
    // started with.
    EXPECT_EQ(fresh.rig.client.options().id, c.error.empty() ? 9 : 0);
  }
}

// Every warning logged while it lives.
class LogCapture {
 public:
  // The sink captures this object's address, so the object must stay where it is and must outlive
  // every message sent to the sink.
  LogCapture() {
    previous_ = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      if (tag == "WARN") warnings.emplace_back(message);
    });
  }
  // Puts the earlier sink back, so captures have to end in the reverse order of their creation.
  ~LogCapture() { platform::setLogSink(previous_); }
  // A copy would restore the sink a second time, while the installed sink would still write to the
  // first object.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> warnings;

 private:
  platform::LogSink previous_;
};

// A time is taken from the start of 2000 to the start of 2200, both ends included, in
// milliseconds. Everything else must be refused wherever the time arrives: in an answer, in a
// correction of a request or in one of account creation.
TEST_F(PelkoraClientBounds, AServerTimeNoServerCouldMeanLeavesTheClock) {
  struct Case {
    // Kept as text so that the client's own parser meets the exact spelling, including exponents,
    // a fraction and an integer above the signed 64-bit range.
    const char* time;  // JSON text
    bool taken;
  } cases[] = {
      {"1e300", false},
      {"-1e300", false},
      {"1e-300", false},
      {"0", false},
      {"-9223372036854775808", false},
      {"18446744073709551615", false},
      {"946684799999", false},   // the last millisecond of 1999
      {"7258118400001", false},  // just past the start of 2200
      {"946684800000", true},
      {"7258118400000", true},
      {"1700000000250.4", true},
  };
  struct Where {
    const char* what;
    bool account;
    std::string body;  // % stands for the time
  } wheres[] = {
      {"an answer", false, R"({"result":1,"time":%})"},
      {"a correction of a request", false, R"({"timeFix":true,"time":%})"},
      {"a correction of account creation", true, R"({"timeFix":true,"time":%})"},
  };
  for (const Case& c : cases) {
    for (const Where& where : wheres) {
      std::string body = where.body;
      body.replace(body.find('%'), 1, c.time);
      SCOPED_TRACE(std::string(where.what) + ": " + body);

      testing::ScriptedServer fresh;
      // Declared after the server, so it is destroyed first and the earlier sink is back before
      // the client goes away.
      LogCapture log;
      Outcomes seen{fresh.rig.runtime};
      if (where.account) {
        fresh.rig.start(testing::gameOptions("game.test", "20020"));
        fresh.rig.client.createAccount(Json::object(), seen.callback());
      } else {
        fresh.rig.startWithAccount(testing::gameOptions("game.test", "20020"));
        fresh.rig.client.request("user", "sync", Json::object(), seen.callback());
      }
      fresh.reply(textReply(body));
      // Read before a frame runs, so the reply cannot have moved the clock yet.
      const std::int64_t before = fresh.rig.clock.getTime();
      // Two frames, about 67 ms, are enough for the reply to arrive but too short to reach the
      // next device second. The clock moves in whole seconds, so a refused time leaves exactly the
      // same value.
      fresh.rig.runtime.stepFrames(2);
      // The number of sends is not fixed here, as account creation may already have sent again
      // after its correction.
      ASSERT_FALSE(fresh.sent.empty());

      if (c.taken) {
        EXPECT_NE(fresh.rig.clock.getTime(), before);
        EXPECT_TRUE(log.warnings.empty());
      } else {
        EXPECT_EQ(fresh.rig.clock.getTime(), before) << "the device clock, no offset";
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("server time refused"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace vostrel::pelkora
