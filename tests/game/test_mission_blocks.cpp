// Every mission file the game ships holds what its block gives (tests/data/mission_blocks.json,
// written once by mdtables): one test per file present. The record holds the totals the
// missions are known by, and the comparison names just what differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "mission_block_compare.hpp"
#include "platform/files.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::Json;


TEST(MissionBlockRecord, HoldsTheTotalsOfTheShippedFiles) {
  namespace K = C::BOARD_EFFECTS::KINDS;
  // An ASSERT, because the totals below mean nothing once the number of blocks has changed; the
  // later checks are EXPECTs, so one run reports each total that differs.
  ASSERT_EQ(missionBlocks().size(), 91u);
  std::map<int, int> tokens;
  int filesWithBoosts = 0;
  int filesWithCycles = 0;
  // Counted per field and code: a block whose weatherSpec has two fields adds one to two different
  // keys.
  std::map<std::string, int> weather;  // "dark 600": files
  for (const auto& [sid, block] : missionBlocks().items()) {
    bool boosts = false;
    for (const Json& effect : block["effects"]) {
      // Sums the effects' counts rather than the effects themselves, so two wall effects with
      // counts 3 and 4 add 7 under WALL.
      tokens[effect["effectsKind"]] += effect["count"].get<int>();
      boosts = boosts || effect["effectsKind"] == K::BOOST;
    }
    // The bool adds 0 or 1, so a block with several boost effects still counts as one file.
    filesWithBoosts += boosts;
    filesWithCycles += block.contains("cycle");
    for (const auto& [field, code] : block["weatherSpec"].items())
      ++weather[field + " " + code.dump()];
  }
  EXPECT_EQ(tokens, (std::map<int, int>{{K::BOOST, 395}, {K::WALL, 261}, {K::FIRE, 213},
                                        {K::SMOKE, 141}, {K::HOLE, 133}, {K::TRIGGER, 29},
                                        {K::RUBBLE, 17}}));
  EXPECT_EQ(filesWithBoosts, 84);
  EXPECT_EQ(filesWithCycles, 3);
  namespace E = C::ENVIRONMENT;
  // Builds the same text as the loop's field plus code.dump(): an integer code dumps as plain
  // digits, which is what to_string gives, so the two sides can be compared as map keys.
  const auto key = [](const char* field, int code) {
    return std::string(field) + " " + std::to_string(code);
  };
  EXPECT_EQ(weather, (std::map<std::string, int>{{key("dark", E::DARK), 21},
                                                 {key("weather", E::INTERIOR), 10},
                                                 {key("weather", E::CLEAR), 1},
                                                 {key("day", E::DAY), 1},
                                                 {key("wind", E::FOG), 1}}));
}

const fs::path kFixture = fs::path(VOSTREL_TEST_DATA_DIR) / "missions" / "beta148.json";

// An empty list means no difference. This is the baseline for the swap test below, which starts
// from the same fixture and so sees just the change it makes.
TEST(MissionBlockRecord, AFileBuiltFromItsBlockMatchesIt) {
  EXPECT_EQ(compareBlock(missionBlocks()["beta.148"], readTestJson(kFixture)), std::vector<std::string>{});
}

TEST(MissionBlockRecord, ASwappedWaveCharIdIsTheOneDifference) {
  Json file = readTestJson(kFixture);
  // The indices count from 0 and the message from 1, so cycle[1] is reported as "cycle entry 2".
  // One swap shows up as two counts, one id short and one id extra, joined in a single line.
  file["tokens"]["cycle"][1][2]["charId"] = 10540;  // one 10550 of the second cycle entry
  EXPECT_EQ(compareBlock(missionBlocks()["beta.148"], file),
            (std::vector<std::string>{"cycle entry 2: 10540: 0 in the block, 1 in the file; "
                                      "10550: 2 in the block, 1 in the file"}));
  // Read again from disk so that the cycle edit above doesn't show up in the wave comparison.
  file = readTestJson(kFixture);
  file["tokens"]["waves"][0][0]["charId"] = 10540;
  EXPECT_EQ(compareBlock(missionBlocks()["beta.148"], file),
            (std::vector<std::string>{"wave 1: 10520: 2 in the block, 1 in the file; "
                                      "10540: 0 in the block, 1 in the file"}));
}

// The shipped mission files, as the sids the game names them by ("beta.12").
std::vector<std::string> shippedMissions() {
  std::vector<std::string> sids;
  const fs::path folder = fs::path(VOSTREL_DATA_DIR) / "spec" / "missions" / "beta";
  // With the error_code overload a missing folder gives an empty range instead of an exception,
  // which matters because this runs while tests are being registered, outside any test body.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      sids.push_back("beta." + entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of the generated tests the same from
  // run to run.
  std::sort(sids.begin(), sids.end());
  return sids;
}

class ShippedMissionFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedMissionFile, HoldsWhatItsBlockGives) {
  const std::string& sid = GetParam();
  // Ends the test on a sid without a block, so that the lookup below doesn't ask for a missing
  // key.
  ASSERT_TRUE(missionBlocks().contains(sid)) << sid << " has no block";
  ShippedData data;
  EXPECT_EQ(compareBlock(missionBlocks()[sid], data.get("missions." + sid)), std::vector<std::string>{});
}

// Every shipped beta file gets its own test (none would leave the suite empty, not failing).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedMissionFile);
INSTANTIATE_TEST_SUITE_P(Beta, ShippedMissionFile, ::testing::ValuesIn(shippedMissions()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           // GoogleTest accepts letters, digits and underscores in a parameter
                           // name, so "beta.12" has to become "beta_12".
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace vostrel::testing
