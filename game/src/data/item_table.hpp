#pragma once
// The rule record of one item id, as the "items" table gives it: gear, materials, facilities,
// consumables, and the environment items (-1 to -999: a weather condition, owned while it
// holds; -1000 and below: badges). An item record is built from a template and never changes
// it.
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <variant>
#include <vector>

#include "data/data_error.hpp"
#include "platform/json.hpp"

namespace vostrel::data {

// What a shop or the workshop asks of the agency before it sells or crafts the item.
struct ShopRequirements {
  int score = 0;   // local score
  int agency = 0;  // agency rank
  int garage = 0;  // workshop rank
  int intel = 0;   // intelligence rank; no rule reads it
};

struct ItemAbility {
  int id = 0;
  double input = 0;
};

struct ItemTemplate {
  static constexpr std::size_t kBaseSize = 5;
  static constexpr std::size_t kBoostSize = 3;

  int id = 0;
  int image = 0;
  int rarity = 1;  // C::ITEMS::RARITY
  int kind = 0;    // C::ITEMS::KINDS
  int usableMax = -1;
  int size = 0;  // storage units
  std::int64_t price = 0;
  bool canSell = false;
  // Bonus amounts an equipped item adds to the agent's bonuses of the same stem.
  double movement = 0;
  double attack = 0;
  double defense = 0;
  double speed = 0;
  double health = 0;
  double supportRange = 0;
  double minigameTime = 0;
  double range = 0;  // counts for ranged agents only
  double lethalBonus = 0;
  double piercingBonus = 0;
  double accuracyBonus = 0;
  double coverRatioBonus = 0;
  std::array<int, kBoostSize> boostBonuses{};   // C::BOOSTS::KINDS; 0 = none
  std::array<int, kBoostSize> boostPenalties{};
  std::array<int, kBaseSize> base{};  // the recipe: component ids, 0 = no component
  ShopRequirements shopRequirements;
  std::vector<ItemAbility> abilities;
};

class ItemTable {
 public:
  static constexpr std::string_view kTable = "items";

  // An object keyed by item id (negative ids included).
  static std::variant<ItemTable, DataError> load(const platform::Json& table);

  // The row of that id, or null.
  const ItemTemplate* find(int id) const;
  // Every row, in id order.
  const std::map<int, ItemTemplate>& rows() const { return rows_; }

 private:
  explicit ItemTable(std::map<int, ItemTemplate> rows) : rows_(std::move(rows)) {}

  std::map<int, ItemTemplate> rows_;
};

}  // namespace vostrel::data
