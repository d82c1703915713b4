// The item-ability table and how an item's abilities are run for a trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/item_abilities.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

ItemRecord itemWith(std::vector<data::ItemAbility> abilities) {
  ItemRecord item;
  item.id = 77;
  item.abilities = std::move(abilities);
  return item;
}

TEST(ItemAbilities, TheShippedTableHoldsAttackAndDefense) {
  const ItemAbilityTable& table = itemAbilities();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(1).trigger, "Attack");
  EXPECT_EQ(table.at(2).trigger, "Defense");
}

// Both shipped abilities match their trigger and change nothing.
TEST(ItemAbilities, TheShippedAbilitiesMatchTheirTriggerAndDoNothing) {
  const ItemRecord item = itemWith({{.id = 1, .input = 5}, {.id = 2, .input = 3}});
  Json character = {{"charId", 10}, {"health", 40}};
  Json target = {{"charId", 20}, {"health", 30}};
  const Json before = character, targetBefore = target;
  EXPECT_EQ(applyItemAbilities("Attack", item, character, target, Json::object()), 1);
  EXPECT_EQ(applyItemAbilities("Defense", item, character, target, Json::object()), 1);
  EXPECT_EQ(applyItemAbilities("Move", item, character, target, Json::object()), 0);
  EXPECT_EQ(character, before);
  EXPECT_EQ(target, targetBefore);
}

// Only the abilities of the trigger run, in the item's order, each with its own input and the
// call's item, character, target and action; an id the table lacks is skipped.
TEST(ItemAbilities, OnlyTheTriggersAbilitiesRunInTheItemsOrder) {
  std::vector<std::string> ran;
  auto recording = [&ran](std::string name) {
    return [&ran, name](const ItemRecord& item, double input, Json& character, Json& target,
                        const Json& action) {
      ran.push_back(name + ":" + std::to_string(item.id) + ":" + std::to_string(int(input)) +
                    ":" + character.at("charId").dump() + ":" + target.at("charId").dump() +
                    ":" + action.at("type").get<std::string>());
      character["touched"] = true;
    };
  };
  const ItemAbilityTable table{{1, {"Attack", recording("a")}},
                               {2, {"Defense", recording("d")}},
                               {3, {"Attack", recording("b")}}};
  const ItemRecord item =
      itemWith({{.id = 3, .input = 7}, {.id = 2, .input = 1}, {.id = 9, .input = 0},
                {.id = 1, .input = 4}});
  Json character = {{"charId", 10}};
  Json target = {{"charId", 20}};
  EXPECT_EQ(applyItemAbilities("Attack", item, character, target, Json{{"type", "attack"}}, table),
            2);
  EXPECT_EQ(ran, (std::vector<std::string>{"b:77:7:10:20:attack", "a:77:4:10:20:attack"}));
  EXPECT_EQ(character.value("touched", false), true);
}

}  // namespace
}  // namespace vostrel::testing
