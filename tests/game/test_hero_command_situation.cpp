// The command flow's questions about the acting hero are measured from where its figure stands
// on the grid: a hero dragged onward before the tap reaches from the new cell, not the old one.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/control/live_grid_unit.hpp"
#include "scenes/mission/hero_command_situation.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

// A hero between two enemies, each out of the other's reach: one next to the hero's own cell,
// one next to the cell it may be moved to.
constexpr int kHeroColumn = 2;
constexpr int kNearColumn = 1;
constexpr int kFarColumn = 7;
constexpr Cell kMovedTo{6, 1};
constexpr int kHeroRange = 1;

struct RangeCase {
  const char* name;
  std::optional<Cell> standing;
  bool nearWithin;
  bool farWithin;
};

class HeroCommandSituationRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HeroCommandSituationRange, CountsFromWhereTheHeroStandsOnTheGrid) {
  const RangeCase& c = GetParam();
  UnitWorld world({"ES....E"});
  Character& hero = *world.mover;
  ASSERT_EQ(hero.getCell(), (Cell{kHeroColumn, 1}));
  hero.state().stats["range"] = kHeroRange;
  battle::LiveGridUnit near(world.at(kNearColumn, 1));
  battle::LiveGridUnit far(world.at(kFarColumn, 1));

  const scenes::HeroCommandSituation situation(
      scenes::HeroCommandSituationUses{.hero = hero, .standing = c.standing});

  EXPECT_EQ(situation.withinRange(near), c.nearWithin);
  EXPECT_EQ(situation.withinRange(far), c.farWithin);
  EXPECT_EQ(hero.getCell(), (Cell{kHeroColumn, 1}));  // asking moves nobody
}

INSTANTIATE_TEST_SUITE_P(
    Standing, HeroCommandSituationRange,
    ::testing::Values(RangeCase{"OnItsOwnCell", std::nullopt, true, false},
                      RangeCase{"OnItsOwnCellNamed", Cell{kHeroColumn, 1}, true, false},
                      RangeCase{"MovedOnward", kMovedTo, false, true}),
    [](const ::testing::TestParamInfo<RangeCase>& shown) { return std::string(shown.param.name); });

}  // namespace
}  // namespace vostrel::testing
