/*
 * Lays out the slot row from the hero's record and runs the server requests a touch starts. The
 * looks are computed once per build, and both the drawing and the touch handling read them, so
 * what a touch does matches what the slot shows. Taking an item off and putting one on are
 * separate requests, and when both are needed the second leaves only after the first has
 * succeeded. One busy flag covers purchases and moves alike, so they cannot overlap. Reply
 * callbacks check that the block and the sheet's timer owner are still alive before they use a
 * member.
 */
#include "overlays/character/item_slots.hpp"

#include <string>
#include <utility>

#include "model/equipment.hpp"
#include "model/item_moves.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/character/item_slot_purchase.hpp"
#include "platform/runtime.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kUserService = "user";
constexpr const char* kBuySlotAction = "buyItemSlot";
constexpr int kEmptyRarity = 0;
constexpr int kEmptyPicture = 0;

}  // namespace

std::vector<ItemSlotLook> itemSlotLooks(const CharacterRecord& hero) {
  std::vector<ItemSlotLook> looks;
  for (int k = 0; k < hero.maxSlots; ++k) {
    ItemSlotLook look;
    // Open slots come first. With maxSlots 4 and openSlots 2, slots 0 and 1 are open and 2 and 3
    // locked; if the hero wears one item, slot 0 shows it and slot 1 is empty.
    look.locked = k >= hero.openSlots;
    const auto at = static_cast<std::size_t>(k);
    // The bounds check makes a slot past the last worn item empty. An item whose index is not
    // below openSlots appears in no slot.
    if (!look.locked && at < hero.items.size()) look.item = hero.items[at];
    looks.push_back(std::move(look));
  }
  return looks;
}

ItemSlotBlock::ItemSlotBlock(const SheetContext& sheet) : sheet_(sheet) {
  // Fixed for this build: a rebuild after a slot purchase looks it up again.
  if (sheet_.equipItem) sameKind_ = Equipment::findDupeEquipment(sheet_.hero, *sheet_.equipItem);
}

void ItemSlotBlock::build() {
  looks_ = itemSlotLooks(sheet_.hero);
  // Sized before the loop because buildSlot() writes its entry by index.
  slots_.assign(looks_.size(), Slot{});
  for (std::size_t k = 0; k < looks_.size(); ++k) buildSlot(k);
}

void ItemSlotBlock::buildSlot(std::size_t index) {
  const OverlayContext& context = sheet_.overlay.context();
  const platform::Bounds screen = sheet_.overlay.runtime().screenBounds();
  const ItemSlotLook& look = looks_[index];
  // Slot 2 is centred 28 + 2 * 38 = 104 from the left edge. The screen's own xMin is added, so the
  // row follows the edge even where that is not 0.
  const double centreX = screen.xMin + kFirstSlotX + kSlotStep * static_cast<double>(index);
  const double centreY = screen.yMax - kBottomInset;

  // A locked look never carries an item, so locked and empty slots both fall to rarity 0 here.
  const int rarity = look.item ? look.item->rarity : kEmptyRarity;
  platform::Image& frame = context.assets.newImageRect(
      *this, assets::AssetClass::ItemFrames, std::to_string(rarity), kSlotSide, kSlotSide);
  frame.x = centreX;
  frame.y = centreY;
  platform::Image& picture =
      look.locked
          ? context.assets.newImageRect(*this, assets::AssetClass::Icons, kSlotLockIcon, kLockSide,
                                        kLockSide)
          : context.assets.newImageRect(
                *this, assets::AssetClass::Items,
                std::to_string(look.item ? look.item->image : kEmptyPicture), kPictureSide,
                kPictureSide);
  picture.x = centreX;
  picture.y = centreY;
  slots_[index] = {frame, picture};

  // A read-only sheet's slots take no touches at all.
  if (!editable()) return;
  // The touch keeps the index and not the look, so touchSlot() reads looks_ when the touch
  // arrives.
  ui::touchable(context.ui.services(), frame,
                [this, index](const platform::TouchEvent&) -> ui::TouchAnswer {
                  touchSlot(index);
                  return true;
                });
}

void ItemSlotBlock::touchSlot(std::size_t index) {
  // A touch during a request is dropped, not queued. The index is checked because this method is
  // public and can be called with a number past the last slot.
  if (!editable() || busy_ || index >= looks_.size()) return;
  const ItemSlotLook& look = looks_[index];
  if (look.locked) {
    buySlot();
  } else if (!sheet_.equipItem) {
    // An empty slot passes no item, and the shed is then opened without a selection.
    openShedFor(look.item);
  } else {
    equipInto(look.item);
  }
}

// Any locked slot sells the next one.
void ItemSlotBlock::buySlot() {
  const CharacterRecord& hero = sheet_.hero;
  const SlotPurchaseAnswer answer =
      decideSlotPurchase({.isEditable = editable(), .slots = hero.slots, .heroSp = hero.sp});
  // Worded from the same count of bought slots as the decision, so the price shown is the price
  // checked.
  const std::string text = slotPurchaseText(answer, hero.slots);
  ui::Ui& ui = sheet_.overlay.context().ui;
  switch (answer) {
    case SlotPurchaseAnswer::Ignored:
      return;
    case SlotPurchaseAnswer::RequiresPoints:
      ui.alert(text);
      return;
    case SlotPurchaseAnswer::Confirm:
      // The answer may come after the sheet has left, so both guards are tested before a member is
      // used. Cancelling sends nothing and needs no cleanup, since busy_ is not raised while the
      // question is open.
      ui.confirm(text, [this, alive = platform::Ref<ItemSlotBlock>(*this),
                        owner = sheet_.timerOwner](bool ok) {
        if (ok && alive && owner.alive()) sendSlotPurchase();
      });
      return;
  }
}

void ItemSlotBlock::sendSlotPurchase() {
  // Tested again because another request may have started between the question and its answer.
  if (busy_) return;
  busy_ = true;
  Game& game = sheet_.overlay.game();
  const int charId = sheet_.hero.charId;
  game.requestServer(
      kUserService, kBuySlotAction, Json{{"charId", charId}},
      [this, alive = platform::Ref<ItemSlotBlock>(*this), owner = sheet_.timerOwner, &game,
       charId](const std::string& err, const Json& result) {
        // The server has booked it: the game books it too, whether or not the sheet is still up.
        const std::optional<Json> bought = boughtSlotOf(err, result, charId);
        // False for a failed reply and also for a record the roster refuses; both end in the alert
        // below. The game is captured on its own so that this line does not need the block.
        const bool stored = bought && !game.updateCharacter(*bought).has_value();
        if (!alive || !owner.alive()) return;
        // Lowered before rebuild(), and nothing of this block is used after that call, since the
        // rebuild may replace it.
        busy_ = false;
        if (stored) {
          sheet_.rebuild();
          return;
        }
        // The callback holds copies of the rebuild function and the owner instead of this block,
        // so it does not depend on the block still existing.
        alertFailure(sheet_.overlay.context().ui, FailedRequest::Hero, result,
                     [rebuild = sheet_.rebuild, owner] {
                       if (owner.alive() && rebuild) rebuild();
                     });
      });
}

void ItemSlotBlock::openShedFor(const std::optional<ItemRecord>& inSlot) {
  const int charId = sheet_.hero.charId;
  Json data{{"action", kSlotShedAction}, {"charId", charId}};
  // The wearer is given as this sheet's hero, because the item was found in one of the hero's own
  // slots.
  if (inSlot) data["itemSelected"] = InventoryEntry{inSlot->id, charId}.toJson();
  sheet_.overlay.crossFadeOverlay(kSlotShedName, makeOverlayParams(std::move(data)));
}

// Needs equipItem to be set, which touchSlot() has checked. For a free item while the hero wears
// one of its kind, the plan holds a take-off and equip is true, so takeOff() runs first and then
// sendEquip(). For an item the hero already wears, equip is false and the chain ends after the
// take-off.
void ItemSlotBlock::equipInto(const std::optional<ItemRecord>& inSlot) {
  const EquipPlan plan = planEquip(*sheet_.equipItem, sheet_.hero.charId, sameKind_, inSlot);
  // Raised before the first request, so a second touch cannot start another chain beside this one.
  busy_ = true;
  if (plan.takeOff) {
    takeOff(*plan.takeOff, plan.equip);
  } else {
    sendEquip();
  }
}

void ItemSlotBlock::takeOff(const InventoryEntry& worn, bool equipAfter) {
  requestUnequip(sheet_.overlay.game(), worn,
                 [this, alive = platform::Ref<ItemSlotBlock>(*this), owner = sheet_.timerOwner,
                  equipAfter](bool moved, const Json& result) {
                   // Gone meanwhile: what the server did is booked, and nothing more is asked.
                   if (!alive || !owner.alive()) return;
                   if (!moved) {
                     failedMove(result);
                   } else if (equipAfter) {
                     // busy_ stays raised across the second request, and sendEquip()'s own reply
                     // lowers it.
                     sendEquip();
                   } else {
                     busy_ = false;
                     sheet_.overlay.done(kEquippedDoneCount);
                   }
                 });
}

void ItemSlotBlock::sendEquip() {
  // The entry names the item's wearer as the record had it when the sheet was opened, which may be
  // another hero. The sheet's hero follows as the one to receive it.
  requestEquip(sheet_.overlay.game(), {sheet_.equipItem->id, sheet_.equipItem->charId},
               sheet_.hero.charId, sheet_.hero.openSlots,
               [this, alive = platform::Ref<ItemSlotBlock>(*this), owner = sheet_.timerOwner](
                   bool moved, const Json& result) {
                 if (!alive || !owner.alive()) return;
                 if (!moved) {
                   failedMove(result);
                   return;
                 }
                 busy_ = false;
                 sheet_.overlay.done(kEquippedDoneCount);
               });
}

// The sheet stays as it was built, and a step done before the failing one stays done.
void ItemSlotBlock::failedMove(const Json& result) {
  // The sheet stays up after a failure, so the slots must take touches again.
  busy_ = false;
  alertFailure(sheet_.overlay.context().ui, FailedRequest::ItemOrRankUp, result);
}

platform::Image* ItemSlotBlock::slotFrame(std::size_t index) const {
  return index < slots_.size() ? slots_[index].frame.get() : nullptr;
}

platform::Image* ItemSlotBlock::slotPicture(std::size_t index) const {
  return index < slots_.size() ? slots_[index].picture.get() : nullptr;
}

ItemSlotBlock& buildItemSlots(SheetContext& sheet, platform::Group& into) {
  auto& block = into.add<ItemSlotBlock>(sheet);
  // Called after add() because build() needs the block to be in the display already.
  block.build();
  return block;
}

}  // namespace vostrel::overlays
