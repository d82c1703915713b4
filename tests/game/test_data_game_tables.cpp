// The typed tables as the game reads them: checked once, kept until the game data changes; a
// copy that fails its check gives way to the shipped table, and a table without a good copy
// answers nothing and says why once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/game_tables.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::data {
namespace {

class GameTablesTest : public ::testing::Test {
 protected:
  void put(const std::string& name, const std::string& text) {
    const auto file = tree.folders().base(platform::Folder::Resource) / "spec" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  assets::testing::AssetTree tree;
  SpecMaster spec{tree.folders()};
  GameTables tables{spec};
};

TEST_F(GameTablesTest, ATableIsReadOnceAndAgainWhenTheGameDataChanges) {
  put("agencyRank.json", "[0, 500, 2500]");
  const AgencyRankTable* first = tables.agencyRanks();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->costToReach(2), 500);
  EXPECT_EQ(tables.agencyRanks(), first) << "read once";

  // The server replaces the table (no storage here: it is kept in memory only).
  (void)spec.update("agencyRank", platform::Json::array({0, 700}));
  ASSERT_NE(tables.agencyRanks(), nullptr);
  EXPECT_EQ(tables.agencyRanks()->costToReach(2), 700) << "the server's copy from then on";
}

TEST_F(GameTablesTest, AServerCopyThatFailsItsCheckGivesWayToTheShippedTable) {
  put("agencyRank.json", "[0, 500, 2500]");
  (void)spec.update("agencyRank", platform::Json::array({0, "lots"}));
  platform::testing::LogCapture log("WARN");
  ASSERT_NE(tables.agencyRanks(), nullptr);
  EXPECT_EQ(tables.agencyRanks()->costToReach(3), 2500);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.front().find("agencyRank 2"), std::string::npos) << log.lines.front();
}

TEST_F(GameTablesTest, ATableThatFailsItsCheckAnswersNothingAndSaysWhyOnce) {
  put("characters.json", R"({"0": {"height": 1}, "12": {"height": "tall"}})");
  platform::testing::LogCapture log("WARN");
  EXPECT_EQ(tables.characters(), nullptr);
  EXPECT_EQ(tables.characters(), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("characters 12: height"), std::string::npos) << log.lines[0];
}

TEST_F(GameTablesTest, AMissingTableIsNamed) {
  platform::testing::LogCapture log("WARN");
  EXPECT_EQ(tables.agencyRanks(), nullptr);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.back().find("agencyRank"), std::string::npos) << log.lines.back();
  const auto before = log.lines.size();
  EXPECT_EQ(tables.agencyRanks(), nullptr);
  EXPECT_EQ(log.lines.size(), before) << "said once";
}

}  // namespace
}  // namespace vostrel::data
