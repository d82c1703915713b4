/*
 * Sorts the store's products into what the shop shows. productItem cuts an id down to its item,
 * shopProductKind names the kind from that, and cashShopProducts deals the products out by kind
 * and orders the packs through cheapestFirst and cheaperThan. The functions keep no state, so the
 * result depends on the loaded list alone.
 */
#include "overlays/shops/cash_shop_products.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "services/store_catalogue.hpp"

namespace vostrel::overlays {
namespace {

constexpr std::string_view kIdPrefix = "com.dorvex.vostrel.";
constexpr std::string_view kStarterItem = "starter";
constexpr std::string_view kTriplerItem = "feature.cashtripler";
constexpr std::string_view kDonationItem = "donation";
constexpr std::array<std::string_view, 2> kHighlighted{"tier9", "tier50"};

// A micros text that is not a whole number orders like none.
std::optional<std::int64_t> microsOf(const dorvex::Product& product) {
  if (!product.priceAmountMicros) return std::nullopt;
  const std::string& text = *product.priceAmountMicros;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be read: "12a" gives 12 but stops at the "a" and is refused, as are an
  // empty text and a number too large for 64 bits.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view productItem(std::string_view productId) {
  if (!productId.starts_with(kIdPrefix)) return productId;
  const std::string_view rest = productId.substr(kIdPrefix.size());
  // Only the first dot after the prefix cuts: "ios.feature.cashtripler" leaves
  // "feature.cashtripler", while a rest without a dot is the item itself. The result is a view
  // into the caller's id and must not outlive it.
  const std::size_t dot = rest.find('.');
  return dot == std::string_view::npos ? rest : rest.substr(dot + 1);
}

ShopProductKind shopProductKind(std::string_view productId) {
  const std::string_view item = productItem(productId);
  // The named items are tested before the cash value, because a starter pack or donation that has
  // one would otherwise count as a plain cash pack.
  if (item == kStarterItem) return ShopProductKind::StarterPack;
  if (item == kTriplerItem) return ShopProductKind::CashTripler;
  if (item == kDonationItem) return ShopProductKind::Donation;
  if (dorvex::cashValueOf(productId)) return ShopProductKind::CashPack;
  return ShopProductKind::Other;
}

bool cheaperThan(const dorvex::Product& a, const dorvex::Product& b) {
  // A pair with one price missing goes on to the micros; prices are never compared with micros.
  if (a.price > 0 && b.price > 0) return a.price < b.price;
  const std::optional<std::int64_t> microsA = microsOf(a), microsB = microsOf(b);
  if (microsA && microsB) return *microsA < *microsB;
  return false;
}

std::vector<dorvex::Product> cheapestFirst(std::vector<dorvex::Product> products) {
  std::vector<dorvex::Product> sorted;
  sorted.reserve(products.size());
  for (dorvex::Product& next : products) {
    // After the last one it is not cheaper than, so equals and unordered ones keep their order.
    std::size_t at = sorted.size();
    while (at > 0 && cheaperThan(next, sorted[at - 1])) --at;
    // `next` is moved only after its place is found, as the search compares it. Prices 5, 1, 3
    // grow as [5], [1, 5], [1, 3, 5].
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), std::move(next));
  }
  return sorted;
}

CashShopProducts cashShopProducts(const std::vector<dorvex::Product>& loaded) {
  CashShopProducts sorted;
  std::vector<dorvex::Product> packs;
  for (const dorvex::Product& product : loaded) {
    // If the store lists two starters or two triplers, the later one replaces the earlier;
    // donations are listed among the packs.
    switch (shopProductKind(product.productIdentifier)) {
      case ShopProductKind::StarterPack: sorted.starter = product; break;
      case ShopProductKind::CashTripler: sorted.tripler = product; break;
      case ShopProductKind::Donation:
      case ShopProductKind::CashPack: packs.push_back(product); break;
      case ShopProductKind::Other: break;
    }
  }
  sorted.packs = cheapestFirst(std::move(packs));
  return sorted;
}

bool highlightedPack(std::string_view productId) {
  for (const std::string_view item : kHighlighted) {
    if (productId.find(item) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace vostrel::overlays
