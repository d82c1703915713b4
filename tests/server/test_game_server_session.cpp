// The Game's server front against the local game server, its exchanges handed over in-process
// at a delay the test chooses: the first start's account and login sync, the unsent changes a
// sync confirms, the adopted earlier account, the shield and spinner, the login's lapse, the
// refused requests, the sync reply's fields of the wrong type, the rename, and the developer
// stand-ins (fake game-network ids, rewards granted on the device).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "game_against_server.hpp"
#include "platform/guard.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// The first start takes two steps, the account request and then a login sync, and the test checks
// each from outside: the server's record, the analytics events, the body of the sync and the state
// the game would save.
TEST_F(GameAgainstServer, AFirstStartMakesTheAccountAndLogsInWithOnlyTheHashesAndRewardLists) {
  firstStart();
  const std::optional<Json> stored = gameServer.playerRecord(1);
  ASSERT_TRUE(stored.has_value()) << "the server's database holds the account";
  EXPECT_EQ(game2.getPlayerId().first, 1);
  EXPECT_TRUE(game2.loggedIn());
  std::vector<std::string> accountEvents;
  // Other events may lie between these two, so only the account events are kept, in the order they
  // were raised.
  for (const std::string& name : analytics.names()) {
    if (name.starts_with("design:account:")) accountEvents.push_back(name);
  }
  EXPECT_EQ(accountEvents,
            (std::vector<std::string>{"design:account:new", "design:account:login"}));

  const std::vector<Json> syncs = bodiesOf("sync");
  ASSERT_FALSE(syncs.empty()) << "the account reply is applied as is; a login sync follows";
  std::vector<std::string> sent;
  // Names starting with "$" are left out, so the comparison below covers only the payload's own
  // fields. A field added to the login sync makes this test fail until it is listed here.
  for (const auto& [key, value] : syncs.back().items()) {
    if (!key.starts_with('$')) sent.push_back(key);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"ab", "achievementRewards", "dailyChallengeRewards",
                                            "missionHash", "specHash"}));

  const std::optional<Json> saved = game2.prepareSaveState();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["player"], *stored) << "the record the game saves is the server's";
}

// A sync may clear only the flags it carried. The login leaves at 0 ms with "intro:done",
// "menu:shop:01" is set at 100 ms, and the reply is held back for 500 ms. Clearing all unsent
// flags on the reply would lose the second one, as the server never got it.
TEST_F(GameAgainstServer, AFlagSetWhileTheSyncIsInFlightStaysUnsent) {
  firstStart();
  game2.setTutorial("intro:done", true);
  delayMs = 500;
  std::optional<std::string> err;
  game2.loginAccount([&](const std::string& e) { err = e; });
  run(100);
  game2.setTutorial("menu:shop:01", true);
  settle();
  ASSERT_EQ(err, std::string());
  EXPECT_EQ(bodiesOf("sync").back()["tutorial"], (Json{{"intro:done", true}}));
  const std::optional<Json> saved = game2.prepareSaveState();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["dirtyTutorial"], (Json{{"menu:shop:01", true}}))
      << "only what the server took leaves the unsent flags";
  // Both flags read as done, whether the server has confirmed them or they still wait to be sent.
  EXPECT_TRUE(game2.isTutorialDone("intro:done"));
  EXPECT_TRUE(game2.isTutorialDone("menu:shop:01"));
}

TEST_F(GameAgainstServer, AFoundAccountIsAdoptedSavedAndTheGameRestartsWithoutASync) {
  // Stands in for the server's answer to the account request: an earlier account, number 42, was
  // found for this player.
  accountReply = Json{{"status", "ok"},
                      {"account", {{"id", 42}, {"uuid", "6946F7B8-1A2B-3C44-5D6E-8F0011223344"}}},
                      {"foundAccount", true},
                      {"time", rig::kStartMs}};
  std::optional<std::string> err;
  game2.createAccount([&](const std::string& e) { err = e; });
  settle();
  // At this point the message is still open, and the restart has to wait for its answer.
  EXPECT_EQ(std::find(systemEvents.begin(), systemEvents.end(), "reboot"), systemEvents.end())
      << "the player is told first";
  pressKey("back");
  settle();
  // The completion is left uncalled on this path, so a caller of "createAccount" cannot count on
  // it when an account is found.
  EXPECT_FALSE(err.has_value()) << "no login follows: the next start logs in";
  EXPECT_TRUE(bodiesOf("sync").empty());
  EXPECT_EQ(game2.getPlayerId().first, 42);
  const auto saveAt = std::find(systemEvents.begin(), systemEvents.end(), "applicationSave");
  const auto rebootAt = std::find(systemEvents.begin(), systemEvents.end(), "reboot");
  ASSERT_NE(saveAt, systemEvents.end());
  ASSERT_NE(rebootAt, systemEvents.end());
  // The save has to come first: a restart before it would start again without the adopted account.
  EXPECT_LT(saveAt, rebootAt);
}

// One reply delay and the moment, before that reply, at which the screen is looked at.
struct Timing {
  double replyAfterMs;
  double lookAtMs;
  bool spinner;
};

TEST_F(GameAgainstServer, TheSpinnerShowsOnlyWhenTheReplyTakesLongAndTheShieldAlwaysGoes) {
  firstStart();
  // The spinner's delay lies somewhere between the two looks: not yet shown at 1400 ms, shown at
  // 2100 ms. Both looks fall before their reply, at 1500 and 2500 ms, so the request is still
  // running. The shield is up in both cases.
  const Timing cases[] = {
      {1500, 1400, false},
      {2500, 2100, true},
  };
  for (const Timing& c : cases) {
    SCOPED_TRACE(c.replyAfterMs);
    delayMs = c.replyAfterMs;
    bool done = false;
    game2.requestServer("user", "sync", Json::object(),
                        [&](const std::string&, const Json&) {
                          // Checked inside the completion, because a completion may open a dialog
                          // or start the next request and must not find the old shield in its way.
                          EXPECT_FALSE(networkShieldShown()) << "gone before the completion";
                          done = true;
                        });
    run(c.lookAtMs);
    EXPECT_TRUE(networkShieldShown());
    EXPECT_EQ(spinnerShown(), c.spinner);
    settle();
    EXPECT_TRUE(done);
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(networkShieldShown());
  }
}

TEST_F(GameAgainstServer, ACompletionThatThrowsRaisesOneUnhandledErrorAndLeavesNoShield) {
  firstStart();
  std::vector<std::string> errors;
  // The handler is global and this one holds a reference to the local "errors", so the previous
  // one is put back before the test ends.
  const auto previous = platform::setUnhandledErrorHandler(
      [&](const platform::UnhandledError& e) { errors.push_back(e.message); });
  game2.requestServer("user", "sync", Json::object(),
                      [](const std::string&, const Json&) { throw std::runtime_error("boom"); });
  settle();
  platform::setUnhandledErrorHandler(previous);
  // Exactly one entry: the exception is reported once and does not travel on into the game loop.
  EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
  EXPECT_FALSE(networkShieldShown());
}

TEST_F(GameAgainstServer, ALoginLapsesAfterThirtySixSecondsOfServerTime) {
  firstStart();
  ASSERT_TRUE(game2.loggedIn());
  // The login still holds at 30 s, and the 7 s that follow carry it past the 36 s limit.
  run(30000);
  EXPECT_TRUE(game2.loggedIn());
  run(7000);
  EXPECT_FALSE(game2.loggedIn()) << "37 s after the login";
  // Marking the login by hand starts it anew, without a request.
  game2.loggedIn(true);
  EXPECT_TRUE(game2.loggedIn());
}

TEST_F(GameAgainstServer, RequestsTheGameDoesNotSendAreRefusedUnsent) {
  firstStart();
  struct Refused {
    const char* service;
    const char* action;
    Json payload;
  };
  // The first two cases name an action and a service the game does not know. The others use
  // payloads that do not fit the action: a rename, for instance, sends just "name", so the added
  // "admin" gets it refused.
  const Refused cases[] = {
      {"user", "dropDatabase", Json::object()},
      {"shopping", "sync", Json::object()},
      {"user", "getOther", {{"$id", 1}, {"otherId", 3}}},
      {"user", "sendMessage", {{"otherId", 3}, {"msg", "hi"}, {"$sig", "x"}}},
      {"user", "updateName", {{"name", "Rook"}, {"admin", true}}},
      {"user", "getAllies", {{"otherId", 3}}},
      {"ranking", "add", {{"points", 5}, {"today", 3}}},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.service) + " " + c.action);
    // The first start has already sent requests, so the count is compared with its value just
    // before the call.
    const std::size_t sent = transport->started().size();
    std::optional<std::string> err;
    game2.requestServer(c.service, c.action, c.payload,
                        [&](const std::string& e, const Json&) { err = e; });
    // Nothing is run or settled in between: the refusal reaches the completion before
    // "requestServer" returns.
    EXPECT_EQ(err, std::string(kBadRequest));
    EXPECT_EQ(transport->started().size(), sent);
    EXPECT_FALSE(networkShieldShown());
  }
}

TEST_F(GameAgainstServer, ASyncFieldOfTheWrongTypeIsIgnoredAndTheRestApplies) {
  struct Bad {
    const char* what;
    Json data;
    const char* news;    // the ticker after
    std::int64_t player; // the account id after
  };
  // Each case pairs one bad field with one good one. With "player" a string, the account id stays
  // 0 while the news shows as " hello ", padded with a space on each side; with "news" a number,
  // the ticker stays empty while the id becomes 9.
  const Bad cases[] = {
      {"player", {{"player", "nobody"}, {"news", "hello"}}, " hello ", 0},
      {"news", {{"news", 5}, {"player", {{"account", {{"id", 9}}}}}}, "", 9},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    GameUses uses = servedUses();
    // A new game for each case, so that nothing applied by the first can hide what the second
    // ignores.
    Game fresh{uses};
    bool done = false;
    // The data is handed over directly, without a request, and the completion runs before the call
    // returns.
    fresh.sync(c.data, true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(fresh.getNewsTicker(), c.news);
    EXPECT_EQ(fresh.getPlayerId().first, c.player);
  }
}

TEST_F(GameAgainstServer, ARenameTheServerTakesIsKeptAndARefusedOneLeavesTheOldName) {
  firstStart();
  const std::string first = game2.getPlayerName();
  ASSERT_EQ(gameServer.playerRecord(1)->at("account")["name"], first)
      << "the account was made with the default name";
  // The renames run in order on one account, so a refused name is expected to leave the name of
  // the last accepted one, here "Rook". A name of nothing but blanks is refused, but blanks around
  // a name are kept.
  struct Rename {
    const char* name;
    bool ok;
    std::string after;
  } cases[] = {
      {"Rook", true, "Rook"},
      {"abcdefghijklmnopq", false, "Rook"},  // 17 bytes
      {" \t ", false, "Rook"},
      {" Ann ", true, " Ann "},
  };
  for (const Rename& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays empty until the completion runs, so a completion that never comes is told apart from a
    // refusal.
    std::optional<bool> ok;
    game2.setPlayerName(c.name, [&](bool taken) { ok = taken; });
    settle();
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(game2.getPlayerName(), c.after);
    EXPECT_EQ(gameServer.playerRecord(1)->at("account")["name"], c.after);
  }
  EXPECT_EQ(bodiesOf("updateName").back(), (Json{{"name", " Ann "}})) << "sent as typed";

  // Gives null when there is nothing to save, which makes the comparisons with the server's record
  // fail.
  const auto savedPlayer = [&] {
    const std::optional<Json> saved = game2.prepareSaveState();
    return saved ? (*saved)["player"] : Json();
  };
  EXPECT_EQ(savedPlayer(), *gameServer.playerRecord(1)) << "the game saves the server's record";
  const Json before = game2.getPlayerCopy();
  std::optional<std::string> err;
  game2.loginAccount([&](const std::string& e) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());
  // Were the rename kept on one side only, the sync would change the record here.
  EXPECT_EQ(game2.getPlayerCopy(), before) << "a sync after the rename changes nothing";
  EXPECT_EQ(savedPlayer(), *gameServer.playerRecord(1));
}

// There is no first start here, so the game has no account. The rename fails without a request,
// and the empty name is replaced by the fallback.
TEST_F(GameAgainstServer, AFailedRenameOfAnAccountWithoutANameGivesItAgentX) {
  std::optional<bool> ok;
  game2.setPlayerName("Rook", [&](bool taken) { ok = taken; });
  settle();
  EXPECT_EQ(ok, false) << "no account to rename";
  EXPECT_EQ(game2.getPlayerName(), std::string(kFallbackAccountName));
  // The literal is checked besides the constant, so a change of the constant shows up here.
  EXPECT_EQ(game2.getPlayerName(), "Agent-X");
  EXPECT_TRUE(bodiesOf("updateName").empty());
}

TEST_F(GameAgainstServer, DeveloperFakeGameNetworkIdsGoWithTheNewAccount) {
  // A null id means that this fake is not set. When both are set, only the Game Center one is
  // sent.
  struct Fake {
    const char* what;
    Json gameCenter;
    Json googlePlay;
    Json sent;  // the game-network part of the account request
  } cases[] = {
      {"a Game Center id", "GC-fake-1", nullptr, {{"gameCenterId", "GC-fake-1"}}},
      {"a Google Play id", nullptr, "GP-fake-2", {{"googlePlayId", "GP-fake-2"}}},
      {"both: Game Center's goes", "GC-fake-3", "GP-fake-3", {{"gameCenterId", "GC-fake-3"}}},
      {"none", nullptr, nullptr, Json::object()},
  };
  for (const Fake& c : cases) {
    SCOPED_TRACE(c.what);
    // The client is shared by all cases and is set up again for each new game.
    served.init(pelkora::testing::gameOptions("127.0.0.1", "8080"));
    GameUses uses = servedUses();
    uses.server.dev = {.fakeGameCenterId = c.gameCenter, .fakeGooglePlayId = c.googlePlay};
    Game fresh{uses};
    std::optional<std::string> err;
    fresh.createAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());

    // The server's list still holds the requests of the earlier cases, so the loop runs to the end
    // and keeps the last match, which is this case's.
    Json sent = Json::object();
    for (const auto& in : gameServer.received()) {
      if (!in.path.ends_with("/account/new")) continue;
      sent = rig::decoded(in.body)["clientData"];
    }
    // The name and the language go with every new account here; without them only the game-network
    // part is left to compare, an empty object when no fake is set.
    sent.erase("name");
    sent.erase("lang");
    EXPECT_EQ(sent, c.sent);
    // A fake id has no network's proof: the server keeps none of them.
    const Json account = gameServer.playerRecord(fresh.getPlayerId().first)->at("account");
    for (const auto& [key, id] : c.sent.items()) EXPECT_FALSE(account.contains(key)) << key;
  }
}

TEST_F(GameAgainstServer, LocalRewardsAreGrantedOnTheDeviceBeforeTheLoginReplyApplies) {
  const Json ungained = Json::array({{{"id", "7"}, {"rewards", Json::array()}, {"msg", "m"}}});
  // Looks in the player record itself and not at "isTutorialDone", which also counts flags the
  // server has not confirmed. The flag is therefore found only once the login reply's player has
  // been applied.
  const auto bookedFlag = [](const Game& made) {
    return made.getPlayerCopy()["stats"]["tutorial"].contains("intro:done");
  };
  struct Local {
    bool localRewards;
    std::vector<Json> granted;
  } cases[] = {
      {true, {ungained}},
      {false, {}},
  };
  for (const Local& c : cases) {
    SCOPED_TRACE(c.localRewards);
    served.init(pelkora::testing::gameOptions("127.0.0.1", "8080"));
    std::vector<Json> granted;
    std::vector<bool> bookedWhenGranted;
    // The grant callback needs to look at the game, but the game is made from the uses that hold
    // the callback. The optional gives the callback something to refer to before the game is put
    // in it.
    std::optional<Game> fresh;
    GameUses uses = servedUses();
    uses.server.dev.localRewards = c.localRewards;
    uses.server.rewards = {
        .ungainedAchievementRewards = [&] { return ungained; },
        .ungainedDailyChallengeRewards = [] { return Json::array(); },
        .grantAchievementRewards =
            [&](const Json& rewards) {
              granted.push_back(rewards);
              bookedWhenGranted.push_back(bookedFlag(*fresh));
            }};
    fresh.emplace(uses);
    // The login sends the flag; its reply's player is the first to hold it.
    fresh->setTutorial("intro:done", true);
    std::optional<std::string> err;
    fresh->createAccount([&](const std::string& e) { err = e; });
    settle();
    ASSERT_EQ(err, std::string());
    // The list is sent in both cases; the switch decides only whether the device grants the
    // rewards as well.
    EXPECT_EQ(bodiesOf("sync").back()["achievementRewards"], ungained);
    EXPECT_EQ(granted, c.granted);
    // One false for each grant: with local rewards on, the expected list is {false}, and with them
    // off it is empty. A true would mean the reply's player had been applied before the grant.
    EXPECT_EQ(bookedWhenGranted, std::vector<bool>(c.granted.size(), false))
        << "granted before the reply's player applies";
    EXPECT_TRUE(bookedFlag(*fresh));
  }
}

}  // namespace
}  // namespace vostrel::testing
