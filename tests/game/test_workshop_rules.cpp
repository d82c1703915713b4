// The workshop's and crafting's rules without a screen: the order of the workshop's rows, the
// component strip's short places and "Equipped" tags, which ids must come off their heroes,
// the first answer to a touch, the cost's text and the two request bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/crafting.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "overlays/workshop/craft_plan.hpp"
#include "overlays/workshop/workshop_sort.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Tests the sorting and crafting rules as plain functions, with items made in memory and no
// overlay open. This helper fills in the fields the rules read, and a test sets price, size or
// base itself where it needs them. Sorting goes from items to records to an order of indexes,
// which is turned back into ids. Crafting goes from a target's base and the counts of owned and
// worn copies to the strip, the ids to unequip, the next step and the request bodies.
ItemRecord item(int id, int kind, std::optional<int> charId = std::nullopt, int rarity = 1) {
  ItemRecord record;
  record.id = id;
  record.kind = kind;
  record.rarity = rarity;
  record.name = "item " + std::to_string(id);
  record.charId = charId;
  return record;
}

// Packs id and wearer into one number so that copies of one item can be told apart: id 2500 worn
// by 10 gives 250010, and unworn 250000. This holds for wearers below 100. A key that yields no
// order fails the check and returns an empty list instead of throwing.
std::vector<int> sortedIds(const std::vector<ItemRecord>& items, const std::string& key) {
  std::vector<Json> records;
  for (const ItemRecord& i : items) records.push_back(workshopSortRecord(i, 1));
  const auto order = sortedOrder(records, key, workshopSortCompare());
  EXPECT_TRUE(order.has_value()) << key;
  std::vector<int> ids;
  for (const std::size_t k : order.value_or(std::vector<std::size_t>{}))
    ids.push_back(items[k].id * 100 + items[k].charId.value_or(0));
  return ids;
}

TEST(WorkshopSort, EachKindKeyPutsItsOwnFirstAndTiesGoByIdThenTheHigherWearer) {
  // Kind 0 stands for materials here and 99 for facilities. Under "material" id 1 leads and the
  // rest go by id, so 90 and 93 come before 2500; under "facility" those two lead. "kind" runs
  // upwards through 0, 1 and 99. The three copies of 2500 always come as wearer 20, wearer 10,
  // unworn.
  const std::vector<ItemRecord> items{item(2500, 1, 10), item(90, 99), item(2500, 1),
                                      item(1, 0),        item(2500, 1, 20), item(93, 99)};
  // id x 100 + wearer
  EXPECT_EQ(sortedIds(items, "material"),
            (std::vector<int>{100, 9000, 9300, 250020, 250010, 250000}));
  EXPECT_EQ(sortedIds(items, "facility"),
            (std::vector<int>{9000, 9300, 100, 250020, 250010, 250000}));
  EXPECT_EQ(sortedIds(items, "kind"),
            (std::vector<int>{100, 250020, 250010, 250000, 9000, 9300}));
}

TEST(WorkshopSort, TheFiguresRunFromTheLargestAndTheCycleEndsOnPrice) {
  ItemRecord cheap = item(5, 1, std::nullopt, 1);
  cheap.price = 10;
  cheap.size = 3;
  ItemRecord dear = item(6, 1, std::nullopt, 4);
  dear.price = 900;
  dear.size = 1;
  // The dear item has the higher id, so price and rarity must overrule the order by id to put it
  // first. Only size favours the cheap one, 3 against 1.
  EXPECT_EQ(sortedIds({cheap, dear}, "price"), (std::vector<int>{600, 500}));
  EXPECT_EQ(sortedIds({cheap, dear}, "rarity"), (std::vector<int>{600, 500}));
  EXPECT_EQ(sortedIds({cheap, dear}, "size"), (std::vector<int>{500, 600}));
  const std::vector<std::string> keys = workshopSortKeys();
  // Price is the last key, so the next one wraps round to material. A key outside the cycle also
  // falls back to material.
  EXPECT_EQ(nextKeyInCycle(keys, "price"), "material");
  EXPECT_EQ(keyInCycle(keys, "speed"), "material") << "a Shed key is not the workshop's";
}

struct StripCase {
  // Also becomes the test's name through the generator below, so it must be unique and made of
  // letters and digits.
  const char* name;
  std::array<int, 5> base;
  // Copies by item id, as owned and then worn.
  std::map<int, ItemCount> counts;
  std::vector<bool> shortOf;   // by place, the empty ones included
  std::vector<bool> equipped;
  bool shortOfComponents;
};

class CraftingStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(CraftingStrip, RunningCountsFromTheLeftMarkShortAndWornPlaces) {
  const StripCase& c = GetParam();
  ItemRecord target = item(500, 1);
  target.base = c.base;
  // An id without a count gets a default ItemCount, which is how the place holding -202 turns out
  // short.
  const ComponentStrip strip = componentStrip(target, [&c](int id) {
    const auto found = c.counts.find(id);
    return found == c.counts.end() ? ItemCount{} : found->second;
  });
  std::vector<bool> shortOf, equipped;
  for (const ComponentPlace& p : strip.places) {
    shortOf.push_back(p.shortOf);
    equipped.push_back(p.equipped);
  }
  EXPECT_EQ(shortOf, c.shortOf);
  EXPECT_EQ(equipped, c.equipped);
  EXPECT_EQ(strip.shortOfComponents, c.shortOfComponents);
}

// A place is judged by how many places up to it hold the same id. With 7 in two places, the second
// needs two copies. One owned makes it short; two owned with one worn leave one free, so it is
// tagged as equipped but not short; three owned with one worn leave two free, so it gets no mark.
// Places with 0 need nothing.
INSTANTIATE_TEST_SUITE_P(
    Places, CraftingStrip,
    ::testing::Values(
        StripCase{"OneCopyTwoPlaces", {7, 7, 0, 0, 0}, {{7, {1, 0}}},
                  {false, true, false, false, false}, {false, false, false, false, false}, true},
        StripCase{"TwoOwnedOneWorn", {7, 7, 0, 0, 0}, {{7, {2, 1}}},
                  {false, false, false, false, false}, {false, true, false, false, false}, false},
        StripCase{"ThreeOwnedOneWorn", {7, 7, 0, 0, 0}, {{7, {3, 1}}},
                  {false, false, false, false, false}, {false, false, false, false, false},
                  false},
        StripCase{"OnlyCopyWorn", {7, 90, 0, 0, 0}, {{7, {1, 1}}, {90, {1, 0}}},
                  {false, false, false, false, false}, {true, false, false, false, false}, false},
        StripCase{"ConditionNotHolding", {5, -202, 0, 0, 0}, {{5, {1, 0}}},
                  {false, true, false, false, false}, {false, false, false, false, false}, true},
        StripCase{"EmptyPlacesNeedNothing", {0, 0, 0, 0, 0}, {},
                  {false, false, false, false, false}, {false, false, false, false, false},
                  false}),
    [](const ::testing::TestParamInfo<StripCase>& param) { return std::string(param.param.name); });

TEST(CraftingRecipe, RequiredCountsAreThePlacesHoldingEachId) {
  ItemRecord target = item(500, 1);
  // The id 2500 fills two places and so counts 2, while the empty place adds no entry for 0.
  target.base = {2500, 2500, 7, 91, 0};
  const ComponentStrip strip = componentStrip(target, [](int) { return ItemCount{5, 0}; });
  EXPECT_EQ(strip.required, (ItemCounts{{7, 1}, {91, 1}, {2500, 2}}));
}

TEST(CraftingUnequip, AnIdIsMarkedWhenItsUnwornCopiesDoNotCoverTheCraft) {
  // Free copies are owned less worn. Id 1 has 3 - 1 = 2 for 2 needed and stays out; id 2 has 1 for
  // 2 and id 3 has 0 for 1, so both are marked; id 4 has 1 for 1.
  const std::map<int, ItemCount> counts{{1, {3, 1}}, {2, {2, 1}}, {3, {2, 2}}, {4, {1, 0}}};
  const auto countOf = [&counts](int id) { return counts.at(id); };
  EXPECT_EQ(idsToUnequip({{1, 2}, {2, 2}, {3, 1}, {4, 1}}, countOf), (std::set<int>{2, 3}));
}

TEST(CraftingCostText, TheDiscountIsRoundedUpAndNothingToPayReadsFree) {
  struct Case {
    std::int64_t price;
    int discount;
    std::string text;
  };
  // The discount is in percent: 1000 less 2 percent is 980. 333 less 1 percent is 329.67, which
  // must come out as the whole sum 330. A price of 0 reads as a word, not as "$0".
  for (const Case& c : {Case{1000, 2, "$980"}, Case{333, 1, "$330"}, Case{0, 2, "FREE"},
                        Case{250, 0, "$250"}}) {
    EXPECT_EQ(craftCostText(craftPrice(c.price, c.discount)), c.text) << c.price;
  }
}

TEST(CraftingSteps, RankFirstThenComponentsThenCashThenTheQuestion) {
  // This call fails on rank, components and cash at once, and only the rank is reported. Each
  // following call removes the first obstacle, so the next one shows.
  EXPECT_EQ(craftStep(false, true, 100, 0, true), CraftStep::RankTooLow);
  EXPECT_EQ(craftStep(true, true, 100, 0, true), CraftStep::ShortOfComponents);
  EXPECT_EQ(craftStep(true, false, 100, 99, true), CraftStep::ShortOfCash);
  EXPECT_EQ(craftStep(true, false, 100, 100, true), CraftStep::AskToUnequip)
      << "cash equal to the cost is enough";
  // With a cost of 0 an empty purse is enough, and with nothing to take off the plain question
  // follows.
  EXPECT_EQ(craftStep(true, false, 0, 0, false), CraftStep::AskToCraft);
}

TEST(CraftingPayloads, TablesAreKeyedByTheIdAsText) {
  // The ids become text keys with true as the value, so the body holds a table and not a list of
  // numbers.
  EXPECT_EQ(unequipPayload({12, 2500}),
            (Json{{"itemList", {{"12", true}, {"2500", true}}}}));
  ItemRecord target = item(11400, 10040);
  const Json body = craftPayload(target, 12740, {{2500, 2}, {7, 1}});
  EXPECT_EQ(body["item"]["id"], 11400);
  EXPECT_EQ(body["cost"], 12740);
  EXPECT_EQ(body["components"], (Json{{"2500", 2}, {"7", 1}}));
  EXPECT_TRUE(craftPayload(target, 0, {})["components"].is_object())
      << "an empty table is still an object";
}

}  // namespace
}  // namespace vostrel::overlays
