/*
 * Builds the Shed from the opener's parameters and routes its touches by mode. onCreate settles
 * the mode and the hero first, since title, labels, drawer and sort depend on them, then builds
 * storage, narrations and list in that order. Rows live in rows_ and are found again by index; the
 * closing row stays outside the SortedList and is put behind its items by the onSorted hook. The
 * list's sort key is written to the settings in onExit.
 */
#include "overlays/shed/shed_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/agency.hpp"
#include "model/equipment.hpp"
#include "model/user_settings.hpp"
#include "overlays/agency/section_benefits.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/shed/shed_sort.hpp"
#include "overlays/shed/shed_units.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr int kNarrator = 10;
constexpr double kBackdropSide = 250;
constexpr double kRowHalfWidth = 225;
constexpr double kClosingTextLeft = 50;  // from the row's left end, after the icon
constexpr double kClosingIconX = 25;     // from the row's left end
constexpr double kClosingIconSide = 32;
constexpr double kClosingTextSize = 16;

// The flag asked of doOnceTutorial and the story keys told when it says yes.
struct ModeTutorial {
  const char* flag;
  std::vector<std::string> keys;
};

ModeTutorial modeTutorial(ShedMode mode) {
  switch (mode) {
    case ShedMode::Sell:
      return {"agency:shed:01", {"agencyShed:10"}};
    case ShedMode::Equip:
      return {"agency:shed:02", {"agencyShed:20"}};
    case ShedMode::View:
      break;
  }
  return {"agency:shed:03", {"agencyShed:30", "agencyShed:40"}};
}

// A key that is missing or holds no object gives nullopt, which onCreate keeps as an empty slot.
std::optional<ItemRecord> itemOf(Game& game, const Json& params, const char* key) {
  const auto found = params.find(key);
  if (found == params.end() || !found->is_object()) return std::nullopt;
  return game.makeItem(InventoryEntry::fromJson(*found));
}

}  // namespace

// The base is initialised first, so it reads uses.context before uses is moved from.
ShedOverlay::ShedOverlay(ShedUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

// Falls back to an empty object, so callers can use find without testing for a record.
Json ShedOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record && record->data.is_object() ? record->data : Json::object();
}

std::string ShedOverlay::title() const {
  switch (mode_) {
    case ShedMode::Sell:
      return L(kShedSellTitle);
    case ShedMode::Equip:
      return L(kShedEquipTitle, Json{{"name", hero_ ? hero_->name : std::string()}});
    case ShedMode::View:
      break;
  }
  return L(kShedViewTitle);
}

// A missing, non-integer or unknown charId leaves hero_ empty while the mode stays Equip. The
// title then has an empty name, and touchToEquip ignores touches.
void ShedOverlay::readHero(const Json& record) {
  const auto charId = record.find("charId");
  if (charId == record.end() || !charId->is_number_integer()) return;
  if (const std::optional<CharacterBase> base = game().getCharacter(charId->get<int>()))
    hero_ = game().makeCharacter(*base);
}

void ShedOverlay::onCreate(const platform::SceneParams&) {
  // The mode and the hero are read before the frame, whose title names the hero.
  const OverlayParamsRef shown = overlayParamsOf(*this);
  const Json record = shown && shown->data.is_object() ? shown->data : Json::object();
  mode_ = shedModeOf(record);
  if (mode_ == ShedMode::Equip) {
    readHero(record);
    itemSelected_ = itemOf(game(), record, "itemSelected");
  }
  buildFrame({.title = title()});
  // Without a parameter record only the frame is built; list_, rankUp_ and drawer_ stay null.
  if (!overlayParams()) return;
  shadeBackdrop(*windowView, uses_.context.assets, kShedSection, kBackdropSide, kBackdropSide,
                originX, originY);
  displayCash();
  buildStorage();
  startNarrations();
  // rankUp_ is made by buildStorage and in view mode only, hence the place after it and the null
  // test.
  if (rankUp_ && SectionRankUp::askedAtCreation(record)) rankUp_->start();
  buildList();
}

void ShedOverlay::buildStorage() {
  storage_ = readShedStorage(game());
  const AgencyRecord agency = game().getAgencyRecord();
  // A full Shed opens its benefits even when the opener did not ask for it.
  const bool reveal = SectionRankUp::revealAsked(params()) || storage_.full();
  const std::string line = storageLine(agency, storage_);
  // View mode alone carries the rank-up; the other modes show the same storage line in a plain
  // drawer.
  if (mode_ == ShedMode::View) {
    rankUp_ = std::make_unique<SectionRankUp>(
        *this, uses_.context.ui,
        SectionRankUpSpec{.section = kShedSection,
                          .rankText = sectionRankText(kShedSection, agency,
                                                      Agency::maxAgencySectionRank()),
                          .benefit1 = line,
                          .revealBenefits = reveal});
    // drawer_ owns nothing: here it points into rankUp_, which has to outlive its use.
    drawer_ = &rankUp_->benefits();
  } else {
    drawer_ = &displayAgencyBenefits(line, std::nullopt, reveal);
  }
  if (storage_.full()) fullLine_ = addShedFullLine(*drawer_, originX, originY + kHeight / 2);
}

void ShedOverlay::startNarrations() {
  Game& game = this->game();
  std::vector<Narration> narrations;
  const ModeTutorial tutorial = modeTutorial(mode_);
  // The hero speaks the equip tutorial; the narrator speaks the others, and this one too if no
  // hero was found.
  const int speaker = mode_ == ShedMode::Equip && hero_ ? hero_->charId : kNarrator;
  if (game.doOnceTutorial(tutorial.flag)) {
    narrations.push_back({speaker, tutorial.keys});
  } else if (mode_ == ShedMode::View && rankUp_) {
    // The hint shows only when the view tutorial does not, so the two never start together.
    rankUp_->showHint();
  }
  // The storage is tested first, so the once-only flag is not asked for while there is still room.
  if (storage_.full() && game.doOnceTutorial(kShedFullTutorial))
    narrations.push_back({kNarrator, {kShedFullNarration}});
  tellInTurn(std::move(narrations));
}

// Tells the first narration and hands the rest to its end callback, which calls back in here. With
// a mode tutorial and the full-Shed one, the third call gets an empty list and stops.
void ShedOverlay::tellInTurn(std::vector<Narration> narrations) {
  if (narrations.empty()) return;
  Narration first = std::move(narrations.front());
  narrations.erase(narrations.begin());
  const OverlayContext& context = uses_.context;
  tellStory({.game = &game(),
             .ui = &context.ui,
             .effects = &context.effects,
             .kit = context.kit,
             .visit = watch()},
            first.speaker, true, std::move(first.keys),
            [this, rest = std::move(narrations)]() mutable { tellInTurn(std::move(rest)); });
}

void ShedOverlay::buildList() {
  const Json record = params();
  const auto given = record.find("sortOrder");
  // The opener's sortOrder wins over the stored setting, which wins over the default.
  const Json key = given != record.end() && given->is_string()
                       ? *given
                       : game().getSetting(user_setting::kShedSortOrder,
                                           std::string(user_setting::kShedSortDefault));
  list_ = std::make_unique<SortedList>(*this, SortedListSpec{.keys = shedSortKeys(),
                                                             .key = key.is_string() ? key.get<std::string>() : "",
                                                             .compare = shedSortCompare(),
                                                             .onSorted = [this] {
                                                               placeClosingRow();
                                                             }});
  // Read back from the list, so what gets stored is the key it really uses.
  storedKey_ = list_->key();

  // Left empty outside equip mode, which keeps the wearer out of the sort records.
  const std::optional<int> heroId =
      mode_ == ShedMode::Equip && hero_ ? std::optional<int>(hero_->charId) : std::nullopt;
  for (ItemRecord& item : game().getItems()) {
    Row row;
    if (mode_ == ShedMode::Equip && hero_) row.dupe = Equipment::findDupeEquipment(*hero_, item);
    row.label = actionLabel(mode_, item, hero_ ? &*hero_ : nullptr, row.dupe);
    // Moved last, because the dupe and the label are worked out from item.
    row.item = std::move(item);
    rows_.push_back(std::move(row));
  }
  // A second pass, because buildRow works out each index from the row's address in rows_, and
  // growing the vector could move the rows. Slots start at 2: with 5 items the rows take slots 2
  // to 6 and the closing row takes 7.
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    buildRow(rows_[k], k + 2);
    if (platform::Group* built = rows_[k].row.get())
      list_->add(*built, shedSortRecord(rows_[k].item, heroId));
  }
  buildClosingRow(rows_.size() + 2);
  // Comes after buildClosingRow, so that the onSorted hook has a row to place.
  list_->sort(false);
  storedKey_ = list_->key();
}

void ShedOverlay::buildRow(Row& row, std::size_t slot) {
  platform::Runtime& rt = runtime();
  const ItemRowParts parts =
      buildItemRow({.assets = uses_.context.assets, .tweens = rt.tweens(), .timers = rt.timers()},
                   scrollView->content(), row.item,
                   {.showPrice = mode_ == ShedMode::Sell,
                    .metric = storage_.metric,
                    .label = row.label});
  row.parts = parts;
  // Valid only for an element of rows_. The touch handler keeps this index rather than a reference
  // to the row.
  const std::size_t index = static_cast<std::size_t>(&row - rows_.data());
  row.row = makeScrollButton(std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)),
                             parts.left, parts.right,
                             [this, index](const platform::TouchEvent&) { touchItem(index); });
}

void ShedOverlay::buildClosingRow(std::size_t slot) {
  // Equip mode has a closing row only when the touched slot holds an item; sell mode has none.
  const bool takesOffSlot = mode_ == ShedMode::Equip && itemSelected_;
  if (mode_ != ShedMode::View && !takesOffSlot) return;
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  // With a half width of 225 the left end is -225, the icon's x is -200 and the text's x is -175.
  const double rowLeft = -kRowHalfWidth;
  if (!takesOffSlot) {
    auto& icon = uses_.context.assets.newImageRect(left, assets::AssetClass::Icons, "cash",
                                                   kClosingIconSide, kClosingIconSide);
    icon.x = rowLeft + kClosingIconX;
  }
  listLabel(left, L(takesOffSlot ? kUnequipSlotRow : kSellSurplusRow), kClosingTextSize,
            colors::white)
      .x = rowLeft + kClosingTextLeft;
  closingRow_ = makeScrollButton(
      std::nullopt, ui::getVerticleSlot(static_cast<double>(slot)), &left, nullptr,
      [this, takesOffSlot](const platform::TouchEvent&) {
        if (takesOffSlot) {
          unequipSlot();
        } else {
          // Opens the Shed anew in sell mode instead of switching mode_ in place, since the rows
          // and the drawer were built for view mode.
          changeOverlay(kShedName, makeOverlayParams(Json{{"action", kShedSellAction}}));
        }
      });
}

void ShedOverlay::placeClosingRow() {
  platform::Group* row = closingRow_.get();
  // With 5 listed items the row goes to place 6. The tests cover modes without a closing row and a
  // hook that runs before list_ is assigned.
  if (row && list_) list_->glide(*row, list_->size() + 1);
}

void ShedOverlay::onExit() {
  // Takes the key as last sorted by. An empty key is not written, so the setting keeps its value.
  if (list_) storedKey_ = list_->key();
  if (!storedKey_.empty()) game().setSetting(user_setting::kShedSortOrder, storedKey_);
}

void ShedOverlay::touchItem(std::size_t index) {
  if (index >= rows_.size()) return;
  const Row& row = rows_[index];
  switch (mode_) {
    case ShedMode::View:
      // Passes the item's id and wearer on, with the equip action, for the hero to be picked
      // there.
      changeOverlay(kTrainerName,
                    makeOverlayParams(Json{{"item", InventoryEntry{row.item.id, row.item.charId}.toJson()},
                                           {"action", kShedEquipAction}}));
      return;
    case ShedMode::Sell:
      // Untouchable here means an unworn item of price 0, as sellLabel decided when the list was
      // built.
      if (row.label.touchable) askToSell(row.item);
      return;
    case ShedMode::Equip:
      touchToEquip(row);
      return;
  }
}

void registerShed(nav::ScreenRegistry& screens, const ShedUses& uses) {
  // The factory holds its own copy of uses, as it runs after this call has returned.
  screens.add(kShedName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<ShedOverlay>(uses); });
}

}  // namespace vostrel::overlays
