// The stat rule (raw + items + statuses, times the status factors, one ceiling at the end),
// the capped and scaled getters, and movement under wind and snow.
#include <gtest/gtest.h>

#include <ostream>

#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using battle::UnitItem;
namespace Env = C::ENVIRONMENT;

// fallback is the default handed to getStat, and value and factor are the two results expected
// from it.
struct StatCase {
  const char* name;
  const char* key;
  platform::Json raw;  // null: not in stats
  std::vector<std::pair<Status, platform::Json>> statuses;
  std::vector<UnitItem> items;
  platform::Json fallback;
  platform::Json value;
  double factor;
};

// GoogleTest finds this overload by the type of the argument and prints the case name in failures
// instead of raw bytes.
void PrintTo(const StatCase& c, std::ostream* os) { *os << c.name; }

// The id is always 1, since these tests look only at the fields and at whether the item is used
// up.
UnitItem item(platform::Json fields, bool used = false) { return {1, std::move(fields), used}; }

class UnitStatsRule : public ::testing::TestWithParam<StatCase> {};

TEST_P(UnitStatsRule, FinalValueAndFactor) {
  const StatCase& c = GetParam();
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId));
  // A null raw value removes the key, so the read meets a missing stat even if the built unit came
  // with one.
  if (c.raw.is_null()) {
    u.state().stats.erase(c.key);
  } else {
    u.state().stats[c.key] = c.raw;
  }
  for (const auto& [status, rec] : c.statuses) u.state().statusEffects.set(status, rec);
  u.setItems(c.items);
  const auto got = u.getStat(c.key, c.fallback);
  EXPECT_EQ(got.value, c.value);
  EXPECT_DOUBLE_EQ(got.factor, c.factor);
}

const StatCase kStatCases[] = {
    {"ItemsStatusesAndFactorCeiledOnce", "attack", 10,
     {{Status::Haste, {{"attack", 2}}}, {Status::Slow, {{"attackFactor", 0.5}}}},
     {item({{"attack", 3}})}, 1, 8.0, 0.5},
    {"CeilingAfterTheFactor", "defense", 7, {{Status::Slow, {{"defenseFactor", 0.9}}}}, {}, 1,
     7.0, 0.9},
    {"FactorsMultiply", "defense", 8,
     {{Status::Slow, {{"defenseFactor", 0.5}}}, {Status::Fear, {{"defenseFactor", 0.5}}}}, {}, 1,
     2.0, 0.25},
    {"NonNumberStatusFieldsChangeNothing", "speed", 4,
     {{Status::Haste, {{"speed", "fast"}, {"speedFactor", {{"x", 1}}}}}}, {}, 1, 4.0, 1},
    {"MissingKeyReadsTheDefault", "zoc", nullptr, {}, {}, 2, 2.0, 1},
    {"FalseReadsTheDefault", "range", false, {}, {}, 3, 3.0, 1},
    {"NoDefaultReadsZero", "damageBonus", nullptr, {}, {}, nullptr, 0.0, 1},
    {"TextPassesThroughStatusNumbers", "damageKind", "fire",
     {{Status::Burn, {{"damageKind", 5}}}}, {}, "normal", "fire", 1},
    {"UsedItemAddsNothing", "attack", 10, {}, {item({{"attack", 3}}, true)}, 1, 10.0, 1},
    {"RangeItemSkipsMeleeUnits", "range", 1, {}, {item({{"range", 2}})}, 1, 1.0, 1},
};

// Case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so new names must not contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, UnitStatsRule, ::testing::ValuesIn(kStatCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// raw leaves out the status: 10 is stored, and 10 + 4 = 14 is the final value.
TEST(UnitStats, RawValueComesBackWithTheFinalOne) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId));
  u.state().stats["attack"] = 10;
  u.state().statusEffects.set(Status::Focused, {{"attack", 4}});
  const auto attack = u.getAttack();
  EXPECT_EQ(attack.value, 14.0);
  EXPECT_EQ(attack.raw, 10);
}

// The item's 2 is added here because the unit is marked as ranged. In the list of boosts the zeros
// fall away, so 0, 3, 0 reads as just 3.
TEST(UnitStats, RangeItemCountsForRangedUnits) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId));
  u.state().stats["ranged"] = true;
  u.setItems({item({{"range", 2}, {"boostBonuses", {0, 3, 0}}})});
  EXPECT_EQ(u.getRange().value, 3.0);
  EXPECT_EQ(u.getRawStat("boostBonuses"), platform::Json({3}));
}

// Both items count at first, 10 + 5 + 1 = 16. Marking index 0 as used takes away the 5 and leaves
// 11, without setting the items again.
TEST(UnitStats, ItemMarkedUsedStopsCountingAtTheNextRead) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId));
  u.state().stats["attack"] = 10;
  u.setItems({item({{"attack", 5}}), item({{"attack", 1}})});
  EXPECT_EQ(u.getAttack().value, 16.0);
  u.markItemUsed(0);
  EXPECT_EQ(u.getAttack().value, 11.0);
}

// The multiplier is stored as a percentage, so 150 reads as 1.5. The heal multiplier is not set
// here and reads as 1.
TEST(UnitStats, CappedAndScaledGetters) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId));
  u.state().stats["lethal"] = 150;
  u.state().stats["piercing"] = -20;
  u.state().stats["damageMultiplier"] = 150;
  EXPECT_EQ(u.getLethal(), 100);
  EXPECT_EQ(u.getPiercing(), -20);  // only capped above
  EXPECT_DOUBLE_EQ(u.getDamageMultiplier(), 1.5);
  EXPECT_DOUBLE_EQ(u.getHealMultiplier(), 1.0);
}

// Keys 1 to 4 stand for attack, defense, healing and speed, and each step is worth 10, so 4 under
// key 3 gives 40. The cover ratio is returned as it is. The getters are static and need no unit.
TEST(UnitStats, BoostTotalsBecomeBonuses) {
  const platform::Json extra = {{"totalBoosts", {{"1", 2}, {"2", 1}, {"3", 4}, {"4", 3}}},
                                {"coverRatio", 25}};
  EXPECT_EQ(Character::getAttackBonus(extra), 20);
  EXPECT_EQ(Character::getDefenseBonus(extra), 10);
  EXPECT_EQ(Character::getHealingBonus(extra), 40);
  EXPECT_EQ(Character::getSpeedBonus(extra), 30);
  EXPECT_EQ(Character::getCoverBonus(extra), 25);
}

// Without a travel status the unit walks on the ground; strong adds the Strong status, which eases
// the penalty.
struct MoveCase {
  const char* name;
  int wind, weather;
  std::optional<Status> travel;
  bool strong;
  int movement, expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class UnitStatsMovement : public ::testing::TestWithParam<MoveCase> {};

TEST_P(UnitStatsMovement, WindAndSnowPenalties) {
  const MoveCase& c = GetParam();
  UnitWorld world({"."});
  // The wind and weather are set on the mission and not on the unit, so they apply to whoever
  // moves in this world.
  world.mission.battleWeather = {c.wind, c.weather, 0};
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.movement = c.movement; }));
  if (c.travel) u.state().statusEffects.set(*c.travel, {});
  if (c.strong) u.state().statusEffects.set(Status::Strong, {});
  EXPECT_EQ(u.getMovement(), c.expected);
}

// On the ground a storm costs 2 and strong wind 1; flyers lose 2 to strong wind, 1 to windy and
// nothing to a storm. Snow costs 1 more, and Strong takes 1 off a penalty without turning it into
// a gain. At least 1 movement remains: a flyer with 3 in strong wind and snow has 3 - 3 = 0,
// raised to 1. With 5 in storm and snow, a Strong walker keeps 5 - (2 + 1 - 1) = 3.
const MoveCase kMoveCases[] = {
    {"GroundCalm", Env::CALM, Env::CLEAR, {}, false, 4, 4},
    {"GroundStorm", Env::STORM, Env::CLEAR, {}, false, 4, 2},
    {"GroundStrong", Env::STRONG, Env::CLEAR, {}, false, 4, 3},
    {"GroundWindy", Env::WINDY, Env::CLEAR, {}, false, 4, 4},
    {"GroundStormSnowFloorsAtOne", Env::STORM, Env::SNOW, {}, false, 1, 1},
    {"FlyerStormNoPenalty", Env::STORM, Env::CLEAR, Status::Flying, false, 4, 4},
    {"FlyerStrongTakesTwo", Env::STRONG, Env::CLEAR, Status::Flying, false, 4, 2},
    {"FlyerWindyTakesOne", Env::WINDY, Env::CLEAR, Status::Flying, false, 4, 3},
    {"FlyerStormSnow", Env::STORM, Env::SNOW, Status::Flying, false, 3, 2},
    {"FlyerStrongSnowRaisedToOne", Env::STRONG, Env::SNOW, Status::Flying, false, 3, 1},
    {"FlyerStrongSnowStrong", Env::STRONG, Env::SNOW, Status::Flying, true, 3, 1},
    {"FlyerStrongStrongTrait", Env::STRONG, Env::CLEAR, Status::Flying, true, 4, 3},
    {"TeleporterStormOnlySnow", Env::STORM, Env::SNOW, Status::Teleporting, false, 4, 3},
    {"ImmaterialStrongNone", Env::STRONG, Env::CLEAR, Status::Immaterial, false, 4, 4},
    {"StrongNeverBelowZeroPenalty", Env::CALM, Env::CLEAR, {}, true, 4, 4},
    {"GroundStormSnowStrong", Env::STORM, Env::SNOW, {}, true, 5, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnitStatsMovement, ::testing::ValuesIn(kMoveCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace vostrel::testing
