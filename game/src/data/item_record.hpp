#pragma once
// An item as the screens and the battle read it: its template with the holder and the texts
// set over it. Built afresh from an inventory entry on every call (the Game's makeItem); the
// `used` flag lives only on the record.
#include <optional>
#include <string>

#include "data/item_table.hpp"

namespace vostrel {

struct ItemRecord : data::ItemTemplate {
  std::optional<int> charId;  // the agent wearing it
  std::string name;           // the text of "ItemName:" and the id
  std::string description;    // the text of "ItemDescription:" and the id
  std::string rarityText;
  std::string rarityColor;
  std::string slotText;
  int usable = -1;  // the template's usableMax
  bool used = false;  // a used item gives no bonuses
};

}  // namespace vostrel
