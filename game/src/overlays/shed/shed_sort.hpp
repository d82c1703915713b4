#pragma once
// The Shed's order: eight keys in a fixed cycle, each ascending on a sort record in which the
// figures are negated, so the largest comes first. In equip mode the hero's own items close
// the list and each group runs by wearer first (unworn items, as -1, ahead); then the key's
// value, then the item id. Copies of one item may stand in any order among themselves.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/item_record.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr std::array<const char*, 8> kShedSortKeys{
    "kind", "name", "rarity", "size", "price", "attack", "defense", "speed"};

// The cycle as the sorted list takes it.
std::vector<std::string> shedSortKeys();

// The sort record of one row. `heroId`: the equip mode's hero, whose items go last; with it
// the wearer counts before the key.
platform::Json shedSortRecord(const ItemRecord& item, std::optional<int> heroId);

// The order of two records under `key`: the hero's group, the wearer (equip mode), the key's
// value, the item id.
SortCompare shedSortCompare();

}  // namespace vostrel::overlays
