// The social login against the local game server: a player still carrying the default name
// takes the profile's first name, the profile is linked to the account, an earlier account
// of the same profile is offered (the first only outside developer builds) and a switch to it
// saves and reboots into it. The dialogs are answered by the test.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "game_against_server.hpp"
#include "model/social_account.hpp"
#include "protocol/proofs.hpp"
#include "services/social.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Wires a SocialAccount to the running game through callbacks and replaces its dialogs with
// members that the tests read and set: shown records what was asked and offered the last options,
// while pick and confirmAnswers give the replies at once. Requests, name changes, saves and
// reboots still go to game2, so the server's side of each step can be checked. A test calls
// firstStart, then earlierAccounts where it needs them, then login, which starts the login,
// answers for the network and settles the server's replies. The callbacks hold this fixture, and
// the account under test has to live until settle is done.
class SocialAgainstServer : public GameAgainstServer {
 protected:
  // Each call builds a fresh SocialAccount, but the callbacks share the fixture's members, so what
  // one account showed is still in shown and offered when the next one is made.
  SocialAccount account(bool devBuild = false) {
    return SocialAccount({
        .social = social,
        .request =
            [this](const std::string& s, const std::string& a, const Json& p,
                   RequestCompletion done) { game2.requestServer(s, a, p, std::move(done)); },
        .alert = [this](const std::string& text,
                        std::function<void()> closed) {
          shown.push_back("alert " + text);
          closed();
        },
        .confirm = [this](const std::string& text, std::function<void(bool)> answer) {
          shown.push_back("confirm " + text);
          // An empty queue means yes, so a test lists answers only when it wants a refusal:
          // {false} refuses the first question and accepts those after it.
          const bool ok = confirmAnswers.empty() || confirmAnswers.front();
          // Taken off the queue before answer runs, so a question asked from inside that callback
          // gets the next answer and not the same one again.
          if (!confirmAnswers.empty()) confirmAnswers.pop_front();
          answer(ok);
        },
        .select = [this](const std::string& text, const std::vector<std::string>& options,
                         std::function<void(int)> answer) {
          shown.push_back("select " + text);
          offered = options;
          // The pick goes out unchanged, even past the end of the options.
          answer(pick);
        },
        .spinner = [this](bool on) { spinner = on; },
        .playerName = [this] { return game2.getPlayerName(); },
        .defaultPlayerName = [this] { return game2.getDefaultPlayerName(); },
        .setPlayerName = [this](const std::string& name, std::function<void(bool)> done) {
          game2.setPlayerName(name, std::move(done));
        },
        .updatePlayer = [this](const Json& data) { game2.updatePlayer(data); },
        .save = [this] { game2.save(); },
        .reboot = [this] { game2.reboot(); },
        .devBuild = devBuild});
  }
  // The earlier accounts (ids 2 and 3) tied to the profile before this device's account.
  void earlierAccounts() {
    // The order of creation gives the ids, so firstStart has to come first: the device's account
    // takes 1, older takes 2 and oldest takes 3.
    for (server_peer::SignedPeer* peer : {&older, &oldest}) {
      ASSERT_TRUE(peer->createAccount().answered());
    }
    const Json profile = {{"id", "fb-7"}, {"first_name", "Ann"}, {"access_token", proofToken()}};
    // Only older syncs the profile here, and the empty list shows that no account held "fb-7"
    // before it.
    ASSERT_EQ(older.request("user", "syncFacebook", profile).reply["result"]["old"], Json::array());
  }
  // The desktop social network's token for "fb-7": its proof of the profile id, made now.
  std::string proofToken() const {
    return protocol::idProofToken(
        protocol::proveId(rig::kProofSeed, protocol::kSocialProof, "fb-7", serverClock.now())
            .value());
  }
  std::optional<bool> login(SocialAccount& social_account) {
    return login(social_account, token);
  }
  // The result stays empty when the callback never ran, so comparing it with true also fails for a
  // login that hangs. The callback writes to a local by reference, which is why the login has to
  // finish within settle.
  std::optional<bool> login(SocialAccount& social_account, const std::string& given) {
    std::optional<bool> ok;
    social_account.loginToFacebook([&](bool done) { ok = done; });
    EXPECT_EQ(spinner, true) << "busy while the network answers";
    social.answer(Json{{"id", "fb-7"}, {"first_name", "Ann"}}, given);
    settle();
    return ok;
  }

  dorvex::RecordingSocial social;
  // Made once with the fixture, so the requests of a test carry the same string and whole payloads
  // can be compared with it.
  const std::string token = proofToken();
  std::vector<std::string> shown;
  std::vector<std::string> offered;
  std::deque<bool> confirmAnswers;
  // Options count from 1: with one earlier account offered, 1 is that account and 2 is the
  // refusal.
  int pick = 1;
  std::optional<bool> spinner;
  server_peer::SignedPeer older{rig::directSend(gameServer), rig::kKey, serverClock.peerClock(), 61};
  server_peer::SignedPeer oldest{rig::directSend(gameServer), rig::kKey, serverClock.peerClock(), 62};
};

TEST_F(SocialAgainstServer, ADefaultNameBecomesTheFirstNameAndAChosenNameStays) {
  firstStart();
  // If the game did not start with the default name, the first login would have nothing to
  // replace.
  ASSERT_EQ(game2.getPlayerName(), game2.getDefaultPlayerName());
  SocialAccount social_account = account();
  EXPECT_EQ(login(social_account), true);
  EXPECT_EQ(game2.getPlayerName(), "Ann");
  EXPECT_EQ(gameServer.playerRecord(1)->at("account")["name"], "Ann");
  const Json sent = bodiesOf("syncFacebook").back();
  EXPECT_EQ(sent, (Json{{"id", "fb-7"}, {"first_name", "Ann"}, {"access_token", token}}));
  EXPECT_TRUE(shown.empty()) << "the first account of a profile is offered nothing";
  EXPECT_EQ(spinner, false);

  game2.setPlayerName("Chosen", {});
  settle();
  EXPECT_EQ(login(social_account), true);
  EXPECT_EQ(game2.getPlayerName(), "Chosen") << "a name of the player's own stays";
  // One update is the first login's "Ann" and one is the rename to "Chosen"; a third would mean
  // that the second login had renamed the player.
  EXPECT_EQ(bodiesOf("updateName").size(), 2u);
}

TEST_F(SocialAgainstServer, AFailedLoginSaysSoAndSendsNothing) {
  firstStart();
  SocialAccount social_account = account();
  std::optional<bool> ok;
  // Driven by hand because login() answers with a profile and cannot play a failure.
  social_account.loginToFacebook([&](bool done) { ok = done; });
  social.answer(dorvex::SocialError{"loginCancelled"});
  settle();
  EXPECT_EQ(ok, false);
  EXPECT_EQ(shown, std::vector<std::string>{"alert ERROR: Can't login to Facebook"});
  EXPECT_EQ(spinner, false);
  EXPECT_TRUE(bodiesOf("syncFacebook").empty());
}

TEST_F(SocialAgainstServer, TheEarlierAccountIsOfferedAndNoThanksSwitchesNothing) {
  firstStart();
  earlierAccounts();
  pick = 2;  // the last option
  SocialAccount social_account = account();
  // Turning the offer down still counts as a successful login.
  EXPECT_EQ(login(social_account), true);
  ASSERT_EQ(offered.size(), 2u) << "the first earlier account and the refusal";
  EXPECT_EQ(offered.back(), L("Top FB No"));
  EXPECT_TRUE(bodiesOf("switchAccount").empty());
  EXPECT_EQ(game2.getPlayerId().first, 1);
}

TEST_F(SocialAgainstServer, ASwitchSavesAndRebootsIntoTheEarlierAccount) {
  firstStart();
  earlierAccounts();
  SocialAccount social_account = account();
  // Drops whatever the start left here, so the exact comparison below holds just the switch's own
  // events, in their order.
  systemEvents.clear();
  // pick is still 1, the earlier account, and confirmAnswers is empty, so the warning is accepted
  // as well.
  EXPECT_EQ(login(social_account), true);
  EXPECT_EQ(bodiesOf("switchAccount").back(),
            (Json{{"provider", "facebook"}, {"switchId", 2}, {"fbId", "fb-7"},
                  {"access_token", token}}));
  EXPECT_EQ(game2.getPlayerId(), std::make_pair(std::int64_t{2}, older.uuid()));
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"applicationSave", "reboot"}));
  EXPECT_EQ(shown.back(), "confirm " + L("Account will switch, are you sure?"));
}

TEST_F(SocialAgainstServer, OnlyDeveloperBuildsOfferEveryEarlierAccount) {
  firstStart();
  // Replaces the list in the server's reply. The accounts need not exist, since no switch follows.
  rewrite = [](const std::string& path, Json& result) {
    if (path.ends_with("/syncFacebook")) result["old"] = {{{"id", 2}}, {{"id", 3}}, {{"id", 9}}};
  };
  pick = 4;  // "No thanks" when all are offered; past the end otherwise
  for (const bool dev : {false, true}) {
    offered.clear();
    SocialAccount social_account = account(dev);
    EXPECT_EQ(login(social_account), true) << dev;
    // Three accounts and the refusal make 4 options; the first account and the refusal make 2.
    EXPECT_EQ(offered.size(), dev ? 4u : 2u) << dev;
    EXPECT_EQ(offered.back(), L("Top FB No")) << dev;
  }
  EXPECT_TRUE(bodiesOf("switchAccount").empty());
}

TEST_F(SocialAgainstServer, ACancelledOrRefusedSwitchKeepsTheAccount) {
  firstStart();
  earlierAccounts();
  const Json toOlder = {{"provider", "facebook"}, {"switchId", 2}, {"fbId", "fb-7"},
                        {"access_token", "t"}};
  struct Case {
    const char* name;
    std::deque<bool> answers;
    std::string lastShown;
  } cases[] = {
      {"cancel the warning", {false},
       "confirm " + L("Will change your account, current character data will be lost")},
      {"refused by the server: this account never synced the profile", {true},
       "alert " + L("Cant switch accounts")},
  };
  for (const Case& c : cases) {
    shown.clear();
    // Assigning replaces any answers that the case before left unused.
    confirmAnswers = c.answers;
    bool completed = false;
    // The account lives past the server's answer, as the Game's own does.
    SocialAccount social_account = account();
    social_account.switchAccount(toOlder, [&] { completed = true; });
    settle();
    // The completion has to run on a cancel and on a refusal too, or a caller waiting for it would
    // never go on.
    EXPECT_TRUE(completed) << c.name;
    ASSERT_FALSE(shown.empty()) << c.name;
    EXPECT_EQ(shown.back(), c.lastShown) << c.name;
    EXPECT_EQ(game2.getPlayerId().first, 1) << c.name;
  }
}

}  // namespace
}  // namespace vostrel::testing
