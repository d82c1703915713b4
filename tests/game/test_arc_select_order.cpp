// The arc list's choice and order of arcs and its time-left texts, as pure functions of the
// Game's arc list and the time now.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "overlays/mission_lists/arc_order.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Every filter and time case counts from this fixed instant, so the results don't depend on the
// clock, and an edge can be tested one millisecond either side of it.
constexpr std::int64_t kNow = 1'000'000'000;

// Keeps the array's order, so one vector comparison checks both which arcs were chosen and how
// they were sorted. The id is read without a check, so each arc in a test table needs an integer
// "id".
std::vector<int> idsOf(const Json& arcs) {
  std::vector<int> ids;
  for (const Json& arc : arcs) ids.push_back(arc["id"].get<int>());
  return ids;
}

// One arc and whether it should be listed for the kind "normal" at kNow. The text only labels a
// failure.
struct FilterCase {
  const char* what;
  Json arc;
  bool listed;
};

class ArcSelectFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ArcSelectFilter, ListsTheArcsOfTheKindPlayableNow) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(isArcListed(c.arc, "normal", kNow), c.listed) << c.what;
}

// Both ends of a timeframe are inclusive: a min or max equal to kNow is listed, while a min of
// kNow + 1 or a max of kNow - 1 is not. An end that is left out sets no limit, and "isHidden":
// false counts the same as no flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcSelectFilter,
    ::testing::Values(
        FilterCase{"plain", {{"id", 1}, {"kind", "normal"}}, true},
        FilterCase{"another kind", {{"id", 1}, {"kind", "special"}}, false},
        FilterCase{"no kind", {{"id", 1}}, false},
        FilterCase{"hidden", {{"id", 1}, {"kind", "normal"}, {"isHidden", true}}, false},
        FilterCase{"not hidden", {{"id", 1}, {"kind", "normal"}, {"isHidden", false}}, true},
        FilterCase{"min in the future",
                   {{"id", 1}, {"kind", "normal"}, {"timeframe", {{"min", kNow + 1}}}}, false},
        FilterCase{"min now", {{"id", 1}, {"kind", "normal"}, {"timeframe", {{"min", kNow}}}},
                   true},
        FilterCase{"max past",
                   {{"id", 1}, {"kind", "normal"}, {"timeframe", {{"max", kNow - 1}}}}, false},
        FilterCase{"max now", {{"id", 1}, {"kind", "normal"}, {"timeframe", {{"max", kNow}}}},
                   true},
        FilterCase{"inside both ends",
                   {{"id", 1},
                    {"kind", "normal"},
                    {"timeframe", {{"min", kNow - 1}, {"max", kNow + 1}}}},
                   true},
        FilterCase{"an empty timeframe",
                   {{"id", 1}, {"kind", "normal"}, {"timeframe", Json::object()}}, true}));

// An empty kind matches no arc rather than all of them. The last check uses the same table with a
// kind it does hold, which shows that the empty results come from the kind.
TEST(ArcSelectFilterKinds, AnUnknownKindListsNothing) {
  const Json arcs = {{{"id", 1}, {"kind", "normal"}}, {{"id", 2}, {"kind", "special"}}};
  EXPECT_TRUE(listedArcs(arcs, "premium", kNow).empty());
  EXPECT_TRUE(listedArcs(arcs, "", kNow).empty());
  EXPECT_EQ(idsOf(listedArcs(arcs, "special", kNow)), std::vector<int>{2});
}

// The new arcs 1 and 3 come out as 3, 1, then the others as 4, 2. Arc 4 has no "hasNew" and counts
// as not new. A stable sort on the flag alone would give 1, 3, 2, 4.
TEST(ArcSelectOrder, NewArcsLeadAndEachGroupRunsFromTheTableEnd) {
  const Json arcs = {{{"id", 1}, {"hasNew", true}},
                     {{"id", 2}, {"hasNew", false}},
                     {{"id", 3}, {"hasNew", true}},
                     {{"id", 4}}};
  EXPECT_EQ(idsOf(orderArcs(arcs)), (std::vector<int>{3, 1, 4, 2}));
}

// "isDev" overrides "hasNew", so only arc 2 leads. The rest run backwards from the table's end as
// 3, 1, -1, which puts the developer arc last because it stands first in the table.
TEST(ArcSelectOrder, ADeveloperArcWithANewMissionSitsAmongTheOthers) {
  const Json arcs = {{{"id", -1}, {"isDev", true}, {"hasNew", true}},
                     {{"id", 1}, {"hasNew", false}},
                     {{"id", 2}, {"hasNew", true}},
                     {{"id", 3}, {"hasNew", false}}};
  EXPECT_EQ(idsOf(orderArcs(arcs)), (std::vector<int>{2, 3, 1, -1}));
}

// Arc 2 drops out by kind and arc 4 because it is hidden, even though it has something new.
TEST(ArcSelectOrder, TheFilterKeepsTheOrder) {
  const Json arcs = {{{"id", 1}, {"kind", "normal"}, {"hasNew", true}},
                     {{"id", 2}, {"kind", "special"}, {"hasNew", true}},
                     {{"id", 3}, {"kind", "normal"}},
                     {{"id", 4}, {"kind", "normal"}, {"hasNew", true}, {"isHidden", true}}};
  EXPECT_EQ(idsOf(listedArcs(arcs, "normal", kNow)), (std::vector<int>{1, 3}));
}

struct TimeCase {
  std::int64_t leftMs;
  const char* text;
  TimeLeftUnit unit;
};

class ArcSelectTimeLeft : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ArcSelectTimeLeft, ReadsInTheLargestWholeUnit) {
  const TimeCase& c = GetParam();
  const TimeLeft left = timeLeftText(c.leftMs);
  EXPECT_EQ(left.text, c.text);
  EXPECT_EQ(left.unit, c.unit) << c.text;
}

// Units are rounded down: 3 * 86'400'000 - 1 is a millisecond short of three days and reads as 2.
// A unit is used from exactly one whole of it, so 86'400'000 is in days and 86'399'999 in hours.
// Only minutes are padded to two digits, and anything under a minute reads "00".
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcSelectTimeLeft,
    ::testing::Values(TimeCase{90'000'000, "1 days left", TimeLeftUnit::Days},
                      TimeCase{86'400'000, "1 days left", TimeLeftUnit::Days},
                      TimeCase{3 * 86'400'000 - 1, "2 days left", TimeLeftUnit::Days},
                      TimeCase{86'399'999, "23 hours left", TimeLeftUnit::Hours},
                      TimeCase{7'200'000, "2 hours left", TimeLeftUnit::Hours},
                      TimeCase{3'600'000, "1 hours left", TimeLeftUnit::Hours},
                      TimeCase{3'599'999, "59 minutes left", TimeLeftUnit::Minutes},
                      TimeCase{420'000, "07 minutes left", TimeLeftUnit::Minutes},
                      TimeCase{59'999, "00 minutes left", TimeLeftUnit::Minutes},
                      TimeCase{0, "00 minutes left", TimeLeftUnit::Minutes}));

// The time left is "max" minus now, here 7'200'000 ms or two hours. A "min" alone gives no text,
// nor does an arc without a timeframe.
TEST(ArcSelectTimeLeftOfArc, OnlyAnArcWithAnEndHasATimeLeft) {
  const Json minOnly = {{"timeframe", {{"min", kNow - 5}}}};
  EXPECT_EQ(arcTimeLeft(minOnly, kNow), std::nullopt);
  EXPECT_EQ(arcTimeLeft(Json{{"id", 1}}, kNow), std::nullopt);
  const std::optional<TimeLeft> left =
      arcTimeLeft(Json{{"timeframe", {{"min", kNow - 5}, {"max", kNow + 7'200'000}}}}, kNow);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->text, "2 hours left");
}

}  // namespace
}  // namespace vostrel::overlays
