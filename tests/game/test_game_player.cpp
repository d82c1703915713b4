// The player facts the overlay frames read through the Game: cash, agency, rank costs, the
// account, the profile page, one-time tutorial flags and characters.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "services/server_client/client.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "data/spec_master.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

class GamePlayerTest : public GameNavigationFixture {
 protected:
  GamePlayerTest() {
    put("spec/agencyRank.json", "[0, 500, 2500]");
    put("spec/characters.json", R"({"0": {"height": 1}, "12": {"height": 1.3}})");
  }
  void put(const std::string& name, const std::string& text) {
    const auto file = tree.folders().base(platform::Folder::Resource) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // A Game that also has the server client and the game data.
  Game& connected() {
    if (!connectedGame) {
      GameServices s{rt, scenes, safeScenes, ui, cues, keys, assets, analytics};
      s.client = &client;
      s.spec = &spec;
      connectedGame = std::make_unique<Game>(s);
    }
    return *connectedGame;
  }

  platform::Http http{std::make_unique<platform::FakeTransport>()};
  pelkora::SyncClock clock{[] { return std::int64_t{1'800'000'000}; }};
  Random requestIds{1};
  pelkora::Client client{pelkora::ClientContext{.http = http,
                                                .timers = rt.timers(),
                                                .events = rt.events(),
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device"}};
  SpecMaster spec{tree.folders()};
  std::unique_ptr<Game> connectedGame;
};

TEST_F(GamePlayerTest, CashAndAgencyComeFromThePlayerRecordWithDefaults) {
  EXPECT_EQ(game.getCash(), 0);
  EXPECT_EQ(game.getAgency(), platform::Json::object());
  game.setPlayer({{"credits", {{"cash", 1200}}}, {"agency", {{"shed", 2}}}});
  EXPECT_EQ(game.getCash(), 1200);
  platform::Json agency = game.getAgency();
  agency["shed"] = 9;
  EXPECT_EQ(game.getAgency()["shed"], 2) << "a copy";
}

TEST_F(GamePlayerTest, RankCostsComeFromTheGameDataAndEndWithTheTable) {
  EXPECT_EQ(game.getAgencyRankCost(2), std::nullopt) << "no game data at all";
  Game& g = connected();
  EXPECT_EQ(g.getAgencyRankCost(2), 500);
  EXPECT_EQ(g.getAgencyRankCost(3), 2500);
  EXPECT_EQ(g.getAgencyRankCost(4), std::nullopt);
}

TEST_F(GamePlayerTest, TheAccountAndTheProfilePageFollowTheClient) {
  EXPECT_EQ(game.getPlayerId(), (std::pair<std::int64_t, std::string>{0, ""}));
  pelkora::ClientOptions options;
  options.host = "game.example";
  options.port = "8443";
  options.ssl = true;
  options.id = 4711;
  options.uuid = "ABC";
  client.init(options);
  Game& g = connected();
  EXPECT_EQ(g.getPlayerId(), (std::pair<std::int64_t, std::string>{4711, "ABC"}));
  EXPECT_EQ(g.getProfileUrl(), "https://game.example:8443/profile.html?id=4711");
  EXPECT_EQ(g.getProfileUrl(99), "https://game.example:8443/profile.html?id=99");
  EXPECT_EQ(g.getTime(), 1'800'000'000'000) << "the server-synchronised clock";
}

TEST_F(GamePlayerTest, ATutorialRunsOnceForEachName) {
  EXPECT_TRUE(game.doOnceTutorial("agency:rankup:03"));
  EXPECT_FALSE(game.doOnceTutorial("agency:rankup:03"));
  EXPECT_TRUE(game.isTutorialDone("agency:rankup:03"));
  EXPECT_TRUE(game.doOnceTutorial("menu:shop:01"));
}

TEST_F(GamePlayerTest, ACharacterTakesItsHeightFromTheTableAndCharacterZeroOtherwise) {
  Game& g = connected();
  EXPECT_EQ(g.makeCharacter(12).height, 1.3);
  const CharacterRecord unknown = g.makeCharacter(77);
  EXPECT_EQ(unknown.charId, 77);
  EXPECT_EQ(unknown.height, 1);
  EXPECT_EQ(unknown.name, "Name:77") << "a missing text shows its key";
  EXPECT_EQ(game.makeCharacter(12).height, 1) << "without game data";
}

}  // namespace
}  // namespace vostrel::testing
