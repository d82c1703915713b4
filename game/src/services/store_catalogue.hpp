#pragma once
// The game's products: their ids in each device store, the order the store loads them in, the
// cash each pack grants with its sales line, and the fixed list a device without a store sells.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/store.hpp"

namespace vostrel::dorvex {

// The device store a build sells through.
enum class StoreKind {
  Apple,   // finishes transactions, never consumes; the desktop and the simulator take it too
  Google,  // finishes and consumes
  Amazon,  // finishes, never consumes
  None,    // sells nothing
};

// "ios", "android" or "kindle"; the name the product ids carry.
std::string_view storePlatform(StoreKind kind);
// "com.dorvex.vostrel." + platform + "." + item.
std::string productId(StoreKind kind, std::string_view item);
// The ten products a store loads, in order.
std::vector<std::string> productIds(StoreKind kind);

// The cash a product grants (0 for the tripler and the donation); nothing for a product
// without a row, such as a story pack.
std::optional<std::int64_t> cashValueOf(std::string_view productId);
// The cash shop's sales line of a product with a row.
std::optional<std::string> salesLineOf(std::string_view productId);

// The fixed list of a device without a store: the Apple ids priced in yen, "¥" + the price.
std::vector<Product> simulatorProducts();

// The currency mark of a shown price ("¥" of "¥300", "€" of "0,99 €").
std::string currencyMark(std::string_view localizedPrice);

}  // namespace vostrel::dorvex
