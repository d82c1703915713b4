/*
 * Turns the "items" JSON object into a map from item id to template. ItemTable::load takes the
 * rows one at a time: the key gives the id, readItem gives the fields, and two helpers read the
 * nested requirements and abilities. Failures are gathered in the row's RecordReader, which load
 * asks once the row is read. The first bad key or row ends the load with its error, so a table is
 * either complete or absent.
 */
#include "data/item_table.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "data/record_reader.hpp"

namespace vostrel::data {
namespace {

// A key written as a plain whole number, negative ones included ("-100"; not "+1" or "01").
std::optional<int> itemIdFromKey(std::string_view key) {
  // The sign is dropped only to test the digits; the number itself is parsed from the whole key.
  const std::string_view digits = key.starts_with('-') ? key.substr(1) : key;
  // "-" leaves no digits, and "01" or "-01" has a leading zero; "0" alone passes.
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // "12a" stops short of the end, and a number too large for int sets the error, so neither
  // becomes an id.
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}

ShopRequirements readRequirements(RecordReader& row, const platform::Json& json) {
  ShopRequirements r;
  const auto it = json.find("shopRequirements");
  // Absent or null leaves the four ranks at 0, which is no failure.
  if (it == json.end() || it->is_null()) return r;
  if (!it->is_object()) {
    row.fail("shopRequirements", "expected an object");
    return r;
  }
  RecordReader inner(ItemTable::kTable, row.id(), *it);
  r.score = inner.read("score", r.score);
  r.agency = inner.read("agency", r.agency);
  r.garage = inner.read("garage", r.garage);
  r.intel = inner.read("intel", r.intel);
  // The inner reader holds its own error, and load looks only at the row's, so it has to be passed
  // up.
  if (inner.error()) row.fail("shopRequirements", inner.error()->message);
  return r;
}

std::vector<ItemAbility> readAbilities(RecordReader& row, const platform::Json& json) {
  std::vector<ItemAbility> abilities;
  const auto it = json.find("abilities");
  if (it == json.end() || it->is_null()) return abilities;
  if (!it->is_array()) {
    row.fail("abilities", "expected a list");
    return abilities;
  }
  for (const platform::Json& entry : *it) {
    RecordReader inner(ItemTable::kTable, row.id(), entry);
    // The braces read "id" before "input"; an entry {"id": 7} becomes {7, 0.0}.
    ItemAbility ability{inner.require<int>("id"), inner.read("input", 0.0)};
    if (inner.error()) {
      // The list may be cut short here, but load discards the whole row once an error is set.
      row.fail("abilities", inner.error()->message);
      return abilities;
    }
    abilities.push_back(ability);
  }
  return abilities;
}

ItemTemplate readItem(int id, RecordReader& row, const platform::Json& json) {
  // A lower bound of 0 for values where 0 is allowed but a negative number is not.
  const Bounds none = Bounds::atLeast(0);
  ItemTemplate t;
  t.id = id;
  t.image = row.read("image", t.image);
  t.rarity = row.read("rarity", t.rarity, Bounds::between(1, 6));
  t.kind = row.read("kind", t.kind, none);
  // Read without a bound, because the default of -1 lies below 0.
  t.usableMax = row.read("usableMax", t.usableMax);
  t.size = row.read("size", t.size, none);
  t.price = row.read("price", t.price, none);
  t.canSell = row.read("canSell", t.canSell);
  // The bonuses have no bounds, so an item may also lower a value.
  t.movement = row.read("movement", t.movement);
  t.attack = row.read("attack", t.attack);
  t.defense = row.read("defense", t.defense);
  t.speed = row.read("speed", t.speed);
  t.health = row.read("health", t.health);
  t.supportRange = row.read("supportRange", t.supportRange);
  t.minigameTime = row.read("minigameTime", t.minigameTime);
  t.range = row.read("range", t.range);
  t.lethalBonus = row.read("lethalBonus", t.lethalBonus);
  t.piercingBonus = row.read("piercingBonus", t.piercingBonus);
  t.accuracyBonus = row.read("accuracyBonus", t.accuracyBonus);
  t.coverRatioBonus = row.read("coverRatioBonus", t.coverRatioBonus);
  t.boostBonuses = row.read("boostBonuses", t.boostBonuses, none);
  t.boostPenalties = row.read("boostPenalties", t.boostPenalties, none);
  t.base = row.read("base", t.base);
  t.shopRequirements = readRequirements(row, json);
  t.abilities = readAbilities(row, json);
  return t;
}

}  // namespace

std::variant<ItemTable, DataError> ItemTable::load(const platform::Json& table) {
  if (!table.is_object())
    return DataError{std::string(kTable), "", "", "expected an object keyed by item id"};
  std::map<int, ItemTemplate> rows;
  for (const auto& [key, value] : table.items()) {
    const std::optional<int> id = itemIdFromKey(key);
    if (!id) return DataError{std::string(kTable), key, "", "expected an item id, a whole number"};
    // The reader gets the key as written, so that an error can name the row.
    RecordReader reader(kTable, key, value);
    ItemTemplate row = readItem(*id, reader, value);
    // readItem returns a template even when a field failed, so the row must not be stored before
    // this test.
    if (reader.error()) return *reader.error();
    rows.insert_or_assign(*id, std::move(row));
  }
  return ItemTable(std::move(rows));
}

const ItemTemplate* ItemTable::find(int id) const {
  const auto found = rows_.find(id);
  // Points into the table's own map, so it must not outlive the table.
  return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace vostrel::data
