// The player record on its own: the facts the screens read (cash, agency, rank costs), the
// account and its profile page, the one-time tutorials and the characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "data/spec_master.hpp"
#include "model/player_record.hpp"
#include "platform/events.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "services/analytics.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"

namespace vostrel {
namespace {

using platform::Json;

class PlayerRecordTest : public ::testing::Test {
 protected:
  PlayerRecordTest() {
    put("spec/agencyRank.json", "[0, 500, 2500]");
    put("spec/characters.json", R"({"0": {"height": 1}, "12": {"height": 1.3}})");
  }
  void put(const std::string& name, const std::string& text) {
    const auto file = tree.folders().base(platform::Folder::Resource) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The design events of that tutorial the analytics received.
  int tutorialEvents(const std::string& name) const {
    int n = 0;
    for (const dorvex::RecordedEvent& e : analytics.events()) {
      n += e.category == dorvex::AnalyticsCategory::Design && e.event == "tutorial:" + name;
    }
    return n;
  }

  platform::testing::LogCapture quiet{"nothing"};
  assets::testing::AssetTree tree;
  platform::Events events;
  platform::Timers timers;
  platform::Http http{std::make_unique<platform::FakeTransport>()};
  pelkora::SyncClock clock{[] { return std::int64_t{1'800'000'000}; }};
  Random requestIds{1};
  pelkora::Client client{pelkora::ClientContext{.http = http,
                                                .timers = timers,
                                                .events = events,
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device"}};
  dorvex::RecordingAnalytics analytics;
  SpecMaster spec{tree.folders()};
  SpecMaster noData{tree.folders(), {.root = "no-game-data"}};
  data::GameTables tables{spec};
  data::GameTables noTables{noData};
  PlayerRecord player{{.analytics = analytics, .tables = tables, .client = client}};
  PlayerRecord bare{{.analytics = analytics, .tables = noTables, .client = client}};
};

TEST_F(PlayerRecordTest, CashAndAgencyComeFromTheRecordWithDefaults) {
  EXPECT_EQ(player.getCash(), 0);
  EXPECT_EQ(player.getAgency(), Json::object());
  EXPECT_EQ(player.getSectionRank("shed"), std::nullopt);
  player.setPlayer({{"credits", {{"cash", 1200}}}, {"agency", {{"shed", 2}, {"head", 10}}}});
  EXPECT_EQ(player.getCash(), 1200);
  EXPECT_EQ(player.getSectionRank("shed"), 2);
  EXPECT_EQ(player.getSectionRank("lounge"), std::nullopt) << "a section the agency lacks";
  Json agency = player.getAgency();
  agency["shed"] = 9;
  EXPECT_EQ(player.getAgency()["shed"], 2) << "a copy";
  EXPECT_EQ(player.getSectionRank("shed"), 2);
}

// The typed view follows the record it was made from, and only that one.
TEST_F(PlayerRecordTest, ANewRecordReplacesTheFactsOfTheOldOne) {
  player.setPlayer({{"credits", {{"cash", 300}}}, {"agency", {{"shed", 2}}}});
  player.setPlayer({{"agency", {{"trainer", 4}, {"shed", "high"}}}, {"items", {{"x", 1}}}});
  EXPECT_EQ(player.getCash(), 0) << "a record without credits has no cash";
  EXPECT_EQ(player.getSectionRank("trainer"), 4);
  EXPECT_EQ(player.getSectionRank("shed"), std::nullopt) << "a rank that is no number";
  EXPECT_EQ(player.player()["items"], (Json{{"x", 1}})) << "fields nobody reads yet stay";
}

TEST_F(PlayerRecordTest, RankCostsComeFromTheGameDataAndEndWithTheTable) {
  EXPECT_EQ(bare.getAgencyRankCost(2), std::nullopt) << "no game data at all";
  EXPECT_EQ(player.getAgencyRankCost(2), 500);
  EXPECT_EQ(player.getAgencyRankCost(3), 2500);
  EXPECT_EQ(player.getAgencyRankCost(4), std::nullopt);
}

TEST_F(PlayerRecordTest, TheAccountAndTheProfilePageFollowTheClient) {
  EXPECT_EQ(player.getPlayerId(), (std::pair<std::int64_t, std::string>{0, ""}));
  pelkora::ClientOptions options;
  options.host = "game.example";
  options.port = "8443";
  options.ssl = true;
  options.id = 4711;
  options.uuid = "ABC";
  client.init(options);
  EXPECT_EQ(player.getPlayerId(), (std::pair<std::int64_t, std::string>{4711, "ABC"}));
  EXPECT_EQ(player.getProfileUrl(), "https://game.example:8443/profile.html?id=4711");
  EXPECT_EQ(player.getProfileUrl(99), "https://game.example:8443/profile.html?id=99");
}

TEST_F(PlayerRecordTest, ATutorialRunsOnceForEachNameAndLogsOnce) {
  EXPECT_FALSE(player.isTutorialDone("agency:rankup:03"));
  EXPECT_TRUE(player.doOnceTutorial("agency:rankup:03"));
  EXPECT_FALSE(player.doOnceTutorial("agency:rankup:03"));
  EXPECT_TRUE(player.isTutorialDone("agency:rankup:03"));
  EXPECT_TRUE(player.doOnceTutorial("menu:shop:01"));
  EXPECT_FALSE(player.isTutorialDone("menu:shop:02"));
  EXPECT_EQ(tutorialEvents("agency:rankup:03"), 1);
  EXPECT_EQ(tutorialEvents("menu:shop:01"), 1);
}

TEST_F(PlayerRecordTest, ACharacterTakesItsHeightFromTheTableAndCharacterZeroOtherwise) {
  EXPECT_EQ(player.makeCharacter(12).height, 1.3);
  const CharacterRecord unknown = player.makeCharacter(77);
  EXPECT_EQ(unknown.charId, 77);
  EXPECT_EQ(unknown.height, 1);
  EXPECT_EQ(unknown.name, "Name:77") << "a missing text shows its key";
  EXPECT_EQ(bare.makeCharacter(12).height, 1) << "without game data";
}

}  // namespace
}  // namespace vostrel
