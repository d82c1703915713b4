// The market sells every item template priced above 0, at the price of the server's table; a
// market's id is its shop's, every shop selling the same. Cash and inventory are booked as the
// client books them after the reply: a bought item is appended as {id}, a sold copy leaves {}
// so that positions stay. The amounts are the server's own: a payload's price and rarity are
// never trusted.
#include "market_actions.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "item_actions.hpp"
#include "json_fields.hpp"
#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

// A sale pays (45 + 5 x rarity) per cent of the price, rounded down.
constexpr std::int64_t kSaleBasePercent = 45;
constexpr std::int64_t kSalePercentPerRarity = 5;
constexpr std::int64_t kPercent = 100;
constexpr std::int64_t kLowestRarity = 1;
constexpr std::size_t kShopTextIdMax = 64;

Json& inventoryOf(Json& player) { return listAt(objectAt(player, "items"), "inventory"); }

std::optional<int> idOf(const Json& entry) {
  const std::optional<int> id = intField(entry, "id");
  return id ? id : intField(entry, "itemId");
}

// A market's id: a shop's, a whole number from 1 (1 is the home market) or a map shop's text
// id; nothing for anything else.
std::optional<Json> marketIdOf(const Json& payload, std::string_view key) {
  const auto it = payload.find(key);
  if (it == payload.end()) return std::nullopt;
  if (it->is_string()) {
    const std::size_t size = it->get_ref<const std::string&>().size();
    if (size == 0 || size > kShopTextIdMax) return std::nullopt;
    return *it;
  }
  const auto id = protocol::wholeId(*it);
  if (!id || *id < 1) return std::nullopt;
  return Json(*id);
}

// The row of an item the market sells, or null.
const Json* soldRow(const ActionServices& services, int itemId) {
  const Json* row = itemRow(services, itemId);
  return row && rowNumber(*row, "price") > 0 ? row : nullptr;
}

std::optional<Json> marketView(ActionContext& c) {
  const auto target = c.payload.find("target");
  if (target != c.payload.end() && !target->is_string()) return std::nullopt;
  const std::optional<Json> shopId = marketIdOf(c.payload, "shopId");
  const Json* items = c.services.ruleTable("items");
  if (!shopId || !items || !items->is_object()) return std::nullopt;
  // In id order: the table's keys are texts, which sort "10" before "9".
  std::vector<std::int64_t> ids;
  for (const auto& [key, row] : items->items()) {
    const auto id = protocol::wholeId(Json::parse(key, nullptr, false));
    if (id && *id >= 1 && row.is_object() && rowNumber(row, "price") > 0) ids.push_back(*id);
  }
  std::sort(ids.begin(), ids.end());
  Json list = Json::array();
  for (const std::int64_t id : ids) list.push_back(Json{{"id", id}});
  return Json{{"id", *shopId}, {"list", std::move(list)}};
}

std::optional<Json> marketPurchase(ActionContext& c) {
  const auto item = c.payload.find("item");
  if (!marketIdOf(c.payload, "marketId") || item == c.payload.end()) return std::nullopt;
  const std::optional<int> id = intField(*item, "id");
  const Json* row = id ? soldRow(c.services, *id) : nullptr;
  if (!row) return std::nullopt;
  const std::int64_t price = rowNumber(*row, "price");
  if (cashOf(c.player) < price) return std::nullopt;
  setCash(c.player, cashOf(c.player) - price);
  const Json bought{{"id", *id}};
  inventoryOf(c.player).push_back(bought);
  return Json{{"item", bought}, {"credits", objectAt(c.player, "credits")}};
}

std::optional<Json> marketSell(ActionContext& c) {
  const auto item = c.payload.find("item");
  if (item == c.payload.end() || !item->is_object()) return std::nullopt;
  const std::optional<int> id = intField(*item, "id");
  std::optional<int> charId;
  if (const auto holder = item->find("charId"); holder != item->end() && !holder->is_null()) {
    charId = intField(*item, "charId");
    if (!charId) return std::nullopt;
  }
  const Json* row = id ? itemRow(c.services, *id) : nullptr;
  if (!row || fieldOf(*row, "canSell") == false) return std::nullopt;
  // The copy must be where the payload says.
  // Read without making the list: a refusal leaves the record as it was.
  const Json& stored = fieldOf(fieldOf(c.player, "items"), "inventory");
  if (!stored.is_array()) return std::nullopt;
  bool held = false;
  for (const Json& entry : stored) {
    const std::optional<int> entryId = idOf(entry);
    if (entryId == id && intField(entry, "charId") == charId) held = true;
  }
  if (!held) return std::nullopt;

  takeOffItem(c, *id, charId);
  for (Json& entry : inventoryOf(c.player)) {
    const std::optional<int> entryId = idOf(entry);
    if (entryId == id && !intField(entry, "charId")) {
      entry = Json::object();
      break;
    }
  }
  const std::int64_t rarity = std::max(kLowestRarity, rowNumber(*row, "rarity", kLowestRarity));
  const std::int64_t percent = kSaleBasePercent + kSalePercentPerRarity * rarity;
  setCash(c.player, cashOf(c.player) + rowNumber(*row, "price") * percent / kPercent);
  return Json{{"cash", cashOf(c.player)}};
}

}  // namespace

void addMarketActions(ActionTable& table) {
  table.add("shop", "marketView", marketView);
  table.add("shop", "marketPurchase", marketPurchase);
  table.add("shop", "marketSell", marketSell);
}

}  // namespace vostrel::server
