// The reply rules of a service request, in their order: the challenge, the clock correction,
// the new-version and maintenance notices, and the ordinary reply (its token, its clock and
// its request id).
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "client_rig.hpp"
#include "protocol/wire.hpp"
#include "platform/crypto.hpp"
#include "platform/guard.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using testing::jsonReply;
using testing::Outcomes;

// Checks how a service request reacts to each kind of reply and which kind wins when a reply fits
// several. A challenge or clock correction sends the request again, a notice hands a resend
// function to a handler, and an ordinary reply reaches the caller if its request id matches.
// Through all of this the request keeps its id and the client's only slot, so a second request is
// refused as busy. Tokens, challenge answers and the clock live in the client and shape later
// sends, which makes the order of replies matter.
constexpr double kFrame = 1000.0 / 30;
// The fixed 4 closes the third group here, whereas a standard version 4 UUID has it at the start
// of that group.
const std::regex kUuidShape("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{3}4-[0-9A-F]{4}-[0-9A-F]{12}");

// Starts with an account. Its send helper always uses the same service and method, and tests pass
// a $r of their own when a scripted reply has to name it.
class PelkoraClientReplies : public testing::ScriptedClientTest {
 protected:
  void SetUp() override { rig.startWithAccount(testing::gameOptions("game.test", "20020")); }
  void send(Json data = Json::object()) {
    client.request("user", "sync", std::move(data), outcomes.callback());
  }
  // The answer the server expects to a challenge: of nonce, cnonce, time and key.
  static std::string expectedAnswer(const std::string& nonce, const testing::SentRequest& sent) {
    // The four parts are joined without separators. The client nonce and the time are taken from
    // the send itself, so the answer is right only if it was made with the very values sent.
    return platform::sha1Hex(nonce + sent.param("$cnonce") + sent.param("$n") + testing::kTestKey);
  }
};

TEST_F(PelkoraClientReplies, AChallengeIsAnsweredWithTheTimeTheResentRequestCarries) {
  rig.runtime.advance(800);  // so that the 200 ms before the re-send cross a device second
  server.reply(jsonReply({{"nonce", "N-1"}}));
  server.reply(jsonReply({{"result", "ok"}}));
  send();
  // Enough for the challenge to arrive, but less than the 200 ms before the re-send.
  rig.runtime.advance(2 * kFrame);
  ASSERT_EQ(server.sent.size(), 1u);
  EXPECT_FALSE(server.sent[0].has("$challenge"));
  // About 867 ms after the start, so still in the first device second. The re-send comes after
  // 1000 ms and carries the next one.
  const std::string timeAtChallenge = protocol::numberText(rig.clock.getTime());
  rig.runtime.advance(300);

  ASSERT_EQ(server.sent.size(), 2u);
  const auto& again = server.sent[1];
  EXPECT_GE(again.atMs - server.sent[0].atMs, 200);
  EXPECT_LE(again.atMs - server.sent[0].atMs, 200 + 2 * kFrame);
  EXPECT_EQ(again.param("$r"), server.sent[0].param("$r"));
  EXPECT_TRUE(std::regex_match(again.param("$cnonce"), kUuidShape)) << again.param("$cnonce");
  EXPECT_NE(again.param("$n"), timeAtChallenge) << "the test must cross a second";
  // As the second has changed, an answer worked out when the challenge arrived would not match. It
  // has to be made at the re-send.
  EXPECT_EQ(again.param("$challenge"), expectedAnswer("N-1", again));
  EXPECT_EQ(client.options().cnonce, again.param("$cnonce"));
  EXPECT_EQ(client.options().challenge, again.param("$challenge"));
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_TRUE(outcomes.last().ok());
  EXPECT_EQ(outcomes.last().reply["result"], "ok");
}

// Five challenges are answered and the sixth ends the request. Unlike a failed exchange, a
// challenge has no 2000 ms wait.
TEST_F(PelkoraClientReplies, TheSixthChallengeInARowCantAuthorize) {
  for (int i = 1; i <= 6; ++i) server.reply(jsonReply({{"nonce", "N-" + std::to_string(i)}}));
  send();
  rig.runtime.advance(5000);

  ASSERT_EQ(server.sent.size(), 6u) << "five answered challenges";
  for (std::size_t i = 1; i < server.sent.size(); ++i) {
    // Send 0 had no challenge to answer, so send i answers nonce N-i: send 1 answers N-1 and send
    // 5 answers N-5. N-6 is left unanswered.
    EXPECT_EQ(server.sent[i].param("$challenge"),
              expectedAnswer("N-" + std::to_string(i), server.sent[i]))
        << "attempt " << i + 1 << " answers the latest challenge";
  }
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "cant authorize");
  ASSERT_TRUE(outcomes.last().event.has_value());
  EXPECT_EQ(outcomes.last().event->status, 200);
  EXPECT_FALSE(client.pending());
}

TEST_F(PelkoraClientReplies, AClockCorrectionSetsTheClockAndCountsAsAFailure) {
  const std::int64_t serverTime = 1700000000250;
  server.reply(jsonReply({{"timeFix", true}, {"time", serverTime}}));
  for (int i = 0; i < 4; ++i) server.reply(testing::textReply("busy", 503));
  send();
  // One frame is enough, so the clock is set when the reply is handled and not at the re-send.
  rig.runtime.advance(kFrame);
  EXPECT_EQ(rig.clock.getTime(), serverTime);
  rig.runtime.advance(20000);

  ASSERT_EQ(server.sent.size(), 5u) << "the correction and four failures make five";
  // The device clock counts whole seconds, so the corrected time moves only when a device second
  // passes. For sends at 0 and 233 ms both seconds are 0 and $n is exactly the server's time. For
  // sends at 900 and 1133 ms it would be 1000 more.
  const auto seconds = [](double ms) { return static_cast<std::int64_t>(ms / 1000); };
  const std::int64_t expectedTime =
      serverTime + 1000 * (seconds(server.sent[1].atMs) - seconds(server.sent[0].atMs));
  EXPECT_EQ(server.sent[1].param("$n"), protocol::numberText(expectedTime));
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "network error");
}

// The client does not send again by itself after a notice. It waits for the handler's function to
// be called, however long that takes.
TEST_F(PelkoraClientReplies, NoticesHoldTheRequestUntilTheHandlerResends) {
  for (const char* notice : {"update", "maintenance"}) {
    SCOPED_TRACE(notice);
    testing::ScriptedServer fresh;
    fresh.rig.startWithAccount(testing::gameOptions("game.test", "20020"));
    std::vector<std::string> called;
    // Kept after the handler has returned, which shows that the function can be used later.
    Client::Resend resend;
    fresh.rig.client.setNewClientVersionHandler([&](Client::Resend r) {
      called.emplace_back("update");
      resend = std::move(r);
    });
    fresh.rig.client.setMaintenanceHandler([&](Client::Resend r) {
      called.emplace_back("maintenance");
      resend = std::move(r);
    });
    Outcomes seen{fresh.rig.runtime};
    fresh.reply(jsonReply({{notice, true}}));
    fresh.reply(jsonReply({{"result", 5}}));
    fresh.rig.client.request("user", "sync", Json::object(), seen.callback());
    // A whole minute passes without an error or a re-send, so the held request is under no time
    // limit in that span.
    fresh.rig.runtime.advance(60000);

    EXPECT_EQ(called, std::vector<std::string>{notice});
    EXPECT_TRUE(seen.seen.empty());
    Outcomes other{fresh.rig.runtime};
    fresh.rig.client.request("user", "other", Json::object(), other.callback());
    // The refusal is reported during the call itself, with no frame in between.
    ASSERT_EQ(other.seen.size(), 1u);
    EXPECT_EQ(other.last().error, "connection is busy");

    ASSERT_TRUE(resend);
    resend();
    // At 150 ms the request has not gone out yet. At 250 ms it has been sent and answered.
    fresh.rig.runtime.advance(150);
    EXPECT_EQ(fresh.sent.size(), 1u) << "the re-send waits 200 ms";
    fresh.rig.runtime.advance(100);
    ASSERT_EQ(fresh.sent.size(), 2u);
    EXPECT_EQ(fresh.sent[1].param("$r"), fresh.sent[0].param("$r"));
    ASSERT_EQ(seen.seen.size(), 1u);
    EXPECT_EQ(seen.last().reply["result"], 5);
  }
}

TEST_F(PelkoraClientReplies, ANoticeWithoutItsHandlerIsAProgrammingError) {
  std::vector<std::string> errors;
  // The error goes to the process-wide handler, which is replaced for this test only.
  const auto previous = platform::setUnhandledErrorHandler(
      [&](const platform::UnhandledError& error) { errors.push_back(error.message); });
  server.reply(jsonReply({{"maintenance", true}}));
  send();
  rig.runtime.advance(100);
  // Put back before the checks, as the temporary handler refers to a local vector.
  platform::setUnhandledErrorHandler(previous);
  EXPECT_EQ(errors, std::vector<std::string>{"no maintenance handler"});
  EXPECT_TRUE(outcomes.seen.empty());
}

// The rules run in the order nonce, timeFix, update, maintenance, and a flag counts only if it is
// neither null nor false. Each case drops the winner of the one before it to uncover the next
// rule.
TEST_F(PelkoraClientReplies, TheFirstRuleThatAppliesWins) {
  const std::int64_t serverTime = 1700000000000;
  struct Case {
    const char* what;
    Json reply;
    const char* reaction;  // "challenge", "clock", "update", "maintenance", "answer"
  } cases[] = {
      {"nonce first",
       {{"nonce", "N"},
        {"timeFix", true},
        {"time", serverTime},
        {"update", true},
        {"maintenance", true}},
       "challenge"},
      {"then timeFix",
       {{"timeFix", true}, {"time", serverTime}, {"update", true}, {"maintenance", true}},
       "clock"},
      {"then update", {{"update", true}, {"maintenance", true}}, "update"},
      {"then maintenance", {{"maintenance", true}, {"result", 1}}, "maintenance"},
      {"retry is an ordinary reply", {{"retry", true}, {"result", 1}}, "answer"},
      {"false and null flags are unset",
       {{"nonce", nullptr}, {"timeFix", false}, {"update", false}, {"result", 1}},
       "answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedServer fresh;
    fresh.rig.startWithAccount(testing::gameOptions("game.test", "20020"));
    std::string handled;
    fresh.rig.client.setNewClientVersionHandler([&](Client::Resend) { handled = "update"; });
    fresh.rig.client.setMaintenanceHandler([&](Client::Resend) { handled = "maintenance"; });
    Outcomes seen{fresh.rig.runtime};
    fresh.reply(jsonReply(c.reply));
    fresh.rig.client.request("user", "sync", Json::object(), seen.callback());
    // Long enough for the 200 ms re-send, so a challenge or a correction shows as a second send.
    // That send has no scripted reply, so it cannot turn into an answer.
    fresh.rig.runtime.advance(300);

    std::string reaction = handled;
    // Both re-sending rules give two sends, and the $challenge parameter tells them apart. For the
    // correction the clock must also stand less than ten seconds past the server's time.
    if (fresh.sent.size() == 2 && fresh.sent[1].has("$challenge")) reaction = "challenge";
    if (fresh.sent.size() == 2 && !fresh.sent[1].has("$challenge") &&
        fresh.rig.clock.getTime() < serverTime + 10000)
      reaction = "clock";
    // A reply with the retry flag ends here, since that flag sends only account creation again.
    if (!seen.seen.empty() && seen.last().ok()) reaction = "answer";
    EXPECT_EQ(reaction, c.reaction);
  }
}

TEST_F(PelkoraClientReplies, AnAnswerCarriesTheWholeReplyAndItsTokenSignsWhatFollows) {
  const std::int64_t serverTime = 1700000000000;
  const Json answer = {{"auth", {{"token", "T-1"}, {"expires", 99}}},
                       {"time", serverTime},
                       {"r", "111111.222222"},
                       {"result", {{"player", {{"name", "Agent"}}}}}};
  server.reply(jsonReply(answer));
  server.reply(jsonReply({{"result", 2}}));
  // The request id is given by hand so that the scripted reply can name the same one. A different
  // id would have the reply dropped.
  send({{"$r", "111111.222222"}});
  rig.runtime.advance(100);

  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_TRUE(outcomes.last().ok());
  // The caller receives the auth, time and r fields too, not just the result.
  EXPECT_EQ(outcomes.last().reply, answer);
  EXPECT_EQ(client.options().token.reveal(), "T-1");
  EXPECT_EQ(client.options().expires, 99);
  // The clock takes the time from an ordinary answer as well as from a correction. It still reads
  // exactly that value because no device second has passed.
  EXPECT_EQ(rig.clock.getTime(), serverTime);
  EXPECT_FALSE(server.sent[0].has("$k")) << "no token yet";

  send();
  rig.runtime.advance(100);
  ASSERT_EQ(server.sent.size(), 2u);
  // Forty characters is the length of a SHA-1 digest in hex.
  EXPECT_EQ(server.sent[1].param("$k").size(), 40u);
  // The id given by the caller belonged to the first request only, and the next one gets its own.
  EXPECT_NE(server.sent[1].param("$r"), "111111.222222");
}

// A reply with a foreign id neither ends the request nor counts as a failure to be sent again. The
// request stays pending until the time limit, measured from its send, runs out.
TEST_F(PelkoraClientReplies, AReplyForAnotherRequestIsDroppedAndTheRequestEndsAtTheExchangeLimit) {
  server.reply(jsonReply({{"r", "999999.000000"}, {"result", "not yours"}}));
  send({{"$r", "111111.222222"}});
  rig.runtime.advance(1000);
  EXPECT_TRUE(outcomes.seen.empty());
  EXPECT_TRUE(client.pending());
  EXPECT_NE(rig.debugText().find("Reply does not belong to the current task\t999999.000000\t"
                                 "111111.222222"),
            std::string::npos);

  Outcomes other{rig.runtime};
  client.request("user", "other", Json::object(), other.callback());
  ASSERT_EQ(other.seen.size(), 1u);
  EXPECT_EQ(other.last().error, "connection is busy");

  const double sentAt = server.sent[0].atMs;
  // Moves to two frames before the limit, where nothing may have happened yet. The three frames
  // after that pass it.
  rig.runtime.advance(sentAt + kExchangeTimeoutMs - rig.runtime.now() - 2 * kFrame);
  EXPECT_TRUE(outcomes.seen.empty());
  rig.runtime.advance(3 * kFrame);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "network error");
  ASSERT_TRUE(outcomes.last().event.has_value());
  // The event still reports the status of the reply that was dropped.
  EXPECT_EQ(outcomes.last().event->status, 200);
  EXPECT_FALSE(client.pending());

  server.reply(jsonReply({{"result", 1}}));
  client.request("user", "other", Json::object(), other.callback());
  rig.runtime.advance(100);
  // One send for each request: the timed-out one was never sent again, unlike a failed exchange.
  EXPECT_EQ(server.sent.size(), 2u) << "the slot is free again";
  EXPECT_TRUE(other.last().ok());
}

TEST_F(PelkoraClientReplies, AfterCantAuthorizeTheEventsRetryAnswersTheLatestChallenge) {
  for (int i = 1; i <= 6; ++i) server.reply(jsonReply({{"nonce", "N-" + std::to_string(i)}}));
  server.reply(jsonReply({{"result", "in"}}));
  send();
  rig.runtime.advance(5000);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  ASSERT_EQ(outcomes.last().error, "cant authorize");
  ASSERT_TRUE(outcomes.last().event && outcomes.last().event->retry);

  Outcomes again{rig.runtime};
  outcomes.last().event->retry(again.callback());
  // Covers the 200 ms before the retried send and its answer.
  rig.runtime.advance(300);
  ASSERT_EQ(server.sent.size(), 7u);
  const auto& retried = server.sent[6];
  EXPECT_EQ(retried.param("$r"), server.sent[0].param("$r"));
  // A fresh client nonce is made for the new answer.
  EXPECT_NE(retried.param("$cnonce"), server.sent[5].param("$cnonce"));
  // The event's retry takes up N-6, the challenge that ended the request without being answered.
  EXPECT_EQ(retried.param("$challenge"), expectedAnswer("N-6", retried));
  ASSERT_EQ(again.seen.size(), 1u);
  EXPECT_TRUE(again.last().ok());
}

}  // namespace
}  // namespace vostrel::pelkora
