#pragma once
// The item moves the screens ask of the game server: an item taken off its wearer, an item put
// on a hero. Each is booked in the stored records as soon as the server has made it, whether or
// not the screen that asked still stands, so that the two sides agree; `done` then hears whether
// the server made it, with the reply's result for the failure alert.
#include <functional>

#include "model/character_base.hpp"
#include "platform/json.hpp"

namespace vostrel {

class Game;

using ItemMoveDone = std::function<void(bool moved, const platform::Json& result)>;

// "shop" "unequipItem" {item = {id, charId = the wearer}}.
void requestUnequip(Game& game, const InventoryEntry& worn, ItemMoveDone done);
// "shop" "equipItem" {charId = the hero, slots = its open slots, item = {id, charId = the
// wearer, absent for a free item}}: the stored records take the item off its wearer and put it
// into the hero's first free open slot.
void requestEquip(Game& game, const InventoryEntry& item, int heroId, int openSlots,
                  ItemMoveDone done);

}  // namespace vostrel
