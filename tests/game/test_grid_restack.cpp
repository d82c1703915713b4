// The drawing order of the grid's tokens.
#include <gtest/gtest.h>

#include <deque>

#include "grid_fixture.hpp"

namespace vostrel::testing {
namespace {

struct Entry {
  std::optional<int> row;
  int layer;
  double distance;
  int kind;
};

struct OrderCase {
  const char* name;
  std::vector<Entry> listed;
  std::vector<int> drawn;  // indexes into listed, back to front
};

class StackOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StackOrder, SortsBackToFront) {
  const OrderCase& c = GetParam();
  FrontLog fronts;
  std::deque<FakeEffect> tokens;
  std::vector<StackEntry> entries;
  for (std::size_t n = 0; n < c.listed.size(); ++n) {
    FakeEffect& token = tokens.emplace_back(fronts, static_cast<int>(n), FakeEffectTraits{});
    const Entry& e = c.listed[n];
    entries.push_back({&token, e.row, e.layer, e.distance, e.kind});
  }
  sortStack(entries);
  for (const StackEntry& e : entries) e.token->toFront();
  FrontLog expected;
  for (int n : c.drawn) expected.push_back("effect " + std::to_string(n));
  EXPECT_EQ(fronts, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, StackOrder,
    ::testing::Values(
        OrderCase{"FarRowsFirst", {{3, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}, {1, 2, 0}},
        OrderCase{"FlatThenUnitThenStanding", {{2, 1, 0, 0}, {2, 0, 0, 0}, {2, -1, 0, 0}}, {2, 1, 0}},
        OrderCase{"RowBeatsLayer", {{2, -1, 0, 0}, {1, 1, 0, 0}}, {1, 0}},
        OrderCase{"OuterBeforeCentre", {{2, 0, 10, 0}, {2, 0, 150, 0}, {2, 0, 60, 0}}, {1, 2, 0}},
        OrderCase{"GreaterKindFirst", {{2, 1, 50, 6}, {2, 1, 50, 8}, {2, 1, 50, 7}}, {1, 2, 0}},
        OrderCase{"NoRowFirst", {{1, 0, 0, 0}, {std::nullopt, 1, 0, 0}, {std::nullopt, -1, 0, 0}}, {2, 1, 0}},
        OrderCase{"TiesKeepTheirOrder", {{2, 0, 40, 0}, {2, 0, 40, 0}, {2, 0, 40, 0}}, {0, 1, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GridRestack, UpdateGridDrawsEachRowFromTheSidesIn) {
  // Row 2: units far left (1) and far right (2), a wall (effect 1) near the centre with a unit
  // (4) on it, a flat hole (effect 2) under unit 1; row 5: a civilian (3).
  GridWorld world({".........", "E...#...E", ".........", ".........", "....c...."});
  world.effect(1, 2, {.kind = Kind::HOLE, .floor = true});
  world.unit(5, 2, {.team = Team::ENEMY});
  world.fronts.clear();
  world.grid.updateGrid();
  // Unit 1 lies 196 from the centre, unit 2 187.2, unit 4 4.4.
  EXPECT_EQ(world.fronts,
            (FrontLog{"effect 2", "unit 1", "unit 2", "unit 4", "effect 1", "unit 3"}));
}

TEST(GridRestack, ATokenWithoutASnapPointIsPlacedByItsCurrentX) {
  GridWorld world({".........", ".........", ".........", ".........", "........."});
  FakeEffect& left = world.effect(5, 3, {.kind = Kind::SMOKE});
  FakeEffect& right = world.effect(6, 3, {.kind = Kind::SMOKE});
  left.snapX_.reset();
  left.x = 0;  // far out to the left
  world.fronts.clear();
  world.grid.updateGrid();
  EXPECT_EQ(world.fronts, (FrontLog{"effect 1", "effect 2"}));
  right.snapX_.reset();
  right.x = -400;  // now the farther one
  world.fronts.clear();
  world.grid.updateGrid();
  EXPECT_EQ(world.fronts, (FrontLog{"effect 2", "effect 1"}));
}

}  // namespace
}  // namespace vostrel::testing
