#pragma once
// What a crafting target needs and what a touch on it does, worked out from the recipe and the
// player's counts. Pure: the screen asks the Game for the counts once per build.
//
// Walking the recipe's five places from the left, an id's running count is the number of
// places so far (this one included) that hold it. A place is short when fewer copies are owned
// than its running count; it carries the "Equipped" tag when the copies nobody wears do not
// reach it (owned < running count + worn). Consumed ids (no facilities, no conditions) are
// marked for unequipping when the unworn copies do not cover the craft.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "data/item_record.hpp"
#include "model/inventory.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kFreeText = "FREE";

struct ComponentPlace {
  int id = 0;  // 0: an empty place
  int owned = 0;
  int worn = 0;
  int running = 0;
  bool shortOf = false;   // drawn in red; the target cannot be crafted
  bool equipped = false;  // covered only by worn copies: the "Equipped" tag

  bool empty() const { return id == 0; }
};

struct ComponentStrip {
  std::array<ComponentPlace, data::ItemTemplate::kBaseSize> places{};
  bool shortOfComponents = false;
  ItemCounts required;  // each id by the number of places holding it
};

using CountOf = std::function<ItemCount(int itemId)>;

ComponentStrip componentStrip(const ItemRecord& target, const CountOf& countOf);

// The consumed ids whose unworn copies fall short of the count consumed.
std::set<int> idsToUnequip(const ItemCounts& consumed, const CountOf& countOf);

// "FREE" at 0 or less, else the cost in the cash format.
std::string craftCostText(std::int64_t cost);

// What a touch on a target does first; the first that applies.
enum class CraftStep {
  RankTooLow,         // the "workshop rank" alert
  ShortOfComponents,  // "Not enough components"
  ShortOfCash,        // the cash shop's offer, or "Not enough cash"
  AskToUnequip,       // "Unequip & Craft" or "Cancel"
  AskToCraft,         // "Cancel" or "Craft"
};

CraftStep craftStep(bool rankMet, bool shortOfComponents, std::int64_t cost, std::int64_t cash,
                    bool anyToUnequip);

// {"itemList": {"12": true, ...}}: the ids whose worn copies come off.
platform::Json unequipPayload(const std::set<int>& ids);
// {"item": the target, "cost": cost, "components": {"12": 2, ...}}.
platform::Json craftPayload(const ItemRecord& target, std::int64_t cost, const ItemCounts& consumed);

}  // namespace vostrel::overlays
