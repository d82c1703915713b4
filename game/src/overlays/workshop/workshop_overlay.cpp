/*
 * Turns the player's items into a sorted list of craftable rows. onCreate sets up the frame, cash
 * and rank-up, then buildList takes the candidates, drops those without targets, builds a row for
 * each of the rest and hands it to the SortedList with its sort record. A touch leads from the
 * row's index to the crafting overlay, opened with that row's item and targets. onExit writes the
 * list's key back to the settings, from where the next opening reads it.
 */
#include "overlays/workshop/workshop_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "model/user_settings.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/workshop/workshop_sort.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

namespace KINDS = C::ITEMS::KINDS;
constexpr int kNarrator = 60;
constexpr double kBackdropSide = 250;

}  // namespace

ItemRowOptions workshopRowOptions(const ItemRecord& item, ActionLabel label) {
  ItemRowOptions options{.label = std::move(label),
                         .showSize = false,
                         .descriptionTurnMs = kWorkshopTurnMs};
  if (item.kind == KINDS::NONE) options.namePrefix = kMaterialPrefix;
  if (item.kind == KINDS::FACILITY) options.namePrefix = kFacilityPrefix;
  return options;
}

ActionLabel workshopLabel(const ItemRecord& item) {
  return {.text = item.charId ? kWornCraftLabel : kCraftLabel, .colour = colors::white};
}

// Only ids travel for the targets, in the order given, while the item keeps its wearer so that one
// worn copy can be told from another. Targets 30 and 31 give a craftList of [30, 31].
Json craftingParams(const ItemRecord& item, const std::vector<ItemRecord>& targets) {
  Json list = Json::array();
  for (const ItemRecord& target : targets) list.push_back(target.id);
  return Json{{"item", InventoryEntry{item.id, item.charId}.toJson()}, {"craftList", list}};
}

WorkshopOverlay::WorkshopOverlay(WorkshopUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

Json WorkshopOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record && record->data.is_object() ? record->data : Json::object();
}

// Without overlay parameters this stops after the frame: list_ and rankUp_ stay null and
// storedKey_ stays empty, which onExit relies on.
void WorkshopOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kWorkshopTitle)});
  if (!overlayParams()) return;
  const Json record = params();
  shadeBackdrop(*windowView, uses_.context.assets, kWorkshopIcon, kBackdropSide, kBackdropSide,
                originX, originY);
  displayCash();
  rankUp_ = std::make_unique<SectionRankUp>(
      *this, uses_.context.ui,
      sectionRankUpSpec(kWorkshopSection, game().getAgencyRecord(), record));
  if (SectionRankUp::askedAtCreation(record)) rankUp_->start();
  buildList();
  if (game().doOnceTutorial(kWorkshopTutorial)) {
    const OverlayContext& context = uses_.context;
    tellStory({.game = &game(),
               .ui = &context.ui,
               .effects = &context.effects,
               .kit = context.kit,
               .visit = watch()},
              kNarrator, true, {"agencyGarage:10", "agencyGarage:20", "agencyGarage:30"});
  }
}

// An itemList array replaces the player's own items even when it is empty; a missing one, or one
// of another type, falls back to all of them. Entries that are not objects, or from which the
// model makes no item, are skipped without notice.
std::vector<ItemRecord> WorkshopOverlay::candidates() const {
  const Json record = params();
  const auto given = record.find("itemList");
  if (given == record.end() || !given->is_array()) return game().getItems();
  std::vector<ItemRecord> items;
  for (const Json& entry : *given) {
    if (!entry.is_object()) continue;
    if (std::optional<ItemRecord> item = game().makeItem(InventoryEntry::fromJson(entry)))
      items.push_back(std::move(*item));
  }
  return items;
}

void WorkshopOverlay::buildList() {
  // Kept in a local because the iterator found below points into it.
  const Json record = params();
  const auto given = record.find("sortOrder");
  // A sort order in the parameters wins over the stored setting, which in turn has a default. A
  // setting that is not a string reaches the list as an empty key.
  const Json key = given != record.end() && given->is_string()
                       ? *given
                       : game().getSetting(user_setting::kGarageSortOrder,
                                           std::string(user_setting::kGarageSortDefault));
  list_ = std::make_unique<SortedList>(
      *this, SortedListSpec{.keys = workshopSortKeys(),
                            .key = key.is_string() ? key.get<std::string>() : "",
                            .compare = workshopSortCompare()});
  // Taken back from the list and not from the parameters, so what gets stored is the key the list
  // really holds.
  storedKey_ = list_->key();
  for (ItemRecord& item : candidates()) {
    // The targets must be fetched before the item is moved into its row below.
    std::vector<ItemRecord> targets = game().getCraftUpTree(item);
    if (targets.empty()) continue;
    Row row;
    row.item = std::move(item);
    row.targets = std::move(targets);
    rows_.push_back(std::move(row));
  }
  // Rows are built only after rows_ is complete: buildRow takes a reference into the vector and
  // works out the index from it, and a later push_back could move the elements. The first row goes
  // to slot 2.
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    buildRow(rows_[k], k + 2);
    if (platform::Group* built = rows_[k].row.get())
      list_->add(*built, workshopSortRecord(rows_[k].item, rows_[k].targets.size()));
  }
  list_->sort(false);
}

void WorkshopOverlay::buildRow(Row& row, std::size_t slot) {
  platform::Runtime& rt = runtime();
  row.parts =
      buildItemRow({.assets = uses_.context.assets, .tweens = rt.tweens(), .timers = rt.timers()},
                   scrollView->content(), row.item,
                   workshopRowOptions(row.item, workshopLabel(row.item)));
  // Valid only for a row that lives inside rows_. The touch handler keeps this index and not the
  // reference, and touchItem checks it against the size again.
  const std::size_t index = static_cast<std::size_t>(&row - rows_.data());
  row.row = makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)),
                             row.parts.left, row.parts.right,
                             [this, index](const platform::TouchEvent&) { touchItem(index); });
}

void WorkshopOverlay::touchItem(std::size_t index) {
  if (index >= rows_.size()) return;
  const Row& row = rows_[index];
  crossFadeOverlay(kCraftingName, makeOverlayParams(craftingParams(row.item, row.targets)));
}

// The key is read from the list once more, as it may have changed since the list was built. An
// empty key is not written, so a screen that never got its list leaves the stored setting alone.
void WorkshopOverlay::onExit() {
  if (list_) storedKey_ = list_->key();
  if (!storedKey_.empty()) game().setSetting(user_setting::kGarageSortOrder, storedKey_);
}

void registerWorkshop(nav::ScreenRegistry& screens, const WorkshopUses& uses) {
  // The factory holds its own copy of the uses and makes a new overlay at each call.
  screens.add(kWorkshopName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<WorkshopOverlay>(uses); });
}

}  // namespace vostrel::overlays
