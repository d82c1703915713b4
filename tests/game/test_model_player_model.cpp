// The player model through the Game: new server data merged into the record, the account's
// names and game-network ids, the developer tools' id, and the tutorial flags the record and
// the unsent changes hold.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/player_name.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using PlayerModelTest = GameNavigationFixture;

// Built anew on each call, so a test can change its copy into the expected result. The account has
// a name and a country on purpose: a later account without them shows whether old values linger.
Json fullRecord() {
  return Json{{"account", {{"id", 7}, {"uuid", "U-7"}, {"name", "Ann"}, {"country", "US"}}},
              {"credits", {{"cash", 300}, {"noAds", true}}},
              {"stats", {{"tutorial", {{"intro:done", true}}}}},
              {"achievements", {{"12", {{"count", 1}}}, {"dailyChallenges", {{"3", {{"c", 1}}}}}}},
              {"agency", {{"shed", 2}}}};
}

TEST_F(PlayerModelTest, DataWithOnlyAnAccountReplacesTheAccountAndKeepsTheRest) {
  game.updatePlayer(fullRecord());
  game.updatePlayer({{"account", {{"id", 8}, {"uuid", "U-8"}}}});
  Json expected = fullRecord();
  // The account is swapped as a whole, not merged key by key: Ann and US vanish although the new
  // data doesn't mention them, while the top-level fields absent from the update stay equal to the
  // first record.
  expected["account"] = {{"id", 8}, {"uuid", "U-8"}};
  EXPECT_EQ(game.getPlayerCopy(), expected);
  EXPECT_EQ(game.getPlayerId(), (std::pair<std::int64_t, std::string>{8, "U-8"}));
  EXPECT_EQ(game.getIPCountry(), "") << "the new account has no country";
  EXPECT_EQ(game.getPlayerName(), "Agent X") << "nor a name";
  EXPECT_TRUE(game.isNoAds());
  EXPECT_EQ(game.getCash(), 300);
  EXPECT_TRUE(game.isIntroTutorialDone()) << "the flags are still the record's";
  // Restoring an empty state clears the record, unlike updatePlayer, which keeps what the new data
  // lacks.
  game.restoreSaveState(Json::object());
  EXPECT_FALSE(game.isNoAds()) << "a new game";
  EXPECT_FALSE(game.isIntroTutorialDone());
}

// A flag set while a sync was under way is not in that sync's reply.
TEST_F(PlayerModelTest, AServerRecordWithoutAnUnsentFlagLeavesItSet) {
  game.updatePlayer(fullRecord());
  // True means the flag was not yet set and now is. It sits among the unsent changes until a
  // commit, not in the record.
  ASSERT_TRUE(game.doOnceTutorial("menu:mail:01"));
  // These stats replace the record's stats and lack menu:mail:01, so the flag survives only
  // because needsTutorial and doOnceTutorial look at the unsent changes as well as the record.
  game.updatePlayer({{"stats", {{"tutorial", {{"intro:done", true}, {"menu:shop:01", true}}}}}});
  EXPECT_FALSE(game.needsTutorial("menu:mail:01"));
  EXPECT_FALSE(game.doOnceTutorial("menu:mail:01")) << "its explanation does not show again";
  EXPECT_TRUE(game.isShopMarketTutorialDone()) << "the server's flags are taken";
}

TEST_F(PlayerModelTest, CommittedFlagsTravelInTheRecord) {
  game.updatePlayer(fullRecord());
  game.doOnceTutorial("mission:hud:01");
  game.commitTutorialsLocally();
  // Reads the record directly, since needsTutorial would also see an unsent flag and couldn't
  // prove the commit. The new flag joins intro:done instead of replacing it.
  EXPECT_EQ(game.player()["stats"]["tutorial"],
            (Json{{"intro:done", true}, {"mission:hud:01", true}}));
}

struct NameCase {
  const char* name;
  std::string alias;
  std::optional<std::string> deviceName;
  std::string expected;
};

// Marks before the first letter or digit are skipped and the next other character ends the name:
// "__x42 y" drops two underscores, takes x42 and stops at the space. The UTF-8 bytes of an
// accented letter count as such an end.
TEST(DefaultPlayerName, IsTheFirstRunOfLettersAndDigitsOfTheAliasElseAgentX) {
  const std::vector<NameCase> cases = {
      {"letters, an underscore and more", "Kouta_of_Fuma", std::nullopt, "Kouta"},
      {"leading marks", "__x42 y", std::nullopt, "x42"},
      {"accented letters end the run", "Jos\xc3\xa9" "Maria", std::nullopt, "Jos"},
      {"no alias", "", std::nullopt, "Agent X"},
      {"an alias without letters", "***", std::nullopt, "Agent X"},
      {"the device's name next", "", "Ann's iPad", "Ann"},
      {"the alias before the device's name", "Bo", "Ann's iPad", "Bo"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(defaultPlayerName(c.alias, c.deviceName), c.expected);
  }
}

TEST_F(PlayerModelTest, TheNameIsTheAccountsElseTheDefaultFromTheAlias) {
  GameUses uses = gameUses(noTables);
  // The default is cut at the underscore, giving Rei. A name in the account is used instead of
  // that default once there is one.
  uses.player.networkAlias = [] { return std::string("Rei_99"); };
  Game aliased{uses};
  EXPECT_EQ(aliased.getDefaultPlayerName(), "Rei");
  EXPECT_EQ(aliased.getPlayerName(), "Rei");
  aliased.updatePlayer({{"account", {{"name", "Nikita"}}}});
  EXPECT_EQ(aliased.getPlayerName(), "Nikita");
  EXPECT_EQ(game.getDefaultPlayerName(), "Agent X") << "without an achievement service";
}

struct NetworkCase {
  const char* name;
  GameNetworkKind platform;
  // The network the caller names. When it is empty the platform's own network decides; when it is
  // set it wins, even on a platform without a network.
  std::optional<std::string_view> provider;
  std::optional<std::string> read;  // of an account with both ids
  const char* written;              // the field a set writes, or nothing
};

const std::map<std::string, std::string> kBothIds = {{"gameCenterId", "G:1"},
                                                    {"googlePlayId", "P:1"}};

// An unknown provider does not fall back to the platform: that row runs on Google Play, yet reads
// no id and writes none.
TEST_F(PlayerModelTest, GameNetworkIdsAreTheProvidersOrThePlatformsOwn) {
  const std::vector<NetworkCase> cases = {
      {"Game Center", GameNetworkKind::None, "gameCenter", "G:1", "gameCenterId"},
      {"Google Play", GameNetworkKind::None, "googlePlay", "P:1", "googlePlayId"},
      {"an unknown provider", GameNetworkKind::GooglePlay, "facebook", std::nullopt, nullptr},
      {"iOS's own", GameNetworkKind::GameCenter, std::nullopt, "G:1", "gameCenterId"},
      {"Android's own", GameNetworkKind::GooglePlay, std::nullopt, "P:1", "googlePlayId"},
      {"none on the desktop", GameNetworkKind::None, std::nullopt, std::nullopt, nullptr},
  };
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameUses uses = gameUses(noTables);
    uses.player.network = c.platform;
    Game device{uses};
    // A new Game with both ids for each row, so the "new" written by one row can't be read by the
    // next.
    device.updatePlayer({{"account", kBothIds}});
    EXPECT_EQ(device.getPlayerGameNetworkId(c.provider), c.read);
    device.setPlayerGameNetworkId("new", c.provider);
    const Json account = device.player()["account"];
    for (const auto& [field, before] : kBothIds) {
      // The null test has to come first, because comparing a std::string with a null pointer is
      // undefined. Both fields are checked, so a set that also touched the other network's id
      // would fail.
      const bool written = c.written && field == c.written;
      EXPECT_EQ(account[field], written ? "new" : before) << field;
    }
  }
}

TEST_F(PlayerModelTest, WithoutAGameNetworkANewAccountGetsNoIdsAtOnce) {
  std::vector<Json> answers;
  // Collecting the answers in a list checks their number too: exactly one, given before the call
  // returns.
  game.syncGameNetworkAccount([&](const GameNetworkIds& ids) { answers.push_back(ids); });
  EXPECT_EQ(answers, std::vector<Json>{Json::object()});
}

TEST_F(PlayerModelTest, TheDeveloperToolsLearnTheIdOfAnAccountOnly) {
  std::vector<std::int64_t> told;
  GameUses uses = gameUses(noTables);
  uses.player.devPlayerId = [&](std::int64_t id) { told.push_back(id); };
  Game developer{uses};
  // Neither an update without an account nor one with id 0 is reported; the third, with id 4711,
  // is, so the list ends with a single entry.
  developer.updatePlayer({{"credits", {{"cash", 1}}}});
  developer.updatePlayer({{"account", {{"id", 0}}}});
  developer.updatePlayer({{"account", {{"id", 4711}}}});
  EXPECT_EQ(told, std::vector<std::int64_t>{4711});
}

}  // namespace
}  // namespace vostrel::testing
