// Mail and alliances between accounts of the local server: an alliance is asked for by mail
// and registered on both sides only when accepted; a message is read and marked only in its
// owner's mailbox, and its reward is the server's own, booked once; a report ends the
// alliance. The social profile links an account, and a switch to the earlier account needs
// the very profile and token that found it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/actions.hpp"
#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;
using server_peer::PeerOutcome;
using server_peer::SignedPeer;

// A pair taken over to put a message straight into the caller's mailbox, as the server's own
// reward mail arrives.
ActionTable actionsWithMailSeed() {
  ActionTable table = builtInActions();
  table.add("user", "collectCoupon", [](ActionContext& c) -> std::optional<Json> {
    // The coupon in the payload goes into the caller's mailbox as it stands, so a test chooses the
    // message's reward, sender and checked flag itself. at() throws when the key is missing.
    c.services.addMail(c.payload.at("coupon"));
    return Json(true);
  });
  return table;
}

// Three fresh accounts on one server, each with its own signed peer. The peers are handed the
// server itself instead of a port, and server and peers run on one stepped clock, so a test can
// compare stored times exactly.
class ServerMailAllies : public ::testing::Test {
 protected:
  // A constructor cannot use ASSERT, so a failed creation is reported and the test body still
  // runs. With just three accounts made, the tests can use 99 as an id nobody holds.
  ServerMailAllies() {
    EXPECT_TRUE(alpha.createAccount({{"name", "Alpha"}}).answered());
    EXPECT_TRUE(beta.createAccount({{"name", "Beta"}}).answered());
    EXPECT_TRUE(gamma.createAccount({{"name", "Gamma"}}).answered());
  }

  // Sends a "user" action and hands back the reply's "result". A refusal can still be answered,
  // with no result in it; that comes back as null, so a comparison with the expected value fails.
  // The default payload is null and is turned into an empty object before it is sent.
  static Json result(SignedPeer& peer, const std::string& action, const Json& payload = {}) {
    const PeerOutcome out = peer.request("user", action, payload.is_null() ? Json::object() : payload);
    EXPECT_TRUE(out.answered()) << action << " status " << out.status;
    return out.reply.value("result", Json());
  }
  // Reads the stored record from the server without a request, so a test sees what was booked and
  // not what a reply claims.
  Json record(const SignedPeer& peer) { return server.playerRecord(peer.id()).value_or(Json()); }
  // A record without "allies" reads as an empty object, so an account that was never allied and
  // one whose alliances have ended compare equal.
  Json alliesOf(const SignedPeer& peer) { return record(peer).value("allies", Json::object()); }
  // Without clearAll the messages stay listed, and asking twice gives the same list. With it, the
  // messages returned by this call are left out of the next.
  Json messages(SignedPeer& peer, bool clearAll = false) {
    const Json payload = clearAll ? Json{{"clearAll", true}} : Json::object();
    return result(peer, "getMessages", payload).value("msgs", Json());
  }
  // Makes an alliance the way players do, by request and accept. Refusals of these actions are
  // results too, with an "error" text, so success is told by the empty object and then by the
  // "id". A failed ASSERT leaves this helper but not the test that called it.
  void ally(SignedPeer& asker, SignedPeer& other) {
    ASSERT_EQ(result(asker, "sendAllyRequest", {{"otherId", other.id()}}), Json::object());
    ASSERT_TRUE(result(other, "acceptAllyRequest", {{"otherId", asker.id()}}).contains("id"));
  }

  // Members are built in the order declared: the server needs the folder, the clock and the log,
  // and the peers need the server and the clock. Moving one above what it uses would hand over an
  // object not yet built.
  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  GameServer server{testOptions(folder, clock, log), actionsWithMailSeed()};
  SignedPeer alpha{directSend(server), kKey, clock.peerClock(), 41};
  SignedPeer beta{directSend(server), kKey, clock.peerClock(), 42};
  SignedPeer gamma{directSend(server), kKey, clock.peerClock(), 43};
};

TEST_F(ServerMailAllies, AnAcceptedRequestAlliesBothSidesAndRemovingEndsBoth) {
  EXPECT_EQ(result(alpha, "sendAllyRequest", {{"otherId", beta.id()}}), Json::object());
  EXPECT_EQ(alliesOf(alpha), Json::object()) << "nobody is allied before the accept";
  const Json inbox = messages(beta);
  ASSERT_EQ(inbox.size(), 1u);
  EXPECT_EQ(inbox[0]["msg"], (Json{{"ally", true}}));
  EXPECT_EQ(inbox[0]["senderId"], alpha.id());
  EXPECT_EQ(inbox[0]["senderName"], "Alpha");

  // The time moves between request and accept, so the times compared below can match only if the
  // alliance is stamped at the accept.
  clock.step(5000);
  const Json accepted = result(beta, "acceptAllyRequest", {{"otherId", alpha.id()}});
  EXPECT_EQ(accepted["id"], alpha.id());
  EXPECT_EQ(accepted["name"], "Alpha");
  // The accepter gets the asker's public view: the ghost team is shown, the real team and the
  // account data are not.
  for (const char* field : {"location", "agency", "characters", "lastActive"})
    EXPECT_TRUE(accepted.contains(field)) << field;
  EXPECT_FALSE(accepted.contains("account")) << "no uuid leaves the server";
  EXPECT_FALSE(accepted["characters"].contains("team"));
  EXPECT_TRUE(accepted["characters"].contains("ghostTeam"));
  // Each side stores the other's id as the key, in text since JSON keys are text, with the time of
  // the accept as the value.
  EXPECT_EQ(alliesOf(alpha), (Json{{std::to_string(beta.id()), clock.now()}}));
  EXPECT_EQ(alliesOf(beta), (Json{{std::to_string(alpha.id()), clock.now()}}));

  const Json listed = result(alpha, "getAllies").value("allies", Json());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], beta.id());

  EXPECT_EQ(result(alpha, "removeAlly", {{"otherId", beta.id()}}), Json::object());
  EXPECT_EQ(alliesOf(alpha), Json::object());
  EXPECT_EQ(alliesOf(beta), Json::object()) << "the other side ends too";
  EXPECT_EQ(result(alpha, "getAllies"), (Json{{"allies", Json::array()}}));
}

TEST_F(ServerMailAllies, AllyActionsRefuseWithTheirTexts) {
  ally(alpha, beta);  // alpha's and beta's one slot (allies rank 1) is taken
  struct Case {
    const char* name;
    SignedPeer* caller;
    const char* action;
    // Null stands for a payload without the key; the loop leaves it out instead of sending a null.
    Json otherId;
    const char* error;
  } cases[] = {
      {"request to oneself", &gamma, "sendAllyRequest", gamma.id(), "Agency not found"},
      {"request to nobody", &gamma, "sendAllyRequest", 99, "Agency not found"},
      {"id zero", &gamma, "sendAllyRequest", 0, "Agency not found"},
      {"negative id", &gamma, "sendAllyRequest", -1, "Agency not found"},
      {"fractional id", &gamma, "sendAllyRequest", 1.5, "Agency not found"},
      {"id as text", &gamma, "sendAllyRequest", "1", "Agency not found"},
      {"no id", &gamma, "sendAllyRequest", nullptr, "Agency not found"},
      {"request to an ally", &alpha, "sendAllyRequest", beta.id(), "Already allied"},
      {"request with no free slot", &alpha, "sendAllyRequest", gamma.id(), "No free alliance slot"},
      {"accept never asked", &gamma, "acceptAllyRequest", alpha.id(), "No alliance request"},
      {"accept the accepted again", &beta, "acceptAllyRequest", alpha.id(), "No alliance request"},
      {"remove nobody", &gamma, "removeAlly", 99, "Agency not found"},
  };
  // Taken after ally(), so the comparison below covers the alliance already in place as well as
  // gamma's empty side.
  const Json before[] = {record(alpha), record(beta), record(gamma)};
  for (const Case& c : cases) {
    Json payload = Json::object();
    if (!c.otherId.is_null()) payload["otherId"] = c.otherId;
    // These refusals are results with an error text, unlike a bad sendMessage or getOther, whose
    // reply has no result.
    EXPECT_EQ(result(*c.caller, c.action, payload), (Json{{"error", c.error}})) << c.name;
  }
  // The default here is null, not an empty object as in alliesOf(), so a refusal that merely
  // created an empty "allies" would show as a change.
  EXPECT_EQ(record(alpha).value("allies", Json()), before[0].value("allies", Json()));
  EXPECT_EQ(record(beta).value("allies", Json()), before[1].value("allies", Json()));
  EXPECT_EQ(record(gamma).value("allies", Json()), before[2].value("allies", Json()));

  // The accepter's side counts too: gamma asks alpha, whose slot is full.
  EXPECT_EQ(result(gamma, "sendAllyRequest", {{"otherId", alpha.id()}}), Json::object());
  // Gamma's request was taken although alpha's one slot is full: room on the asked side counts at
  // the accept.
  EXPECT_EQ(result(alpha, "acceptAllyRequest", {{"otherId", gamma.id()}}),
            (Json{{"error", "No free alliance slot"}}));
  EXPECT_EQ(messages(alpha).size(), 1u) << "asking again while pending mails nothing more";
  // The refused accept leaves the request pending. Asking once more is answered like a first
  // request, yet alpha's mailbox stays at one message.
  EXPECT_EQ(result(gamma, "sendAllyRequest", {{"otherId", alpha.id()}}), Json::object());
  EXPECT_EQ(messages(alpha).size(), 1u);
}

TEST_F(ServerMailAllies, AMessageReachesTheOtherMailboxAndIsDeliveredOnce) {
  EXPECT_EQ(result(alpha, "sendMessage", {{"otherId", beta.id()}, {"msg", "hello"}}), Json(true));
  const Json inbox = messages(beta, true);
  ASSERT_EQ(inbox.size(), 1u);
  // The sender gives plain text and the mailbox holds it as an object with a "text" field, the
  // place where a reward can also stand.
  EXPECT_EQ(inbox[0]["msg"], (Json{{"text", "hello"}}));
  EXPECT_EQ(inbox[0]["senderId"], alpha.id());
  // Still unchecked in the listing, although this same call takes the message off later ones.
  EXPECT_EQ(inbox[0]["checked"], false);
  EXPECT_TRUE(inbox[0]["id"].is_number());
  EXPECT_EQ(messages(beta), Json::array()) << "clearAll marked it delivered";
  EXPECT_EQ(messages(alpha), Json::array()) << "nothing in the sender's own box";

  struct Refused {
    const char* name;
    Json payload;
  } refused[] = {
      {"to oneself", {{"otherId", alpha.id()}, {"msg", "me"}}},
      {"to nobody", {{"otherId", 99}, {"msg", "hi"}}},
      {"empty text", {{"otherId", beta.id()}, {"msg", ""}}},
      {"text too long", {{"otherId", beta.id()}, {"msg", std::string(1001, 'x')}}},
      {"no text", {{"otherId", beta.id()}, {"msg", {{"text", "hi"}}}}},
  };
  // The last case sends the stored form, an object with "text", and is refused: msg must be the
  // text itself, so a sender cannot add fields beside it.
  for (const Refused& r : refused) {
    // Sent without result(), which would demand an answer; here it is enough that no result comes
    // back.
    const PeerOutcome out = alpha.request("user", "sendMessage", r.payload);
    EXPECT_FALSE(out.reply.contains("result")) << r.name;
  }
  // Empty for two reasons: clearAll took "hello", and none of the refused messages was stored.
  EXPECT_EQ(server.mailOf(beta.id()), std::vector<Json>{});
}

TEST_F(ServerMailAllies, AMailRewardIsTheServersOwnAndBookedOnce) {
  const Json gift = {{"msg", {{"text", "gift"}, {"reward", {{"cash", 700}}}}},
                     {"senderId", 0},
                     {"checked", false}};
  ASSERT_EQ(result(beta, "collectCoupon", {{"coupon", gift}}), Json(true));
  // Fetched with clearAll, so the cases below also show that a reward can be booked after its
  // message has left the listing. at(0) throws on an empty mailbox, which ends the test here.
  Json kept = messages(beta, true).at(0);
  kept["time"] = 1234;  // the game keeps fields of its own
  Json forged = kept;
  forged["msg"]["reward"]["cash"] = 1000000;

  // The order matters, as the cases share one mailbox. The three refusals come first and must
  // leave the reward unbooked; the forged copy then pays the stored 700, not its own 1000000; the
  // last case finds the message read and adds nothing, so the cash stays at 700.
  struct Case {
    const char* name;
    SignedPeer* caller;
    Json msg;
    Json expected;  // null: refused
    std::int64_t cashAfter;
  } cases[] = {
      {"someone else's message", &alpha, kept, nullptr, 0},
      {"no id", &beta, Json{{"msg", {{"reward", {{"cash", 5}}}}}}, nullptr, 0},
      {"unknown id", &beta, Json{{"id", 999}}, nullptr, 0},
      {"the reward it carries", &beta, forged, Json{{"reward", {{"cash", 700}}}}, 700},
      {"read again", &beta, kept, Json::object(), 700},
  };
  for (const Case& c : cases) {
    const PeerOutcome out = c.caller->request("user", "clearMessage", {{"msg", c.msg}});
    ASSERT_TRUE(out.answered()) << c.name;
    EXPECT_EQ(out.reply.value("result", Json()), c.expected) << c.name;
    // Beta's cash is checked even when alpha is the caller, since the gift is beta's; alpha's own
    // is checked after the loop.
    EXPECT_EQ(record(beta)["credits"].value("cash", 0), c.cashAfter) << c.name;
  }
  EXPECT_EQ(record(alpha)["credits"].value("cash", 0), 0);
}

TEST_F(ServerMailAllies, AReportEndsTheAllianceOnBothSides) {
  ally(alpha, beta);
  ASSERT_EQ(result(beta, "sendMessage", {{"otherId", alpha.id()}, {"msg", "spam"}}), Json(true));
  const Json spam = messages(alpha, true).at(0);
  EXPECT_EQ(result(alpha, "reportMessage", {{"otherId", beta.id()}, {"msg", spam}}), Json(true));
  EXPECT_EQ(alliesOf(alpha), Json::object());
  EXPECT_EQ(alliesOf(beta), Json::object());
  // A report against an account that does not exist gives no result, even with a genuine message.
  EXPECT_FALSE(alpha.request("user", "reportMessage", {{"otherId", 99}, {"msg", spam}})
                   .reply.contains("result"));
}

TEST_F(ServerMailAllies, AnotherPlayersRecordIsPublicOnly) {
  const Json other = result(alpha, "getOther", {{"otherId", beta.id()}});
  EXPECT_EQ(other["id"], beta.id());
  EXPECT_EQ(other["name"], "Beta");
  // Agents are keyed by their id as text and repeat it as a number in charId. A new account
  // already holds agent 10.
  EXPECT_EQ(other["characters"]["10"]["charId"], 10);
  // Refused in turn: the caller's own id, an id nobody holds, an id as text and a negative one.
  for (const Json& id : {Json(alpha.id()), Json(99), Json("2"), Json(-2)})
    EXPECT_FALSE(alpha.request("user", "getOther", {{"otherId", id}}).reply.contains("result"))
        << id;
}

// A token of the desktop social network: its proof of the profile id, made now.
std::string socialToken(const std::string& profileId, std::int64_t now) {
  return protocol::idProofToken(
      protocol::proveId(kProofSeed, protocol::kSocialProof, profileId, now).value());
}

TEST_F(ServerMailAllies, ASwitchNeedsTheProfileAndTokenThatFoundTheEarlierAccount) {
  // Both tokens prove the same profile at the same clock time, yet they have to differ: the first
  // refused case puts tokA where tokB belongs.
  const std::string tokA = socialToken("fb-100", clock.now());
  const std::string tokB = socialToken("fb-100", clock.now());
  const Json profile = {{"id", "fb-100"}, {"first_name", "Ann"}, {"access_token", tokA}};
  EXPECT_EQ(result(alpha, "syncFacebook", profile), (Json{{"old", Json::array()}}));
  EXPECT_EQ(result(alpha, "syncFacebook", profile), (Json{{"old", Json::array()}}))
      << "the owner is offered nothing";
  Json onBeta = profile;
  onBeta["access_token"] = tokB;
  // Beta is the second account to sync this profile, so it is offered alpha, the one linked
  // earlier. This sync, with tokB, is what the switch below rests on.
  EXPECT_EQ(result(beta, "syncFacebook", onBeta), (Json{{"old", {{{"id", alpha.id()}}}}}));

  const Json good = {{"provider", "facebook"}, {"switchId", alpha.id()}, {"fbId", "fb-100"},
                     {"access_token", tokB}};
  // Each case sends the good payload with one field set from key and value, by the caller named.
  // Where that value equals the good one, the caller is what makes it fail.
  struct Case {
    const char* name;
    SignedPeer* caller;
    const char* key;
    Json value;
  } refused[] = {
      {"another token", &beta, "access_token", tokA},
      {"another profile", &beta, "fbId", "fb-200"},
      {"another account", &beta, "switchId", gamma.id()},
      {"its own account", &alpha, "access_token", tokA},
      {"another provider", &beta, "provider", "twitter"},
      {"never synced", &gamma, "access_token", tokB},
      {"a fresh proof of its own that never synced", &gamma, "access_token",
       socialToken("fb-100", clock.now())},
  };
  for (const Case& c : refused) {
    Json payload = good;
    payload[c.key] = c.value;
    EXPECT_FALSE(c.caller->request("user", "switchAccount", payload).reply.contains("result"))
        << c.name;
  }
  // The unchanged payload is sent last, after the refusals, which shows that none of them used up
  // beta's right to switch.
  const Json account = result(beta, "switchAccount", good);
  EXPECT_EQ(account["id"], alpha.id());
  // The uuid is handed out here, unlike in the public view of an ally, because the caller is to go
  // on as that account.
  EXPECT_EQ(account["uuid"], alpha.uuid());
}

}  // namespace
}  // namespace vostrel::server::testing
