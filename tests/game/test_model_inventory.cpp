// The inventory: blanks that keep positions, counts of owned and worn copies, the storage
// capacity, weather conditions and badges counted as items, the list removal that fails whole,
// and the crafting rules (consumed components, the crafting tree, the requirements, the price).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents_fixture.hpp"
#include "model/crafting.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// The JSON built here is the shape that `stock` takes and `inventoryJson` gives back: `entry(5)`
// is a free copy `{"id": 5}`, while `worn(5, 2)` adds the wearer as `charId`. `ids` reduces
// records to their ids, so that a list can be compared in order without spelling out whole
// records.
class Items : public AgentsFixture {
 protected:
  static Json entry(int id) { return Json{{"id", id}}; }
  static Json worn(int id, int charId) { return Json{{"id", id}, {"charId", charId}}; }
  std::vector<int> ids(const std::vector<ItemRecord>& items) const {
    std::vector<int> out;
    for (const ItemRecord& item : items) out.push_back(item.id);
    return out;
  }
};

TEST_F(Items, ARemovalBlanksItsEntryAndKeepsTheLength) {
  stock(Json::array({entry(kHeadItem), entry(kBodyItem), entry(kMiscItem)}));
  // Taking out the middle of three entries leaves `{}` at index 1, so the entry after it keeps its
  // index 2. `getItems` passes over the blank, and a second removal of the same id finds nothing
  // to match and returns false.
  EXPECT_TRUE(inventory.removeItem({kBodyItem, std::nullopt}));
  EXPECT_EQ(inventoryJson().size(), 3u);
  EXPECT_EQ(inventoryJson()[1], Json::object());
  EXPECT_EQ(ids(inventory.getItems()), (std::vector<int>{kHeadItem, kMiscItem}));
  EXPECT_FALSE(inventory.removeItem({kBodyItem, std::nullopt})) << "none left";
}

TEST_F(Items, CountsTellWornCopiesAndRemovalMatchesTheWearer) {
  stock(Json::array({entry(kHeadItem), worn(kHeadItem, kMelee)}));
  // The first number counts all copies, the second the worn ones among them: two head items, one
  // of them worn.
  EXPECT_EQ(inventory.getItemCount(kHeadItem), (ItemCount{2, 1}));
  // The free copy stands first in the list, so this passes only if the match looks at `charId` as
  // well as at the id.
  EXPECT_TRUE(inventory.removeItem({kHeadItem, kMelee}));
  EXPECT_EQ(inventoryJson(), Json::array({entry(kHeadItem), Json::object()}))
      << "the worn copy goes, the free one stays";
}

TEST_F(Items, TheShedIsFullOnlyPastItsCapacity) {
  // 10 + 20 + 5 x 14 = 100 units; one material more makes 101.
  Json list = Json::array({entry(kHeadItem), entry(kBodyItem)});
  for (int i = 0; i < 14; ++i) list.push_back(entry(kGunItem));
  list.push_back(entry(9999));  // unknown: counts 0
  stock(list);
  EXPECT_EQ(inventory.getShedSlotsUsed(), 100);
  // The capacity itself still fits: 100 units of 100 are not full, 101 are.
  EXPECT_FALSE(inventory.isInventoryFull(100));
  inventory.addItem(entry(kMaterial));
  EXPECT_EQ(inventory.getShedSlotsUsed(), 101);
  EXPECT_TRUE(inventory.isInventoryFull(100));
}

TEST_F(Items, WeatherConditionsCountWhileTheyHoldAndBadgesAlways) {
  struct Case {
    const char* name;
    HeldWeather now;
    int id;
    int count;
  };
  // The test stocks nothing itself, so a count of 1 comes from the current reading or from the
  // badge. For wind, temperature and moon the id asked for is the reading negated: `.temperature =
  // 501` answers to id -501.
  const Case cases[] = {
      {"rain while it rains", {.weather = 201}, kRain, 1},
      {"rain while it is clear", {.weather = 200}, kRain, 0},
      {"calm wind read from the wind", {.wind = 100}, -100, 1},
      {"cold read from the temperature", {.temperature = 501}, -501, 1},
      {"a full moon read from the moon", {.moon = 401}, -401, 1},
      {"day under a full reading", {.weather = 200, .wind = 100, .temperature = 501, .moon = 401},
       kDay, 0},
      {"a badge in any weather", {}, kBadge, 1},
  };
  for (const Case& c : cases) {
    weather = c.now;
    EXPECT_EQ(inventory.getItemCount(c.id).count, c.count) << c.name;
  }
  weather = {.weather = 201};
  EXPECT_TRUE(inventory.hasItems({kRain, kBadge}));
  // Every listed id has to be there: the rain holds, but no material was stocked, so the whole
  // question is answered with false.
  EXPECT_FALSE(inventory.hasItems({kRain, kMaterial}));
}

TEST_F(Items, ARecipeConsumesItsItemsOnly) {
  const data::ItemTemplate& crafted = *tables.items()->find(kCraftedHead);
  const ItemCounts recipe = recipeOf(crafted);
  EXPECT_EQ(recipe, (ItemCounts{{kRain, 1}, {kMaterial, 2}}));
  // The recipe asks for rain and two materials. The rain is a condition that cannot be used up, so
  // just the two materials are left to pay; facilities and badges drop out the same way below.
  EXPECT_EQ(inventory.filterNonconsumableItems(recipe), (ItemCounts{{kMaterial, 2}}));
  EXPECT_EQ(inventory.filterNonconsumableItems({{kFacility, 1}, {kBadge, 1}, {kHeadItem, 1}}),
            (ItemCounts{{kHeadItem, 1}}));

  stock(Json::array({entry(kMaterial), worn(kMaterial, kMelee), entry(kHeadItem),
                     entry(kMaterial)}));
  // Removal by count ignores the wearer. With materials at indexes 0, 1 and 3 and two asked for, 0
  // and 1 are blanked, although the one at 1 is worn and the one at 3 is free.
  ASSERT_TRUE(inventory.removeItemList({{kMaterial, 2}}));
  EXPECT_EQ(inventoryJson(), Json::array({Json::object(), Json::object(), entry(kHeadItem),
                                          entry(kMaterial)}))
      << "the first two in inventory order, worn or not";
}

TEST_F(Items, AskedForMoreCopiesThanThereAreTheListRemovesNothing) {
  const Json list = Json::array({entry(kMaterial), entry(kHeadItem)});
  stock(list);
  // The head item is there and is named first, so a removal that worked entry by entry would have
  // blanked it before finding just one material of the two. The amounts must be checked for the
  // whole list before anything is touched.
  EXPECT_FALSE(inventory.removeItemList({{kHeadItem, 1}, {kMaterial, 2}}));
  EXPECT_EQ(inventoryJson(), list);
}

TEST_F(Items, TheCraftingTreeKeepsMaterialsAndFacilitiesAmongTheirOwn) {
  const data::ItemTable* table = tables.items();
  EXPECT_EQ(ids(getCraftUpTree(table, *table->find(kMaterial))),
            (std::vector<int>{kMaterialUp}))
      << "the head item made of it is no material";
  EXPECT_EQ(ids(getCraftUpTree(table, *table->find(kFacility))),
            (std::vector<int>{kFacilityUp}));
  EXPECT_TRUE(getCraftUpTree(table, *table->find(kHeadItem)).empty());
}

TEST_F(Items, ShopAndWorkshopRequirementsNameWhatIsMissing) {
  data::ItemTemplate item;
  item.shopRequirements = {.score = 2, .agency = 5, .garage = 3};
  // Rank 9 satisfies the agency rank of 5, so it is the score of 2 that refuses. With the score
  // lowered to 1 the rank decides: 4 is refused and 5, the required rank itself, is enough.
  EXPECT_EQ(canBuyItem(item, 9), (Requirement{false, "local score", 2}));
  item.shopRequirements.score = 1;
  EXPECT_EQ(canBuyItem(item, 4), (Requirement{false, "agency rank", 5}));
  EXPECT_EQ(canBuyItem(item, 5), Requirement{});
  EXPECT_EQ(canCraftItem(item, 2), (Requirement{false, "workshop rank", 3}));
  EXPECT_EQ(canCraftItem(item, 3), Requirement{});
}

TEST_F(Items, TheWorkshopPriceRoundsUp) {
  EXPECT_EQ(craftPrice(1001, 0), 1001);
  // The second argument is a percentage taken off: 1001 less 1 percent is 990.99, charged as 991.
  EXPECT_EQ(craftPrice(1001, 1), 991) << "990.99 rounds up";
  EXPECT_EQ(craftPrice(1000, 50), 500);
}

TEST_F(Items, RecordsCarryTheirTextsAndHolder) {
  const std::optional<ItemRecord> record = inventory.makeItem({kHeadItem, kMelee});
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->charId, kMelee);
  EXPECT_EQ(record->name, "ItemName:1");
  EXPECT_EQ(record->slotText, "head");
  EXPECT_EQ(record->rarityText, "normal");
  // An id without a row in the item table gives no record, and neither does an entry without an
  // id, which is what a blank is.
  EXPECT_FALSE(inventory.makeItem({9999, std::nullopt}).has_value());
  EXPECT_FALSE(inventory.makeItem({}).has_value());
}

}  // namespace
}  // namespace vostrel::testing
