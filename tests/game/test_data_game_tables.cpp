// The typed tables as the game reads them: checked once, kept until the game data changes, and
// a table that fails its check answers nothing and says why once.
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

TEST_F(GameTablesTest, ATableIsReadOnceAndAgainAfterAReload) {
  put("agencyRank.json", "[0, 500, 2500]");
  ASSERT_NE(tables.agencyRanks(), nullptr);
  EXPECT_EQ(tables.agencyRanks()->costToReach(2), 500);

  // The server replaces the table (no storage here: it is kept in memory only).
  (void)spec.update("agencyRank", platform::Json::array({0, 700}));
  EXPECT_EQ(tables.agencyRanks()->costToReach(2), 500) << "kept until the game data changes";
  tables.reload();
  EXPECT_EQ(tables.agencyRanks()->costToReach(2), 700);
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
