#pragma once
// "craftUI": crafting, opened by the workshop with an owned item (`item`) and the items it
// crafts up into (`craftList`). Shows the item, then each target with its cost and its strip
// of five component places; a touch on a target or its strip crafts it once the server has
// agreed: components still worn come off first ("unequipManyItems"), then "craftItem" takes
// the consumed components (unworn copies first) and the cost, adds the target and closes back
// to the workshop, which is built anew. A refusal changes nothing and leaves crafting open.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/item_record.hpp"
#include "model/crafting.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/shed/item_row.hpp"
#include "overlays/workshop/craft_plan.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kCraftingTitle = "Select Target";
inline constexpr const char* kTargetsHeading = "Target Items";
inline constexpr const char* kRankTooLowLine = "Requires workshop rank of %(rank)d of higher";
inline constexpr const char* kCraftCostLine = "Craft cost: %(cost)s";
inline constexpr const char* kRankTooLowAlert = "workshop rank";  // the rank follows directly
inline constexpr const char* kShortOfComponentsText = "Not enough components";
inline constexpr const char* kUnequipQuestion =
    "Must unequip required components first. What do you want to do?";
inline constexpr const char* kUnequipAndCraftOption = "Unequip & Craft";
inline constexpr const char* kCraftQuestion = "Are you sure you want to craft this item for %(cost)s?";
inline constexpr const char* kCraftOption = "Craft";

struct CraftingUses {
  OverlayContext context;
};

class CraftingOverlay : public Overlay {
 public:
  struct Place {
    ComponentPlace facts;
    platform::Ref<platform::Text> name;
    platform::Ref<platform::Text> count;
    platform::Ref<platform::Text> equippedWord;  // null without the tag
  };
  struct Target {
    ItemRecord item;
    ComponentStrip strip;
    std::int64_t cost = 0;
    Requirement rank;
    platform::Ref<platform::Group> row;
    platform::Ref<platform::Group> stripArea;
    platform::Ref<platform::Text> requirementLine;
    std::vector<Place> places;  // the five, empty ones included
  };

  explicit CraftingOverlay(CraftingUses uses);

  const std::optional<ItemRecord>& source() const { return source_; }
  const std::vector<Target>& targets() const { return targets_; }
  platform::Group* sourceRow() const { return sourceRow_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  platform::Json params() const;
  void readParams();
  void buildSource();
  void buildTarget(Target& target, std::size_t index);
  void buildStrip(Target& target, platform::Group& area);
  void touchTarget(std::size_t index);
  void unequipThenCraft(std::size_t index, std::set<int> ids);
  void craft(std::size_t index);
  void crafted(const Target& target, const ItemCounts& consumed);
  // The consumed copies leave the inventory, those nobody wears first, as the server takes
  // them.
  void consume(const ItemCounts& consumed);
  ItemCounts consumedBy(const Target& target) const;
  ItemRowUses rowUses();

  CraftingUses uses_;
  std::optional<ItemRecord> source_;
  std::vector<Target> targets_;
  platform::Ref<platform::Group> sourceRow_;
};

void registerCrafting(nav::ScreenRegistry& screens, const CraftingUses& uses);

}  // namespace vostrel::overlays
