#pragma once
// The focus menu's item button and the bar it opens: the hero's item slots over the button
// row. An empty slot does nothing, a used-up one plays the cancel cue, any other asks "Use"
// or "Cancel"; "Use" claims the menu's one answer at once and gives it 500 ms later, after
// taking one use off the hero's own item record.
#include "overlays/battle/overlay_unit.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CommandMenuFrame;

class FocusItemBar {
 public:
  explicit FocusItemBar(CommandMenuFrame& menu) : menu_(menu) {}

  // The "items" button at the row's right; live only when the hero can use items.
  void buildButton(platform::Group& row);
  platform::DisplayObject* button() const { return button_.get(); }
  // A touch on a slot of the open bar.
  void slotTouched(const ItemSlotTouch& touch);

 private:
  void open();
  void use(battle::UnitItem& item);

  CommandMenuFrame& menu_;
  platform::Ref<platform::DisplayObject> button_;
};

}  // namespace vostrel::overlays
