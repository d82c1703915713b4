// Account creation's attempts: every one with a new uuid and hash, failures counted to the
// sixth, the server's retry, clock correction and notices starting it again.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "client_rig.hpp"
#include "platform/events.hpp"
#include "scripted_server.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;
using testing::jsonReply;
using testing::Outcomes;
using testing::textReply;

// One frame of a loop stepped at 30 a second, about 33.3 ms: the slack the timing checks allow,
// since a send falls on a step and not on the exact millisecond.
constexpr double kFrame = 1000.0 / 30;

class PelkoraClientAccount : public testing::ScriptedClientTest {
 protected:
  // Started without an account, so the id is 0 and creation is allowed; with one registered,
  // `createAccount` answers "already registered account".
  void SetUp() override { rig.start(testing::gameOptions("game.test", "20020")); }
  void create() { client.createAccount({{"name", "Agent"}}, outcomes.callback()); }
  // Loop time between request i and the one before it; i must be at least 1.
  double gap(std::size_t i) const { return server.sent[i].atMs - server.sent[i - 1].atMs; }
};

TEST_F(PelkoraClientAccount, TheSixthFailureIsTooManyRetries) {
  // Even turns give an empty 200 body, odd ones a 500: both kinds have to count as failures.
  for (int i = 0; i < 6; ++i) server.reply(i % 2 ? textReply("down", 500) : textReply(""));
  create();
  // Five waits of about 2000 ms need some 10 s; the rest of the 30 s would let a seventh request
  // show itself.
  rig.runtime.advance(30000);

  ASSERT_EQ(server.sent.size(), 6u) << "five re-starts";
  // Sets drop duplicates, so a size of 6 proves that no attempt reused a value.
  std::set<std::string> uuids, hashes;
  for (std::size_t i = 0; i < server.sent.size(); ++i) {
    uuids.insert(server.sent[i].body()["uuid"].get<std::string>());
    hashes.insert(server.sent[i].body()["hash"].get<std::string>());
    if (i == 0) continue;
    EXPECT_GE(gap(i), 2000 - kFrame) << i;
    EXPECT_LE(gap(i), 2000 + 2 * kFrame) << i;
  }
  EXPECT_EQ(uuids.size(), 6u);
  EXPECT_EQ(hashes.size(), 6u);
  // The caller hears once, at the end, not once per failed attempt.
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.last().error, "too many retries");
  EXPECT_FALSE(outcomes.last().event.has_value());
  EXPECT_EQ(client.options().id, 0);
  EXPECT_FALSE(client.pending());
}

TEST_F(PelkoraClientAccount, RetryAndClockCorrectionStartAgainAtOnceWithoutCounting) {
  const std::int64_t serverTime = 1700000000000;
  server.reply(jsonReply({{"retry", true}}));
  server.reply(jsonReply({{"timeFix", true}, {"time", serverTime}}));
  // Five failures are one short of the limit. Had the retry or the clock correction counted too,
  // the sixth would come before the account reply. Requests in all: 1 + 1 + 5 + 1 = 8.
  for (int i = 0; i < 5; ++i) server.reply(textReply("", 502));
  server.reply(
      jsonReply({{"account", {{"id", 9}, {"uuid", "ACCOUNT-UUID"}}}, {"player", Json::object()}}));
  create();
  rig.runtime.advance(30000);

  ASSERT_EQ(server.sent.size(), 8u);
  EXPECT_LE(gap(1), 2 * kFrame) << "after retry";
  EXPECT_LE(gap(2), 2 * kFrame) << "after the clock correction";
  EXPECT_EQ(server.sent[2].body()["time"].get<std::int64_t>(), serverTime);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  ASSERT_TRUE(outcomes.last().ok()) << outcomes.last().error;
  EXPECT_EQ(outcomes.last().reply["player"], Json::object());
  EXPECT_EQ(client.options().id, 9);
  EXPECT_EQ(client.options().uuid, "ACCOUNT-UUID");

  // Refused within the call itself: the loop isn't advanced before the error is read.
  client.createAccount(Json::object(), outcomes.callback());
  EXPECT_EQ(outcomes.last().error, "already registered account");
}

TEST_F(PelkoraClientAccount, ANoticeRestartsWithTheCountAtZeroWhenTheHandlerSaysSo) {
  Client::Resend resend;
  // Only stores the resend, so nothing more leaves until the test calls it.
  client.setMaintenanceHandler([&](Client::Resend r) { resend = std::move(r); });
  for (int i = 0; i < 3; ++i) server.reply(textReply("", 500));
  server.reply(jsonReply({{"maintenance", true}}));
  // With the three before the notice this makes eight failures, so the creation succeeds only if
  // the count went back to zero. Sent: 3 + 1 before the resend, 5 + 1 after it, 10 in all.
  for (int i = 0; i < 5; ++i) server.reply(textReply("", 500));
  server.reply(jsonReply({{"account", {{"id", 3}, {"uuid", "U"}}}}));
  create();
  rig.runtime.advance(30000);
  ASSERT_EQ(server.sent.size(), 4u);
  EXPECT_FALSE(client.pending()) << "an account creation leaves the slot at once";

  ASSERT_TRUE(resend);
  resend();
  rig.runtime.advance(30000);
  EXPECT_EQ(server.sent.size(), 10u);
  // The notice itself reported nothing to the caller; the one outcome is the final success.
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_TRUE(outcomes.last().ok()) << outcomes.last().error;
}

TEST_F(PelkoraClientAccount, ResumingCountsAFailureAndStartsAgainWithANewUuid) {
  // Left unanswered, so the resume at 500 ms finds the first attempt still in flight.
  server.never();
  server.reply(jsonReply({{"account", {{"id", 3}, {"uuid", "U"}}}}));
  create();
  rig.runtime.advance(500);
  rig.runtime.events().dispatchSystem(platform::system_event::kResume);
  EXPECT_FALSE(client.pending());
  // The wait runs from the resume: 500 + 1900 = 2400 ms is still short of 2500, and 200 more
  // passes it.
  rig.runtime.advance(1900);
  EXPECT_EQ(server.sent.size(), 1u);
  rig.runtime.advance(200);
  ASSERT_EQ(server.sent.size(), 2u);
  EXPECT_NE(server.sent[1].body()["uuid"], server.sent[0].body()["uuid"]);
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_TRUE(outcomes.last().ok());
}

// An id no whole number can hold is no account: the identity stays as it was.
TEST_F(PelkoraClientAccount, AnIdBeyondAnyWholeNumberLeavesTheIdentity) {
  // Too large, too small and fractional. Each round can create again only because the id stayed 0.
  for (const double id : {1e300, -1e300, 3.5}) {
    server.reply(jsonReply({{"account", {{"id", id}, {"uuid", "HUGE"}}}}));
    create();
    rig.runtime.advance(1000);
    EXPECT_EQ(client.options().id, 0) << id;
    EXPECT_NE(client.options().uuid, "HUGE") << id;
  }
  EXPECT_EQ(outcomes.seen.size(), 3u);
}

TEST_F(PelkoraClientAccount, ASecondCreationWhileOneIsPendingIsBusy) {
  server.never();
  create();
  // Kept apart from the first creation's outcomes, so the refusal can't be mistaken for its
  // result.
  Outcomes second{rig.runtime};
  client.createAccount(Json::object(), second.callback());
  ASSERT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(second.last().error, "connection is busy");
}

// Without data of the caller's, every attempt still carries clientData, as an empty record.
struct NoDataCase {
  const char* name;
  std::vector<platform::FakeReply> before;  // the replies ahead of the one creating the account
};

// Found by GoogleTest through the type's namespace; failures then print the name rather than raw
// bytes.
void PrintTo(const NoDataCase& c, std::ostream* os) { *os << c.name; }

class PelkoraClientAccountWithoutData : public PelkoraClientAccount,
                                        public ::testing::WithParamInterface<NoDataCase> {};

TEST_P(PelkoraClientAccountWithoutData, SendsAnEmptyClientData) {
  // Resends at once, which the maintenance case needs to reach its second attempt.
  client.setMaintenanceHandler([](Client::Resend resend) { resend(); });
  for (const auto& reply : GetParam().before) server.reply(reply);
  server.reply(jsonReply({{"account", {{"id", 3}, {"uuid", "U"}}}}));
  // A null value, not an empty object: the client has to turn it into `{}`.
  client.createAccount(Json(), outcomes.callback());
  rig.runtime.advance(30000);

  // Each reply in `before` costs one attempt, and the account reply takes the last.
  ASSERT_EQ(server.sent.size(), GetParam().before.size() + 1);
  for (std::size_t i = 0; i < server.sent.size(); ++i) {
    const Json body = server.sent[i].body();
    ASSERT_TRUE(body.contains("clientData")) << "attempt " << i;
    EXPECT_EQ(body["clientData"], Json::object()) << "attempt " << i;
  }
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_TRUE(outcomes.last().ok()) << outcomes.last().error;
}

const NoDataCase kNoDataCases[] = {
    {"FirstAttempt", {}},
    {"AfterAFailure", {textReply("", 500)}},
    {"AfterRetry", {jsonReply({{"retry", true}})}},
    {"AfterAClockCorrection", {jsonReply({{"timeFix", true}, {"time", 1700000000000}})}},
    {"AfterMaintenance", {jsonReply({{"maintenance", true}})}},
};

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Attempts, PelkoraClientAccountWithoutData,
                         ::testing::ValuesIn(kNoDataCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vostrel::pelkora
