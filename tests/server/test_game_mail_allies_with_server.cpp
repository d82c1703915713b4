// The mailbox and the allies against the local game server: mail fetched into the mailbox and
// a reward it carries granted on both sides once; an alliance asked for by another player and
// accepted, registered on both sides; the allies and other players' records fetched; failures
// reach the caller as values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game_against_server.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class MailAlliesAgainstServer : public GameAgainstServer {
 protected:
  // The base is built first, so its folder tree exists by now, and the table is in place before a
  // test body starts the game. Its one achievement pays 500 cash once the tutorial step
  // agency:top:01 has been counted.
  MailAlliesAgainstServer() {
    const std::filesystem::path table =
        tree.folders().base(platform::Folder::Resource) / "no-game-data" / "achievements.json";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table) << R"([{"id": 1001, "rewards": [{"cash": 500}],
                               "lock": {"type": "tutorial", "count": 1,
                                        "param": {"id": "agency:top:01"}}}])";
  }

  // The player's own account (id 1) and another player's (id 2).
  void twoPlayers() {
    // The game's account has to exist before the rival's: the tests rely on id 1 for the game and
    // id 2 for the rival. A failed ASSERT leaves this helper, not the test that called it.
    firstStart();
    ASSERT_TRUE(other.createAccount({{"name", "Rival"}}).answered());
    ASSERT_EQ(other.id(), 2);
  }
  // Sends a user action through the game and returns the result of its reply. The optional starts
  // empty, so a callback that never ran differs from success, which is an empty string. A failure
  // is reported with EXPECT because a function that returns a value cannot use ASSERT.
  Json request(const std::string& action, const Json& payload = Json::object()) {
    std::optional<std::string> err;
    Json result;
    game2.requestServer("user", action, payload, [&](const std::string& e, const Json& r) {
      err = e;
      result = r;
    });
    settle();
    EXPECT_EQ(err, std::string()) << action;
    return result;
  }
  void login() {
    std::optional<std::string> err;
    game2.loginAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
  }
  // As the mail screen fetches: every undelivered message into the mailbox.
  void fetchMail() { game2.appendMessages(request("getMessages", {{"clearAll", true}})["msgs"]); }
  // A player the server does not know reads as null, so a comparison fails instead of an empty
  // optional being read.
  Json serverRecord(std::int64_t id = 1) { return gameServer.playerRecord(id).value_or(Json()); }

  // Talks to the server directly, past the game's transport, on the shared server clock, so the
  // rival can act on its own.
  server_peer::SignedPeer other{rig::directSend(gameServer), rig::kKey, serverClock.peerClock(), 51};
};

TEST_F(MailAlliesAgainstServer, AMailRewardIsGrantedOnBothSidesOnce) {
  firstStart();
  game2.doOnceTutorial("agency:top:01");
  login();
  EXPECT_TRUE(game2.hasNewMessages());
  fetchMail();
  const Json box = game2.getMessages();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0]["msg"]["reward"], (Json{{"cash", 500}}));
  EXPECT_TRUE(box[0]["time"].is_number()) << "stamped on arrival";

  // The server books the 500 on its own record while it answers; the game's copy changes when the
  // returned reward is passed to getRewards as a list.
  Json reward = request("clearMessage", {{"msg", box[0]}});
  ASSERT_TRUE(reward.contains("reward"));
  Json granted = Json::array({reward["reward"]});
  game2.getRewards(granted);  // as the mail screen books it
  EXPECT_EQ(game2.getCash(), 500);
  EXPECT_EQ(serverRecord()["credits"]["cash"], 500);
  EXPECT_EQ(request("clearMessage", {{"msg", box[0]}}), Json::object()) << "read again: nothing";
  EXPECT_EQ(serverRecord()["credits"]["cash"], 500);

  game2.removeMessage(box[0]);
  EXPECT_EQ(game2.getMessages(), Json::array());
  login();
  EXPECT_EQ(game2.getCash(), 500) << "the next sync agrees";
  EXPECT_FALSE(game2.hasNewMessages());
}

TEST_F(MailAlliesAgainstServer, AnAcceptedAllianceIsRegisteredOnBothSides) {
  twoPlayers();
  ASSERT_EQ(other.request("user", "sendAllyRequest", {{"otherId", 1}}).reply["result"],
            Json::object());
  login();
  fetchMail();
  const Json box = game2.getMessages();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0]["msg"]["ally"], true);
  EXPECT_EQ(box[0]["senderName"], "Rival");

  const Json ally = request("acceptAllyRequest", {{"otherId", box[0]["senderId"]}});
  ASSERT_EQ(ally.value("id", Json()), 2);
  game2.addAlly(ally);
  EXPECT_TRUE(game2.isAlly(2));
  EXPECT_EQ(game2.allyRegisteredTime(2), game2.getTime());
  EXPECT_EQ(game2.countAllies(), 1);
  EXPECT_TRUE(serverRecord(1)["allies"].contains("2"));
  EXPECT_TRUE(serverRecord(2)["allies"].contains("1"));

  std::optional<std::string> err;
  Json allies;
  game2.getServerAllies([&](const std::string& e, const Json& a) {
    err = e;
    allies = a;
  });
  settle();
  EXPECT_EQ(err, std::string());
  ASSERT_EQ(allies.size(), 1u);
  EXPECT_EQ(allies[0]["name"], "Rival");
  std::vector<std::string> order;
  // Keeps just the two paths whose order matters. fetchMail has already added one getMessages, so
  // the checks look at the last two entries, not the first.
  for (const auto& in : gameServer.received()) {
    if (in.path.ends_with("/getMessages") || in.path.ends_with("/getAllies")) order.push_back(in.path);
  }
  // Guards the index below: with fewer than two entries, size() - 2 would wrap around to a huge
  // unsigned number.
  ASSERT_GE(order.size(), 2u);
  EXPECT_TRUE(order[order.size() - 2].ends_with("/getMessages")) << "the mail first";
  EXPECT_TRUE(order.back().ends_with("/getAllies"));

  // The server drops the alliance from the rival's record too, while the game's own list changes
  // through removeAlly.
  EXPECT_EQ(request("removeAlly", {{"otherId", 2}}), Json::object());
  game2.removeAlly(ally);
  EXPECT_FALSE(game2.isAlly(2));
  EXPECT_FALSE(serverRecord(2)["allies"].contains("1"));
}

TEST_F(MailAlliesAgainstServer, ARegisteredAllyKeepsItsFirstTime) {
  firstStart();
  struct Case {
    const char* name;
    Json ally;
    bool registered;
  } cases[] = {
      {"number id", Json{{"id", 7}}, true},
      {"decimal text id", Json{{"id", "8"}}, true},
      {"zero", Json{{"id", 0}}, false},
      {"negative", Json{{"id", -3}}, false},
      {"fraction", Json{{"id", 2.5}}, false},
      {"text that is no number", Json{{"id", "x9"}}, false},
      {"no id", Json::object(), false},
  };
  for (const Case& c : cases) {
    // Registered allies pile up over the cases, so each one is measured against the count just
    // before it.
    const int before = game2.countAllies();
    game2.addAlly(c.ally);
    EXPECT_EQ(game2.countAllies(), before + (c.registered ? 1 : 0)) << c.name;
  }
  EXPECT_FALSE(game2.isAlly(9)) << "never registered";
  const std::int64_t first = game2.allyRegisteredTime(7);
  EXPECT_GT(first, 0);
  serverClock.step(60000);
  request("getAllies");  // any reply moves the game clock to the server's
  // Without a later clock the first time and a new one would be equal, and the check after the
  // repeated adds would prove nothing.
  ASSERT_GT(game2.getTime(), first);
  game2.addAlly(Json{{"id", 7}});
  game2.addAlly(Json{{"id", "7"}});
  EXPECT_EQ(game2.allyRegisteredTime(7), first) << "a second add keeps the first time";
}

TEST_F(MailAlliesAgainstServer, FailuresReachTheCallerAsValues) {
  twoPlayers();
  std::optional<Json> profile;
  game2.getOtherPlayer(2, [&](const Json& p) { profile = p; });
  settle();
  ASSERT_TRUE(profile);
  EXPECT_EQ((*profile)["name"], "Rival");
  EXPECT_FALSE(profile->contains("isError"));

  game2.getOtherPlayer(99, [&](const Json& p) { profile = p; });
  settle();
  EXPECT_EQ(profile, (Json{{"isError", "no profile"}})) << "a refusal is still a record";

  // The request itself succeeds and just its result is turned into null, which the game has to
  // report as an error of its own.
  rewrite = [](const std::string& path, Json& result) {
    if (path.ends_with("/getAllies")) result = nullptr;
  };
  std::optional<std::string> err;
  game2.getServerAllies([&](const std::string& e, const Json&) { err = e; });
  settle();
  EXPECT_EQ(err, "no allies");
}

}  // namespace
}  // namespace vostrel::testing
