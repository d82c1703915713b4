// The Shed's equip mode: a touched item goes onto the hero, after the questions its case asks;
// a swap first takes the other item off and equips only once that has been answered. The
// Shed closes after each equip or unequip, and after the alert of a failed one (a step done
// before stays done).
#include <utility>

#include "core/i18n.hpp"
#include "model/item_moves.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/shed/shed_overlay.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kCantEquipText = "Can't equip this kind of item";
constexpr const char* kAlreadyEquippedText = "Already equipped, what do you want to do?";
constexpr const char* kOtherWearerText =
    "This item is already equipped by %(name)s, do you really want to equip it?";
constexpr const char* kKindInUseText =
    "This kind of item is already equipped, what do you want to do?";
constexpr const char* kSlotInUseText = "This slot is already in use, what do you want to do?";
constexpr const char* kUnequipOption = "Unequip";
constexpr const char* kSwapOption = "Swap Items";
constexpr const char* kCancelOption = "Cancel";
// Cancel stands first in the option lists here, so only choice 2 acts.
constexpr int kSecondOption = 2;

// An item as the requests name it: its wearer (none when unworn) and its id.
}  // namespace

// Lets equipStep name the case, then asks its question or sends the request. Without a hero a
// touch does nothing.
void ShedOverlay::touchToEquip(const Row& row) {
  if (!hero_) return;
  ui::Ui& ui = uses_.context.ui;
  // The answers come after this call returns, so the callbacks hold copies, not references into
  // rows_.
  const ItemRecord item = row.item;
  const std::optional<ItemRecord> dupe = row.dupe;
  switch (equipStep(item, *hero_, dupe, itemSelected_.has_value())) {
    case EquipStep::CantEquip:
      ui.alert(L(kCantEquipText));
      return;
    case EquipStep::TakeOff:
      ui.select(L(kAlreadyEquippedText), {L(kCancelOption), L(kUnequipOption)},
                [this, item, alive = watch()](int choice) {
                  // Tested before any member is used, as the Shed can be gone by the time the
                  // answer comes.
                  if (!alive.alive() || choice != kSecondOption) return;
                  ItemRecord own = item;
                  own.charId = hero_->charId;
                  takeOff(own, [this] { done(); });
                });
      return;
    case EquipStep::OtherWearer: {
      // equipStep gives this case only when charId is set. A wearer that is not found leaves the
      // name empty.
      const std::optional<CharacterBase> wearer = game().getCharacter(*item.charId);
      const std::string name = wearer ? game().makeCharacter(*wearer).name : std::string();
      ui.confirm(L(kOtherWearerText, Json{{"name", name}}),
                 [this, item, dupe, alive = watch()](bool ok) {
                   if (!ok || !alive.alive()) return;
                   if (dupe) {
                     // Cancelling this second question sends nothing, although the first was
                     // confirmed.
                     offerSwap(kKindInUseText, *dupe, item);
                   } else {
                     equip(item);
                   }
                 });
      return;
    }
    case EquipStep::SlotInUse:
      // itemSelected_ is set here: its has_value() is what equipStep was given as slotHoldsItem.
      offerSwap(kSlotInUseText, *itemSelected_, item);
      return;
    case EquipStep::KindInUse:
      offerSwap(kKindInUseText, *dupe, item);
      return;
    case EquipStep::Equip:
      equip(item);
      return;
  }
}

// `out` comes off and `in` goes on; both are captured by value until the choice is made.
void ShedOverlay::offerSwap(const std::string& question, const ItemRecord& out,
                            const ItemRecord& in) {
  uses_.context.ui.select(L(question), {L(kCancelOption), L(kSwapOption)},
                          [this, out, in, alive = watch()](int choice) {
                            if (alive.alive() && choice == kSecondOption) swap(out, in);
                          });
}

// Needs hero_, which touchToEquip has checked. The request carries the wearer the item had when
// the row was built, none for an unworn one.
void ShedOverlay::equip(const ItemRecord& item) {
  requestEquip(game(), {item.id, item.charId}, hero_->charId, hero_->openSlots,
               [this, alive = watch()](bool moved, const Json& result) {
                 if (!alive.alive()) return;
                 if (!moved) {
                   failedMove(result);
                   return;
                 }
                 done();
               });
}

// The equip is the continuation of takeOff, so a refused unequip ends in failedMove and no equip
// is sent.
void ShedOverlay::swap(const ItemRecord& out, const ItemRecord& in) {
  takeOff(out, [this, in] { equip(in); });
}

// `then` runs only after an accepted unequip and while the Shed lives, so callers may capture
// `this` in it without a watch of their own.
void ShedOverlay::takeOff(const ItemRecord& item, std::function<void()> then) {
  requestUnequip(game(), {item.id, item.charId},
                 [this, then = std::move(then), alive = watch()](bool moved, const Json& result) {
                   if (!alive.alive()) return;
                   if (!moved) {
                     failedMove(result);
                     return;
                   }
                   then();
                 });
}

void ShedOverlay::unequipSlot() {
  if (!hero_ || !itemSelected_) return;
  ItemRecord worn = *itemSelected_;
  // The slot is the hero's, so the request names that hero whatever wearer the opener's entry
  // carried.
  worn.charId = hero_->charId;
  takeOff(worn, [this] { done(); });
}

void ShedOverlay::failedMove(const Json& result) {
  alertFailure(uses_.context.ui, FailedRequest::ItemOrRankUp, result, [this, alive = watch()] {
    if (alive.alive()) done();
  });
}

}  // namespace vostrel::overlays
