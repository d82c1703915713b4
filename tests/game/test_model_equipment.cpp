// The equip rules: which kinds an agent may wear, the duplicate body kind a screen offers to
// swap, and moving items between agents, with the slot check made before anything moves.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "agents_fixture.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace KINDS = C::ITEMS::KINDS;

// Wearing is recorded twice, in the agent's own items list and as a charId on the inventory entry.
// entry builds a free copy without that key and worn builds a copy held by an agent; itemsOf reads
// the agent's side back, so a test can check that both records agree.
class Equip : public AgentsFixture {
 protected:
  static Json entry(int id) { return Json{{"id", id}}; }
  static Json worn(int id, int charId) { return Json{{"id", id}, {"charId", charId}}; }
  Json itemsOf(int charId) const {
    return player.player()["characters"][std::to_string(charId)]["items"];
  }
};

TEST_F(Equip, KindsAgainstSpecialSlots) {
  // Unused special slots are filled with NONE. The filler must not make NONE wearable, so a plain
  // search of the array would fail the first row below.
  const std::optional<std::array<int, 3>> blades{{KINDS::BLADE, KINDS::NONE, KINDS::NONE}};
  const std::optional<std::array<int, 3>> none;
  struct Case {
    int kind;
    const std::optional<std::array<int, 3>>* slots;
    bool wearable;
  };
  // MISC, HEAD, FEET and DRUG pass with no special slots at all, while a weapon kind needs its own
  // entry: BLADE passes with blades and fails with none.
  const Case cases[] = {
      {KINDS::NONE, &blades, false},     {KINDS::FACILITY, &blades, false},
      {KINDS::MISC, &none, true},        {KINDS::HEAD, &none, true},
      {KINDS::FEET, &none, true},        {KINDS::DRUG, &none, true},
      {KINDS::BLADE, &blades, true},     {KINDS::BLADE, &none, false},
      {KINDS::GUNS, &blades, false},     {KINDS::BULLETS, &blades, false},
      {KINDS::GOICCI, &blades, false},   {KINDS::NONE, &none, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(canWearKind(c.kind, *c.slots), c.wearable) << "kind " << c.kind;

  own({agent(kMelee), agent(kRanged)});
  // The template is dereferenced unchecked, so the fixture's tables must hold kGunItem.
  const ItemRecord gun = *inventory.getItemTemplate(kGunItem);
  EXPECT_FALSE(equipment.canEquip(kMelee, gun));
  EXPECT_TRUE(equipment.canEquip(kRanged, gun));
}

TEST_F(Equip, OneItemPerBodyKindButMiscAndSpecialsRepeat) {
  own({agent(kMelee, Json::array({worn(kHeadItem, kMelee), worn(kMiscItem, kMelee),
                                  worn(kBladeItem, kMelee)}))});
  const CharacterRecord record = *roster.makeOwned(kMelee);
  struct Case {
    int item;
    std::optional<int> dupe;
  };
  // The clash is by kind and not by id: kCraftedHead is a different item, yet it reports the worn
  // kHeadItem, the one to swap out. The misc item and the blade are already worn and still report
  // nothing, so a second copy may join them.
  const Case cases[] = {{kHeadItem, kHeadItem}, {kCraftedHead, kHeadItem},
                        {kBodyItem, std::nullopt}, {kMiscItem, std::nullopt},
                        {kBladeItem, std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<ItemRecord> dupe =
        Equipment::findDupeEquipment(record, *inventory.getItemTemplate(c.item));
    EXPECT_EQ(dupe ? std::optional<int>(dupe->id) : std::nullopt, c.dupe) << "item " << c.item;
  }
}

TEST_F(Equip, AnItemMovesFromItsWearer) {
  Json ranged = agent(kRanged, Json::array({worn(kHeadItem, kRanged)}));
  // Agents from kRanged have no slot of their own, so the wearer is given one for the item it
  // starts with.
  ranged["slots"] = 1;
  own({agent(kMelee), ranged});
  stock(Json::array({entry(kMiscItem), worn(kHeadItem, kRanged)}));
  ASSERT_TRUE(equipment.equipItem({kHeadItem, kRanged}, kMelee));
  EXPECT_EQ(itemsOf(kRanged), Json::array());
  EXPECT_EQ(itemsOf(kMelee), Json::array({worn(kHeadItem, kMelee)}));
  // The entry keeps its place in the list and only its charId changes; nothing is removed and
  // added again.
  EXPECT_EQ(inventoryJson(), Json::array({entry(kMiscItem), worn(kHeadItem, kMelee)}));
  // The pair is copies owned, then copies worn: the one head item is still worn after the move.
  EXPECT_EQ(inventory.getItemCount(kHeadItem), (ItemCount{1, 1}));
}

TEST_F(Equip, AFreeItemTakesTheFirstUnwornCopy) {
  own({agent(kRanged)});
  // Two free copies are in stock, so the refusal below can only come from the missing slot.
  stock(Json::array({worn(kMiscItem, kMelee), entry(kMiscItem), entry(kMiscItem)}));
  ASSERT_TRUE(equipment.equipItem({kMiscItem, std::nullopt}, kRanged) == false)
      << "the ranged agent has no slot at all";
  own({agent(kMelee)});
  stock(Json::array({entry(kBodyItem), entry(kMiscItem), entry(kMiscItem)}));
  ASSERT_TRUE(equipment.equipItem({kMiscItem, std::nullopt}, kMelee));
  // Of the two free copies at indexes 1 and 2, the earlier one is taken.
  EXPECT_EQ(inventoryJson(),
            Json::array({entry(kBodyItem), worn(kMiscItem, kMelee), entry(kMiscItem)}));
}

TEST_F(Equip, WithoutAFreeSlotNothingMoves) {
  // The melee agent's one slot holds its body armour; the head item stays on its wearer.
  Json ranged = agent(kRanged, Json::array({worn(kHeadItem, kRanged)}));
  ranged["slots"] = 1;
  own({agent(kMelee, Json::array({worn(kBodyItem, kMelee)})), ranged});
  const Json list = Json::array({worn(kBodyItem, kMelee), worn(kHeadItem, kRanged)});
  stock(list);
  // Comparing the whole record catches a half-done move, such as the item taken off its wearer
  // before the slot check fails.
  const Json before = player.player();
  EXPECT_FALSE(equipment.equipItem({kHeadItem, kRanged}, kMelee));
  EXPECT_EQ(player.player(), before);
}

TEST_F(Equip, AKindTheAgentCannotWearLeavesItsWearerAlone) {
  Json ranged = agent(kRanged, Json::array({worn(kGunItem, kRanged)}));
  ranged["slots"] = 1;
  // The melee agent's slot is empty here, which leaves the gun's kind as the reason for the
  // refusal.
  own({agent(kMelee), ranged});
  stock(Json::array({worn(kGunItem, kRanged)}));
  const Json before = player.player();
  EXPECT_FALSE(equipment.equipItem({kGunItem, kRanged}, kMelee));
  EXPECT_EQ(player.player(), before);
}

TEST_F(Equip, UnequippingAListTakesOffEveryWornCopy) {
  own({agent(kMelee, Json::array({worn(kMiscItem, kMelee)}))});
  Json ranged = agent(kRanged, Json::array({worn(kMiscItem, kRanged)}));
  ranged["slots"] = 1;
  own({ranged});
  stock(Json::array({worn(kMiscItem, kMelee), entry(kMiscItem), worn(kMiscItem, kRanged)}));
  // The list names item ids and no wearers, so copies on both agents come off and all three remain
  // owned.
  equipment.unequipItemList({kMiscItem});
  EXPECT_EQ(itemsOf(kMelee), Json::array());
  EXPECT_EQ(itemsOf(kRanged), Json::array());
  EXPECT_EQ(inventory.getItemCount(kMiscItem), (ItemCount{3, 0}));
}

}  // namespace
}  // namespace vostrel::testing
