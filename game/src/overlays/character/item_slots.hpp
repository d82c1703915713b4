#pragma once
// The sheet's item slots, left to right along the bottom edge: an open slot shows its item's
// rarity frame and picture (an empty one frame 0 and picture 0), a locked one frame 0 and a
// lock. On an editable sheet a locked slot sells the next slot for skill points; an open slot
// opens The Shed to choose an item for the hero, or, when the sheet was opened to equip an
// item, puts that item on the hero, taking off first whatever has to make room. Each step is
// booked from the server's answer, never before; an equip or unequip that completes closes the
// sheet two steps back, to The Shed that started it.
//
// The block is a group of the sheet's display and lives as long as the sheet's view.
#include <cstddef>
#include <optional>
#include <vector>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "overlays/character/equip_cases.hpp"
#include "overlays/character/sheet_context.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kSlotLockIcon = "lock";
inline constexpr const char* kSlotShedName = "agencyShed";
inline constexpr const char* kSlotShedAction = "equip";
// The sheet closes past the Training Room's equip mode straight back to The Shed.
inline constexpr int kEquippedDoneCount = 2;

// What slot k shows: locked, or open with the hero's k-th worn item (none: empty).
struct ItemSlotLook {
  bool locked = false;
  std::optional<ItemRecord> item;
};
std::vector<ItemSlotLook> itemSlotLooks(const CharacterRecord& hero);

class ItemSlotBlock final : public platform::Group {
 public:
  static constexpr double kSlotSide = 32;
  static constexpr double kPictureSide = 26;
  static constexpr double kLockSide = 18;
  static constexpr double kFirstSlotX = 28;    // from the screen's left edge, the centre
  static constexpr double kSlotStep = 38;
  static constexpr double kBottomInset = 19;  // the centres above the screen's bottom edge

  explicit ItemSlotBlock(const SheetContext& sheet);

  // Draws the slots; the block must be in the display.
  void build();

  // What a touch that ends on slot `index` does.
  void touchSlot(std::size_t index);

  const std::vector<ItemSlotLook>& looks() const { return looks_; }
  // The slot's frame, which takes its touches; null past the last slot.
  platform::Image* slotFrame(std::size_t index) const;
  // The item's picture, or the lock of a locked slot.
  platform::Image* slotPicture(std::size_t index) const;
  // Equip mode: the item of the equipped one's kind the hero wears, as found at this build.
  const std::optional<ItemRecord>& sameKind() const { return sameKind_; }
  bool moveUnderWay() const { return busy_; }

 private:
  struct Slot {
    platform::Ref<platform::Image> frame;
    platform::Ref<platform::Image> picture;
  };

  bool editable() const { return sheet_.isEditable && !sheet_.isGuest; }
  void buildSlot(std::size_t index);

  void buySlot();
  void sendSlotPurchase();
  void openShedFor(const std::optional<ItemRecord>& inSlot);
  void equipInto(const std::optional<ItemRecord>& inSlot);
  void takeOff(const InventoryEntry& worn, bool equipAfter);
  void sendEquip();
  void failedMove(const platform::Json& result);

  SheetContext sheet_;
  std::vector<ItemSlotLook> looks_;
  std::vector<Slot> slots_;
  std::optional<ItemRecord> sameKind_;
  bool busy_ = false;  // from a confirmed purchase or a move's first request to its end
};

// Builds the block into `into`, placed against the screen's bottom left.
ItemSlotBlock& buildItemSlots(SheetContext& sheet, platform::Group& into);

}  // namespace vostrel::overlays
