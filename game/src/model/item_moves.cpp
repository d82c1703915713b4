/*
 * Asks the shop service to equip or unequip an item and repeats an accepted move in the stored
 * records. The server goes first: the reply handler touches the Game only when isAccepted holds,
 * so a refused or failed request leaves the records as they were. `done` runs last and finds the
 * records already changed.
 */
#include "model/item_moves.hpp"

#include <string>
#include <utility>

#include "model/game.hpp"
#include "model/server_reply.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kShopService = "shop";
constexpr const char* kEquipAction = "equipItem";
constexpr const char* kUnequipAction = "unequipItem";

// The item as the server names it: its id and its wearer, nothing else of the entry.
Json namedItem(const InventoryEntry& item) {
  Json named{{"id", item.id ? Json(*item.id) : Json()}};
  // A free item sends no charId at all, while an entry without an id sends a null id.
  if (item.charId) named["charId"] = *item.charId;
  return named;
}

}  // namespace

void requestUnequip(Game& game, const InventoryEntry& worn, ItemMoveDone done) {
  // The handler keeps the entry by copy but the Game by reference, so the Game must outlive the
  // request.
  game.requestServer(kShopService, kUnequipAction, Json{{"item", namedItem(worn)}},
                     [&game, worn, done = std::move(done)](const std::string& err,
                                                           const Json& result) {
                       const bool moved = isAccepted(err, result);
                       if (moved) game.unequipItem(worn);
                       if (done) done(moved, result);
                     });
}

void requestEquip(Game& game, const InventoryEntry& item, int heroId, int openSlots,
                  ItemMoveDone done) {
  const Json payload{{"charId", heroId}, {"slots", openSlots}, {"item", namedItem(item)}};
  game.requestServer(kShopService, kEquipAction, payload,
                     [&game, item, heroId, done = std::move(done)](const std::string& err,
                                                                   const Json& result) {
                       const bool moved = isAccepted(err, result);
                       // The move is booked only after acceptance. A failed booking is logged, and
                       // `done` still hears true, because the server did make the move.
                       if (moved && !game.equipItem(item, heroId))
                         platform::print("WARN", kEquipAction, "the server put item",
                                         item.id.value_or(0), "on hero", heroId,
                                         "where the stored records have no room");
                       if (done) done(moved, result);
                     });
}

}  // namespace vostrel
