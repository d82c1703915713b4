/*
 * Lays out a group per open slot, with the place from slotX and the label and tint from slotLook,
 * and returns a SlotView for each. An absent item, one with itemId 0 or a slot past the list's end
 * gets the empty frame. The image of each slot carries a listener that reports a finished touch
 * with its own copy of the SlotView.
 */
#include "battle/view/item_row.hpp"

#include <utility>

#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"

namespace vostrel::battle {
namespace {

constexpr double kFrameSize = 46, kItemSize = 48;
constexpr double kSlotSpacing = 90, kSlotWidth = 75, kRowShift = 10 - 37.5;
constexpr double kLabelSize = 10, kLabelWidth = 30, kLabelX = 40, kLabelY = 14;
constexpr int kEmptyFrame = -1;
constexpr const char* kEndless = " \u221e";

}  // namespace

SlotLook slotLook(int usable, int usableMax) {
  // A count of 0 out of 3 gives "x0/3" in red. A maximum of 0 is kept out here and falls to the
  // grey case below.
  if (usableMax != 0 && usable == 0) {
    return {"x" + std::to_string(usable) + "/" + std::to_string(usableMax), SlotTint::Red};
  }
  if (usableMax == 0) return {"", SlotTint::Grey};
  if (usableMax < 0) return {kEndless, SlotTint::Normal};
  return {"x" + std::to_string(usable) + "/" + std::to_string(usableMax), SlotTint::Normal};
}

// The row shift is 10 - 37.5 = -27.5, so slot 1 of 3 lies at -27.5 + 90 - (1.5 + 0.5) * 75 =
// -87.5. Dividing by 2.0 keeps the half of an odd count.
double slotX(int slot, int openSlots) {
  return kRowShift + kSlotSpacing * slot - (openSlots / 2.0 + 0.5) * kSlotWidth;
}

std::vector<SlotView> renderItemList(assets::AssetManager& assets, platform::Group& row,
                                     const std::vector<std::optional<SlotItem>>& items,
                                     int openSlots, std::function<void(const SlotView&)> touch) {
  std::vector<SlotView> views;
  for (int k = 1; k <= openSlots; ++k) {
    auto& group = row.add<platform::Group>();
    group.x = slotX(k, openSlots);
    const std::optional<SlotItem>* item =
        k <= static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(k - 1)] : nullptr;
    SlotView view{.slot = k};
    if (!item || !item->has_value() || (*item)->itemId == 0) {
      view.view = &assets.newTempImage(group, assets::AssetClass::ItemFrames, kEmptyFrame, kFrameSize, kFrameSize);
    } else {
      const SlotItem& it = **item;
      auto& frame = assets.newTempImage(group, assets::AssetClass::ItemFrames, it.rarity, kFrameSize, kFrameSize);
      auto& picture = assets.newImage(group, assets::AssetClass::Items, it.image, kItemSize, kItemSize);
      const SlotLook look = slotLook(it.usable, it.usableMax);
      auto& label = group.add<platform::Text>(platform::TextOptions{
          .text = look.label, .fontSize = kLabelSize, .width = kLabelWidth});
      label.x = kLabelX;
      label.y = kLabelY;
      // Red leaves the picture its own colours; grey has an empty label, so it tints the frame and
      // the picture.
      if (look.tint == SlotTint::Red) {
        frame.setFillColor(hexColor(colors::red));
        label.setFillColor(hexColor(colors::red));
      } else if (look.tint == SlotTint::Grey) {
        frame.setFillColor(hexColor(colors::grey));
        picture.setFillColor(hexColor(colors::grey));
      }
      view = {.view = &picture, .itemId = it.itemId, .slot = k, .filled = true};
    }
    // Empty slots report too, so the caller has to look at `filled` or `itemId`. The watch ties
    // the listener to the lifetime of the image it sits on.
    view.view->touch.add([touch, view](const platform::TouchEvent& e) {
      if (touch && (e.phase == platform::TouchPhase::Ended)) touch(view);
      return true;
    }, view.view->lifetime().watch());
    views.push_back(view);
  }
  return views;
}

}  // namespace vostrel::battle
