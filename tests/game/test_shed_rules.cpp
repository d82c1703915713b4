// The Shed's pure rules: what an item row says, the action label of each mode, the first step
// of an equip, the sale estimate and the order of the list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "overlays/shed/item_row.hpp"
#include "overlays/shed/sale_estimate.hpp"
#include "overlays/shed/shed_actions.hpp"
#include "overlays/shed/shed_sort.hpp"
#include "overlays/shed/shed_units.hpp"

namespace vostrel::overlays {
namespace {

namespace KINDS = C::ITEMS::KINDS;
using platform::Json;

// Feeds hand-built item and character records to the Shed's pure functions and compares the
// results with exact strings, colours, labels and orders. Two tables drive the rules in which
// several conditions can hold at once, one for the action label and one for the first equip step;
// their rows overlap conditions on purpose, so that the precedence is pinned down. The sale and
// sort tests work through small number and name examples. Records are built afresh by the helpers,
// so the tests share no state and can run in any order.
constexpr int kHero = 10;
constexpr int kOther = 20;

// The defaults describe an unworn item that can be sold, so a table row spells out just what its
// rule depends on. A row that needs a price must pass the wearer too, as in item(1, KINDS::HEAD,
// std::nullopt, 0).
ItemRecord item(int id, int kind, std::optional<int> wearer = std::nullopt,
                std::int64_t price = 100) {
  ItemRecord made;
  made.id = id;
  made.kind = kind;
  made.charId = wearer;
  made.price = price;
  return made;
}

// Guns are the one special kind listed here. That is why the tables expect a gun to be equippable
// and a blade to be refused, while head and misc items pass without being listed.
CharacterRecord hero() {
  CharacterRecord made;
  made.charId = kHero;
  made.specialSlots = std::array<int, 3>{KINDS::GUNS, 0, 0};
  return made;
}

TEST(ItemRowTexts, SizesShowAsATenthOfASquareMetreOrAsSquareFeet) {
  // The same stored 15 reads as 1.5 in metres and as 15.0 in feet. Both numbers take four
  // characters, hence the leading space before 1.5.
  EXPECT_EQ(areaText(15, true), " 1.5 m²");
  EXPECT_EQ(areaText(15, false), "15.0 ft²");
  ItemRecord fine = item(3905, KINDS::MISC, std::nullopt, 2000);
  fine.size = 15;
  // The second argument adds the price and the third picks metres. Without the price the line
  // still starts with the space that would have separated the two.
  EXPECT_EQ(itemSizeLine(fine, false, true), " size: 1.5 m²");
  EXPECT_EQ(itemSizeLine(fine, false, false), " size:15.0 ft²");
  EXPECT_EQ(itemSizeLine(fine, true, true), "price:$2,000 size: 1.5 m²");
}

TEST(ItemRowTexts, StarsStatLinesAndTheRarityColour) {
  ItemRecord armour = item(5505, KINDS::BODY);
  armour.attack = 10;
  armour.defense = 32;
  armour.health = -4;
  armour.movement = 1;
  armour.range = 2;
  armour.minigameTime = 0.25;
  armour.rarityColor = "orange";
  EXPECT_EQ(rarityStars(3), "★★★");
  EXPECT_EQ(rarityStars(0), "");
  // Signed stats show a plus even at zero, as the unset lethal does with +0, while range and
  // support carry no sign. The padding is part of the expected text, so a changed column width
  // fails here.
  EXPECT_EQ(firstStatLine(armour),
            "att:+10 hp:  -4 move:   +1 lethal:  +0 range:   2");
  EXPECT_EQ(secondStatLine(armour),
            "def:+32 spd: +0 flow:+0.25 pierce:  +0 support: 0");
  EXPECT_EQ(rarityColour(armour), colors::orange);
  armour.rarityColor = "no such colour";
  EXPECT_EQ(rarityColour(armour), colors::white) << "an unknown name does not throw";
}

// An empty label, written {} in the table, is the expected answer when the mode has nothing to say
// about the item.
struct LabelCase {
  const char* what;
  ShedMode mode;
  ItemRecord item;
  bool withDupe;
  ActionLabel label;
};

class TheShedLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TheShedLabels, FollowTheFirstMatchingRuleOfTheMode) {
  const LabelCase& c = GetParam();
  const CharacterRecord h = hero();
  // The duplicate is a second item of the same kind worn by the hero. Its id 99 differs from the 1
  // used in the rows, so it cannot be taken for the item itself.
  const std::optional<ItemRecord> dupe =
      c.withDupe ? std::optional<ItemRecord>(item(99, c.item.kind, kHero)) : std::nullopt;
  EXPECT_EQ(actionLabel(c.mode, c.item, &h, dupe), c.label) << c.what;
}

// Overlapping rows fix the order of the rules. A worn item at price 0 is refused for being worn,
// not for its price. In equip mode the hero's own item reads as equipped even with a duplicate
// present, and an item on someone else gets one label with a duplicate and another without.
// Reordering the checks in actionLabel shows up as a failure in one of these rows.
INSTANTIATE_TEST_SUITE_P(
    Table, TheShedLabels,
    ::testing::Values(
        LabelCase{"view, worn", ShedMode::View, item(1, KINDS::HEAD, kOther), false,
                  {kLabelEquipped, colors::white}},
        LabelCase{"view, free", ShedMode::View, item(1, KINDS::HEAD), false, {}},
        LabelCase{"sell, worn beats price 0", ShedMode::Sell, item(1, KINDS::HEAD, kOther, 0),
                  false, {kLabelWornSell, colors::red}},
        LabelCase{"sell, price 0", ShedMode::Sell, item(1, KINDS::HEAD, std::nullopt, 0), false,
                  {kLabelCantSell, colors::red, false}},
        LabelCase{"sell", ShedMode::Sell, item(1, KINDS::HEAD), false, {kLabelSell, colors::white}},
        LabelCase{"equip, worn by H", ShedMode::Equip, item(1, KINDS::HEAD, kHero), true,
                  {kLabelEquipped, colors::grey}},
        LabelCase{"equip, worn by another, D", ShedMode::Equip, item(1, KINDS::HEAD, kOther), true,
                  {kLabelWornDupe, colors::red}},
        LabelCase{"equip, worn by another", ShedMode::Equip, item(1, KINDS::MISC, kOther), false,
                  {kLabelInUse, colors::red}},
        LabelCase{"equip, a blade H has no slot for", ShedMode::Equip,
                  item(1, KINDS::BLADE), false, {kLabelCantEquip, colors::red}},
        LabelCase{"equip, a material", ShedMode::Equip, item(1, KINDS::NONE), false,
                  {kLabelCantEquip, colors::red}},
        LabelCase{"equip, a gun H has a slot for", ShedMode::Equip, item(1, KINDS::GUNS), false,
                  {kLabelEquip, colors::white}},
        LabelCase{"equip, D", ShedMode::Equip, item(1, KINDS::HEAD), true,
                  {kLabelDupe, colors::red}},
        LabelCase{"equip", ShedMode::Equip, item(1, KINDS::HEAD), false,
                  {kLabelEquip, colors::white}}));

// Both flags are set independently of the item, so a row can make several obstacles true together
// and show which one wins.
struct StepCase {
  const char* what;
  ItemRecord item;
  bool withDupe;
  bool slotHoldsItem;
  EquipStep step;
};

class TheShedEquipSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(TheShedEquipSteps, StartWithTheFirstCaseThatApplies) {
  const StepCase& c = GetParam();
  const std::optional<ItemRecord> dupe =
      c.withDupe ? std::optional<ItemRecord>(item(99, c.item.kind, kHero)) : std::nullopt;
  EXPECT_EQ(equipStep(c.item, hero(), dupe, c.slotHoldsItem), c.step) << c.what;
}

// The rows peel off one winning condition after another. A blade the hero wears still gives
// CantEquip with both flags set; a head item he wears gives TakeOff; an item on another character
// gives OtherWearer although the slot is taken. For a free item the occupied slot is dealt with
// before the duplicate, and Equip remains when nothing stands in the way.
INSTANTIATE_TEST_SUITE_P(
    Table, TheShedEquipSteps,
    ::testing::Values(
        StepCase{"cannot wear beats all", item(1, KINDS::BLADE, kHero), true, true,
                 EquipStep::CantEquip},
        StepCase{"worn by H", item(1, KINDS::HEAD, kHero), true, true, EquipStep::TakeOff},
        StepCase{"worn by another, slot given", item(1, KINDS::HEAD, kOther), false, true,
                 EquipStep::OtherWearer},
        StepCase{"slot given beats D", item(1, KINDS::HEAD), true, true, EquipStep::SlotInUse},
        StepCase{"D", item(1, KINDS::HEAD), true, false, EquipStep::KindInUse},
        StepCase{"nothing in the way", item(1, KINDS::MISC), false, false, EquipStep::Equip}));

TEST(TheShedSaleEstimate, AShareOfThePriceThatGrowsWithRarityInWholeNumbers) {
  struct Case {
    std::int64_t price;
    int rarity;
    double cash;
    int percentage;
  };
  // The expected shares fit 45 + 5 x rarity percent: 50 at rarity 1, 55 at 2 and 75 at 6. So 2000
  // x 55 / 100 = 1100, while 50 x 55 / 100 = 27.5 shows that the cash keeps its fraction.
  for (const Case& c : {Case{2000, 2, 1100, 55}, Case{78000, 6, 58500, 75}, Case{60, 1, 30, 50},
                        Case{50, 2, 27.5, 55}}) {
    const SaleEstimate estimate = saleEstimate(c.price, c.rarity);
    EXPECT_DOUBLE_EQ(estimate.cash, c.cash) << c.price << " at " << c.rarity;
    EXPECT_EQ(estimate.percentage, c.percentage) << c.price << " at " << c.rarity;
  }
  ItemRecord fine = item(3905, KINDS::MISC, std::nullopt, 2000);
  fine.rarity = 2;
  fine.rarityText = "fine";
  fine.name = "Lucky Coin";
  // Rarity 2 yields the 55%, and the rarity's wording comes from its own text field, so both have
  // to be filled in.
  EXPECT_EQ(saleQuestion(fine),
            "You are about to sell a fine Lucky Coin for $1,100 cash (55% of original price)");
}

TEST(TheShedSortOrder, TheHerosItemsCloseTheListAndWearersComeBeforeTheKey) {
  ItemRecord a = item(1, KINDS::HEAD, kHero);
  a.name = "A";
  ItemRecord b = item(2, KINDS::HEAD, kOther);
  b.name = "B";
  ItemRecord c = item(3, KINDS::MISC);
  c.name = "C";
  ItemRecord d = item(4, KINDS::MISC);
  d.name = "C";  // ties go by id
  // Item 4 stands before item 3 although they share a name, so a sort that merely kept the input
  // order on ties would fail.
  const std::vector<ItemRecord> items{a, b, d, c};
  // One expected order serves every key, because in equip mode the wearer group outranks the key:
  // free items 3 and 4, then 2 on another character, then the hero's 1. By name alone, item 1
  // would come first.
  for (const std::string& key : shedSortKeys()) {
    std::vector<Json> records;
    for (const ItemRecord& i : items) records.push_back(shedSortRecord(i, kHero));
    const auto order = sortedOrder(records, key, shedSortCompare());
    ASSERT_TRUE(order) << key;
    std::vector<int> ids;
    // The order holds positions in the input, not ids. Here it is 3, 2, 1, 0, which maps to the
    // ids 3, 4, 2, 1.
    for (const std::size_t k : *order) ids.push_back(items[k].id);
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 2, 1})) << key;
  }
  // Outside equip mode the key decides.
  std::vector<Json> records;
  // With no hero given, the wearers no longer group the list: names A, B, C, C put 1 and 2 first,
  // and the id settles 3 before 4.
  for (const ItemRecord& i : items) records.push_back(shedSortRecord(i, std::nullopt));
  const auto byName = sortedOrder(records, "name", shedSortCompare());
  ASSERT_TRUE(byName);
  std::vector<int> ids;
  for (const std::size_t k : *byName) ids.push_back(items[k].id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace vostrel::overlays
