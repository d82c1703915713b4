// The Game's encounters at nearby places over its own game data, clock, progress and mission
// files: an outbreak opens once the mission it follows is cleared, and comes completed from
// its file; a PvP stage and a place's groups come from their tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Writes small JSON tables to disk and asks the game what a place holds, so each answer depends
// only on what the test put there. The outbreak test asks about the same place three times: before
// the earlier mission is cleared, after it, and again marked as a shop. The other test reads the
// stage and group tables directly.
class GameEncounters : public GameNavigationFixture {
 protected:
  // A name may contain slashes, so the parent folders are made first. The temporary stream closes
  // at the end of its statement, so the table is fully written before the game is asked anything.
  void put(const std::string& name, const Json& table) {
    const auto file =
        tree.folders().base(platform::Folder::Resource) / "no-game-data" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << table.dump();
  }
};

TEST_F(GameEncounters, AnOutbreakOpensWithTheGraphAndComesFromItsMissionFile) {
  put("outbreaks", Json::array({{{"id", 1},
                                 {"sid", "gps.9"},
                                 {"rate", 99},
                                 {"norma", -100},
                                 {"prevMission", "3"}}}));
  // The sid "gps.9" leads to this file, its dot becoming a folder step.
  put("missions/gps/9", Json{{"danger", 2}, {"tokens", {{"placed", Json::array()}}}});
  put("shops", Json::array());

  Json place{{"id", "ChIJ-AAAAAAB"}, {"placeName", "Station"}, {"types", {"train_station"}}};
  EXPECT_EQ(game.getLocationStatus(place), std::nullopt) << "the mission it follows is open";
  // The lookup writes the seed into the caller's record even when it finds no encounter, so the
  // place cannot be const.
  EXPECT_EQ(place["placeSeed"], 1);

  game.updateMissionsProgress("3", true, false);
  const std::optional<Json> encounter = game.getLocationStatus(place);
  ASSERT_TRUE(encounter);
  EXPECT_EQ((*encounter)["isInvasion"], true);
  EXPECT_EQ((*encounter)["placeName"], "Station");
  EXPECT_EQ((*encounter)["mission"]["danger"], 2) << "completed from its file";
  EXPECT_EQ((*encounter)["new"], true);
  // This danger belongs to the encounter and may be 1 to 4; the mission's own danger stays the 2
  // from its file.
  const int danger = (*encounter)["danger"].get<int>();
  EXPECT_GE(danger, 1);
  EXPECT_LE(danger, 4);

  // The outbreak is still open, yet the shop mark decides the answer.
  place["isShop"] = true;
  EXPECT_EQ(game.getLocationStatus(place), std::nullopt) << "a shop place with no shops";
}

TEST_F(GameEncounters, StagesAndGroupsComeFromTheirTables) {
  // With a single stage in the table, the ghost's id cannot change the result.
  put("missions/pvp", Json::array({{{"sid", "pvp.1"}}}));
  put("locations", Json{{"transportation", {"train_station", "bus_station"}},
                        {"store", {"train_station"}}});
  EXPECT_EQ(game.getPvPStage({{"ghostId", 77}}), "pvp.1");
  EXPECT_EQ(game.getLocationGroups("train_station"),
            (std::vector<std::string>{"store", "transportation"}));
  // Both types belong to "transportation", but the group is listed once, and the names come in
  // alphabetical order.
  const LocationInfo info = game.getLocationInfo({{"types", {"bus_station", "train_station"}}});
  EXPECT_EQ(info.groups, (std::vector<std::string>{"store", "transportation"}));
}

}  // namespace
}  // namespace vostrel::testing
