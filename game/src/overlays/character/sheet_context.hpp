#pragma once
// What the character sheet hands the blocks it is built from (the skill rows, the item slots):
// the sheet itself for the frame's operations, this build's hero record and mode, a timer owner
// that ends when the sheet leaves, and a way to build the sheet anew.
#include <functional>
#include <optional>

#include "data/character_record.hpp"
#include "data/item_record.hpp"
#include "overlays/frame/base.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"

namespace vostrel::overlays {

struct SheetContext {
  Overlay& overlay;      // done, changeOverlay, crossFadeOverlay; game() and context()
  CharacterRecord& hero;  // this build's record; a block may replace it after a purchase
  bool isEditable = true;  // purchases, equipping and alter mode are allowed
  bool isGuest = false;    // another agency's hero: read-only, tooltips only
  std::optional<ItemRecord> equipItem;  // the item being equipped, if any
  // Timers and request callbacks of the sheet's blocks: start timers with timerOwner as their
  // owner and check it in late callbacks. It ends when the sheet closes or leaves, so nothing
  // fires or is sent after that.
  platform::Timers& timers;
  platform::Watch timerOwner;
  std::function<void()> rebuild;  // the sheet anew from its parameters (the frame's refresh)
};

}  // namespace vostrel::overlays
