// Equipment moves and crafting, booked as the client books them after the reply: an agent's
// worn items are its base's `items` ({id, charId}, no blanks), the inventory a list of
// {id, charId} entries in which a removed item leaves {} so that positions stay.
#include "item_actions.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr int kMaterial = 0;
constexpr int kSpecialFrom = 11;
constexpr int kFacility = 99;
constexpr std::int64_t kPercent = 100;

// An item the payload names: {id, charId (absent when unworn)}.
struct NamedItem {
  int id = 0;
  std::optional<int> charId;
};

std::optional<NamedItem> namedItem(const Json& payload, std::string_view key = "item") {
  const auto item = payload.find(key);
  if (item == payload.end() || !item->is_object()) return std::nullopt;
  const std::optional<int> id = intField(*item, "id");
  if (!id) return std::nullopt;
  NamedItem named{*id, std::nullopt};
  if (const auto holder = item->find("charId"); holder != item->end() && !holder->is_null()) {
    named.charId = intField(*item, "charId");
    if (!named.charId) return std::nullopt;
  }
  return named;
}

Json& inventoryOf(Json& player) { return listAt(objectAt(player, "items"), "inventory"); }

std::optional<int> entryId(const Json& entry) {
  const std::optional<int> id = intField(entry, "id");
  return id ? id : intField(entry, "itemId");
}

// The first inventory entry of that id and holder, or null.
Json* inventoryEntry(Json& player, int id, std::optional<int> charId) {
  for (Json& entry : inventoryOf(player)) {
    if (entryId(entry) == id && intField(entry, "charId") == charId) return &entry;
  }
  return nullptr;
}

Json entryJson(int id, std::optional<int> charId) {
  Json entry{{"id", id}};
  if (charId) entry["charId"] = *charId;
  return entry;
}

// The slots an agent has: those bought and those its template gives.
std::int64_t openSlots(const ActionServices& services, const Json& agent, int charId) {
  const Json* row = characterRow(services, charId);
  return wholeField(agent, "slots").value_or(0) + (row ? rowNumber(*row, "baseSlots") : 0);
}

bool canWear(const ActionServices& services, int charId, int kind) {
  if (kind == kMaterial || kind == kFacility) return false;
  if (kind < kSpecialFrom) return true;
  const Json* row = characterRow(services, charId);
  if (!row) return false;
  const auto slots = row->find("specialSlots");
  if (slots == row->end() || !slots->is_array()) return false;
  return std::find(slots->begin(), slots->end(), Json(kind)) != slots->end();
}

}  // namespace

// Takes the copy off its wearer: off the first of its open slots holding the id, and the
// inventory entry loses its holder.
void takeOffItem(ActionContext& c, int id, std::optional<int> charId) {
  const NamedItem item{id, charId};
  if (!item.charId) return;
  if (Json* wearer = ownedAgent(c.player, *item.charId)) {
    Json& worn = listAt(*wearer, "items");
    const std::int64_t open = openSlots(c.services, *wearer, *item.charId);
    for (std::size_t i = 0; i < worn.size() && static_cast<std::int64_t>(i) < open; ++i) {
      if (entryId(worn[i]) == item.id) {
        worn.erase(i);
        break;
      }
    }
  }
  if (Json* entry = inventoryEntry(c.player, item.id, item.charId))
    *entry = entryJson(item.id, std::nullopt);
}

namespace {

void takeOff(ActionContext& c, const NamedItem& item) { takeOffItem(c, item.id, item.charId); }

std::optional<Json> equipItem(ActionContext& c) {
  const std::optional<int> charId = intField(c.payload, "charId");
  const std::optional<NamedItem> item = namedItem(c.payload);
  Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
  const Json* row = item ? itemRow(c.services, item->id) : nullptr;
  if (!agent || !row || !canWear(c.services, *charId, static_cast<int>(rowNumber(*row, "kind"))))
    return std::nullopt;
  // The copy must be where the payload says: worn by an owned agent, or unworn.
  if (item->charId && (!ownedAgent(c.player, *item->charId) ||
                       !inventoryEntry(c.player, item->id, item->charId)))
    return std::nullopt;
  if (!item->charId && !inventoryEntry(c.player, item->id, std::nullopt)) return std::nullopt;
  const std::int64_t worn = static_cast<std::int64_t>(listAt(*agent, "items").size()) -
                            (item->charId == charId ? 1 : 0);
  if (worn >= openSlots(c.services, *agent, *charId)) return std::nullopt;
  takeOff(c, *item);
  agent = ownedAgent(c.player, *charId);
  listAt(*agent, "items").push_back(entryJson(item->id, *charId));
  *inventoryEntry(c.player, item->id, std::nullopt) = entryJson(item->id, *charId);
  return Json(true);
}

std::optional<Json> unequipItem(ActionContext& c) {
  const std::optional<NamedItem> item = namedItem(c.payload);
  if (!item) return std::nullopt;
  takeOff(c, *item);
  return Json(true);
}

std::optional<Json> unequipManyItems(ActionContext& c) {
  const auto list = c.payload.find("itemList");
  if (list == c.payload.end() || !(list->is_object() || (list->is_array() && list->empty())))
    return std::nullopt;
  std::vector<NamedItem> worn;
  for (const Json& entry : inventoryOf(c.player)) {
    const std::optional<int> id = entryId(entry);
    const std::optional<int> holder = intField(entry, "charId");
    if (id && holder && list->is_object() && list->contains(std::to_string(*id)))
      worn.push_back({*id, holder});
  }
  for (const NamedItem& item : worn) takeOff(c, item);
  return Json(true);
}

// The recipe's counts of the ids it consumes (1 and up, facilities apart) and of those it
// only requires.
struct Recipe {
  std::map<int, int> consumed;
  std::map<int, int> required;
};

Recipe recipeOf(const ActionServices& services, const Json& row) {
  Recipe recipe;
  const auto base = row.find("base");
  if (base == row.end() || !base->is_array()) return recipe;
  for (const Json& component : *base) {
    const auto id = protocol::wholeId(component);
    if (!id || *id == 0) continue;
    const int part = static_cast<int>(*id);
    const Json* partRow = part >= 1 ? itemRow(services, part) : nullptr;
    const bool facility = partRow && rowNumber(*partRow, "kind") == kFacility;
    ++(part >= 1 && !facility ? recipe.consumed : recipe.required)[part];
  }
  return recipe;
}

int unwornCopies(Json& player, int id) {
  int copies = 0;
  for (const Json& entry : inventoryOf(player))
    if (entryId(entry) == id && !intField(entry, "charId")) ++copies;
  return copies;
}

int copiesOf(Json& player, int id) {
  int copies = 0;
  for (const Json& entry : inventoryOf(player))
    if (entryId(entry) == id) ++copies;
  return copies;
}

// The components the client says it consumes, as counts; nothing when misshapen.
std::optional<std::map<int, int>> sentComponents(const Json& payload) {
  const auto sent = payload.find("components");
  if (sent == payload.end()) return std::nullopt;
  if (sent->is_array() && sent->empty()) return std::map<int, int>{};
  if (!sent->is_object()) return std::nullopt;
  std::map<int, int> counts;
  for (const auto& [key, value] : sent->items()) {
    const auto id = protocol::wholeId(Json::parse(key, nullptr, false));
    const auto count = protocol::wholeId(value);
    if (!id || !count || *count < 1) return std::nullopt;
    counts[static_cast<int>(*id)] = static_cast<int>(*count);
  }
  return counts;
}

std::optional<Json> craftItem(ActionContext& c) {
  const std::optional<NamedItem> target = namedItem(c.payload);
  const Json* row = target ? itemRow(c.services, target->id) : nullptr;
  const std::optional<std::int64_t> sentCost = wholeField(c.payload, "cost");
  const std::optional<std::map<int, int>> sent = sentComponents(c.payload);
  if (!row || !sentCost || !sent) return std::nullopt;
  const Recipe recipe = recipeOf(c.services, *row);
  const bool craftable = !recipe.consumed.empty() || !recipe.required.empty();
  if (!craftable || *sent != recipe.consumed) return std::nullopt;

  const Json& agency = objectAt(c.player, "agency");
  const std::int64_t garage = std::max<std::int64_t>(1, wholeField(agency, "garage").value_or(1));
  const auto requirements = row->find("shopRequirements");
  const std::int64_t needed = requirements != row->end() && requirements->is_object()
                                  ? rowNumber(*requirements, "garage")
                                  : 0;
  if (garage < needed) return std::nullopt;
  const std::int64_t discount = garage / 2;  // ceil((garage - 1) / 2)
  const std::int64_t scaled = rowNumber(*row, "price") * (kPercent - discount);
  const std::int64_t cost = (scaled + kPercent - 1) / kPercent;
  if (*sentCost != cost || cashOf(c.player) < cost) return std::nullopt;

  // Only copies nobody wears are consumed, the first in inventory order, as the client
  // removes them; a worn copy beyond what the craft needs stays on its hero.
  for (const auto& [id, count] : recipe.consumed)
    if (unwornCopies(c.player, id) < count) return std::nullopt;
  // Weather conditions are the client's to tell: the server holds no reading of the player's
  // weather at this moment. Badges are always held.
  for (const auto& [id, count] : recipe.required)
    if (id >= 1 && copiesOf(c.player, id) < count) return std::nullopt;

  for (const auto& [id, count] : recipe.consumed) {
    int left = count;
    for (Json& entry : inventoryOf(c.player)) {
      if (left == 0) break;
      if (entryId(entry) == id && !intField(entry, "charId")) {
        entry = Json::object();
        --left;
      }
    }
  }
  setCash(c.player, cashOf(c.player) - cost);
  inventoryOf(c.player).push_back(entryJson(target->id, std::nullopt));
  return Json(true);
}

}  // namespace

void addItemActions(ActionTable& table) {
  table.add("shop", "equipItem", equipItem);
  table.add("shop", "unequipItem", unequipItem);
  table.add("shop", "unequipManyItems", unequipManyItems);
  table.add("shop", "craftItem", craftItem);
}

}  // namespace vostrel::server
