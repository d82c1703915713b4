#pragma once
// The items a battle earned, in a row under the cash: each its rarity frame with its picture,
// coming in one after another. A finger on an item shows its name and description in a tool
// tip until it lifts or slides off; an item's touch never reaches the screen beneath.
#include <optional>
#include <vector>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

struct ResultItemsUses {
  platform::Group& parent;
  assets::AssetManager& assets;
  platform::Runtime& runtime;  // the tweens, and the touch focus of a finger on an item
  ui::Ui& ui;                  // the tool tips
};

class ResultItems {
 public:
  // Centred on (x, y), each coming in 500 ms after the one before it.
  ResultItems(const ResultItemsUses& uses, const std::vector<platform::Json>& items, double x,
              double y);
  ~ResultItems();
  ResultItems(const ResultItems&) = delete;
  ResultItems& operator=(const ResultItems&) = delete;

  std::size_t count() const { return shown_.size(); }
  platform::Group* item(std::size_t index) const { return shown_.at(index).get(); }
  bool toolTipShown() const { return tip_.has_value(); }
  // Closes the tool tip of a finger still down (the screen is leaving).
  void closeToolTip();

 private:
  bool touched(std::size_t index, const platform::TouchEvent& event);

  ResultItemsUses uses_;
  std::vector<platform::Json> items_;
  std::vector<platform::Ref<platform::Group>> shown_;
  std::optional<ui::ToolTip> tip_;
  platform::Lifetime alive_;  // last: the items' listeners go quiet before the rest goes
};

}  // namespace vostrel::overlays
