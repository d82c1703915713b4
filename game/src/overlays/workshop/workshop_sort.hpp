#pragma once
// The workshop's order: seven keys in a fixed cycle, each ascending on a sort record in which
// rarity, size and price are negated (the largest first) and materials and facilities score 0
// under their own key (they come first). Ties go by item id, then by wearer: the copy worn by
// the hero with the higher character id first, unworn copies (as 0) last.
#include <array>
#include <string>
#include <vector>

#include "data/item_record.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr std::array<const char*, 7> kWorkshopSortKeys{
    "material", "facility", "kind", "name", "rarity", "size", "price"};

std::vector<std::string> workshopSortKeys();

// The sort record of one row; `targets` is the number of items it crafts up into.
platform::Json workshopSortRecord(const ItemRecord& item, std::size_t targets);

SortCompare workshopSortCompare();

}  // namespace vostrel::overlays
