// Requests the server refuses, over a real socket: malformed ones 400, actions it does not
// answer 501, bodies past 1 MiB 413, unknown accounts and unproven account creations 403, an
// action that throws 500. Empty payloads in their three forms are no fault. After all of them
// the server still answers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "protocol/signing.hpp"
#include "protocol/wire.hpp"
#include "server/local_server.hpp"
#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

// Well-formed JSON at any depth: nested(2) gives {"a":[[]]}. The rows that use it can therefore be
// refused only for how deep it goes, not for a missing bracket.
std::string nested(int depth) {
  return "{\"a\":" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// One server and one account serve all the requests of the test, so a refusal that left damage
// behind would show in the requests after it.
class ServerBadInput : public ::testing::Test {
 protected:
  // The account has to exist first: identity() sends peer.id(), and the row that repeats a uuid
  // needs one already taken.
  void SetUp() override { ASSERT_TRUE(peer.createAccount().answered()); }

  std::string query(const Json& fields) const { return protocol::encodeQuery(fields); }
  // The three fields a sync query must carry, with no signature. ServerChallenge shows such a
  // request answered 200 with a nonce, so a 200 here says that the query and body were accepted,
  // not that the sync was carried out.
  Json identity() const {
    return Json{{"id", peer.id()}, {"$r", "123456.154321"}, {"$n", clock.now()}};
  }
  // Some rows append a further field straight to this text, so they count on the encoded query
  // ending in its separator.
  std::string syncTarget(const Json& fields) const {
    return "/api/3.7/user/sync?" + query(fields);
  }
  // An account-creation body with a hash that proves the key, for `uuid`.
  Json creation(const std::string& uuid) const {
    // Read once, because the hash is made over the text of the same time that the body carries.
    const std::int64_t time = clock.now();
    return Json{{"time", time},
                {"uuid", uuid},
                {"hash", protocol::accountHashes(kKey, uuid, protocol::numberText(time)).hash},
                {"deviceId", "d"},
                {"clientData", Json::object()}};
  }

  // The order of these members matters: the server's options take the folder and the clock, and
  // the peer needs the port of a server already built. Destruction runs the other way, so the
  // folder outlives the server.
  ScratchFolder folder;
  SteppedClock clock;
  // Port 0 leaves the choice of a free port to the system; the peer and the test ask server.port()
  // for it. The lambda is called on the spot, so the table is complete before the server gets it.
  LocalServer server{testOptions(folder, clock), 0, [] {
                       ActionTable table = builtInActions();
                       table.remove("shop", "marketSell");  // a server without it
                       table.add("user", "getOther", [](ActionContext& c) -> std::optional<Json> {
                         // Both changes come before the throw, so that the rollback has a record
                         // and a mail to undo.
                         c.player["credits"]["cash"] = 1000000;
                         c.services.addMail(Json{{"msg", {{"text", "half done"}}}});
                         throw std::runtime_error("a handler fault");
                       });
                       return table;
                     }()};
  server_peer::SignedPeer peer{server_peer::httpSend(server.port()), kKey, clock.peerClock(), 3};
};

TEST_F(ServerBadInput, EachIsRefusedWithItsStatusAndTheServerGoesOn) {
  const Json id = identity();
  // Each helper edits a copy of the identity, so a row differs from a good request in one field
  // only.
  const auto without = [&](const char* key) {
    Json fields = id;
    fields.erase(key);
    return fields;
  };
  const auto with = [&](const char* key, const Json& value) {
    Json fields = id;
    fields[key] = value;
    return fields;
  };
  const std::string accountPath = "/auth/api/3.7/account/new";
  // The same uuid serves all four bodies below. That works because none of them may create an
  // account; once one did, the others would be refused as repeats.
  Json badHash = creation("5A1B2C3D-0000-1114-8D00-80FF00FF00FF");
  badHash["hash"] = std::string(40, 'a');
  Json badUuid = creation("5A1B2C3D-0000-1114-8D00-80FF00FF00FF");
  // One character short in the last group, 35 instead of 36.
  badUuid["uuid"] = "5A1B2C3D-0000-1114-8D00-80FF00FF00F";
  Json textData = creation("5A1B2C3D-0000-1114-8D00-80FF00FF00FF");
  textData["clientData"] = "me";
  Json noTime = creation("5A1B2C3D-0000-1114-8D00-80FF00FF00FF");
  noTime.erase("time");

  // The status also tells which check comes first: an unknown action with a broken query gets 501,
  // not 400, so the action is looked up before the query is read. The same nested body is 400 for
  // a sync but 403 for an account creation.
  struct Case {
    const char* name;
    std::string target;
    std::string body;
    int status;
  } cases[] = {
      {"an empty body is an empty payload", syncTarget(id), "", 200},
      {"{} is an empty payload", syncTarget(id), "{}", 200},
      {"[] is an empty payload", syncTarget(id), "[]", 200},
      {"a body that is not JSON", syncTarget(id), "{\"a\":", 400},
      {"a body that is a number", syncTarget(id), "5", 400},
      {"a body that is a list", syncTarget(id), "[1]", 400},
      {"a body that is not UTF-8", syncTarget(id), "{\"a\":\"\xff\"}", 400},
      {"a body nested past the JSON limit", syncTarget(id), nested(200), 400},
      {"no account id", syncTarget(without("id")), "{}", 400},
      {"an account id that is no number", syncTarget(with("id", "seven")), "{}", 400},
      {"no request id", syncTarget(without("$r")), "{}", 400},
      {"a request id of another shape", syncTarget(with("$r", "12.34")), "{}", 400},
      {"no client time", syncTarget(without("$n")), "{}", 400},
      {"a client time that is not whole", syncTarget(with("$n", 1.5)), "{}", 400},
      {"a field given twice", syncTarget(id) + "id=1&", "{}", 400},
      {"a bad escape", syncTarget(id) + "x=%zz&", "{}", 400},
      {"a version that is no number", "/api/new/user/sync?" + query(id), "{}", 400},
      {"an unknown account", syncTarget(with("id", 99)), "{}", 403},
      {"an unknown action", "/api/3.7/user/fly?" + query(id), "{}", 501},
      {"an unknown action before a bad query", "/api/3.7/user/fly?x=%zz", "{}", 501},
      {"an unknown service", "/api/3.7/bank/open?" + query(id), "{}", 501},
      {"a developer action of a server not run for developers",
       "/api/3.7/user/devGetSkillPoints?" + query(id), "{}", 501},
      {"an action of the catalogue this server does not answer",
       "/api/3.7/shop/marketSell?" + query(id), "{}", 501},
      {"a body past 1 MiB", syncTarget(id), std::string(kMaxBodyBytes + 1, ' '), 413},
      {"an account creation whose hash does not prove the key", accountPath,
       platform::encodeJson(badHash), 403},
      {"an account creation that is not JSON", accountPath, "{\"time\":", 403},
      {"an account creation nested past the JSON limit", accountPath, nested(200), 403},
      {"an account creation without a uuid of the client's shape", accountPath,
       platform::encodeJson(badUuid), 403},
      {"an account creation whose client data is a text", accountPath,
       platform::encodeJson(textData), 403},
      {"an account creation without a time", accountPath, platform::encodeJson(noTime), 403},
      {"an account creation repeating a uuid", accountPath, platform::encodeJson(creation(peer.uuid())),
       403},
  };

  // A plain client, since these targets and bodies must reach the server exactly as written.
  httplib::Client http("127.0.0.1", server.port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = http.Post(c.target, c.body, "application/json");
    // An empty result means that no reply came at all; the lines below dereference it, so the test
    // has to stop here.
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, c.status) << result->body;
    // Refusals with these three statuses carry the support link in their body; the 200 and 413
    // rows are held to their status alone.
    if (c.status == 400 || c.status == 403 || c.status == 501) {
      EXPECT_EQ(decoded(result->body)["url"], server.base() + "/rd?target=support");
    }
  }

  // A throwing action is rolled back, what it changed first too, and answers 500; the next request is answered as ever.
  const server_peer::PeerOutcome thrown = peer.request("user", "getOther", {{"otherId", 2}});
  // Sent through the peer, which answers the server's challenge; an unsigned request would get a
  // nonce and never reach the handler.
  EXPECT_EQ(thrown.status, 500);
  // The new account's cash is 0, so a write that survived the throw would read 1000000 here.
  EXPECT_EQ((*server.game().playerRecord(peer.id()))["credits"]["cash"], 0);
  EXPECT_TRUE(server.game().mailOf(peer.id()).empty());
  // This sync writes to the same account, which shows that the rolled back action left it usable.
  const server_peer::PeerOutcome synced = peer.request("user", "sync", {{"tutorial", {{"t", true}}}});
  ASSERT_TRUE(synced.answered()) << synced.status;
  EXPECT_EQ(synced.reply["result"]["player"]["stats"]["tutorial"], (Json{{"t", true}}));
  EXPECT_EQ(http.Get("/update/assets")->body, "[]");
  EXPECT_EQ(server.game().integrityCheck(), "ok");
}

}  // namespace
}  // namespace vostrel::server::testing
