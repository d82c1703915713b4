// What a unit is built with beyond the typed fields of its token (the record fields a mission
// token spells out), and what it answers of its items: whether it wears one, and the recharge
// of the items in its open slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/token_spec_reader.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

battle::UnitItem item(int id, int usable, int usableMax) {
  return battle::UnitItem{.id = id, .fields = {{"id", id}, {"usable", usable}, {"usableMax", usableMax}}};
}

Character& monsterFrom(UnitWorld& world, const Json& token) {
  return world.build(battle::readTokenSpec(token));
}

TEST(UnitSpecFields, RecordFieldsTheTokenSpellsOutReplaceTheTemplates) {
  struct Case {
    const char* field;
    Json given;
    Json stat;  // what the unit's stats then hold
  };
  // The fixture's record: range 1, height 1, support range 2, lethal 60, accuracy 100.
  const std::vector<Case> cases{
      {"height", 1.1, 1.1},        {"height", 0.6, 0.6},     {"range", 3, 3},
      {"supportRange", 4, 4},      {"ranged", true, true},   {"lethal", 80, 80},
      {"piercing", 15, 15},        {"coverRatio", 25, 25},   {"accuracy", 120, 120},
      {"minigameTime", 7.5, 7.5},  {"damageKind", "fire", "fire"},
      {"clearance", 2, 2},
  };
  for (const Case& c : cases) {
    UnitWorld world({"."});
    const Json token{{"charId", kMonsterId}, {c.field, c.given}};
    const Character& u = monsterFrom(world, token);
    EXPECT_EQ(u.state().stats.value(c.field, Json()), c.stat) << token.dump();
  }
}

TEST(UnitSpecFields, AValueOfTheWrongKindLeavesTheRecordsField) {
  UnitWorld world({"."});
  const Character& u = monsterFrom(
      world, {{"charId", kMonsterId}, {"height", "tall"}, {"range", 2.5}, {"lethal", nullptr}});
  EXPECT_EQ(u.state().stats["height"], 1.0);
  EXPECT_EQ(u.state().stats["range"], 1);
  EXPECT_EQ(u.state().stats["lethal"], 60);
}

TEST(UnitSpecFields, TheTokensScaleAndPictureAreItsOwn) {
  UnitWorld world({"."});
  const Character& u = monsterFrom(
      world, {{"charId", kMonsterId}, {"scale", 1.5}, {"visualId", 10011}, {"isBoss", true}});
  EXPECT_DOUBLE_EQ(u.state().scale, 1.5 * 1.1) << "a boss is a tenth larger still";
  EXPECT_EQ(u.state().visualId, 10011);
}

TEST(UnitItems, HasItemFindsEveryWornItemOpenSlotOrNot) {
  UnitWorld world({"."});
  Character& u = world.add(kHeroId, C::TEAM::HERO, 1, 1);
  u.setItems({item(5, 1, 1), item(9, 0, 2), item(12, 1, 1)});
  u.state().openSlots = 1;
  EXPECT_TRUE(u.hasItem(5));
  EXPECT_TRUE(u.hasItem(12)) << "past the open slots";
  EXPECT_FALSE(u.hasItem(7));
  EXPECT_FALSE(u.hasItem(0)) << "no id names an empty slot";
}

TEST(UnitItems, RechargeRefillsTheOpenSlotsOnly) {
  UnitWorld world({"."});
  Character& u = world.add(kHeroId, C::TEAM::HERO, 1, 1);
  u.setItems({item(5, 0, 2), item(9, -1, -1), item(12, 0, 3)});
  u.state().openSlots = 2;
  u.rechargeItems();
  const auto usable = [&u](std::size_t slot) { return u.state().items[slot].fields["usable"]; };
  EXPECT_EQ(usable(0), 2);
  EXPECT_EQ(usable(1), -1) << "endless stays endless";
  EXPECT_EQ(usable(2), 0) << "a closed slot is not recharged";
}

}  // namespace
}  // namespace vostrel::testing
