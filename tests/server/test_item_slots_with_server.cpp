// The sheet's item slots against the local game server: two slot purchases open a hero's two
// locked slots for 10 and then 20 skill points; the six equip cases send their requests in
// order and leave the same records on both sides, and an item taken from another hero onto a
// hero with every slot taken is refused with nothing moved; and an item goes from The Shed
// through the Training Room and the sheet back to a rebuilt Shed that shows it worn.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nav/overlay_params.hpp"
#include "overlays/character/character_sheet_overlay.hpp"
#include "overlays/character/item_slots.hpp"
#include "overlays/roster/training_room_overlay.hpp"
#include "overlays/shed/shed_overlay.hpp"
#include "served_screen_rig.hpp"
#include "server_rig.hpp"
#include "support/screen_text.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Plays the character sheet's item slots on a served game and compares the requests sent and the
// items worn on both sides. startWith seeds the records, awaitShown waits for each overlay to
// stand, and tapSlot touches a slot of the block on the sheet. The equip cases are rows of
// ServedEquipCase run through one test body, so a new case is a new row. shown() and block() look
// the views up afresh on each call, because overlays are replaced while a test runs.
constexpr double kLimitMs = 20000;
constexpr int kHero = 10;   // two base slots
constexpr int kOther = 20;  // two base slots
constexpr int kBare = 3;    // no base slots
constexpr int kMisc = 3905;
// kHeadA and kHeadB are of one kind, so one takes the other's place on a hero. kMisc is of another
// kind and may be worn twice.
constexpr int kHeadA = 5201;
constexpr int kHeadB = 5202;
constexpr int kBody = 5505;
constexpr const char* kNetworkText = "ERROR: there was a network problem, please try again";

// Writes the wearer's charId into each worn item. "slots" counts bought slots only: it is 0 even
// for kHero, whose two base slots are open.
Json heroRecord(int charId, const std::vector<int>& worn, std::int64_t sp = 0,
                std::int64_t xp = 0) {
  Json items = Json::array();
  for (const int id : worn) items.push_back({{"id", id}, {"charId", charId}});
  return {{"charId", charId}, {"xp", xp},    {"sp", sp},
          {"skillRanks", {1, 0, 0, 0, 0}}, {"slots", 0}, {"items", items}};
}

// An entry without an id becomes 0, so it shows up as a mismatch and does not drop out of the
// list.
std::vector<int> idsOf(const std::vector<InventoryEntry>& worn) {
  std::vector<int> ids;
  for (const InventoryEntry& entry : worn) ids.push_back(entry.id.value_or(0));
  return ids;
}

// Reads the server's JSON into the same plain list, so both sides are compared with one expected
// value, order included.
std::vector<int> idsOf(const Json& worn) {
  std::vector<int> ids;
  for (const Json& entry : worn) ids.push_back(entry.value("id", 0));
  return ids;
}

class ItemSlotsAgainstServer : public ::testing::Test {
 protected:
  // A worn item has to stand in both arguments, in the inventory with its wearer's charId and
  // among that hero's items; the caller keeps the two in step.
  void startWith(const Json& inventory, const Json& characters) {
    rig.seed = {{"cash", 0},
                {"agency", {{"trainer", 1}, {"shed", 3}, {"allies", 1}, {"lounge", 1}}},
                {"inventory", inventory},
                {"characters", characters},
                {"tutorial",
                 {{"agency:shed:01", true}, {"agency:shed:02", true}, {"agency:shed:03", true},
                  {"agency:training:01", true}, {"agency:head:01", true}}}};
    rig.start();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
  }
  // The limit is counted in steps of the rig, not by the wall clock. A condition that never holds
  // gives false after 20000 ms of steps.
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  template <typename Shown>
  Shown* shown() {
    // Null both when no overlay is up and when the one in front is of another type, so it can be
    // polled during a change.
    return dynamic_cast<Shown*>(rig.root.scenes().overlay());
  }
  template <typename Shown>
  bool awaitShown() {
    // The overlay can be in front while the change to it is still running, so the scenes have to
    // be idle as well.
    const bool reached = runUntil([this] { return shown<Shown>() && rig.root.scenes().idle(); });
    rig.settle();
    return reached;
  }
  // Expects the slot block as the first child of the sheet's item area. Null at any missing step
  // lets runUntil ask again while the sheet is being filled.
  overlays::ItemSlotBlock* block() {
    auto* sheet = shown<overlays::CharacterSheetOverlay>();
    platform::Group* area = sheet ? sheet->itemArea() : nullptr;
    if (!area || area->numChildren() == 0) return nullptr;
    return dynamic_cast<overlays::ItemSlotBlock*>(&area->child(0));
  }
  // Slots count from 0. A failed ASSERT here leaves only this helper, so the calling test goes on
  // and fails at its next wait.
  void tapSlot(std::size_t index) {
    ASSERT_NE(block(), nullptr);
    ASSERT_NE(block()->slotFrame(index), nullptr);
    rig.tap(*block()->slotFrame(index));
    rig.settle();
  }
  bool dialogSays(const std::string& words) {
    // The window is looked up in each step, because the dialog may open some frames after the tap
    // or after the server's reply.
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }
  // The item moves the server took, in order: each action with its payload.
  std::vector<Json> moves() {
    std::vector<Json> found;
    // Keeps the order of arrival, which matters in a swap: the old item has to come off before the
    // new one goes on.
    for (const auto& in : rig.received()) {
      // Both prefixes are six characters long, so substr(6) turns "/shop/equipItem" into
      // "equipItem". The slash before the action keeps an unequip from also matching as an equip.
      for (const char* action : {"/shop/unequipItem", "/shop/equipItem"}) {
        if (in.path.ends_with(action))
          found.push_back({{"action", std::string(action).substr(6)},
                           {"payload", server::testing::decoded(in.body)}});
      }
    }
    return found;
  }
  std::vector<int> serverWorn(int charId) {
    // The record keys its characters by the id as text.
    return idsOf(rig.serverRecord()["characters"][std::to_string(charId)]["items"]);
  }
  // Only for seeded heroes, since getCharacter gives an optional that is dereferenced here.
  std::vector<int> gameWorn(int charId) { return idsOf(rig.game().getCharacter(charId)->items); }

  ServedScreenRig rig;
};

TEST_F(ItemSlotsAgainstServer, AHeroWithoutBaseSlotsBuysBothForTenThenTwentyPoints) {
  // The 30 points pay for exactly both slots: 30 - 10 leaves 20, and 20 - 20 leaves 0.
  startWith(Json::array(), {{std::to_string(kBare), heroRecord(kBare, {}, 30)}});
  rig.game().showOverlay(overlays::kCharacterSheetName, makeOverlayParams({{"charId", kBare}}));
  ASSERT_TRUE(awaitShown<overlays::CharacterSheetOverlay>());
  ASSERT_NE(block(), nullptr);
  ASSERT_EQ(block()->looks().size(), 2u);
  EXPECT_TRUE(block()->looks()[0].locked);
  EXPECT_TRUE(block()->looks()[1].locked);

  // Any locked slot sells the next one.
  tapSlot(1);
  ASSERT_TRUE(dialogSays("unlock slot for 10 skill points?"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  // Waits for the slot's look and not just for the reply; block() is tested in each step because
  // it may be null for a while.
  ASSERT_TRUE(runUntil([this] { return block() && !block()->looks()[0].locked; }));
  rig.settle();
  // The tap was on slot 1 but slot 0 opened: slots open in order, whichever locked one is touched.
  EXPECT_TRUE(block()->looks()[1].locked);
  EXPECT_EQ(rig.game().getCharacter(kBare)->sp, 20);

  tapSlot(1);
  ASSERT_TRUE(dialogSays("unlock slot for 20 skill points?"));
  ASSERT_TRUE(answerDialog(rig, "OK"));
  ASSERT_TRUE(runUntil([this] { return block() && !block()->looks()[1].locked; }));
  rig.settle();

  EXPECT_EQ(rig.received("user", "buyItemSlot").size(), 2u);
  // The request names only the hero. Neither the slot nor the price is sent, so the server works
  // out both from its own record.
  EXPECT_EQ(server::testing::decoded(rig.received("user", "buyItemSlot").back().body),
            Json({{"charId", kBare}}));
  const std::optional<CharacterBase> stored = rig.game().getCharacter(kBare);
  EXPECT_EQ(stored->slots, 2);
  EXPECT_EQ(stored->sp, 0);
  const Json served = rig.serverRecord()["characters"][std::to_string(kBare)];
  EXPECT_EQ(served["slots"], 2);
  EXPECT_EQ(served["sp"], 0);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

// One row of the equip table. The first three lists fill the seeded inventory, and the two "After"
// lists are what the game and the server must each hold in the end, in that order. Rows are filled
// by position, so a field added in the middle shifts the values after it.
struct ServedEquipCase {
  const char* name;
  std::vector<int> heroWears;
  std::vector<int> otherWears;
  std::vector<int> free;
  int item;                     // the one being equipped
  // Empty for a free item; otherwise it goes into the item as its charId, as the Training Room and
  // the sheet receive it.
  std::optional<int> wearer;    // its wearer now
  std::size_t slot;             // the slot touched
  std::vector<Json> requests;   // {action, payload} in order
  std::vector<int> heroAfter;
  std::vector<int> otherAfter;
  // When set, the network error is expected, the sheet stays open and the "After" lists equal what
  // was worn before.
  bool refused;
};

class EquipCasesAgainstServer : public ItemSlotsAgainstServer,
                                public ::testing::WithParamInterface<ServedEquipCase> {};

// From The Shed, through the Training Room's equip mode, to the sheet, as the player goes.
TEST_P(EquipCasesAgainstServer, TheRequestsGoInOrderAndBothSidesKeepTheSameRecords) {
  const ServedEquipCase& c = GetParam();
  Json inventory = Json::array();
  for (const int id : c.heroWears) inventory.push_back({{"id", id}, {"charId", kHero}});
  for (const int id : c.otherWears) inventory.push_back({{"id", id}, {"charId", kOther}});
  for (const int id : c.free) inventory.push_back({{"id", id}});
  startWith(inventory, {{std::to_string(kHero), heroRecord(kHero, c.heroWears)},
                        {std::to_string(kOther), heroRecord(kOther, c.otherWears)}});
  Json item{{"id", c.item}};
  if (c.wearer) item["charId"] = *c.wearer;

  rig.game().showOverlay(overlays::kShedName, makeOverlayParams());
  ASSERT_TRUE(awaitShown<overlays::ShedOverlay>());
  // Each overlay opens the next one itself, which gives the sheet its way back: after the equip it
  // returns two steps, to The Shed.
  shown<overlays::ShedOverlay>()->crossFadeOverlay(
      overlays::kTrainerName, makeOverlayParams({{"action", "equip"}, {"item", item}}));
  ASSERT_TRUE(awaitShown<overlays::TrainingRoomOverlay>());
  shown<overlays::TrainingRoomOverlay>()->crossFadeOverlay(
      overlays::kCharacterSheetName,
      makeOverlayParams({{"charId", kHero}, {"isEditable", true}, {"item", item}}));
  ASSERT_TRUE(awaitShown<overlays::CharacterSheetOverlay>());
  // Kept only to compare addresses after a refusal; in the other cases the sheet is gone by then.
  const overlays::CharacterSheetOverlay* sheet = shown<overlays::CharacterSheetOverlay>();

  tapSlot(c.slot);
  if (c.refused) {
    ASSERT_TRUE(dialogSays(kNetworkText));
    ASSERT_TRUE(answerDialog(rig, "OK"));
    rig.settle();
    EXPECT_EQ(shown<overlays::CharacterSheetOverlay>(), sheet) << "the sheet stays, not rebuilt";
  } else {
    ASSERT_TRUE(awaitShown<overlays::ShedOverlay>()) << "done(2) passes the Training Room by";
    EXPECT_EQ(openDialogWindow(rig), nullptr);
  }

  // A refused move is listed too, because moves() reads what reached the server and not what it
  // granted.
  EXPECT_EQ(moves(), c.requests);
  EXPECT_EQ(gameWorn(kHero), c.heroAfter);
  EXPECT_EQ(gameWorn(kOther), c.otherAfter);
  EXPECT_EQ(serverWorn(kHero), c.heroAfter);
  EXPECT_EQ(serverWorn(kOther), c.otherAfter);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

// The wearer travels inside the item, with no hero named beside it.
Json unequip(int id, int wearer) {
  return {{"action", "unequipItem"}, {"payload", {{"item", {{"id", id}, {"charId", wearer}}}}}};
}
// The charId beside the item is the hero who receives it; the one inside the item is its wearer so
// far and is left out for a free item. The 2 slots are kHero's base slots.
Json equip(int id, std::optional<int> wearer) {
  Json item{{"id", id}};
  if (wearer) item["charId"] = *wearer;
  return {{"action", "equipItem"},
          {"payload", {{"charId", kHero}, {"slots", 2}, {"item", item}}}};
}

// In the fifth row the hero wears misc and head A, slot 1 is touched and a free misc comes in:
// head A goes off, the misc goes on, and the hero ends with two miscs. In the fourth row a free
// head B replaces head A although slot 0 was touched, because the same kind goes first. In the
// last row another hero's head B finds no item of its kind to replace, so only the equip is sent
// and the full hero is refused. The names become test names, so they have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquipCasesAgainstServer,
    ::testing::Values(
        ServedEquipCase{"itsOwnItemComesOff", {kHeadA}, {}, {}, kHeadA, kHero, 1,
                        {unequip(kHeadA, kHero)}, {}, {}, false},
        ServedEquipCase{"anothersItemSwapsForTheSameKind", {kHeadA}, {kHeadB}, {}, kHeadB, kOther,
                        1, {unequip(kHeadA, kHero), equip(kHeadB, kOther)}, {kHeadB}, {}, false},
        ServedEquipCase{"anothersItemGoesOnBesideTheSlotsItem", {kMisc}, {kHeadB}, {}, kHeadB,
                        kOther, 0, {equip(kHeadB, kOther)}, {kMisc, kHeadB}, {}, false},
        ServedEquipCase{"aFreeItemSwapsForTheSameKindWhateverTheSlot", {kMisc, kHeadA}, {},
                        {kHeadB}, kHeadB, std::nullopt, 0,
                        {unequip(kHeadA, kHero), equip(kHeadB, std::nullopt)}, {kMisc, kHeadB}, {},
                        false},
        ServedEquipCase{"aFreeMiscSwapsForTheTouchedSlotsItem", {kMisc, kHeadA}, {}, {kMisc}, kMisc,
                        std::nullopt, 1, {unequip(kHeadA, kHero), equip(kMisc, std::nullopt)},
                        {kMisc, kMisc}, {}, false},
        ServedEquipCase{"aFreeMiscGoesIntoAnEmptySlot", {kMisc}, {}, {kMisc}, kMisc, std::nullopt,
                        1, {equip(kMisc, std::nullopt)}, {kMisc, kMisc}, {}, false},
        ServedEquipCase{"anothersItemOnAFullHeroIsRefused", {kMisc, kBody}, {kHeadB}, {}, kHeadB,
                        kOther, 0, {equip(kHeadB, kOther)}, {kMisc, kBody}, {kHeadB}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ItemSlotsAgainstServer, AnItemGoesFromTheShedThroughTheTrainingRoomAndTheSheetOntoTheHero) {
  // The highest level heads the Training Room's list.
  startWith(Json::array({{{"id", kHeadB}}}),
            {{std::to_string(kHero), heroRecord(kHero, {}, 0, 2000000)}});
  rig.game().showOverlay(overlays::kShedName, makeOverlayParams());
  ASSERT_TRUE(awaitShown<overlays::ShedOverlay>());
  ASSERT_EQ(shown<overlays::ShedOverlay>()->rows().size(), 1u);
  rig.tap(*shown<overlays::ShedOverlay>()->rows().front().row.get());
  ASSERT_TRUE(awaitShown<overlays::TrainingRoomOverlay>());

  const overlays::TrainingRoomOverlay* room = shown<overlays::TrainingRoomOverlay>();
  const overlays::TrainingRoomOverlay::HeroRow* hero = nullptr;
  for (const auto& row : room->heroRows()) {
    // Found by id, so the search does not depend on where the hero stands in the list.
    if (row.hero.charId == kHero) hero = &row;
  }
  ASSERT_NE(hero, nullptr);
  rig.tap(*hero->parts.portrait.get());
  ASSERT_TRUE(awaitShown<overlays::CharacterSheetOverlay>());
  ASSERT_NE(block(), nullptr);
  // The hero wears nothing, so there is no item of the same kind to swap and slot 0 simply takes
  // the new one.
  EXPECT_FALSE(block()->sameKind());
  tapSlot(0);
  ASSERT_TRUE(awaitShown<overlays::ShedOverlay>());

  // Read from the overlay now in front, as the Shed tapped at the start has been replaced.
  const auto& rows = shown<overlays::ShedOverlay>()->rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().item.charId, kHero);
  EXPECT_EQ(rows.front().label.text, "\nequipped");
  ASSERT_NE(rows.front().parts.label, nullptr);
  // The row's data was checked above; this is the label on screen, so both have to show the
  // change.
  EXPECT_EQ(rows.front().parts.label->text(), "\nequipped");
  EXPECT_EQ(gameWorn(kHero), std::vector<int>{kHeadB});
  EXPECT_EQ(serverWorn(kHero), std::vector<int>{kHeadB});
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vostrel::app::testing
