/*
 * Lists the items that can be crafted from a source item, each as a row with a strip of its
 * components, and carries a craft through to the end. Creation reads the params into targets_,
 * then builds the rows from it; the touch listeners and later callbacks find their target again by
 * its index there. A touch leads to an alert, an offer or a question, and a confirmed question to
 * one or two server requests. The player's items and cash change only after the server has
 * accepted the request concerned.
 */
#include "overlays/workshop/crafting_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/reward_popups.hpp"
#include "model/agency.hpp"
#include "model/server_reply.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/workshop/workshop_overlay.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kBackdropSide = 250;
constexpr double kHeadingY = 86;  // between the source row and the first target
constexpr double kHeadingSize = 14;
constexpr double kRowShiftX = -10;  // as the frame sets its rows
constexpr double kFirstTargetY = 150;
// The strip takes 44 + 70 = 114 of the 126, which leaves a gap of 12. The first target's row is at
// 150 and its strip begins at 194; the second row is at 276.
constexpr double kTargetStep = 126;     // a target's row, its strip and a gap
constexpr double kStripBelowRow = 44;   // the strip's bar starts just under the row's
constexpr double kStripHeight = 70;
constexpr double kLineX = -215;
constexpr double kLineY = 11;
constexpr double kLineSize = 10;
constexpr double kFirstPlaceX = -172;
constexpr double kPlaceStep = 86;
constexpr double kFrameOffsetX = -16;  // from the place's centre
constexpr double kPlaceY = 38;
constexpr double kFrameSide = 32;
constexpr double kPictureSide = 26;
constexpr double kCountOffsetX = 4;
constexpr double kCountSize = 11;
constexpr double kNameY = 62;
constexpr double kNameSize = 7;
// Frames are otherwise picked by the component's rarity number; these two stand in for an empty
// place and for a component that is short.
constexpr const char* kEmptyFrame = "-1";
constexpr const char* kMissingFrame = "0";
constexpr const char* kCancelOption = "Cancel";
// The choice passed back by ui.select is compared with these, counting the options from 1 in the
// order they were listed.
constexpr int kFirstOption = 1;
constexpr int kSecondOption = 2;

platform::Text& stripText(platform::Group& into, const std::string& words, double size, double x,
                          double y, std::uint32_t colour, platform::TextAlign align) {
  auto& text = into.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = size, .align = align});
  text.anchorX = align == platform::TextAlign::Left ? 0 : 0.5;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colour));
  return text;
}

void placeAt(platform::DisplayObject& object, double x, double y) {
  object.x = x;
  object.y = y;
}

}  // namespace

// The base is initialised before uses_, so the context is read before `uses` is moved from.
CraftingOverlay::CraftingOverlay(CraftingUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

// Gives an empty object when the record is absent or is not an object, so callers can search the
// result without checking it.
Json CraftingOverlay::params() const {
  const OverlayParamsRef& record = overlayParams();
  return record && record->data.is_object() ? record->data : Json::object();
}

ItemRowUses CraftingOverlay::rowUses() {
  platform::Runtime& rt = runtime();
  return {.assets = uses_.context.assets, .tweens = rt.tweens(), .timers = rt.timers()};
}

void CraftingOverlay::onCreate(const platform::SceneParams&) {
  buildFrame({.title = L(kCraftingTitle)});
  // Without params the window stays an empty frame with its title.
  if (!overlayParams()) return;
  shadeBackdrop(*windowView, uses_.context.assets, kWorkshopIcon, kBackdropSide, kBackdropSide,
                originX, originY);
  displayCash();
  readParams();
  buildSource();
  auto& heading = listLabel(scrollView->content(), L(kTargetsHeading), kHeadingSize, colors::yellow);
  heading.anchorX = 0.5;
  heading.x = originX + kRowShiftX;
  heading.y = kHeadingY;
  // targets_ is complete by now and does not grow again, so the indexes handed to the listeners
  // stay valid.
  for (std::size_t k = 0; k < targets_.size(); ++k) buildTarget(targets_[k], k);
}

// Fills source_ and targets_. Either part may be missing or malformed: the source then stays unset
// and the list empty or shorter, without an error.
void CraftingOverlay::readParams() {
  const Json record = params();
  if (const auto item = record.find("item"); item != record.end() && item->is_object())
    source_ = game().makeItem(InventoryEntry::fromJson(*item));
  const auto list = record.find("craftList");
  if (list == record.end() || !list->is_array()) return;
  const int discount = getWorkshopDiscount(game().getAgencyRecord());
  for (const Json& row : *list) {
    // A list row may be an object such as {"id": 12} or the bare number 12.
    const Json id = row.is_object() && row.contains("id") ? row["id"] : row;
    if (!id.is_number_integer()) continue;
    std::optional<ItemRecord> item = game().makeItem(InventoryEntry{id.get<int>(), std::nullopt});
    // Ids the game cannot make an item of are dropped, so an index into targets_ need not match
    // the position in craftList.
    if (!item) continue;
    Target target;
    target.cost = craftPrice(item->price, discount);
    target.rank = game().canCraftItem(*item);
    target.strip =
        componentStrip(*item, [this](int component) { return game().getItemCount(component); });
    // Moved last, because the price, the rank and the strip are all worked out from *item above.
    target.item = std::move(*item);
    targets_.push_back(std::move(target));
  }
}

void CraftingOverlay::buildSource() {
  if (!source_) return;
  const ItemRowParts parts = buildItemRow(rowUses(), scrollView->content(), *source_,
                                          workshopRowOptions(*source_));
  // The source row is only shown, so its listener does nothing.
  sourceRow_ = makeScrollButton(std::nullopt, ui::getVerticleSlot(1), parts.left, parts.right,
                                [](const platform::TouchEvent&) {});
}

void CraftingOverlay::buildTarget(Target& target, std::size_t index) {
  const double rowY = kFirstTargetY + kTargetStep * static_cast<double>(index);
  const ItemRowParts parts =
      buildItemRow(rowUses(), scrollView->content(), target.item, workshopRowOptions(target.item));
  // Shared by the row and the strip, so a touch on either does the same. It captures the index
  // rather than the target.
  const auto touch = [this, index](const platform::TouchEvent&) { touchTarget(index); };
  target.row = makeScrollButton(std::nullopt, rowY, parts.left, parts.right, touch);
  platform::Group& area = makeScrollArea(rowY + kStripBelowRow, kStripHeight, touch);
  target.stripArea = area;
  buildStrip(target, area);
}

void CraftingOverlay::buildStrip(Target& target, platform::Group& area) {
  assets::AssetManager& assets = uses_.context.assets;
  // The line above the places names only one requirement: the rank while it is not met, otherwise
  // the cost. Too low a rank therefore hides the cost.
  if (!target.rank.met) {
    target.requirementLine =
        stripText(area, L(kRankTooLowLine, Json{{"rank", target.rank.required}}), kLineSize,
                  kLineX, kLineY, colors::red, platform::TextAlign::Left);
  } else {
    const std::string cost = craftCostText(target.cost);
    // Agrees with craftStep, where a cost equal to the cash is affordable. The colour is settled
    // here, while a touch reads the cash again.
    const bool affordable = target.cost <= game().getCash();
    target.requirementLine =
        stripText(area, target.cost <= 0 ? cost : L(kCraftCostLine, Json{{"cost", cost}}),
                  kLineSize, kLineX, kLineY, affordable ? colors::yellow : colors::red,
                  platform::TextAlign::Left);
  }
  for (std::size_t k = 0; k < target.strip.places.size(); ++k) {
    const ComponentPlace& facts = target.strip.places[k];
    Place place;
    place.facts = facts;
    // The five centres run from -172 to 172 in steps of 86. Around each, the frame sits 16 to the
    // left and the count starts 4 to the right.
    const double centre = kFirstPlaceX + kPlaceStep * static_cast<double>(k);
    const double frameX = centre + kFrameOffsetX;
    if (facts.empty()) {
      placeAt(assets.newImageRect(area, assets::AssetClass::ItemFrames, kEmptyFrame, kFrameSide,
                                  kFrameSide),
              frameX, kPlaceY);
      // Empty places are recorded as well, so target.places keeps the same indexes as the strip's
      // places.
      target.places.push_back(std::move(place));
      continue;
    }
    // An id without a template is still drawn: the frame of rarity 1, picture 0, the id as its
    // name, and white text unless it is short.
    const std::optional<ItemRecord> component = game().getItemTemplate(facts.id);
    const int rarity = component ? component->rarity : 1;
    auto& frame = assets.newImageRect(area, assets::AssetClass::ItemFrames,
                                      facts.shortOf ? kMissingFrame : std::to_string(rarity),
                                      kFrameSide, kFrameSide);
    placeAt(frame, frameX, kPlaceY);
    auto& picture = assets.newImageRect(area, assets::AssetClass::Items,
                                        std::to_string(component ? component->image : 0),
                                        kPictureSide, kPictureSide);
    placeAt(picture, frameX, kPlaceY);
    const std::uint32_t colour =
        facts.shortOf ? colors::red : component ? rarityColour(*component) : colors::white;
    if (facts.shortOf) {
      frame.setFillColor(hexColor(colors::red));
      picture.setFillColor(hexColor(colors::grey));
    }
    const std::string name = component ? component->name : std::to_string(facts.id);
    place.name = stripText(area, L("%(name)s", Json{{"name", name}}), kNameSize, frameX, kNameY,
                           colour, platform::TextAlign::Center);
    place.count = stripText(area, "/" + std::to_string(facts.owned), kCountSize,
                            centre + kCountOffsetX, kPlaceY, colour, platform::TextAlign::Left);
    if (facts.equipped) place.equippedWord = equippedTag(rowUses(), area, frameX, kPlaceY);
    target.places.push_back(std::move(place));
  }
}

// The strip counts everything the recipe requires; this keeps only what the craft uses up. Both
// the unequip check and the craft request go by it, so they agree on the ids.
ItemCounts CraftingOverlay::consumedBy(const Target& target) const {
  return game().filterNonconsumableItems(target.strip.required);
}

// Decides afresh on each touch from the current cash and item counts, but the rank, the cost and
// the shortage are those found when the overlay was created.
void CraftingOverlay::touchTarget(std::size_t index) {
  if (index >= targets_.size()) return;
  const Target& target = targets_[index];
  ui::Ui& ui = uses_.context.ui;
  const ItemCounts consumed = consumedBy(target);
  // Fetched before the switch because whether it is empty helps choose the step; the unequip
  // question then takes the set over.
  std::set<int> marked =
      idsToUnequip(consumed, [this](int id) { return game().getItemCount(id); });
  switch (craftStep(target.rank.met, target.strip.shortOfComponents, target.cost,
                    game().getCash(), !marked.empty())) {
    case CraftStep::RankTooLow:
      ui.alert(L(kRankTooLowAlert) + std::to_string(target.rank.required));
      return;
    case CraftStep::ShortOfComponents:
      ui.alert(L(kShortOfComponentsText));
      return;
    case CraftStep::ShortOfCash:
      offerCashShop(*this, ui);
      return;
    case CraftStep::AskToUnequip:
      ui.select(L(kUnequipQuestion), {L(kUnequipAndCraftOption), L(kCancelOption)},
                [this, index, marked = std::move(marked), alive = watch()](int choice) {
                  // The answer may come after the overlay is gone, so alive is tested before
                  // anything reached through `this`. Any choice but the first, Cancel included,
                  // leaves things as they are.
                  if (alive.alive() && choice == kFirstOption) unequipThenCraft(index, marked);
                });
      return;
    case CraftStep::AskToCraft:
      ui.select(L(kCraftQuestion, Json{{"cost", craftCostText(target.cost)}}),
                {L(kCancelOption), L(kCraftOption)}, [this, index, alive = watch()](int choice) {
                  // Here Cancel is listed first and Craft second, the reverse of the unequip
                  // question, hence the other option number.
                  if (alive.alive() && choice == kSecondOption) craft(index);
                });
      return;
  }
}

// Two requests in a row: the craft is sent only once the unequipping has been accepted. Should the
// craft then be refused, the items stay unequipped.
void CraftingOverlay::unequipThenCraft(std::size_t index, std::set<int> ids) {
  game().requestServer(
      "shop", "unequipManyItems", unequipPayload(ids),
      [this, index, ids, alive = watch()](const std::string& err, const Json& result) {
        if (!alive.alive()) return;
        if (!isAccepted(err, result)) {
          alertFailure(uses_.context.ui, FailedRequest::ItemOrRankUp, result);
          return;
        }
        // The local state follows the server's before craft() goes on; a refusal returns above and
        // leaves it untouched.
        game().unequipItemList(ids);
        craft(index);
      });
}

void CraftingOverlay::craft(std::size_t index) {
  if (index >= targets_.size()) return;
  const Target& target = targets_[index];
  // Worked out once and captured by the callback, so what is removed locally is exactly what was
  // sent, even if the counts change while the request is under way.
  const ItemCounts consumed = consumedBy(target);
  game().requestServer(
      "shop", "craftItem", craftPayload(target.item, target.cost, consumed),
      [this, index, consumed, alive = watch()](const std::string& err, const Json& result) {
        if (!alive.alive()) return;
        if (!isAccepted(err, result)) {
          alertFailure(uses_.context.ui, FailedRequest::ItemOrRankUp, result);
          return;
        }
        // The index was checked before sending, and targets_ does not shrink in the meantime.
        crafted(targets_[index], consumed);
      });
}

// Takes the copies away in two passes, unworn ones first. If 3 are needed and 2 are unworn, the
// first pass leaves 1; the second takes one worn copy off its hero and removes it, and further
// worn copies stay on.
void CraftingOverlay::consume(const ItemCounts& consumed) {
  Game& game = this->game();
  for (const auto& [id, count] : consumed) {
    int left = count;
    while (left > 0 && game.removeItem({id, std::nullopt})) --left;
    // Should the unworn copies not do, worn ones come off their heroes and go too.
    for (const ItemRecord& worn : game.getItems(id)) {
      if (left == 0) break;
      // Only worn copies matter here, as the first pass has already tried the unworn ones.
      if (!worn.charId) continue;
      game.unequipItem({id, worn.charId});
      if (game.removeItem({id, std::nullopt})) --left;
    }
  }
}

// Applies an accepted craft locally: components out, cost paid, new item in, achievement unlocked.
// The item is added unworn.
void CraftingOverlay::crafted(const Target& target, const ItemCounts& consumed) {
  consume(consumed);
  game().removeCash(target.cost);
  game().addItem(InventoryEntry{target.item.id, std::nullopt}.toJson());
  game().challenge().unlockCraftAchievement();
  // Everything the reward popup needs is taken out before done(), which closes the overlay;
  // `target` refers into targets_ and must not be relied on after that.
  fx::Effects& effects = uses_.context.effects;
  ui::Ui& ui = uses_.context.ui;
  const int image = target.item.image;
  done();
  fx::gainItem(effects, ui, {.image = std::to_string(image)});
}

void registerCrafting(nav::ScreenRegistry& screens, const CraftingUses& uses) {
  // The factory keeps its own copy of `uses` and makes a new overlay each time, so counts and
  // prices are read anew on every opening.
  screens.add(kCraftingName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<CraftingOverlay>(uses); });
}

}  // namespace vostrel::overlays
