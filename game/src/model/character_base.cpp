/*
 * Turns the JSON of agents and inventory entries into typed structs and back. The small readers
 * give nullopt for an unusable value, and the two agent readers differ in what they make of it:
 * `fromStored` puts in a default, `fromComplete` stops with an error text. Both finish in
 * `readOptional`, which also sets the remaining fields aside in `extra`. `toJson` starts from
 * `extra` and lays the typed fields over it, so a typed value wins over a copy kept there.
 */
#include "model/character_base.hpp"

#include <cmath>
#include <limits>
#include <span>
#include <string_view>

namespace vostrel {
namespace {

using platform::Json;

constexpr double kLargestWhole = 9.0e15;  // below 2^53: every whole number in it is exact

std::optional<std::int64_t> whole(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The range is tested before the cast because converting a double that does not fit the integer
  // type is undefined. NaN needs the finite test, since it compares false with any limit. After
  // this, 10.2 becomes 11 and -0.5 becomes 0.
  if (!std::isfinite(number) || std::abs(number) > kLargestWhole) return std::nullopt;
  // Experience may arrive with a fraction from the battle; the record keeps it rounded up.
  return static_cast<std::int64_t>(std::ceil(number));
}

std::optional<int> smallWhole(const Json& value) {
  const std::optional<std::int64_t> number = whole(value);
  if (!number || *number < std::numeric_limits<int>::min() ||
      *number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*number);
}

// A null value reads as absent. The pointer goes into `json` and holds while that object is alive
// and unchanged.
const Json* at(const Json& json, std::string_view key) {
  if (!json.is_object()) return nullptr;
  const auto it = json.find(key);
  return it == json.end() || it->is_null() ? nullptr : &*it;
}

// One unusable rank rejects the whole list, while a length other than five does not: [3, 1] gives
// {3, 1, 0, 0, 0}, and a sixth entry is ignored.
std::optional<std::array<int, CharacterBase::kSkillCount>> ranksOf(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::array<int, CharacterBase::kSkillCount> ranks{};
  for (std::size_t i = 0; i < ranks.size() && i < value.size(); ++i) {
    const std::optional<int> rank = smallWhole(value[i]);
    if (!rank) return std::nullopt;
    ranks[i] = *rank;
  }
  return ranks;
}

std::optional<std::vector<InventoryEntry>> itemsOf(const Json& value) {
  // An empty list may arrive as {} from a JSON encoder that cannot tell them apart.
  if (value.is_object() && value.empty()) return std::vector<InventoryEntry>{};
  if (!value.is_array()) return std::nullopt;
  std::vector<InventoryEntry> items;
  for (const Json& entry : value) {
    InventoryEntry item = InventoryEntry::fromJson(entry);
    // Dropping blanks keeps the worn list free of them; an entry that is not an object comes out
    // blank and goes too.
    if (!item.blank()) items.push_back(std::move(item));
  }
  return items;
}

// Skips unusable entries one by one, unlike `ranksOf`: [4, null, 6] gives 4 and 6.
std::vector<int> intList(const Json* value) {
  std::vector<int> list;
  if (!value || !value->is_array()) return list;
  for (const Json& entry : *value) {
    if (const std::optional<int> number = smallWhole(entry)) list.push_back(*number);
  }
  return list;
}

// A JSON true is needed; the number 1 or the text "true" reads as false.
bool flag(const Json& json, std::string_view key) {
  const Json* value = at(json, key);
  return value && value->is_boolean() && value->get<bool>();
}

// Read into typed fields and always written. The optional fields stay in `extra` as well, so
// that a field the source had is written back even at its default, and one it lacked is not.
constexpr std::array<std::string_view, 7> kRequiredKeys{"charId", "xp",    "sp",      "skillRanks",
                                                        "slots",  "items", "isLocked"};

Json extraOf(const Json& json, std::span<const std::string_view> known) {
  Json extra = Json::object();
  if (!json.is_object()) return extra;
  for (const auto& [key, value] : json.items()) {
    bool isKnown = false;
    for (const std::string_view name : known) isKnown = isKnown || key == name;
    if (!isKnown) extra[key] = value;
  }
  return extra;
}

// The fields both readers share once the required ones are in.
void readOptional(const Json& json, CharacterBase& base) {
  base.isGuest = flag(json, "isGuest");
  base.locked = flag(json, "locked") || flag(json, "isLocked");
  // The server keeps a hero's table as the list of 17 shares the battle books.
  const Json* table = at(json, "skillUseTable");
  if (table && (table->is_object() || table->is_array())) base.skillUseTable = *table;
  if (const Json* alter = at(json, "alterCharId")) base.alterCharId = smallWhole(*alter);
  if (const Json* set = at(json, "alterSet")) base.alterSet = smallWhole(*set).value_or(0);
  base.alterList = intList(at(json, "alterList"));
  base.extra = extraOf(json, kRequiredKeys);
}

}  // namespace

InventoryEntry InventoryEntry::fromJson(const Json& json) {
  InventoryEntry entry;
  if (!json.is_object()) return entry;
  // `id` wins when both names are given, and a null `id` falls through to `itemId`. Neither name
  // is kept in `extra`, so the entry is written back under `id`.
  const Json* id = at(json, "id");
  if (!id) id = at(json, "itemId");
  if (id) entry.id = smallWhole(*id);
  if (const Json* charId = at(json, "charId")) entry.charId = smallWhole(*charId);
  static constexpr std::array<std::string_view, 3> kKnown{"id", "itemId", "charId"};
  entry.extra = extraOf(json, kKnown);
  return entry;
}

Json InventoryEntry::toJson() const {
  // A blank is written without its wearer and its unknown fields. The test also guards the
  // dereference of `id` below.
  if (blank()) return Json::object();
  Json json = extra;
  json["id"] = *id;
  if (charId) json["charId"] = *charId;
  return json;
}

// Does not reject a bad entry: an unusable field takes its default, so one bad rank gives five
// zeros while the other fields are still read.
CharacterBase CharacterBase::fromStored(const Json& json) {
  CharacterBase base;
  if (const Json* id = at(json, "charId")) base.charId = smallWhole(*id).value_or(0);
  if (const Json* xp = at(json, "xp")) base.xp = whole(*xp).value_or(0);
  if (const Json* sp = at(json, "sp")) base.sp = whole(*sp).value_or(0);
  if (const Json* ranks = at(json, "skillRanks")) base.skillRanks = ranksOf(*ranks).value_or(base.skillRanks);
  if (const Json* slots = at(json, "slots")) base.slots = smallWhole(*slots).value_or(0);
  if (const Json* items = at(json, "items")) base.items = itemsOf(*items).value_or(base.items);
  readOptional(json, base);
  return base;
}

// The checks run in a fixed order, and a field that is there but unreadable gets the same text as
// a missing one: an xp given as the text "12" yields "no xp". A string in the variant means
// failure.
std::variant<CharacterBase, std::string> CharacterBase::fromComplete(const Json& json) {
  if (!json.is_object()) return std::string("no characterInfo");
  CharacterBase base;
  const Json* id = at(json, "charId");
  const std::optional<int> charId = id ? smallWhole(*id) : std::nullopt;
  if (!charId) return std::string("no id");
  base.charId = *charId;
  const Json* xp = at(json, "xp");
  const std::optional<std::int64_t> xpValue = xp ? whole(*xp) : std::nullopt;
  if (!xpValue) return std::string("no xp");
  base.xp = *xpValue;
  const Json* sp = at(json, "sp");
  const std::optional<std::int64_t> spValue = sp ? whole(*sp) : std::nullopt;
  if (!spValue) return std::string("no sp");
  base.sp = *spValue;
  const Json* ranks = at(json, "skillRanks");
  const auto ranksValue = ranks ? ranksOf(*ranks) : std::nullopt;
  if (!ranksValue) return std::string("no skills");
  base.skillRanks = *ranksValue;
  const Json* slots = at(json, "slots");
  const std::optional<int> slotsValue = slots ? smallWhole(*slots) : std::nullopt;
  if (!slotsValue) return std::string("no slots");
  base.slots = *slotsValue;
  const Json* items = at(json, "items");
  auto itemsValue = items ? itemsOf(*items) : std::nullopt;
  if (!itemsValue) return std::string("no items");
  base.items = std::move(*itemsValue);
  readOptional(json, base);
  return base;
}

Json CharacterBase::toJson() const {
  Json json = extra;
  json["charId"] = charId;
  json["xp"] = xp;
  json["sp"] = sp;
  json["skillRanks"] = skillRanks;
  json["slots"] = slots;
  Json worn = Json::array();
  for (const InventoryEntry& item : items) {
    if (!item.blank()) worn.push_back(item.toJson());
  }
  json["items"] = std::move(worn);
  // Writes a default value if the source had the key. An entry stored with `locked` false keeps
  // the key, and one without it gains none until the agent is locked. A lock read from `isLocked`
  // goes out as `locked`.
  const auto put = [&json](const char* key, Json value, bool isDefault) {
    if (!isDefault || json.contains(key)) json[key] = std::move(value);
  };
  put("isGuest", isGuest, !isGuest);
  put("locked", locked, !locked);
  put("skillUseTable", skillUseTable, skillUseTable.empty());
  if (alterCharId) {
    json["alterCharId"] = *alterCharId;
  } else {
    // `extra` may still hold the id that was read, so a field cleared in memory would otherwise
    // come back in the output.
    json.erase("alterCharId");
  }
  put("alterSet", alterSet, alterSet == 0);
  put("alterList", alterList, alterList.empty());
  return json;
}

}  // namespace vostrel
