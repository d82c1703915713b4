// "user" "sync" as the server books it: every entry of the right type is booked, every other
// one is logged and skipped (a sync refused whole would lose the client's unsent changes);
// an unlock never goes back and the reward flag stays the server's; rewards arrive once, as
// mail, with the server's own rows winning; A/B record and game-data bundles go out only when
// the client's hash differs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

// Binary mode writes the text without newline translation. The stream is a temporary that closes
// at the end of the statement, so a server started on the next line finds the whole file.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Fixture with one server and one signed-in account per test, both made at the first use. Member
// order matters: the initializer of options reads folder, clock and log, so these stand before it,
// and server_ and peer_ come last so that they are destroyed first, the peer before the server it
// sends to.
class ServerSync : public ::testing::Test {
 protected:
  // The server starts at the first use, so that a test can lay out its data folder first.
  GameServer& server() {
    // Runs once per test. The folder is new, so the account made here is the file's first, which
    // is why tests can ask for mailOf(1). The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    if (!server_) {
      server_.emplace(options);
      peer_.emplace(directSend(*server_), kKey, clock.peerClock(), 5);
      EXPECT_TRUE(peer_->createAccount().answered());
    }
    return *server_;
  }
  Json sync(const Json& payload) {
    // peer_ is empty until the server has been started, so this call has to come before the
    // request.
    server();
    const server_peer::PeerOutcome out = peer_->request("user", "sync", payload);
    EXPECT_TRUE(out.answered()) << out.status;
    return out.reply["result"];
  }
  // Reads the stored record, not a reply. server() is evaluated before the argument, so peer_ is
  // filled by the time its id is read.
  Json record() { return *server().playerRecord(peer_->id()); }

  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  ServerOptions options = [this] {
    ServerOptions made = testOptions(folder, clock, log);
    made.tablesFolder = std::filesystem::path(VOSTREL_DATA_DIR) / "spec";
    // A folder of the test's own, empty unless the test writes bundles into it before the first
    // server() call. Without them the reward rows come from the tables folder above.
    made.dataFolder = folder.path() / "data";
    std::filesystem::create_directories(made.dataFolder);
    return made;
  }();

 private:
  std::optional<GameServer> server_;
  std::optional<server_peer::SignedPeer> peer_;
};

TEST_F(ServerSync, EntriesOfTheRightTypeAreBookedAndTheOthersSkippedAndLogged) {
  const Json date{{"year", 2025}, {"month", 12}, {"day", 20}, {"yday", 354}};
  struct Case {
    const char* section;
    const char* key;
    Json sent;
    bool booked;
  } cases[] = {
      {"tutorial", "intro:01", true, true},
      {"tutorial", "intro:02", false, true},
      {"tutorial", "intro:03", "yes", false},
      {"tutorial", "intro:04", 1, false},
      {"progress", "m.whole", {{"c", 1}, {"p", 0}, {"f", 2}, {"l", kStartMs}}, true},
      {"progress", "m.zeroFraction", {{"c", 2.0}}, true},
      {"progress", "m.negative", {{"c", -1}}, false},
      {"progress", "m.fraction", {{"f", 1.5}}, false},
      {"progress", "m.text", {{"c", "1"}}, false},
      {"progress", "m.noRecord", 3, false},
      {"achievements", "1001", {{"count", 1}, {"unlocked", true}}, true},
      {"achievements", "1002", {{"count", 2}}, true},
      {"achievements", "1003", {{"count", "2"}}, false},
      {"achievements", "1004", {{"unlocked", 1}}, false},
      {"achievements", "1005", "done", false},
      {"achievements", "isLoggedIn", true, true},
      {"achievements", "dailyChallenges", {{"9999", {{"count", 1}}}}, false},
      {"dailyChallenges", "1002", {{"count", 1}, {"time", date}}, true},
      {"dailyChallenges", "1003", {{"count", 1}, {"time", 5}}, false},
      {"dailyChallenges", "1004", {{"count", -2}}, false},
  };
  Json payload = Json::object();
  // All cases travel in one sync, so each bad entry sits beside good ones and must not take them
  // down with it.
  for (const Case& c : cases) payload[c.section][c.key] = c.sent;
  sync(payload);

  const Json player = record();
  // Finds where a case's entry would be stored, or null when it is absent. Daily challenges live
  // inside the achievements map. The pointer leads into player, which must stay alive, and a case
  // with a new section needs a branch here, or map stays null.
  const auto stored = [&](const Case& c) -> const Json* {
    const Json* map = nullptr;
    if (std::string_view(c.section) == "tutorial") map = &player["stats"]["tutorial"];
    if (std::string_view(c.section) == "progress") map = &player["progress"]["m"];
    if (std::string_view(c.section) == "achievements") map = &player["achievements"];
    if (std::string_view(c.section) == "dailyChallenges") {
      map = &player["achievements"]["dailyChallenges"];
    }
    const auto it = map->find(c.key);
    return it == map->end() ? nullptr : &*it;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.key);
    // The record has a map under this very key, so finding the key proves nothing. What counts is
    // that the client's "9999" did not get into it.
    if (std::string_view(c.key) == "dailyChallenges") {
      EXPECT_FALSE(stored(c)->contains("9999"));  // the record's own map, untouched
      EXPECT_TRUE(log.has("achievements \"dailyChallenges\": not an achievement, skipped"));
      continue;
    }
    EXPECT_EQ(stored(c) != nullptr, c.booked);
    EXPECT_EQ(log.has(std::string(c.section) + " \"" + c.key + "\""), !c.booked);
  }
  EXPECT_EQ(player["progress"]["m"]["m.zeroFraction"], (Json{{"c", 2}}));
  // JSON numbers compare by value, so 2.0 would pass the check above as well. This one shows that
  // the count sent as 2.0 is stored as an integer.
  EXPECT_TRUE(player["progress"]["m"]["m.zeroFraction"]["c"].is_number_integer());
  // Only a count was sent for 1002; the stored record is filled up with both flags false.
  EXPECT_EQ(player["achievements"]["1002"], (Json{{"count", 2}, {"reward", false}, {"unlocked", false}}));
  EXPECT_EQ(player["achievements"]["dailyChallenges"]["1002"]["time"], date);
}

// Nested as deep as a body may be, a client's extra fields would make the stored record deeper
// than any reader takes: the account could not be loaded again.
TEST_F(ServerSync, ARecordKeepsItsOwnFieldsSoItAlwaysReadsBack) {
  Json deep = 1;
  // Within the payload, "extra" lies under three maps, making 127 levels with these 124 lists, and
  // "day" under four, making 128.
  for (int i = 0; i < 124; ++i) deep = Json::array({deep});
  const Json result = sync({{"progress", {{"m.1", {{"c", 1}, {"extra", deep}}}}},
                            {"dailyChallenges", {{"1002", {{"count", 1}, {"time", {{"day", deep}}}}}}}});
  // An unknown field is dropped and its entry still booked, whereas a malformed time costs the
  // whole entry, as the next check shows.
  EXPECT_EQ(result["player"]["progress"]["m"]["m.1"], (Json{{"c", 1}}));
  EXPECT_FALSE(result["player"]["achievements"]["dailyChallenges"].contains("1002"));
  EXPECT_TRUE(log.has("dailyChallenges \"1002\": a time that is not a date record, skipped"));
  // An empty sync changes nothing, so its reply shows the record as read back from the store.
  const Json next = sync(Json::object());
  EXPECT_EQ(next["player"]["progress"]["m"]["m.1"], (Json{{"c", 1}}));
}

TEST_F(ServerSync, ASectionOfTheWrongTypeIsSkippedAndTheRestBooked) {
  const Json result = sync({{"tutorial", "all of them"},
                            {"progress", {1, 2}},
                            {"achievements", {{"1001", {{"count", 4}}}}},
                            {"achievementRewards", "none"}});
  EXPECT_EQ(result["player"]["achievements"]["1001"]["count"], 4);
  EXPECT_EQ(result["player"]["stats"]["tutorial"], Json::object());
  EXPECT_TRUE(log.has("tutorial: not a map, skipped"));
  EXPECT_TRUE(log.has("progress: not a map, skipped"));
  EXPECT_TRUE(log.has("achievementRewards: not a list, skipped"));
  // Empty maps and lists may come as [] and {}: nothing is skipped.
  const auto warnings = [this] {
    return std::ranges::count_if(log.all(), [](const std::string& l) { return l.starts_with("WARN"); });
  };
  // The sync above has already logged warnings, so only the difference from this count tells
  // whether the next one adds any.
  const auto before = warnings();
  sync({{"tutorial", Json::array()}, {"achievementRewards", Json::object()}});
  EXPECT_EQ(warnings(), before);
}

TEST_F(ServerSync, AnUnlockNeverGoesBackAndTheRewardFlagStaysTheServers) {
  sync({{"achievements", {{"1001", {{"count", 1}, {"unlocked", true}, {"reward", true}}}}}});
  // The client claimed the reward flag itself, and the claim is ignored. The flag turns true only
  // through the achievementRewards entry sent next, whose id is a number here and text in other
  // tests.
  EXPECT_EQ(record()["achievements"]["1001"]["reward"], false);
  sync({{"achievementRewards", {{{"id", 1001}, {"msg", "First"}}}}});
  sync({{"achievements", {{"1001", {{"count", 0}, {"unlocked", false}, {"reward", false}}}}}});
  // The count follows the client even downwards, from 1 to 0, while both flags hold against the
  // false values sent.
  EXPECT_EQ(record()["achievements"]["1001"],
            (Json{{"count", 0}, {"reward", true}, {"unlocked", true}}));
}

TEST_F(ServerSync, RewardsArriveOnceAsMailAndTheServersRowsWin) {
  // A list with one reward; the mail carries the reward object itself, without the list.
  const Json sent = {{{"cash", 99999}}};
  const Json unlocked{{"count", 1}, {"unlocked", true}};
  // Unlocks and their rewards come in the same sync, so the unlocks must be booked first. Of the
  // five achievement entries two give mail: 1001 with the table's 500 instead of the 99999 sent,
  // and 777, which has no row, with the client's own 99999. 1002 is not unlocked as an achievement
  // but is as a daily challenge, so only its daily reward of 10000 arrives.
  const Json first = sync(
      {{"achievements", {{"1001", unlocked}, {"777", unlocked}, {"1002", {{"count", 1}}}}},
       {"dailyChallenges", {{"1002", unlocked}}},
       {"achievementRewards",
        {{{"id", "1001"}, {"rewards", sent}, {"msg", "Well done"}},
         {{"id", "777"}, {"rewards", sent}, {"msg", "No row"}},
         {{"id", "1002"}, {"rewards", sent}, {"msg", "Not unlocked"}},
         {{"id", "4242"}, {"rewards", sent}, {"msg", "No record"}},
         {{"rewards", sent}}}},
       {"dailyChallengeRewards", {{{"id", "1002"}, {"msg", "Today's"}}}}});
  const auto messageOf = [](const char* text, const Json& reward) {
    return Json{{"msg", {{"text", text}, {"reward", reward}}},
                {"senderName", "V-Ostrel"},
                {"senderId", 0},
                {"checked", false}};
  };
  Json expected = Json::array();
  for (const Json& message : {messageOf("Well done", {{"cash", 500}}),  // the table's row
                              messageOf("No row", {{"cash", 99999}}),
                              messageOf("Today's", {{"cash", 10000}})}) {
    expected.push_back(message);
  }
  Json mail = Json(server().mailOf(1));
  for (Json& message : mail) message.erase("id");
  EXPECT_EQ(mail, expected);
  EXPECT_EQ(first["msgs"].size(), 3u);
  EXPECT_TRUE(log.has("achievementRewards: an entry without an id, skipped"));
  // The same entries again book nothing more.
  const Json second = sync({{"achievementRewards", {{{"id", "1001"}, {"msg", "Well done"}}}},
                            {"dailyChallengeRewards", {{{"id", "1002"}, {"msg", "Today's"}}}}});
  // The reply still lists the three earlier messages; a second booking would make it five.
  EXPECT_EQ(second["msgs"].size(), 3u);
  EXPECT_EQ(server().mailOf(1).size(), 3u);
}

TEST_F(ServerSync, TheAbRecordNewsAndBundlesGoOutWhenTheClientsHashDiffers) {
  // Both bundles have to be in place before setAbRecord below, the call that starts the server.
  writeFile(options.dataFolder / "specs.json",
            R"({"hash":"s1","achievements":[{"id":1001,"rewards":[{"cash":7}]}]})");
  writeFile(options.dataFolder / "missions.json", R"({"hash":"m1","missions":{}})");
  server().setAbRecord({{"hash", "ab1"}, {"tests", {{"shop", 2}}}});
  server().setNews("Hello");
  struct Case {
    Json payload;
    bool ab;
    bool spec;
    bool mission;
  } cases[] = {
      {Json::object(), true, true, true},
      {{{"ab", "ab1"}, {"specHash", "s1"}, {"missionHash", "m1"}}, false, false, false},
      {{{"ab", "ab0"}, {"specHash", "s1"}, {"missionHash", "m0"}}, true, false, true},
      {{{"ab", "ab1"}, {"specHash", 0}, {"missionHash", "m1"}}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload.dump());
    const Json result = sync(c.payload);
    EXPECT_EQ(result["news"], "Hello");
    EXPECT_EQ(result.contains("ab"), c.ab);
    if (c.ab) {
      EXPECT_EQ(result["ab"], (Json{{"hash", "ab1"}, {"tests", {{"shop", 2}}}}));
    }
    // Both bundles share the outer "spec" member, which is there if either is sent. It is tested
    // first because reading an absent key of a const value is undefined.
    EXPECT_EQ(result.contains("spec") && result["spec"].contains("spec"), c.spec);
    EXPECT_EQ(result.contains("spec") && result["spec"].contains("mission"), c.mission);
    EXPECT_EQ(result.contains("spec"), c.spec || c.mission);
  }
  // The bundle's achievement table is the one in use: its row wins over the shipped one.
  sync({{"achievements", {{"1001", {{"unlocked", true}}}}},
        {"achievementRewards", {{{"id", "1001"}, {"msg", "m"}}}}});
  // The syncs above asked for no rewards, so this message is the account's first. It carries the
  // bundle's 7, not the 500 the shipped table gives for 1001.
  EXPECT_EQ(server().mailOf(1).at(0)["msg"]["reward"], (Json{{"cash", 7}}));
}

}  // namespace
}  // namespace vostrel::server::testing
