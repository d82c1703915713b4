// What the agency and shop screens read from outside: a hero record in a game-server reply
// (a skill rank, a slot, a form, a move), the store's loaded products, and the records a sorted
// list orders.
//
// The first byte picks the reader (0: a reply's hero record, 1: the store's products, 2: sort
// records under a key); the rest is JSON text (unfolded, see fuzz_support.hpp). The products
// are a list of {id, price, micros}; the sort input is {key, records}.
//
// Nothing throws. A hero record read is complete, wears no blank item and reads back the same
// from what it writes. The cash shop lists exactly the packs it was given, cheapest first when
// all carry a price. A sorted order, when there is one, places every record once, each not after
// the next.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_support.hpp"
#include "model/characters.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "overlays/shops/cash_shop_products.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace overlays = vostrel::overlays;

constexpr int kReaders = 3;

void heroRecord(const Json& reply) {
  const auto read = vostrel::characterToBase(reply);
  const auto* base = std::get_if<vostrel::CharacterBase>(&read);
  if (!base) {
    check(!std::get<std::string>(read).empty(), "a refused record names its missing field");
    return;
  }
  for (const vostrel::InventoryEntry& item : base->items) check(!item.blank(), "no blank is worn");
  const vostrel::CharacterBase again = vostrel::CharacterBase::fromStored(base->toJson());
  check(again.charId == base->charId && again.xp == base->xp && again.sp == base->sp &&
            again.skillRanks == base->skillRanks && again.slots == base->slots &&
            again.items == base->items,
        "a hero record reads back as written");
}

std::vector<vostrel::dorvex::Product> productsOf(const Json& list) {
  std::vector<vostrel::dorvex::Product> products;
  if (!list.is_array()) return products;
  for (const Json& entry : list) {
    if (!entry.is_object()) continue;
    vostrel::dorvex::Product product;
    if (const auto id = entry.find("id"); id != entry.end() && id->is_string())
      product.productIdentifier = id->get<std::string>();
    if (const auto price = entry.find("price"); price != entry.end() && price->is_number())
      product.price = price->get<double>();
    if (const auto micros = entry.find("micros"); micros != entry.end() && micros->is_string())
      product.priceAmountMicros = micros->get<std::string>();
    products.push_back(std::move(product));
  }
  return products;
}

void storeProducts(const Json& list) {
  const std::vector<vostrel::dorvex::Product> loaded = productsOf(list);
  const overlays::CashShopProducts shop = overlays::cashShopProducts(loaded);
  std::vector<std::string> given, listed;
  bool allPriced = true;
  for (const auto& product : loaded) {
    const overlays::ShopProductKind kind = overlays::shopProductKind(product.productIdentifier);
    if (kind == overlays::ShopProductKind::CashPack || kind == overlays::ShopProductKind::Donation) {
      given.push_back(product.productIdentifier);
      allPriced = allPriced && product.price > 0;
    }
  }
  for (const auto& pack : shop.packs) listed.push_back(pack.productIdentifier);
  std::sort(given.begin(), given.end());
  std::vector<std::string> listedSorted = listed;
  std::sort(listedSorted.begin(), listedSorted.end());
  check(given == listedSorted, "every pack is listed once");
  if (allPriced) {
    for (std::size_t k = 1; k < shop.packs.size(); ++k)
      check(shop.packs[k - 1].price <= shop.packs[k].price, "priced packs run cheapest first");
  }
}

void sortRecords(const Json& input) {
  if (!input.is_object()) return;
  const Json key = input.value("key", Json());
  const Json records = input.value("records", Json());
  if (!key.is_string() || !records.is_array()) return;
  const std::vector<Json> rows(records.begin(), records.end());
  const overlays::SortCompare compare = overlays::byKeyThen({"name"});
  const auto order = overlays::sortedOrder(rows, key.get<std::string>(), compare);
  if (!order) return;
  check(order->size() == rows.size(), "every record has a place");
  std::vector<bool> placed(rows.size(), false);
  for (const std::size_t index : *order) {
    check(index < rows.size() && !placed[index], "each record is placed once");
    placed[index] = true;
  }
  for (std::size_t k = 1; k < order->size(); ++k) {
    const std::partial_ordering step =
        compare(rows[(*order)[k - 1]], rows[(*order)[k]], key.get<std::string>());
    check(step != std::partial_ordering::greater, "no record comes after the one it precedes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const int reader = input.byte() % kReaders;
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& json = std::get<Json>(decoded);
  switch (reader) {
    case 0: heroRecord(json); break;
    case 1: storeProducts(json); break;
    default: sortRecords(json); break;
  }
  return 0;
}
