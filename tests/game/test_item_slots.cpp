// The sheet's item slots: what each slot shows for the hero's bought and base slots, the slot
// purchase's prices, checks and words, and on screen: a read-only sheet ignores the slots, an
// open slot opens The Shed for the hero, no request goes out without the points or after
// Cancel, a failed purchase alerts and rebuilds from the stored record, and in equip mode a
// swap whose equip fails leaves the first step done and the sheet as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "character_sheet_fixture.hpp"
#include "overlays/character/item_slot_purchase.hpp"
#include "overlays/character/item_slots.hpp"
#include "overlays/shed/shed_mode.hpp"
#include "support/screen_mark.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using overlays::ItemSlotBlock;
using overlays::ItemSlotLook;
using overlays::SlotPurchaseAnswer;
using platform::Json;

// The alert expected when the buyItemSlot request fails. The dialog is searched for these exact
// words.
constexpr const char* kHeroFailedText = "Error: cant do it at this time";
// The alert expected when the equip step of a swap fails, with other words than a failed purchase.
constexpr const char* kNetworkText = "ERROR: there was a network problem, please try again";
// Two items of the same kind: with kHeadA worn and kHeadB offered, the block's sameKind() must
// name kHeadA.
constexpr int kHeadA = 5201;
constexpr int kHeadB = 5202;

// --- what the slots show ---

struct LooksRow {
  const char* name;
  int maxSlots;
  // Counts the base slots as well as the bought ones: four at most with two base slots and one
  // bought gives 3 here.
  int openSlots;
  std::vector<int> worn;
  // Per slot: -1 locked, 0 open and empty, else the item shown.
  std::vector<int> expected;
};

class ItemSlotsLooks : public ::testing::TestWithParam<LooksRow> {};

// Builds a bare record, with no sheet or stored game, so only itemSlotLooks() decides what comes
// out.
TEST_P(ItemSlotsLooks, OpenSlotsShowTheWornItemsInOrderAndTheRestAreLocked) {
  const LooksRow& row = GetParam();
  CharacterRecord hero;
  hero.maxSlots = row.maxSlots;
  hero.openSlots = row.openSlots;
  for (const int id : row.worn) {
    ItemRecord item;
    item.id = id;
    hero.items.push_back(item);
  }
  std::vector<int> shown;
  // Each look becomes one number. Locked is tested first, so a locked slot reads -1 whatever its
  // item pointer holds, and an item is read only when there is one.
  for (const ItemSlotLook& look : overlays::itemSlotLooks(hero))
    shown.push_back(look.locked ? -1 : look.item ? look.item->id : 0);
  // Comparing whole vectors checks the number of slots too: one look for each of maxSlots, never
  // just the worn ones.
  EXPECT_EQ(shown, row.expected);
}

// In the last row two items fill indexes 0 and 1, index 2 is open without an item and gives 0, and
// index 3 lies past the three open slots and gives -1.
INSTANTIATE_TEST_SUITE_P(
    Heroes, ItemSlotsLooks,
    ::testing::Values(LooksRow{"noBaseSlotsNoneBought", 2, 0, {}, {-1, -1}},
                      LooksRow{"noBaseSlotsOneBought", 2, 1, {kHeadA}, {kHeadA, -1}},
                      LooksRow{"noBaseSlotsBothBought", 2, 2, {kHeadA}, {kHeadA, 0}},
                      LooksRow{"oneBaseSlot", 3, 1, {}, {0, -1, -1}},
                      LooksRow{"twoBaseSlotsOneBought", 4, 3, {kHeadA, kHeadB}, {kHeadA, kHeadB, 0, -1}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- the purchase's checks and words ---

struct PurchaseRow {
  const char* name;
  bool editable;
  // Bought slots only, without the base slots. It picks the price: 0 means 10 points, 1 means 20,
  // and 2 means nothing is left to buy.
  int slots;
  std::int64_t sp;
  SlotPurchaseAnswer expected;
  const char* text;
};

class ItemSlotsPurchase : public ::testing::TestWithParam<PurchaseRow> {};

// The decision and the words are worked out by separate functions from the same slot count, so
// each row also checks that both use the same price.
TEST_P(ItemSlotsPurchase, TenPointsForTheFirstSlotAndTwentyForTheSecond) {
  const PurchaseRow& row = GetParam();
  const SlotPurchaseAnswer answer =
      overlays::decideSlotPurchase({.isEditable = row.editable, .slots = row.slots, .heroSp = row.sp});
  EXPECT_EQ(answer, row.expected);
  EXPECT_EQ(overlays::slotPurchaseText(answer, row.slots), row.text);
}

// The rows sit on the price limits: 9 is refused and 10 is enough. Fifteen would pay for the first
// slot but not the second. Both Ignored rows have 99 points, so a lack of points can't be the
// cause.
INSTANTIATE_TEST_SUITE_P(
    Facts, ItemSlotsPurchase,
    ::testing::Values(
        PurchaseRow{"nineBeforeAny", true, 0, 9, SlotPurchaseAnswer::RequiresPoints,
                    "Requires 10 skill points"},
        PurchaseRow{"tenBeforeAny", true, 0, 10, SlotPurchaseAnswer::Confirm,
                    "unlock slot for 10 skill points?"},
        PurchaseRow{"fifteenAfterOne", true, 1, 15, SlotPurchaseAnswer::RequiresPoints,
                    "Requires 20 skill points"},
        PurchaseRow{"twentyAfterOne", true, 1, 20, SlotPurchaseAnswer::Confirm,
                    "unlock slot for 20 skill points?"},
        PurchaseRow{"bothBought", true, 2, 99, SlotPurchaseAnswer::Ignored, ""},
        PurchaseRow{"readOnly", false, 0, 99, SlotPurchaseAnswer::Ignored, ""}),
    [](const auto& param) { return std::string(param.param.name); });

// boughtSlotOf() takes the error text, the reply and the hero's id, and gives the record or
// nothing. Each refused case differs from the accepted one in a single respect.
TEST(ItemSlotsReply, OnlyThisHerosRecordWithoutAnErrorCountsAsBought) {
  constexpr int kHero = 10;
  const Json own{{"charId", kHero}, {"xp", 0},    {"sp", 0},
                 {"skillRanks", {1, 0, 0, 0, 0}}, {"slots", 1}, {"items", Json::array()}};
  // Json copies by value, so changing these two leaves the accepted record whole.
  Json other = own;
  other["charId"] = 20;
  Json incomplete = own;
  incomplete.erase("skillRanks");
  EXPECT_EQ(overlays::boughtSlotOf("", Json{{"character", own}}, kHero), own);
  // The error text decides even though the reply carries a complete record.
  EXPECT_FALSE(overlays::boughtSlotOf("network", Json{{"character", own}}, kHero));
  EXPECT_FALSE(overlays::boughtSlotOf("", Json{{"character", other}}, kHero));
  EXPECT_FALSE(overlays::boughtSlotOf("", Json{{"character", incomplete}}, kHero));
  // A reply that is a bare true has no record to look up and must give nothing.
  EXPECT_FALSE(overlays::boughtSlotOf("", Json(true), kHero));
}

// --- on the sheet ---

class ItemSlotsOnTheSheet : public CharacterSheetFixture {
 protected:
  static constexpr double kReplyLimitMs = 60000;
  static constexpr double kStepMs = 100;

  // Hero 10 (two base slots) with these points, bought slots and worn items, each worn item
  // in the inventory with its wearer.
  void ownHeroWith(std::int64_t sp, int slots, const std::vector<int>& worn) {
    ownHero(xpFor(10), worn);
    // A copy: the changes reach the game only through updateCharacter(). ownHero() must come
    // first, as the record is dereferenced without a check.
    CharacterBase base = *game().getCharacter(kHero);
    base.sp = sp;
    base.slots = slots;
    game().updateCharacter(base);
    for (const int id : worn) game().addItem(Json{{"id", id}, {"charId", kHero}});
  }
  // Null while there is no sheet, no item area or no slot block in it. A rebuild replaces the
  // block, so tests call this again instead of keeping the pointer.
  ItemSlotBlock* block() {
    platform::Group* area = sheet() ? sheet()->itemArea() : nullptr;
    if (!area || area->numChildren() == 0) return nullptr;
    return dynamic_cast<ItemSlotBlock*>(&area->child(0));
  }
  // A failed ASSERT here ends only this helper, and the calling test runs on.
  void tapSlot(std::size_t index) {
    ASSERT_NE(block(), nullptr);
    ASSERT_NE(block()->slotFrame(index), nullptr);
    rig.tap(*block()->slotFrame(index));
    rig.settle();
  }
  // Runs until a dialog is open or the limit has passed.
  void awaitDialog() {
    // Reaching the limit is not reported here, so the caller must check the dialog itself. At 100
    // ms a step the limit allows 600 steps.
    for (double waited = 0; !openDialogWindow(rig) && waited < kReplyLimitMs; waited += kStepMs)
      rig.run(kStepMs);
    rig.settle();
  }
  bool dialogShows(const std::string& words) {
    const ui::ToolTipWindow* window = openDialogWindow(rig);
    return window && platform::testing::showsText(*window, words);
  }
  std::string overlayName() {
    return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : "";
  }
  // Gives null Json both when no overlay is shown and when the overlay has no params.
  Json shownParams() {
    const platform::Scene* shown = rig.root.scenes().overlay();
    const OverlayParamsRef params = shown ? overlayParamsOf(*shown) : nullptr;
    return params ? params->data : Json();
  }
};

TEST_F(ItemSlotsOnTheSheet, AGuestsSlotsShowItsItemsAndIgnoreEveryTap) {
  CharacterBase guest;
  guest.charId = kHero;
  // The guest's record comes in through the sheet's params and isn't stored as an owned hero.
  guest.items = {InventoryEntry{.id = kHeadA, .charId = kHero}};
  open({{"guest", guest.toJson()}});
  ASSERT_NE(block(), nullptr);
  const std::vector<ItemSlotLook>& looks = block()->looks();
  ASSERT_EQ(looks.size(), 4u) << "two base slots and two to buy";
  ASSERT_TRUE(looks[0].item);
  EXPECT_EQ(looks[0].item->id, kHeadA);
  EXPECT_TRUE(looks[3].locked);
  for (std::size_t k = 0; k < looks.size(); ++k) tapSlot(k);
  // Gives a wrongly opened dialog or overlay time to appear before the checks that nothing did.
  rig.run(kOpenedMs);
  EXPECT_EQ(openDialogWindow(rig), nullptr);
  EXPECT_EQ(overlayName(), overlays::kCharacterSheetName);
  EXPECT_EQ(rig.sentCount("user", "buyItemSlot"), 0);
}

struct ShedOpeningRow {
  const char* name;
  std::size_t slot;
  Json itemSelected;  // null: none passed
};

// Takes WithParamInterface and not TestWithParam, since the fixture already brings the test base
// class.
class ItemSlotsShedOpening : public ItemSlotsOnTheSheet,
                             public ::testing::WithParamInterface<ShedOpeningRow> {};

TEST_P(ItemSlotsShedOpening, AnOpenSlotOpensTheShedInEquipModeForTheHero) {
  const ShedOpeningRow& row = GetParam();
  // With nothing bought the two base slots are open, so index 0 holds the item and index 1 is
  // empty.
  ownHeroWith(0, 0, {kHeadA});
  open({{"charId", kHero}, {"isEditable", true}});
  tapSlot(row.slot);
  rig.run(kOpenedMs);
  ASSERT_EQ(overlayName(), overlays::kShedName);
  const Json shown = shownParams();
  EXPECT_EQ(shown.value("action", ""), "equip");
  EXPECT_EQ(shown.value("charId", 0), kHero);
  EXPECT_EQ(shown.value("from", ""), overlays::kCharacterSheetName) << "closing comes back";
  // An empty slot must leave the key out, which contains() can tell apart from a null value.
  if (row.itemSelected.is_null()) {
    EXPECT_FALSE(shown.contains("itemSelected"));
  } else {
    EXPECT_EQ(shown.value("itemSelected", Json()), row.itemSelected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ItemSlotsShedOpening,
    ::testing::Values(ShedOpeningRow{"filled", 0, Json{{"id", kHeadA}, {"charId", 10}}},
                      ShedOpeningRow{"empty", 1, Json()}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ItemSlotsOnTheSheet, NothingIsSentWithoutThePointsOrAfterCancel) {
  ownHeroWith(9, 0, {});
  open({{"charId", kHero}, {"isEditable", true}});
  // Index 3 here and index 2 below ask the same price: it follows the number of slots bought, not
  // the slot tapped.
  tapSlot(3);
  ASSERT_TRUE(dialogShows("Requires 10 skill points"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.settle();

  // This changes the stored record, so the sheet is refreshed before the next tap.
  ownHeroWith(10, 0, {});
  live().refresh();
  rig.run(kOpenedMs);
  tapSlot(2);
  ASSERT_TRUE(dialogShows("unlock slot for 10 skill points?"));
  ASSERT_TRUE(answerDialog(rig, "Cancel"));
  rig.run(kOpenedMs);
  EXPECT_EQ(rig.sentCount("user", "buyItemSlot"), 0);
  EXPECT_EQ(openDialogWindow(rig), nullptr);
  EXPECT_EQ(game().getCharacter(kHero)->slots, 0);
}

TEST_F(ItemSlotsOnTheSheet, AFailedPurchaseAlertsThenRebuildsFromTheStoredRecord) {
  ownHeroWith(30, 0, {});
  rig.fail("user", "buyItemSlot");
  open({{"charId", kHero}, {"isEditable", true}});
  tapSlot(2);
  // This OK accepts the price; the later one closes the failure alert.
  ASSERT_TRUE(answerDialog(rig, "OK"));
  awaitDialog();
  // At least one, because the test leaves open how often a failing request is sent.
  EXPECT_GE(rig.sentCount("user", "buyItemSlot"), 1);
  ASSERT_TRUE(dialogShows(kHeroFailedText));
  // The mark goes on while the alert is still open. The rebuild follows the answer, and a new
  // sheet carries no mark.
  vostrel::testing::markScreen(sheet());
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.run(kOpenedMs);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_FALSE(vostrel::testing::isMarkedScreen(sheet())) << "built anew";
  ASSERT_NE(block(), nullptr);
  EXPECT_TRUE(block()->looks()[2].locked);
  EXPECT_EQ(game().getCharacter(kHero)->sp, 30);
  EXPECT_EQ(game().getCharacter(kHero)->slots, 0);
}

TEST_F(ItemSlotsOnTheSheet, WhenTheEquipAfterATakeOffFailsTheTakeOffStaysAndTheSheetStays) {
  ownHeroWith(0, 0, {kHeadA});
  // Owned but without a charId, so nobody wears it.
  game().addItem(Json{{"id", kHeadB}});
  // Only the first of the two requests succeeds, which stops the swap halfway.
  rig.answer("shop", "unequipItem", Json(true));
  rig.fail("shop", "equipItem");
  // The item param puts the sheet in equip mode for kHeadB.
  open({{"charId", kHero}, {"isEditable", true}, {"item", {{"id", kHeadB}}}});
  ASSERT_NE(block(), nullptr);
  ASSERT_TRUE(block()->sameKind());
  EXPECT_EQ(block()->sameKind()->id, kHeadA);
  vostrel::testing::markScreen(sheet());
  // Slot 1 is empty, yet kHeadA has to come off first because it is of the same kind.
  tapSlot(1);
  awaitDialog();
  ASSERT_TRUE(dialogShows(kNetworkText));
  EXPECT_EQ(rig.sentCount("shop", "unequipItem"), 1);
  EXPECT_GE(rig.sentCount("shop", "equipItem"), 1);
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.run(kOpenedMs);
  EXPECT_TRUE(vostrel::testing::isMarkedScreen(sheet())) << "not rebuilt, not closed";
  ASSERT_NE(block(), nullptr);
  // The screen and the record differ on purpose here: the block still shows kHeadA while the
  // stored hero wears nothing.
  ASSERT_TRUE(block()->looks()[0].item) << "still showing the slots as built";
  EXPECT_EQ(block()->looks()[0].item->id, kHeadA);
  EXPECT_TRUE(game().getCharacter(kHero)->items.empty()) << "the take-off stays done";
  EXPECT_EQ(game().getItemCount(kHeadA).equipped, 0);
  EXPECT_EQ(game().getItemCount(kHeadB).equipped, 0);
}

}  // namespace
}  // namespace vostrel::app::testing
