#pragma once
// The item-ability table: what an item's `abilities` ({id, input}) do when their trigger comes
// up. The shipped table holds two abilities, "Attack" (extra damage) and "Defense" (protecting
// the mind), and neither has an effect yet: an item may name them and nothing happens.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/item_record.hpp"
#include "platform/json.hpp"

namespace vostrel {

// Called with the item, the ability's input from the item's row, the character wearing it, the
// target and the action.
using ItemAbilityEffect =
    std::function<void(const ItemRecord& item, double input, platform::Json& character,
                       platform::Json& target, const platform::Json& action)>;

struct ItemAbilityEntry {
  std::string trigger;
  ItemAbilityEffect effect;  // none: the ability does nothing
};

using ItemAbilityTable = std::map<int, ItemAbilityEntry>;

inline constexpr std::string_view kAttackTrigger = "Attack";
inline constexpr std::string_view kDefenseTrigger = "Defense";

// Id 1 "Attack", id 2 "Defense", both without effect.
const ItemAbilityTable& itemAbilities();

// Runs, in the item's order, each of its abilities whose entry in the table has this trigger;
// ids the table lacks are skipped. Answers how many matched.
int applyItemAbilities(std::string_view trigger, const ItemRecord& item, platform::Json& character,
                       platform::Json& target, const platform::Json& action,
                       const ItemAbilityTable& table = itemAbilities());

}  // namespace vostrel
