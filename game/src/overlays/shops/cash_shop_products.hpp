#pragma once
// What the cash shop makes of the store's loaded products: the starter pack for the drawer, the
// cash tripler kept apart, the cash packs listed cheapest first, and everything else (the agents'
// story lines) left out. Products are told apart by their item, the part of the id after the
// game's prefix and the store's word, so every store's ids read alike.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/store.hpp"

namespace vostrel::overlays {

enum class ShopProductKind {
  StarterPack,
  CashTripler,
  Donation,
  CashPack,  // any product the catalogue gives a cash value, 0 included
  Other,
};

// "tier9" of "com.dorvex.vostrel.ios.tier9"; the id itself when it lacks the prefix.
std::string_view productItem(std::string_view productId);
ShopProductKind shopProductKind(std::string_view productId);

// Whether `a` is to be listed before `b`: by `price` when both carry one (a price of 0 is
// none), else by `priceAmountMicros` read as numbers when both carry one; otherwise neither
// comes first.
bool cheaperThan(const dorvex::Product& a, const dorvex::Product& b);
// The products cheapest first; those cheaperThan cannot order keep their order among
// themselves (an insertion sort, well defined for any pair).
std::vector<dorvex::Product> cheapestFirst(std::vector<dorvex::Product> products);

struct CashShopProducts {
  std::vector<dorvex::Product> packs;  // listed, cheapest first
  std::optional<dorvex::Product> starter;
  std::optional<dorvex::Product> tripler;
};
CashShopProducts cashShopProducts(const std::vector<dorvex::Product>& loaded);

// Whether the pack's row is drawn in dark yellow: the most popular and the best deal.
bool highlightedPack(std::string_view productId);

}  // namespace vostrel::overlays
