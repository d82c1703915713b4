// Repeats removed in a fixed order, and entries looked up by column and row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/util_lists.hpp"

namespace vostrel::util {
namespace {

TEST(Unique, SortsTheGivenListAndReturnsEachValueOnce) {
  struct Case {
    std::vector<int> given, sorted, distinct;
  } cases[] = {
      {{3, 1, 3, 2}, {1, 2, 3, 3}, {1, 2, 3}},
      {{}, {}, {}},
      {{5}, {5}, {5}},
      {{2, 2, 2}, {2, 2, 2}, {2}},
      {{4, 1, 4, 1, 4}, {1, 1, 4, 4, 4}, {1, 4}},  // repeats that are not neighbours at first
  };
  for (Case& c : cases) {
    EXPECT_EQ(unique(c.given), c.distinct);
    EXPECT_EQ(c.given, c.sorted);
  }
}

TEST(Unique, TakesTheCallersOrderTextsAndUnitsByIdentity) {
  std::vector<int> numbers{1, 3, 2, 3};
  EXPECT_EQ(unique(numbers, std::ranges::greater{}), (std::vector<int>{3, 2, 1}));

  std::vector<std::string> types{"gps", "daily", "gps", "arc"};
  EXPECT_EQ(unique(types), (std::vector<std::string>{"arc", "daily", "gps"}));

  // Two units with equal stats are still two units; one named twice is one.
  struct Unit {
    int id;
  } rex{1}, twin{1};
  std::vector<const Unit*> targets{&twin, &rex, &twin, &rex, &twin};
  const std::vector<const Unit*> once = unique(targets);
  ASSERT_EQ(once.size(), 2u);
  EXPECT_NE(once[0], once[1]);
}

struct Reach {
  int i, j, cost;
};

TEST(ToMatrix, FindsEachEntryByColumnAndRowAndTheFirstOfACellStays) {
  const std::vector<Reach> area{{2, 3, 1}, {4, 1, 0}, {2, 3, 7}, {3, 2, 2}};
  const auto byCell = toMatrix(area, &Reach::i, &Reach::j);
  EXPECT_EQ(byCell.size(), 3u);
  struct Lookup {
    int i, j;
    int cost;  // -1: not in the area
  } lookups[] = {{2, 3, 1}, {4, 1, 0}, {3, 2, 2}, {3, 3, -1}, {1, 4, -1}};
  for (const Lookup& l : lookups) {
    const auto it = byCell.find({l.i, l.j});
    EXPECT_EQ(it == byCell.end() ? -1 : it->second.cost, l.cost) << l.i << "," << l.j;
  }
  EXPECT_TRUE(toMatrix(std::vector<Reach>{}, &Reach::i, &Reach::j).empty());
}

}  // namespace
}  // namespace vostrel::util
