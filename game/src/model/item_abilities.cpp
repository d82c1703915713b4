/*
 * Finds each of an item's abilities in a table by id and runs the effect of those filed under the
 * trigger that came up.
 */
#include "model/item_abilities.hpp"

namespace vostrel {

const ItemAbilityTable& itemAbilities() {
  static const ItemAbilityTable kTable{
      {1, {std::string(kAttackTrigger), {}}},   // deal extra damage: not built yet
      {2, {std::string(kDefenseTrigger), {}}},  // protect the mind: not built yet
  };
  return kTable;
}

int applyItemAbilities(std::string_view trigger, const ItemRecord& item, platform::Json& character,
                       platform::Json& target, const platform::Json& action,
                       const ItemAbilityTable& table) {
  int matched = 0;
  for (const data::ItemAbility& ability : item.abilities) {
    const auto it = table.find(ability.id);
    if (it == table.end() || it->second.trigger != trigger) continue;
    ++matched;
    // An entry without an effect still counts as matched: with the shipped table, one ability of
    // id 1 answers 1 for "Attack" and changes nothing.
    if (it->second.effect) it->second.effect(item, ability.input, character, target, action);
  }
  return matched;
}

}  // namespace vostrel
