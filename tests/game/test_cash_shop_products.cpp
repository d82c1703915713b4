// What the cash shop lists of the store's products, and in which order; and the story-line
// shop's row order and products.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "overlays/shops/cash_shop_products.hpp"
#include "overlays/shops/story_line_order.hpp"
#include "platform/json.hpp"
#include "services/store_catalogue.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using dorvex::Product;
using dorvex::StoreKind;
using overlays::cashShopProducts;
using overlays::cheapestFirst;
using platform::Json;

// A price of 0 stands for a product without a usable price, which lets a case fall back to the
// micros or, without those, to the loaded order.
Product priced(const std::string& id, double price, std::optional<std::string> micros = {}) {
  return {.productIdentifier = id, .price = price, .localizedPrice = "", .priceAmountMicros = micros};
}

std::vector<std::string> idsOf(const std::vector<Product>& products) {
  std::vector<std::string> ids;
  for (const Product& p : products) ids.push_back(p.productIdentifier);
  return ids;
}

// Two products are ordered only when both have a price or both have numeric micros. Otherwise
// neither comes first and the loaded order stands: 900 as a price stays ahead of micros of 100.
// Equal prices must also keep their order, so the sort has to be stable.
TEST(CashShopOrder, CheapestFirstByPriceElseByMicrosElseAsLoaded) {
  struct Case {
    const char* what;
    std::vector<Product> loaded;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"prices", {priced("c", 500), priced("a", 100), priced("b", 300)}, {"a", "b", "c"}},
      {"equal prices keep their order", {priced("b", 100), priced("a", 100)}, {"b", "a"}},
      // As text "4990000" sorts before "990000": they are read as numbers.
      {"micros as numbers", {priced("dear", 0, "4990000"), priced("cheap", 0, "990000")},
       {"cheap", "dear"}},
      {"neither keeps the loaded order", {priced("z", 0), priced("y", 0), priced("x", 0)},
       {"z", "y", "x"}},
      {"a price against micros alone is unordered",
       {priced("priced", 900), priced("micros", 0, "100")}, {"priced", "micros"}},
      {"micros that are not a number order like none",
       {priced("odd", 0, "1,99"), priced("fine", 0, "100")}, {"odd", "fine"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(cheapestFirst(c.loaded)), c.listed) << c.what;
  }
}

TEST(CashShopOrder, TheStarterAndTheTriplerGoApartAndStoryLinesAreDropped) {
  for (const StoreKind kind : {StoreKind::Apple, StoreKind::Google, StoreKind::Amazon}) {
    SCOPED_TRACE(std::string(dorvex::storePlatform(kind)));
    std::vector<Product> loaded;
    // The prices fall by 100 an item, from 900 for the tripler to 200 for tier1 and 100 for
    // character.kuku. The cheapest product of all is thus a story line, which must be dropped and
    // not put first.
    double price = 900;
    // Loaded dearest first, so the listing's order is the shop's own.
    for (const char* item : {"feature.cashtripler", "character.rei", "tier50", "tier25", "starter",
                             "tier9", "tier5", "tier1", "character.kuku"}) {
      loaded.push_back(priced(dorvex::productId(kind, item), price));
      price -= 100;
    }
    const overlays::CashShopProducts sorted = cashShopProducts(loaded);
    std::vector<std::string> packs;
    for (const char* item : {"tier1", "tier5", "tier9", "tier25", "tier50"})
      packs.push_back(dorvex::productId(kind, item));
    EXPECT_EQ(idsOf(sorted.packs), packs);
    // Asserted, not just expected, because the next line reads through the optional. The same
    // holds for the tripler.
    ASSERT_TRUE(sorted.starter);
    EXPECT_EQ(sorted.starter->productIdentifier, dorvex::productId(kind, "starter"));
    ASSERT_TRUE(sorted.tripler);
    EXPECT_EQ(sorted.tripler->productIdentifier, dorvex::productId(kind, "feature.cashtripler"));
  }
}

TEST(CashShopOrder, OnlyTheMostPopularAndTheBestDealStandOut) {
  for (const char* item : {"tier1", "tier5", "tier9", "tier25", "tier50", "starter"}) {
    // Repeats the rule in its simplest form, so a highlight that spreads to another pack or to the
    // starter fails with that item's name.
    const bool expected = std::string(item) == "tier9" || std::string(item) == "tier50";
    EXPECT_EQ(overlays::highlightedPack(dorvex::productId(StoreKind::Apple, item)), expected)
        << item;
  }
}

std::vector<int> arcIds(const Json& arcs) {
  std::vector<int> ids;
  for (const Json& arc : arcs) ids.push_back(arc["id"].get<int>());
  return ids;
}

TEST(StoryLineShopOrder, SecretArcsLastToFirstThenPremiumOnesLastToFirst) {
  ShippedData data;
  // The row with id 11 is at index 0 of the shipped data, as the next test asserts, and comes out
  // last here.
  EXPECT_EQ(arcIds(overlays::storyLineOrder(data.get("missionShop"))),
            (std::vector<int>{6, 3, 5, 7, 8, 4, 11}));
  // The arcs that are not premium are 1 and 3 and come out as 3, 1; the premium ones are 2 and 4
  // and follow as 4, 2. The plain string has no id to read, so it must be left out of the result.
  const Json mixed = Json::array({Json{{"id", 1}, {"isPremium", false}},
                                  Json{{"id", 2}, {"isPremium", true}},
                                  Json{{"id", 3}},  // no flag: a secret agent
                                  Json{{"id", 4}, {"isPremium", true}}, Json("not a row")});
  EXPECT_EQ(arcIds(overlays::storyLineOrder(mixed)), (std::vector<int>{3, 1, 4, 2}));
}

TEST(StoryLineShopOrder, APremiumArcSellsItsOwnStoresProduct) {
  ShippedData data;
  const Json rei = data.get("missionShop")[0];
  // The row is picked by its position, so this stops the test if the shipped data is reordered,
  // before the product ids are compared for the wrong arc.
  ASSERT_EQ(rei["id"], 11);
  EXPECT_EQ(overlays::storyLineProductId(rei, StoreKind::Apple),
            "com.dorvex.vostrel.ios.character.rei");
  EXPECT_EQ(overlays::storyLineProductId(rei, StoreKind::Google),
            "com.dorvex.vostrel.android.character.rei");
  EXPECT_EQ(overlays::storyLineProductId(rei, StoreKind::Amazon),
            "com.dorvex.vostrel.kindle.character.rei");
  // A row with an id and no premium flag has nothing to sell in a store, so it gives no product id
  // at all.
  EXPECT_EQ(overlays::storyLineProductId(Json{{"id", 7}}, StoreKind::Apple), std::nullopt);
}

}  // namespace
}  // namespace vostrel::testing
