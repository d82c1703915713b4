// Random choices, cell distances, the line of cells, vectors and the spring curve.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "core/grid_geometry.hpp"
#include "core/random.hpp"
#include "util/spring_easing.hpp"
#include "util/vector.hpp"

namespace vostrel {
namespace {

using platform::Json;

// The entry a well-formed list gives.
const Json* chosen(const PickResult& result) { return std::get<const Json*>(result); }

// A draw is held against the running sums, here 0.5 and 0.8, and a sum belongs to its own entry:
// 0.5 still gives a, 0.5001 gives b. The ratios are not scaled to 1, so a draw past 0.8 picks
// nothing, which is a null entry and not an error.
TEST(WeightedChoice, EachDrawFallsToTheEntryItLandsIn) {
  const Json list = Json::array({{{"ratio", 0.5}, {"id", "a"}}, {{"ratio", 0.3}, {"id", "b"}}});
  struct Case {
    double draw;
    const char* id;  // nullptr: nothing
  } cases[] = {{0.0, "a"}, {0.5, "a"}, {0.5001, "b"}, {0.79, "b"}, {0.8001, nullptr}, {0.99, nullptr}};
  for (const Case& c : cases) {
    const Json* got = chosen(pickWithDraw(list, c.draw));
    if (c.id) {
      ASSERT_NE(got, nullptr) << c.draw;
      EXPECT_EQ((*got)["id"], c.id) << c.draw;
    } else {
      EXPECT_EQ(got, nullptr) << c.draw;
    }
  }
}

// The picked pointer points into the list itself, which is why it can be compared with the address
// of the first entry and why the list must outlive it. At 4000 draws the standard deviation is
// about 0.007, so 0.03 leaves over four of them.
TEST(WeightedChoice, SeededDrawsFollowTheRatios) {
  const Json list = Json::array({{{"ratio", 0.25}}, {{"ratio", 0.75}}});
  Random random(42);
  int first = 0;
  for (int i = 0; i < 4000; ++i) first += chosen(pick(random, list)) == &list[0];
  EXPECT_NEAR(first / 4000.0, 0.25, 0.03);
  Random again(42), same(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(chosen(pick(again, list)), chosen(pick(same, list)));
}

// The entry number counts from 1. A missing, text or null ratio and an entry that is no object all
// fail alike.
TEST(WeightedChoice, AnEntryWithoutANumberRatioFailsTheWholeList) {
  struct Case {
    Json list;
    std::size_t entry;
  } cases[] = {
      {Json::array({{{"id", "a"}}}), 1},
      {Json::array({{{"ratio", 0.5}}, {{"id", "b"}}, {{"ratio", 0.3}}}), 2},
      {Json::array({{{"ratio", 0.5}}, {{"ratio", "0.3"}}}), 2},
      {Json::array({{{"ratio", nullptr}}, {{"ratio", 0.3}}}), 1},
      {Json::array({{{"ratio", 0.5}}, 7}), 2},
  };
  for (const Case& c : cases) {
    // Also for a draw that lands in a sound entry before the malformed one.
    for (double draw : {0.1, 0.95}) {
      // For the second and third lists 0.1 falls within the first entry's 0.5, yet the error must
      // still come back: the whole list is checked before the draw is used.
      const PickResult result = pickWithDraw(c.list, draw);
      const auto* error = std::get_if<RatioError>(&result);
      ASSERT_NE(error, nullptr) << c.list.dump() << " " << draw;
      EXPECT_EQ(error->entry, c.entry) << c.list.dump();
    }
    // The twin never sees the list, so equal next numbers prove that neither pick nor getOne
    // advanced the generator. Otherwise one bad list would shift every later result of the same
    // seed.
    Random random(3), untouched(3);
    EXPECT_TRUE(std::holds_alternative<RatioError>(pick(random, c.list))) << c.list.dump();
    EXPECT_TRUE(std::holds_alternative<RatioError>(getOne(random, c.list))) << c.list.dump();
    EXPECT_EQ(random.uniform(), untouched.uniform()) << "a malformed list takes no draw";
  }
  const PickResult result = pickWithDraw(Json::array({{{"ratio", 1}}, {{"id", "x"}}}), 0.5);
  EXPECT_EQ(std::get<RatioError>(result).message,
            "entry 2 of the ratio list has no number ratio");
}

// Ratios whose sum no whole number holds still draw within the list, or pick nothing.
TEST(GetOne, RatiosPastAnyWholeNumberStayDefined) {
  struct Case {
    Json list;
    bool picks;
  } cases[] = {
      {Json::array({{{"ratio", 1e300}, {"id", 1}}}), true},
      {Json::array({{{"ratio", 1.7e308}}, {{"ratio", 1.7e308}}}), true},  // the sum is infinite
      {Json::array({{{"ratio", -1e300}}}), false},
  };
  // There are two levels of null here: a null from get_if means the result is an error, and a null
  // inside it means that nothing was picked. The outer one must be ruled out before the inner one
  // is read.
  for (const Case& c : cases) {
    Random random(5);
    const PickResult result = getOne(random, c.list);
    const auto* picked = std::get_if<const Json*>(&result);
    ASSERT_NE(picked, nullptr) << c.list.dump();
    EXPECT_EQ(*picked != nullptr, c.picks) << c.list.dump();
  }
}

TEST(Shuffle, SwapsEachPositionFromTheLastWithOneDrawnOverTheWholeArray) {
  // Each draw ranges over every position, so a twin of the generator replays the swaps.
  struct Case {
    std::uint32_t seed;
    int size;
  };
  for (const Case& c : {Case{99, 6}, Case{1, 2}, Case{7, 9}, Case{12345, 1}}) {
    std::vector<int> shuffled(static_cast<std::size_t>(c.size));
    std::iota(shuffled.begin(), shuffled.end(), 1);
    std::vector<int> expected = shuffled;
    Random random(c.seed), twin(c.seed);
    shuffle(random, shuffled);
    // The test and decrement in one step visit size - 1 down to 0 without wrapping the unsigned
    // index. Position 0 is included, so even the one-element case takes a draw.
    for (std::size_t i = expected.size(); i-- > 0;) {
      std::swap(expected[i], expected[static_cast<std::size_t>(twin.integer(0, c.size - 1))]);
    }
    EXPECT_EQ(shuffled, expected) << "seed " << c.seed << ", " << c.size << " elements";
    EXPECT_EQ(random.integer(0, 1000), twin.integer(0, 1000))
        << "one draw for each position, the first included";
  }
}

// The expected counts are 4 x 1000 and 5 x 1000, with 6 percent allowed: 3760 to 4240 and 4700 to
// 5300. A shuffle with equally likely orders would give about 4500 each, outside both ranges, so
// changing to one fails here.
TEST(Shuffle, ThreeElementsFallIntoTheOrdersOfTheTwentySevenDrawSequences) {
  // Three draws of 1 to 3 give 27 equally likely sequences; three orders come from five of
  // them each and three from four, so the orders are not equally likely.
  const std::map<std::array<int, 3>, int> sequences{
      {{1, 2, 3}, 4}, {{1, 3, 2}, 5}, {{2, 1, 3}, 5},
      {{2, 3, 1}, 4}, {{3, 1, 2}, 5}, {{3, 2, 1}, 4},
  };
  Random random(7);
  std::map<std::array<int, 3>, int> seen;
  constexpr int trials = 27000;
  for (int t = 0; t < trials; ++t) {
    std::vector<int> v{1, 2, 3};
    shuffle(random, v);
    ++seen[{v[0], v[1], v[2]}];
  }
  // This comes before the loop because indexing the map with an order that never came up would
  // quietly add it with a count of zero.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : sequences) {
    const double expected = trials / 27.0 * count;
    EXPECT_NEAR(seen[order], expected, expected * 0.06) << order[0] << order[1] << order[2];
  }
}

TEST(Shuffle, OneSeedGivesOneOrderAndAnEmptyArrayIsLeftAlone) {
  std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a, empty;
  Random ra(99), rb(99);
  shuffle(ra, a);
  shuffle(rb, b);
  EXPECT_EQ(a, b);
  // The number is drawn from a copy, so ra itself has not moved and must yield the same one after
  // the empty shuffle.
  const long next = Random(ra).integer(0, 1000);
  shuffle(ra, empty);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(ra.integer(0, 1000), next) << "nothing drawn for an empty array";
}

// The digits are reversed and the first six kept: 1766258616 becomes 6168526671 and then 616852.
// Seconds that follow each other therefore differ in the leading digit.
TEST(Seeds, TheClockSeedLeadsWithTheFastestDigits) {
  EXPECT_EQ(seedFromTime(1766258616), 616852u);
  EXPECT_EQ(seedFromTime(1766258000), 852u);  // reversed "000852..." reads as 852
  Random r;
  // No index exists among zero entries, so the result is empty and must be checked before it is
  // dereferenced; with 3 entries it is 0 to 2.
  EXPECT_FALSE(anyIndex(r, 0));
  EXPECT_LT(*anyIndex(r, 3), 3u);
}

TEST(CellGeometry, Distances) {
  EXPECT_EQ(manhattanDistance(1, 1, 4, 3), 5);
  EXPECT_EQ(chebyshevDistance(1, 1, 4, 3), 3);
  EXPECT_DOUBLE_EQ(realDistance(1, 1, 4, 3), std::sqrt(13.0));
}

// Both ends are included and the cells run from start to end. Where the line passes exactly
// between two cells it keeps the row it is in: from (1,1) to (3,2) the middle cell is (2,1), but
// coming back it is (2,2). Swapping the ends can thus change which cells are crossed.
TEST(CellGeometry, BresenhamLines) {
  struct Case {
    Cell from, to;
    std::vector<Cell> cells;
  } cases[] = {
      {{2, 3}, {2, 3}, {{2, 3}}},
      {{1, 1}, {4, 2}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {{1, 1}, {3, 2}, {{1, 1}, {2, 1}, {3, 2}}},
      {{3, 2}, {1, 1}, {{3, 2}, {2, 2}, {1, 1}}},  // not the reverse of the line above
      {{1, 1}, {5, 2}, {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {{1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {{9, 5}, {1, 1}, {{9, 5}, {8, 5}, {7, 4}, {6, 4}, {5, 3}, {4, 3}, {3, 2}, {2, 2}, {1, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bresenhamLine(c.from.x, c.from.y, c.to.x, c.to.y), c.cells)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

TEST(Vectors, Arithmetic) {
  const Vec3 a{1, 2, 0.5}, b{0, 1, 0};
  EXPECT_EQ(a.text(), "{1,2,0.5}");
  EXPECT_EQ(a + b, (Vec3{1, 3, 0.5}));
  EXPECT_DOUBLE_EQ(a.dot(b), 2);
  EXPECT_EQ(Vec3(1, 0, 0).cross(Vec3{0, 1, 0}), (Vec3{0, 0, 1}));
  EXPECT_DOUBLE_EQ((Vec3{3, 4, 0}).resized(10).length(), 10);
  // A zero vector has no direction, and resizing it divides zero by zero. The result is NaN and
  // not a zero vector, so a caller that may hold one has to test the length first.
  EXPECT_TRUE(std::isnan(Vec3{}.resized().x));
  EXPECT_DOUBLE_EQ((Vec3{1, 2, 2}).lengthSquare(), 9);
}

// The curve rises slowly to 0.2 at 0.075 and then eases out towards 1 without reaching it: at the
// end it is 0.99935.
TEST(SpringCurve, KnownValues) {
  struct Case {
    double p, value, tolerance;
  } cases[] = {{0, 0, 1e-12},        {0.0375, 0.0125, 1e-9}, {0.075, 0.2, 1e-9},
               {0.1, 0.340, 0.001},  {0.25, 0.792, 0.001},   {0.5, 0.970, 0.001},
               {0.75, 0.9956, 0.0001}, {1, 0.99935, 0.00001}};
  for (const Case& c : cases) EXPECT_NEAR(springCurve(c.p), c.value, c.tolerance) << c.p;
  // With no ease-in part the curve starts straight at 0.2, and with a zero last option it stays
  // there, since nothing drives the ease-out.
  EXPECT_DOUBLE_EQ(springCurve(0, SpringOptions{0, 0.2, 12}), 0.2);  // ease-out alone
  EXPECT_DOUBLE_EQ(springCurve(0.9, SpringOptions{0.075, 0.2, 0}), 0.2);
  const auto easing = springEasing();
  EXPECT_DOUBLE_EQ(easing(0, 600, 10, 100), 10);
  // The arguments are time, duration, start and change. The finished value is 109.935 and not 110,
  // so code that needs the exact end has to set it itself.
  EXPECT_NEAR(easing(600, 600, 10, 100), 10 + 99.935, 0.001);
  // The lookup by name can rely on the curve only after this call.
  registerSpringEasing();
  EXPECT_NE(platform::findEasing("inOutSpring"), nullptr);
}

}  // namespace
}  // namespace vostrel
