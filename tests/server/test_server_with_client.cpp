// The local server driven by the game's own client over real sockets, one fresh server and
// client per case: account creation, an account found by its game-network id, the challenge
// and the token it brings, a signed sync, expired tokens, a clock two minutes off, maintenance,
// a newer version, and a request whose reply was lost, answered again without a second booking
// (by an action of the test's that books one cash a run).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "pelkora/client_rig.hpp"
#include "platform/net/curl_transport.hpp"
#include "protocol/proofs.hpp"
#include "server/local_server.hpp"
#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;
using pelkora::Outcome;

// One server and one client joined by a real socket. The client makes progress only while
// pumpUntil steps its frames, so createAccount and request start a call and then pump until its
// outcome is in.
class ServerAndClient {
 public:
  ServerAndClient() {
    // Both handlers only count the notice and keep the resend, so a case decides itself when, or
    // whether, the held request goes out again.
    rig.client.setMaintenanceHandler([this](pelkora::Client::Resend resend) {
      ++maintenanceNotices;
      resendHeld = std::move(resend);
    });
    rig.client.setNewClientVersionHandler([this](pelkora::Client::Resend resend) {
      ++updateNotices;
      resendHeld = std::move(resend);
    });
    // The server is given port 0 and asked here for the port it really has, so the client can
    // start only once the server member is built.
    rig.start(pelkora::testing::gameOptions("127.0.0.1", std::to_string(server.port())));
  }

  // Runs the client's loop (its clock moving with the frames) until done() or a limit.
  bool pumpUntil(const std::function<bool()>& done) {
    // At most 3,000 turns of one frame and a 1 ms sleep, so a missing answer costs some seconds
    // and not a hang. The sleep leaves real time for the sockets, which stepping the client's
    // clock alone would not.
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      rig.runtime.stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    // One more look, as the last frame may have brought what was waited for.
    return done();
  }

  // The outcome counts as arrived when the list grows past its earlier length. If it never does,
  // the caller gets an outcome with the error "no answer" rather than an older one or a read from
  // an empty list.
  Outcome createAccount(Json data = {{"name", "Agent"}, {"lang", "en"}}) {
    const std::size_t before = outcomes.seen.size();
    rig.client.createAccount(std::move(data), outcomes.callback());
    EXPECT_TRUE(pumpUntil([&] { return outcomes.seen.size() > before; }));
    return outcomes.seen.size() > before ? outcomes.last() : Outcome{.error = "no answer"};
  }

  // Waits for one outcome, however many posts the client needs for it: the first sync of an
  // account takes two. Not for requests that the client holds back, since no outcome comes and the
  // wait fails.
  Outcome request(const std::string& service, const std::string& action, Json payload = Json::object()) {
    const std::size_t before = outcomes.seen.size();
    rig.client.request(service, action, std::move(payload), outcomes.callback());
    EXPECT_TRUE(pumpUntil([&] { return outcomes.seen.size() > before; }));
    return outcomes.seen.size() > before ? outcomes.last() : Outcome{.error = "no answer"};
  }

  // The service requests of one action that reached the server.
  std::vector<ReceivedRequest> posts(std::string_view action) {
    // Counts from the server's start and in order of arrival, so a case must add up its earlier
    // requests. The slash before the action keeps a longer action name with the same ending from
    // matching.
    std::vector<ReceivedRequest> found;
    for (const auto& in : server.game().received()) {
      if (in.path.ends_with("/" + std::string(action))) found.push_back(in);
    }
    return found;
  }

  // The options below are built from these three, and the server from the options and actions, so
  // they must stay declared before it.
  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  ServerOptions options = [this] {
    return testOptions(folder, clock, log);
  }();
  // An action that books one cash a run, so that a second run would show.
  std::shared_ptr<int> runs = std::make_shared<int>(0);
  // The action holds its own share of the counter, so the count does not depend on this object's
  // address, and a case reads it through runs.
  ActionTable actions = [runs = runs] {
    ActionTable table = builtInActions();
    // Changes the player's record in place and ignores the payload: cash 0 becomes 1 on the first
    // run, and a second run would make it 2 and be seen in both the cash and the counter.
    table.add("user", "collectVideo", [runs](ActionContext& c) -> std::optional<Json> {
      ++*runs;
      Json& cash = c.player["credits"]["cash"];
      cash = cash.get<int>() + 1;
      return Json{{"cash", cash}};
    });
    return table;
  }();
  LocalServer server{options, 0, actions};  // first, so that it outlives the client's connections
  pelkora::testing::ClientRig rig{platform::makeCurlTransport()};
  pelkora::testing::Outcomes outcomes{rig.runtime};
  int maintenanceNotices = 0;
  int updateNotices = 0;
  // Set by the two handlers above; to be called only after one of the notice counts has risen.
  pelkora::Client::Resend resendHeld;
};

// True for a parameter that is there with an empty value too, which param() cannot tell from a
// missing one.
bool has(const ReceivedRequest& in, std::string_view name) {
  for (const auto& [key, value] : in.query) {
    if (key == name) return true;
  }
  return false;
}

// The first value under the name, or empty text if there is none.
std::string param(const ReceivedRequest& in, std::string_view name) {
  for (const auto& [key, value] : in.query) {
    if (key == name) return value;
  }
  return "";
}

// A case gets a fixture of its own, so the ids, request counts and switches it expects start
// afresh.
struct ClientCase {
  const char* name;
  std::function<void(ServerAndClient&)> run;
};

const ClientCase kCases[] = {
    {"a new account gets the starting record, which carries its id and uuid",
     [](ServerAndClient& t) {
       const Outcome made = t.createAccount();
       ASSERT_TRUE(made.ok()) << made.error;
       const Json& reply = made.reply;
       EXPECT_EQ(reply["account"]["id"], 1);
       EXPECT_EQ(t.rig.client.options().id, 1);
       const std::string uuid = reply["account"]["uuid"];
       EXPECT_EQ(uuid, t.rig.client.options().uuid);
       EXPECT_EQ(reply["player"]["account"],
                 (Json{{"id", 1}, {"uuid", uuid}, {"name", "Agent"}, {"country", "GB"}}));
       EXPECT_EQ(reply["player"]["characters"]["team"], (Json{10, 20, 0, 0}));
       EXPECT_EQ(reply["player"]["characters"]["10"]["skillRanks"], (Json{0, 0, 0, 0, 0}));
       EXPECT_EQ(reply["player"]["agency"]["head"], 10);
       EXPECT_EQ(reply["ab"], (Json{{"hash", ""}, {"tests", Json::object()}}));
       EXPECT_EQ(reply["news"], "");
       EXPECT_FALSE(reply.contains("spec"));
       // The reply's player must be the very record the server stored, not just one that agrees in
       // the fields checked above.
       EXPECT_EQ(t.server.game().playerRecord(1), reply["player"]);
     }},
    {"a game-network id linked before answers with that account",
     [](ServerAndClient& t) {
       // Each with the network's fresh proof of the id, as the game sends it.
       const auto proof = [&t] {
         return protocol::idProofRecord(
             protocol::proveId(kProofSeed, protocol::kGameNetworkProof, "g-1", t.clock.now())
                 .value());
       };
       ASSERT_TRUE(
           t.createAccount({{"name", "Agent"}, {"googlePlayId", "g-1"}, {"networkProof", proof()}})
               .ok());
       // Taken before logging out, to be compared with the uuid of the account found afterwards.
       const Json first = t.rig.client.options().uuid;
       EXPECT_EQ((*t.server.game().playerRecord(1))["account"]["googlePlayId"], "g-1");
       t.rig.client.logOut();
       const Outcome found = t.createAccount(
           {{"name", "Other"}, {"googlePlayId", "g-1"}, {"networkProof", proof()}});
       ASSERT_TRUE(found.ok()) << found.error;
       EXPECT_EQ(found.reply["foundAccount"], true);
       // Compared whole, so the answer for a found account carries the id and uuid and nothing
       // more, not even the new name "Other".
       EXPECT_EQ(found.reply["account"], (Json{{"id", 1}, {"uuid", first}}));
       EXPECT_FALSE(found.reply.contains("player"));
       // The first account has id 1, so a record under id 2 would mean that a second one was made
       // after all.
       EXPECT_EQ(t.server.game().playerRecord(2), std::nullopt);
     }},
    {"the first request answers a challenge and gets a token that signs the next",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       const Outcome first = t.request("user", "sync");
       ASSERT_TRUE(first.ok()) << first.error;
       EXPECT_TRUE(first.reply["auth"]["token"].is_string());
       auto syncs = t.posts("sync");
       // One outcome, two posts: the first goes out unsigned and meets the challenge, the second
       // answers it. The creation is not counted, as its path ends in another action.
       ASSERT_EQ(syncs.size(), 2u);
       EXPECT_FALSE(has(syncs[0], "$k") || has(syncs[0], "$challenge"));
       EXPECT_TRUE(has(syncs[1], "$cnonce") && has(syncs[1], "$challenge"));
       // The repeat keeps the same $r, which marks both posts as one request.
       EXPECT_EQ(param(syncs[0], "$r"), param(syncs[1], "$r"));

       const Outcome second = t.request("user", "sync");
       ASSERT_TRUE(second.ok()) << second.error;
       EXPECT_FALSE(second.reply.contains("auth"));
       syncs = t.posts("sync");
       // The two posts from before and a single new one: with the token in hand no challenge is
       // needed.
       ASSERT_EQ(syncs.size(), 3u);
       EXPECT_TRUE(has(syncs[2], "$k"));
       EXPECT_FALSE(has(syncs[2], "$challenge"));
     }},
    {"a signed sync books the changes and answers the record after them",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       ASSERT_TRUE(t.request("user", "sync").ok());
       const Json progress{{"c", 1}, {"p", 0}, {"f", 0}, {"i", kStartMs}, {"l", kStartMs}};
       const Outcome synced = t.request(
           "user", "sync",
           {{"tutorial", {{"intro:01", true}}}, {"progress", {{"story.main.1-1", progress}}}});
       ASSERT_TRUE(synced.ok()) << synced.error;
       const Json& player = synced.reply["result"]["player"];
       EXPECT_EQ(player["stats"]["tutorial"], (Json{{"intro:01", true}}));
       EXPECT_EQ(player["progress"]["m"]["story.main.1-1"], progress);
       EXPECT_EQ(synced.reply["result"]["msgs"], Json::array());
       // The changes are in the stored record as well, not only in the reply.
       EXPECT_EQ(t.server.game().playerRecord(1), player);
     }},
    {"once the tokens expire a new challenge brings a new one",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       ASSERT_TRUE(t.request("user", "sync").ok());
       // The first sync brought this token; it is kept to show that the one after expiry differs.
       const std::string before = t.rig.client.options().token.reveal();
       t.server.game().expireTokens();
       const Outcome again = t.request("user", "sync");
       ASSERT_TRUE(again.ok()) << again.error;
       EXPECT_NE(t.rig.client.options().token.reveal(), before);
       EXPECT_EQ(t.posts("sync").size(), 4u);  // the signed attempt met a nonce, then answered it
     }},
    {"a clock two minutes off is corrected once and the request goes through",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       ASSERT_TRUE(t.request("user", "sync").ok());
       // Moves the server's clock 120,000 ms ahead while the client still goes by its own, so the
       // next signed request carries a time that is too old.
       t.clock.step(2 * 60 * 1000);
       const Outcome corrected = t.request("user", "sync");
       ASSERT_TRUE(corrected.ok()) << corrected.error;
       EXPECT_EQ(corrected.reply["time"], t.clock.now());
       // Two posts for the first sync with its challenge, then the one turned down for its time
       // and the corrected one.
       EXPECT_EQ(t.posts("sync").size(), 4u);
       // The client's clock follows the server's, within the loop time that passed since.
       EXPECT_LT(std::abs(t.rig.clock.getTime() - t.clock.now()), 5000);
     }},
    {"maintenance holds the request until the player tries again after it",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       // The switches are copied, changed in one field and set as a whole, so the others keep
       // their values.
       Switches on = t.server.game().switches();
       on.maintenance = true;
       t.server.game().setSwitches(on);
       const std::size_t before = t.outcomes.seen.size();
       // Sent straight through the client, since request() would wait for an outcome that does not
       // come while the request is held.
       t.rig.client.request("user", "sync", Json::object(), t.outcomes.callback());
       ASSERT_TRUE(t.pumpUntil([&] { return t.maintenanceNotices == 1; }));
       EXPECT_TRUE(t.rig.client.pending());
       on.maintenance = false;
       // Maintenance must end before the resend, or the request would only meet it again.
       t.server.game().setSwitches(on);
       t.resendHeld();
       ASSERT_TRUE(t.pumpUntil([&] { return t.outcomes.seen.size() > before; }));
       EXPECT_TRUE(t.outcomes.last().ok()) << t.outcomes.last().error;
     }},
    {"a client below the minimum version is told to update and its request stays",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       Switches newer = t.server.game().switches();
       newer.minimumVersion = 4;
       t.server.game().setSwitches(newer);
       // Again without request(): the notice is what to wait for, as the request stays pending
       // without an outcome.
       t.rig.client.request("user", "sync", Json::object(), t.outcomes.callback());
       ASSERT_TRUE(t.pumpUntil([&] { return t.updateNotices == 1; }));
       EXPECT_TRUE(t.rig.client.pending());
       EXPECT_EQ(t.outcomes.seen.size(), 1u);  // the account creation's alone
     }},
    {"a request whose reply was lost is answered again from the kept reply, booked once",
     [](ServerAndClient& t) {
       ASSERT_TRUE(t.createAccount().ok());
       ASSERT_TRUE(t.request("user", "sync").ok());
       Switches lose = t.server.game().switches();
       // Loses one reply only, so the client's own repeat gets through and the case sees a single
       // good outcome.
       lose.dropNext = 1;
       t.server.game().setSwitches(lose);
       const Outcome paid = t.request("user", "collectVideo", {{"reward", {{"cash", 1}}}});
       ASSERT_TRUE(paid.ok()) << paid.error;
       const auto sent = t.posts("collectVideo");
       // Two posts with the same $r but one run of the action: the repeat was answered without
       // running it again.
       ASSERT_EQ(sent.size(), 2u);
       EXPECT_EQ(param(sent[0], "$r"), param(sent[1], "$r"));
       EXPECT_EQ(*t.runs, 1);
       EXPECT_EQ(paid.reply["result"], (Json{{"cash", 1}}));
       EXPECT_EQ((*t.server.game().playerRecord(1))["credits"]["cash"], 1);
     }},
};

TEST(ServerWithClient, TheGamesClientGetsWhatItNeeds) {
  for (const ClientCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Built anew in each turn. A failed ASSERT inside a case returns from that case's function
    // only, so the cases after it still run.
    ServerAndClient fixture;
    c.run(fixture);
  }
}

}  // namespace
}  // namespace vostrel::server::testing
