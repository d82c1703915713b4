#pragma once
// What the player is told an item will fetch: a share of its price that grows with its rarity
// (45 % and 5 % a rarity step). Only an estimate: the cash booked is the server's.
#include <cstdint>
#include <string>

#include "data/item_record.hpp"

namespace vostrel::overlays {

inline constexpr const char* kSaleQuestion =
    "You are about to sell a %(rarityText)s %(name)s for %(cash)s cash (%(percentage)d% of "
    "original price)";

struct SaleEstimate {
  double cash = 0;     // price x share, not rounded
  int percentage = 0;  // the share in per cent
};

// Worked in whole numbers (price x (9 + rarity) / 20), so 2,000 at rarity 2 is 1,100 exactly.
SaleEstimate saleEstimate(std::int64_t price, int rarity);

// The sale question for `item`, looked up and filled.
std::string saleQuestion(const ItemRecord& item);

}  // namespace vostrel::overlays
