// Levels from experience, the half-way experience of a level, and the core stats by level,
// over small tables and over the table the game ships.
#include <gtest/gtest.h>

#include <string>

#include "core/defines.hpp"
#include "data/character_template.hpp"
#include "data/spec_tables.hpp"
#include "shipped_data.hpp"

namespace vostrel::data {
namespace {

using platform::Json;

// Turns a table literal into an XpTable for the tests below. EXPECT_TRUE does not stop the
// function, so on a refused table the loader's message is reported first and the std::get after it
// throws, which fails the calling test.
XpTable tableOf(const Json& json) {
  auto result = XpTable::load(json);
  EXPECT_TRUE(std::holds_alternative<XpTable>(result)) << std::get<DataError>(result).what();
  return std::get<XpTable>(std::move(result));
}

// Entries are the experience each level adds, not running totals: 29 covers 0 + 10 but not 0 + 10
// + 20, so it gives level 2. Experience past the last total stays at the top level.
TEST(XpTable, TheLevelIsTheLastWhoseEntriesAddUpToTheExperience) {
  const XpTable xp = tableOf(Json::array({0, 10, 20, 30}));  // levels reached at 0, 10, 30, 60
  struct Case {
    std::int64_t xp;
    int level;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {59, 3}, {60, 4}, {1000000, 4}};
  for (const Case& c : cases) EXPECT_EQ(xp.levelForXp(c.xp), c.level) << c.xp;
}

// The totals here are 50 and 60, so 0 and 49 reach no entry at all and still count as level 1,
// never 0.
TEST(XpTable, LevelOneWhenEvenTheFirstEntryIsMore) {
  const XpTable xp = tableOf(Json::array({50, 10}));
  EXPECT_EQ(xp.levelForXp(0), 1);
  EXPECT_EQ(xp.levelForXp(49), 1);
  EXPECT_EQ(xp.levelForXp(60), 2);
}

// Halfway is the level's own start plus half the next entry: 15 + 30 / 2 = 30 for level 2, and 0 +
// 7.5 rounded up to 8 for level 1.
TEST(XpTable, HalfwayIsRoundedUpAndTheTopLevelIsWhereItBegins) {
  const XpTable xp = tableOf(Json::array({0, 15, 30}));  // reached at 0, 15, 45
  EXPECT_EQ(xp.halfwayXp(1), 8) << "half of 15, rounded up";
  EXPECT_EQ(xp.halfwayXp(2), 30);
  EXPECT_EQ(xp.halfwayXp(3), 45) << "no next level: where the top level begins";
  EXPECT_EQ(xp.halfwayXp(0), 8) << "levels below the table count as level 1";
  EXPECT_EQ(xp.halfwayXp(9), 45) << "levels beyond it as the top level";
}

TEST(XpTable, BadTablesNameTheTableAndTheEntry) {
  struct Case {
    Json table;
    std::string error;
  } cases[] = {
      {Json::array({0, -5}), "xpTable 2: expected a whole number of at least 0"},
      {Json::array({0, 2.5}), "xpTable 2: expected a whole number of at least 0"},
      {Json::array(), "xpTable: expected at least one level"},
      {Json{{"1", 0}}, "xpTable: expected a list"},
  };
  for (const Case& c : cases) {
    auto result = XpTable::load(c.table);
    const DataError* error = std::get_if<DataError>(&result);
    ASSERT_NE(error, nullptr) << c.table;
    EXPECT_EQ(error->what(), c.error);
  }
}

TEST(XpTable, TheShippedTableCoversEveryLevelAndAgreesWithItsHalfways) {
  testing::ShippedData data;
  auto result = loadXpTable(data.spec());
  ASSERT_TRUE(std::holds_alternative<XpTable>(result)) << std::get<DataError>(result).what();
  const XpTable& xp = std::get<XpTable>(result);
  ASSERT_EQ(xp.topLevel(), C::LEVELS::MAX);
  EXPECT_EQ(xp.xpToReach(1), 0) << "a new character stands at level 1";
  // Both the start and the halfway point of a level must map back to it. As halves round up, a
  // step of only 1 would put the halfway point on the next level's start and fail here.
  for (int level = 1; level <= C::LEVELS::MAX; ++level) {
    EXPECT_EQ(xp.levelForXp(xp.halfwayXp(level)), level) << level;
    EXPECT_EQ(xp.levelForXp(xp.xpToReach(level)), level) << level;
    if (level > 1) {
      EXPECT_GT(xp.xpToReach(level), xp.xpToReach(level - 1)) << level;
    }
  }
}

// The climb is spread over 99 levels and fractions are dropped: level 1 adds 80 / 99, which leaves
// 100, and level 50 adds 40.4, which gives 140.
TEST(StatRange, TheStatClimbsInAStraightLineToMaxAtLevel99) {
  const StatRange range{100, 180};
  struct Case {
    int level;
    double stat;
  } cases[] = {{0, 100}, {1, 100}, {50, 140}, {98, 179}, {99, 180}, {100, 180}};
  for (const Case& c : cases) EXPECT_EQ(range.atLevel(c.level), c.stat) << c.level;
  EXPECT_EQ((StatRange{10, 208}).atLevel(100), 210) << "past 99 it goes on climbing";
}

}  // namespace
}  // namespace vostrel::data
