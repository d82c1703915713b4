#pragma once
// "agencyGarage": the workshop, the agency section where items are crafted. Lists the items
// the player owns (or the `itemList` given) that craft up into other items, worn copies as
// rows of their own; a touch opens crafting for the item and its craft-up list. Carries the
// workshop's rank, whose benefit is a discount on crafting. The sort key is stored at every
// close. Sends no request of its own beside the rank-up's.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "data/item_record.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/section_rank_up.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/frame/sorted_list.hpp"
#include "overlays/shed/item_row.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kWorkshopName = "agencyGarage";
inline constexpr const char* kCraftingName = "craftUI";
inline constexpr const char* kWorkshopTitle = "G.a.r.a.g.e.";
inline constexpr const char* kWorkshopSection = "garage";
inline constexpr const char* kWorkshopIcon = "garage";
inline constexpr const char* kWorkshopTutorial = "agency:garage:01";
inline constexpr const char* kCraftLabel = "Craft";
inline constexpr const char* kWornCraftLabel = "\nCraft";
inline constexpr const char* kMaterialPrefix = "(Material) ";
inline constexpr const char* kFacilityPrefix = "(Facility)";
inline constexpr double kWorkshopTurnMs = 4000;

// The workshop's form of the item row for `item`: the kind's prefix before the name, no size
// line, the 4000 ms turn, and `label`.
ItemRowOptions workshopRowOptions(const ItemRecord& item, ActionLabel label = {});
// "Craft", or "\nCraft" for a worn copy, in white.
ActionLabel workshopLabel(const ItemRecord& item);
// The parameters crafting opens with: the item's inventory entry and its targets' ids.
platform::Json craftingParams(const ItemRecord& item, const std::vector<ItemRecord>& targets);

struct WorkshopUses {
  OverlayContext context;
};

class WorkshopOverlay : public Overlay {
 public:
  struct Row {
    ItemRecord item;
    std::vector<ItemRecord> targets;  // the craft-up list, never empty
    platform::Ref<platform::Group> row;
    ItemRowParts parts;
  };

  explicit WorkshopOverlay(WorkshopUses uses);

  const std::vector<Row>& rows() const { return rows_; }
  SortedList* list() const { return list_.get(); }
  SectionRankUp* rankUp() const { return rankUp_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Json params() const;
  std::vector<ItemRecord> candidates() const;
  void buildList();
  void buildRow(Row& row, std::size_t slot);
  void touchItem(std::size_t index);

  WorkshopUses uses_;
  std::vector<Row> rows_;
  std::unique_ptr<SortedList> list_;
  std::unique_ptr<SectionRankUp> rankUp_;
  std::string storedKey_;  // the key stored at the close, kept should the list be gone
};

void registerWorkshop(nav::ScreenRegistry& screens, const WorkshopUses& uses);

}  // namespace vostrel::overlays
