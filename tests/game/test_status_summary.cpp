// The status panel's summary.
#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

// Checks the summary the status panel reads from a unit, by piling deltas and status effects on
// one organic unit and comparing the kind flags and the two maps. Entries need a name to be
// listed: the unnamed piercing delta and Moved appear nowhere, and Human shows only as a kind.
// Effects are applied first, then the world settles, then the summary is read.
TEST_F(StatusTest, StatusSummaryNamesCountsAndHiddenKeys) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  u.makeDelta({{"name", "Keep Cool"}, {"duration", 2}, {"attackFactor", 1.3}});
  u.makeDelta({{"piercing", 20}});
  u.makeDelta({{"name", "Lasting"}, {"inherent", true}});
  ASSERT_TRUE(u.make(Status::Cold));
  ASSERT_TRUE(u.make(Status::IgnoreObstacles, {{"inherent", true}, {"duration", false}}));
  ASSERT_TRUE(u.make(Status::SonarVision, {{"duration", 4}}));
  ASSERT_TRUE(u.make(Status::Delay));
  ASSERT_TRUE(u.make(Status::Human, {{"inherent", true}}));
  ASSERT_TRUE(u.make(Status::Moved));
  ASSERT_TRUE(u.make(Status::FireResistant, {{"inherent", true}}));
  world.settle();

  const battle::StatusInfo info = u.getStatusEffectsInfo();
  EXPECT_EQ(info.kind, (battle::StatusInfo::Kind{true, false, false}));
  EXPECT_EQ(info.inherent, (std::map<std::string, bool>{{"Fire Resistant", true},
                                                         {"Mind Vision", true}}));
  // A number is the turns left and true means no count. Lasting lands here although its delta is
  // inherent.
  const std::map<std::string, platform::Json> temp{{"Delay Extra Damage", 3},
                                                    {"Frostbite", true},
                                                    {"Keep Cool", 2},
                                                    {"Lasting", true},
                                                    {"Sonar Vision", 4}};
  EXPECT_EQ(info.temp, temp);
}

TEST_F(StatusTest, StatusSummaryOfAKnockedOutUnitHasNoBlankLine) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  ASSERT_TRUE(u.make(Status::Undead, {{"inherent", true}}));
  u.dealDamage(1000, 1, C::DAMAGE::KINDS::NORMAL);
  world.settle();
  const battle::StatusInfo info = u.getStatusEffectsInfo();
  EXPECT_TRUE(info.kind.Undead);
  // Both maps must be empty, since any leftover entry would become a line.
  EXPECT_TRUE(info.temp.empty());
  EXPECT_TRUE(info.inherent.empty());
}

}  // namespace
}  // namespace vostrel::testing
