// The cash each agency rank costs, from the "agencyRank" table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/defines.hpp"
#include "data/spec_tables.hpp"
#include "platform/device/env_vars.hpp"

namespace vostrel::data {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// The list is indexed from 0 and ranks from 1, so {0, 500, 2500} gives three ranks, with 2500 as
// the cost of rank 3. Ranks outside 1 to 3, negative ones included, give no value instead of an
// error.
TEST(AgencyRankTable, EntryRIsTheCostOfReachingRankR) {
  auto result = AgencyRankTable::load(Json::array({0, 500, 2500}));
  ASSERT_TRUE(std::holds_alternative<AgencyRankTable>(result));
  const AgencyRankTable& ranks = std::get<AgencyRankTable>(result);
  EXPECT_EQ(ranks.highestRank(), 3);
  EXPECT_EQ(ranks.costToReach(1), 0);
  EXPECT_EQ(ranks.costToReach(2), 500);
  EXPECT_EQ(ranks.costToReach(3), 2500);
  EXPECT_EQ(ranks.costToReach(4), std::nullopt) << "beyond the table's end";
  EXPECT_EQ(ranks.costToReach(0), std::nullopt) << "ranks count from 1";
  EXPECT_EQ(ranks.costToReach(-1), std::nullopt);
}

// The rank in the message also counts from 1: in {0, "1000"} the second entry is at fault and the
// text says 2. Digits in a string, negative numbers, fractions and null are refused. A table that
// is not a list is refused as a whole, without a rank.
TEST(AgencyRankTable, BadEntriesNameTheTableAndTheRank) {
  struct Case {
    Json table;
    std::string error;
  } cases[] = {
      {Json::array({0, "1000"}), "agencyRank 2: expected a whole number of at least 0"},
      {Json::array({0, 1000, -1000}), "agencyRank 3: expected a whole number of at least 0"},
      {Json::array({0, 1000.5}), "agencyRank 2: expected a whole number of at least 0"},
      {Json::array({nullptr}), "agencyRank 1: expected a whole number of at least 0"},
      {Json{{"1", 0}, {"2", 1000}}, "agencyRank: expected a list"},
      {Json(1000), "agencyRank: expected a list"},
  };
  for (const Case& c : cases) {
    auto result = AgencyRankTable::load(c.table);
    // Null when the load succeeded, so the assertion has to come before the error is read.
    const DataError* error = std::get_if<DataError>(&result);
    ASSERT_NE(error, nullptr) << c.table;
    EXPECT_EQ(error->what(), c.error);
  }
}

TEST(AgencyRankTable, TheShippedTestTableThroughTheGameData) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() /
                        ("vostrel-ranks-" + std::to_string(::getpid()));
  SpecMaster spec(platform::Folders::underRoot(root, VOSTREL_TEST_DATA_DIR));
  auto result = loadAgencyRanks(spec);
  ASSERT_TRUE(std::holds_alternative<AgencyRankTable>(result))
      << std::get<DataError>(result).what();
  const AgencyRankTable& ranks = std::get<AgencyRankTable>(result);
  EXPECT_EQ(ranks.highestRank(), C::AGENCY::MAX);
  // A raise from rank r costs the entry of rank r + 1.
  EXPECT_EQ(ranks.costToReach(1 + 1), 1000);
  // The step from rank 99 to rank 100 reads the entry of rank 100.
  EXPECT_EQ(ranks.costToReach(99 + 1), 99000);
  EXPECT_EQ(ranks.costToReach(C::AGENCY::MAX + 1), std::nullopt);
  fs::remove_all(root);
}

}  // namespace
}  // namespace vostrel::data
