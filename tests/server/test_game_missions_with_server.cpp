// The Game's missions against the local game server: a start takes the entry fee once and sets
// the battle up, an end books the battle's rewards, the heroes' gains, unlocks and progress the
// same on both sides (a retried request once), and the next login sync leaves the game's copy
// as it was; refusals change nothing on the game's side.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "seeded_game_against_server.hpp"

namespace vostrel::testing {
namespace {

constexpr const char* kSid = "test.server.1";
constexpr int kLeader = 10;
constexpr int kSecond = 20;
constexpr int kRecruit = 30;
constexpr int kRewardItem = 1;
constexpr std::int64_t kRulesSeed = 7;

// A mission file with a weighted effect and a weighted placed unit, so that the set-up's draws
// show in the state.
const char* const kMissionFile = R"({
  "danger": 2,
  "tokens": {
    "effects": [
      {"pick": [{"ratio": 0.5, "effectsKind": 2}, {"ratio": 0.5, "effectsKind": 3}], "i": 3, "j": 2}
    ],
    "placed": [
      {"pick": [{"ratio": 0.3, "charId": 10010}, {"ratio": 0.7, "charId": 10020}],
       "team": 20, "i": 7, "j": 3}
    ]
  }
})";

class MissionsAgainstServer : public SeededGameAgainstServer {
 protected:
  // Installs a responder that takes the whole path through the server: decode the request, let the
  // server handle it, then build the reply. The mission table is also filled here, before a test
  // seeds the player and starts a mission.
  MissionsAgainstServer() {
    // As the seeded rig answers, plus dropped replies (the game re-sends the same request id)
    // and a test's change to a reply's result.
    transport->setResponder([this](const platform::TransportRequest& request) {
      const server::HttpIn in = serverRequestOf(request);
      const server::HttpOut out = gameServer.handle(in);
      platform::FakeReply reply{.status = out.status, .body = out.body};
      // The change is made after the server has handled the request, so it alters what the game
      // reads and not what the server stored. A reply without a result passes unchanged.
      if (rewrite) {
        Json body = rig::decoded(out.body);
        if (body.contains("result")) rewrite(in.path, body["result"]);
        reply.body = body.dump();
      }
      // A drop happens after handling as well: the server has booked the request, but the game
      // sees a network failure and sends it again. This is the case in which a fee or reward could
      // be booked twice.
      if (out.drop) reply.failure = platform::HttpError::Network;
      return std::optional<platform::FakeReply>(reply);
    });
    // Without a storage the table is used all the same; only its save fails.
    (void)shipped.update(std::string("missions.") + kSid, Json::parse(kMissionFile));
  }

  // Given fields are laid over the defaults by top-level key, so a case names just what it tests.
  // For example, a cost of 1200 adds the fee and keeps the sid and danger 2.
  static Json entry(Json fields = Json::object()) {
    Json mission{{"sid", kSid}, {"name", "missions.test"}, {"danger", 2}};
    mission.update(fields);
    return mission;
  }

  // Runs a whole start and returns its error, empty on success. The rules are reseeded each time,
  // so two starts in one test begin from the same random numbers. If the callback never runs, "no
  // answer" comes back, which fails the caller's comparison too.
  std::string start(const Json& mission, std::optional<std::int64_t> ghostId = std::nullopt) {
    rules = Random(kRulesSeed);
    std::optional<std::string> err;
    agents.startMission(MissionStart{.mission = mission, .team = agents.getTeam(),
                                     .boosts = agents.getBoosts(), .ghostId = ghostId},
                        rules, [&](const std::string& e) { err = e; });
    settle();
    settle();
    EXPECT_TRUE(err.has_value()) << "the start completes";
    return err.value_or("no answer");
  }

  // Built anew from the game's stored characters at each call, so an end carries their values from
  // that moment. The leader and the second hero fill the first two places and the others stay
  // empty.
  MissionTeam team() const {
    return {CharacterBase::fromStored(agents.player()["characters"][std::to_string(kLeader)]),
            CharacterBase::fromStored(agents.player()["characters"][std::to_string(kSecond)]),
            std::nullopt, std::nullopt};
  }

  // Ends the mission and returns the error together with the rewards as booked. It settles twice,
  // as start does; a lost reply leads to a second request before the callback runs.
  std::pair<std::string, Json> end(const Json& rewards, bool failure = false) {
    std::optional<std::string> err;
    Json booked;
    agents.endMission(MissionEnd{.rewards = rewards, .team = team(), .failure = failure,
                                 .missionKey = Json(), .missionId = kSid, .isDebugTest = false},
                      [&](const std::string& e, const Json& r) {
                        err = e;
                        booked = r;
                      });
    settle();
    settle();
    EXPECT_TRUE(err.has_value()) << "the end completes";
    return {err.value_or("no answer"), booked};
  }

  // Counts requests that reached the server, including those whose reply was dropped. The leading
  // slash makes the whole action name match, so a longer name that merely ends the same way is not
  // counted.
  std::size_t received(std::string_view action) const {
    std::size_t count = 0;
    for (const auto& in : gameServer.received())
      if (in.path.ends_with("/" + std::string(action))) ++count;
    return count;
  }

  // Copies the current switches and sets one field, so the other settings survive. It is not tied
  // to an action, so call it right before the request that should lose its reply.
  void dropNextReply() {
    server::Switches switches = gameServer.switches();
    switches.dropNext = 1;
    gameServer.setSwitches(switches);
  }

  // What the game sees of the player apart from the unsent progress.
  Json seen(std::string_view sid) {
    return Json{{"credits", agents.player()["credits"]},
                {"characters", agents.player()["characters"]},
                {"items", agents.player()["items"]},
                {"cleared", agents.isMissionCleared(sid)},
                {"last", agents.getMissionLastTime(sid).value_or(0)}};
  }

  Random rules;
  std::function<void(const std::string& path, Json& result)> rewrite;
};

// The battle's record of a won mission: cash, an item, the leader's gains and skill-use
// shares, a recruit.
Json wonRewards() {
  // Some values are stored in another form than the battle gives them: 25.5 experience becomes 26,
  // and the item is kept by id without its shown name.
  return Json{{"cash", 700},
              {"items", {{{"id", kRewardItem}, {"name", "shown"}}}},
              {"finalXp", {{"10", 25.5}, {"20", 4}}},
              {"skillPoints", {{"10", 2}}},
              {"skillUseTable", {{"10", Json(std::vector<double>(17, 0.5))}}},
              {"characterId", kRecruit},
              {"isPerfect", true}};
}

TEST_F(MissionsAgainstServer, AStartTakesTheFeeOnceEvenWhenTheReplyIsLost) {
  startWith(Json{{"cash", 5000}});
  dropNextReply();
  ASSERT_EQ(start(entry({{"cost", 1200}})), "");
  EXPECT_EQ(received("startMission"), 2u) << "the lost reply made the game send again";
  // 5000 - 1200 leaves 3800 on both sides; a fee taken again for the repeated request would leave
  // 2600.
  EXPECT_EQ(agents.getCash(), 3800);
  EXPECT_EQ(serverRecord()["credits"]["cash"], 3800);
  const Json& state = agents.getMissionState();
  EXPECT_EQ(state["sid"], kSid);
  EXPECT_EQ(state["mission"]["timeBoosts"], Json::object());
  EXPECT_EQ(state["mission"]["tokens"]["characters"][0]["charId"], kLeader);
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(MissionsAgainstServer, AStartTheServerRefusesChangesNothing) {
  startWith(Json{{"cash", 1000}, {"keys", {{"7", 1}}}});
  ASSERT_EQ(start(entry({{"key", 7}, {"cost", 1000}, {"prevMission", ""}})), "")
      << "a held key and a fee of all the cash";
  // The accepted start left a battle state and spent the cash. Both are reset, the cash on the
  // server and then through a sync in the game, so that the cases start from 1000 and no state.
  agents.clearMissionState();
  seedServer(Json{{"cash", 1000}});
  sync();
  struct Case {
    const char* what;
    Json fields;
    std::optional<std::int64_t> ghostId;
  };
  const std::vector<Case> cases{
      {"a fee beyond the cash", {{"cost", 1001}}, std::nullopt},
      {"a fee that is no whole number", {{"cost", 10.5}}, std::nullopt},
      {"a key not held", {{"key", 8}}, std::nullopt},
      {"the mission before not cleared", {{"prevMission", "test.server.0"}}, std::nullopt},
      {"an event that is over", {{"eventId", "special.event.1"}}, std::nullopt},
      {"a rival that does not exist", Json::object(), 404},
  };
  for (const Case& c : cases) {
    const Json before = serverRecord();
    EXPECT_EQ(start(entry(c.fields), c.ghostId), MissionRequests::kNetworkError) << c.what;
    EXPECT_EQ(serverRecord()["credits"], before["credits"]) << c.what;
    EXPECT_EQ(agents.getCash(), 1000) << c.what;
    EXPECT_TRUE(agents.getMissionState().is_null()) << c.what;
  }
}

TEST_F(MissionsAgainstServer, AMissionReplyTheGameCannotReadIsAFailedRequest) {
  startWith(Json{{"cash", 1000}});
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
  };
  const std::vector<Case> cases{
      {"no sid", [](Json& r) { r["mission"].erase("sid"); }},
      {"an empty sid", [](Json& r) { r["mission"]["sid"] = ""; }},
      {"a fee with a fraction", [](Json& r) { r["mission"]["cost"] = 12.5; }},
      {"a fee as text", [](Json& r) { r["mission"]["cost"] = "100"; }},
      {"a fee below 0", [](Json& r) { r["mission"]["cost"] = -100; }},
      {"no mission", [](Json& r) { r.erase("mission"); }},
  };
  for (const Case& c : cases) {
    // The server gets the plain entry, and the unreadable field is put into its reply. A fee of
    // -100 that got through would raise the cash from 1000 to 1100, so the unchanged cash shows
    // that it was rejected.
    rewrite = [&c](const std::string& path, Json& result) {
      if (path.ends_with("/startMission")) c.change(result);
    };
    EXPECT_EQ(start(entry()), MissionRequests::kNetworkError) << c.what;
    EXPECT_EQ(agents.getCash(), 1000) << c.what;
    EXPECT_TRUE(agents.getMissionState().is_null()) << c.what;
  }
}

TEST_F(MissionsAgainstServer, TheGameChecksTheReturnedMissionAgainBeforeItPays) {
  startWith(Json{{"cash", 1000}});
  struct Case {
    const char* what;
    Json fields;
    std::string_view err;
  };
  const std::vector<Case> cases{
      {"every weekday closed", {{"days", {0, 0, 0, 0, 0, 0, 0}}}, MissionRequests::kNoLongerAvailable},
      {"an event no longer open", {{"eventId", "special.event.1"}}, MissionRequests::kNoLongerAvailable},
      {"a fee beyond the cash", {{"cost", 1001}}, MissionRequests::kEntryFeeTooHigh},
  };
  for (const Case& c : cases) {
    // The request goes out without these fields, so the server agrees to it, and the game meets
    // them first in the reply. It has to compare the returned fee of 1001 with its cash of 1000
    // before it takes anything.
    rewrite = [&c](const std::string& path, Json& result) {
      if (path.ends_with("/startMission")) result["mission"].update(c.fields);
    };
    EXPECT_EQ(start(entry()), c.err) << c.what;
    EXPECT_EQ(agents.getCash(), 1000) << c.what;
    EXPECT_TRUE(agents.getMissionState().is_null()) << c.what;
  }
}

TEST_F(MissionsAgainstServer, AMissionIsTakenThroughStartAndEnd) {
  startWith(Json{{"cash", 2000}});
  ASSERT_EQ(start(entry({{"cost", 500}})), "");
  dropNextReply();
  const auto [err, booked] = end(wonRewards());
  ASSERT_EQ(err, "");
  EXPECT_EQ(received("endMission"), 2u) << "the lost reply made the game send again";

  const Json stored = serverRecord();
  EXPECT_EQ(stored["credits"]["cash"], 2000 - 500 + 700) << "the rewards are booked once";
  EXPECT_EQ(stored["items"]["inventory"], (Json::array({{{"id", kRewardItem}}})));
  const Json& leader = stored["characters"]["10"];
  EXPECT_EQ(leader["xp"], 26) << "experience rounded up";
  EXPECT_EQ(leader["sp"], 2);
  EXPECT_EQ(leader["skillUseTable"], Json(std::vector<double>(17, 0.5)));
  EXPECT_EQ(stored["characters"]["20"]["xp"], 4);
  EXPECT_TRUE(stored["characters"].contains("30")) << "the recruit joined";
  const Json& progress = stored["progress"]["m"][kSid];
  EXPECT_EQ(progress["c"], 1);
  EXPECT_EQ(progress["p"], 1);
  EXPECT_EQ(progress["f"], 0);
  EXPECT_TRUE(progress.contains("i"));

  EXPECT_EQ(booked["character"]["charId"], kRecruit);
  EXPECT_EQ(agents.getCash(), 2200);
  EXPECT_TRUE(agents.isMissionCleared(kSid));
  EXPECT_TRUE(agents.getMissionState().is_null()) << "the battle's state is dropped";
  expectBothSidesAgree();

  const Json before = seen(kSid);
  sync();
  EXPECT_EQ(seen(kSid), before) << "the next sync changes nothing";
  EXPECT_EQ(serverRecord()["credits"]["cash"], 2200);

  // Played now, the mission is within its cool-down for the server too.
  EXPECT_EQ(start(entry({{"coolDown", 3600000}})), MissionRequests::kNetworkError);
}

TEST_F(MissionsAgainstServer, AnEndBooksTheUnlocksTheGameLearnsAtTheNextSync) {
  startWith(Json{{"cash", 0},
                 {"characters", {{"10", {{"skillRanks", {1, -1, -1, 0, 0}}}}}}});
  ASSERT_EQ(start(entry()), "");
  Json rewards{{"missionKey", "arc9"},
               {"skillUnlock", {{{"charId", kLeader}, {"skill", 2}}}},
               {"alterUnlock", {{{"charId", kLeader}, {"alterId", 3}}}}};
  // The mission ends as a failure, yet the key and both unlocks are booked; what is withheld is
  // the clearing.
  ASSERT_EQ(end(rewards, true).first, "");
  const Json stored = serverRecord();
  EXPECT_EQ(stored["progress"]["keys"]["arc9"], 1);
  // Skill 2 is the second entry, so the numbers count from 1: index 1 goes from -1 to 0 and the
  // others stay.
  EXPECT_EQ(stored["characters"]["10"]["skillRanks"], (Json{1, 0, -1, 0, 0}));
  EXPECT_EQ(stored["characters"]["10"]["alterList"], (Json{3}));
  const Json& progress = stored["progress"]["m"][kSid];
  EXPECT_EQ(progress["f"], 1);
  EXPECT_FALSE(progress.contains("i")) << "a failure does not clear the mission";
  EXPECT_FALSE(agents.isMissionCleared(kSid));
  sync();
  EXPECT_TRUE(agents.hasMissionKey("arc9"));
  EXPECT_EQ(agents.getCharacter(kLeader)->skillRanks[1], 0);
}

TEST_F(MissionsAgainstServer, AnEndTheServerDoesNotAnswerBooksNothing) {
  startWith(Json{{"cash", 100}});
  ASSERT_EQ(start(entry()), "");
  // The reply arrives, but with an empty result in place of the booked rewards. The game treats
  // that as a connection error and keeps both its cash and its battle state.
  rewrite = [](const std::string& path, Json& result) {
    if (path.ends_with("/endMission")) result = Json::object();
  };
  const auto [err, booked] = end(wonRewards());
  EXPECT_EQ(err, MissionRequests::kConnectionError);
  EXPECT_EQ(agents.getCash(), 100);
  EXPECT_FALSE(agents.isMissionCleared(kSid));
  EXPECT_FALSE(agents.getMissionState().is_null()) << "the battle can send again";
}

TEST_F(MissionsAgainstServer, ASavedStateResumesTheSameSetUp) {
  startWith(Json{{"cash", 0}});
  ASSERT_EQ(start(entry()), "");
  agents.commitMissionRewards(Json{{"cash", 40}});
  const Json state = agents.getMissionState();

  // A fresh generator with the seed that start used repeats the draws from the beginning. Reusing
  // the fixture's generator would go on from where the start left it and could pick other tokens.
  Random again(kRulesSeed);
  ASSERT_FALSE(agents.setupMission(entry({{"timeBoosts", Json::object()}}), team(), again));
  EXPECT_EQ(agents.getMissionState()["mission"]["tokens"], state["mission"]["tokens"])
      << "the same seed draws the same set-up";

  // The set-up above made a new battle state, so the copied one is put back before saving. By the
  // end 40 cash has been committed twice, yet the rewards read 40 and not 80.
  agents.setMissionState(state);
  agents.commitMissionRewards(Json{{"cash", 40}});
  const std::optional<Json> saved = agents.prepareSaveState();
  ASSERT_TRUE(saved);
  agents.clearMissionState();
  agents.restoreSaveState(*saved);
  const Json& resumed = agents.getMissionState();
  EXPECT_EQ(resumed["mission"]["tokens"], state["mission"]["tokens"]);
  EXPECT_EQ(resumed["team"], state["team"]);
  EXPECT_EQ(agents.getMissionRewards(), (Json{{"cash", 40}}));
}

TEST_F(MissionsAgainstServer, TheGhostTeamAndTheRetryPriceAreBookedByTheServer) {
  startWith(Json{{"cash", 300}});
  struct GhostCase {
    std::vector<int> ids;
    std::string err;
  };
  // Order matters here: the first team is accepted and stored, and the two refused ones must leave
  // it standing. That is why the same team is expected after each case, on both sides.
  for (const GhostCase& c : {GhostCase{{kSecond, 0, kLeader, 0}, ""},
                             GhostCase{{kSecond, 99, 0, 0}, std::string(MissionRequests::kNetworkError)},
                             GhostCase{{kSecond}, std::string(MissionRequests::kNetworkError)}}) {
    std::optional<std::string> err;
    agents.updateGhostTeam(c.ids, [&](const std::string& e) { err = e; });
    settle();
    EXPECT_EQ(err, c.err) << Json(c.ids);
    EXPECT_EQ(serverRecord()["characters"]["ghostTeam"], (Json{kSecond, 0, kLeader, 0}));
    EXPECT_EQ(agents.player()["characters"]["ghostTeam"], (Json{kSecond, 0, kLeader, 0}));
  }
  struct RetryCase {
    std::int64_t price;
    std::string err;
    std::int64_t cashAfter;
  };
  // The cash carries over between the cases: 300 - 200 leaves 100, and then a price of 101 is one
  // too many and takes nothing.
  for (const RetryCase& c : {RetryCase{200, "", 100},
                             RetryCase{101, std::string(MissionRequests::kNetworkError), 100}}) {
    std::optional<std::string> err;
    agents.retryMission(kSid, c.price, 2, [&](const std::string& e) { err = e; });
    settle();
    EXPECT_EQ(err, c.err) << c.price;
    EXPECT_EQ(serverRecord()["credits"]["cash"], c.cashAfter) << c.price;
  }
}

}  // namespace
}  // namespace vostrel::testing
