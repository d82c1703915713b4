/*
 * Turns the server's listing into item records, and decides from price, requirement and cash both
 * the label at a row's right end and the step a touch leads to. Label and step are worked out
 * separately but test the same two conditions, a price above 0 and a met requirement, and must
 * keep doing so, or a row reading "Buy" could end in a refusal it gave no sign of. Cash enters
 * only the step, so an item the player can't afford still shows its price. The two row-part
 * builders add a group to the one they are given and return it for the caller to place.
 */
#include "overlays/shops/market_rows.hpp"

#include <optional>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "model/character_base.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "overlays/shed/shed_overlay.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using platform::Property;

// A part's origin is the row's middle, so a distance from the left end becomes an x by taking this
// away: 25 gives -200.
constexpr double kRowHalfWidth = 225;
constexpr double kVChangeTextSize = 14;
constexpr double kVChangeIconX = 150;  // each icon this far from the row's middle
constexpr double kVChangeIconSide = 32;
constexpr double kSellIconX = 25;      // from the row's left end
constexpr double kSellIconSide = 32;
constexpr double kSellTextLeft = 50;   // from the row's left end, after the icon
constexpr double kSellTextSize = 16;

platform::Text& centredText(platform::Group& into, const std::string& words,
                            std::uint32_t colour) {
  auto& text = into.add<platform::Text>(platform::TextOptions{.text = words,
                                                              .font = std::string(fonts().text),
                                                              .fontSize = kVChangeTextSize,
                                                              .align = platform::TextAlign::Center});
  text.setFillColor(hexColor(colour));
  return text;
}

void pulsingCashIcon(platform::Group& into, assets::AssetManager& assets, platform::Tweens& tweens,
                     double x) {
  auto& icon = assets.newImageRect(into, assets::AssetClass::Icons, "cash", kVChangeIconSide,
                                   kVChangeIconSide);
  icon.x = x;
  // One end of the pulse. The repeater is given only the other, so the scale moves between 0.9 and
  // 1.1, and the 32-wide icon between 28.8 and 35.2.
  icon.xScale = kVChangeIconLeast;
  icon.yScale = kVChangeIconLeast;
  ui::makeRepeater(tweens, icon,
                   {{Property::XScale, kVChangeIconMost}, {Property::YScale, kVChangeIconMost}},
                   {.time = kVChangePulseMs, .easing = platform::easing::continuousLoop});
}

}  // namespace

bool isMarketListing(const Json& result) {
  if (!result.is_object()) return false;
  const auto list = result.find("list");
  return list != result.end() && list->is_array();
}

std::vector<ItemRecord> marketItems(const Game& game, const Json& listing) {
  std::vector<ItemRecord> items;
  // Must come before the lookup of `list` below, which takes the key and its array type for
  // granted.
  if (!isMarketListing(listing)) return items;
  for (const Json& entry : listing["list"]) {
    if (!entry.is_object()) continue;
    const InventoryEntry named = InventoryEntry::fromJson(entry);
    if (named.blank()) continue;
    // Only the id is passed on, so the entry's other fields, an owner included, have no say in the
    // record. Two entries with the same id give two records.
    if (std::optional<ItemRecord> item = game.makeItem(InventoryEntry{.id = named.id, .charId = std::nullopt}))
      items.push_back(std::move(*item));
  }
  return items;
}

ActionLabel marketLabel(const ItemRecord& item, const Requirement& requirement) {
  if (item.price > 0 && requirement.met) {
    return {.text = L(kBuyWord) + "\n" + util::formatCash(static_cast<double>(item.price)),
            .colour = colors::white};
  }
  // Grey covers two cases that marketStep tells apart: a price of 0, and a price of 500 with the
  // requirement unmet, where a touch gives Requirement and so the reason.
  return {.text = kNotForSaleLabel, .colour = colors::grey};
}

// The order picks the refusal: a price of 500 with the requirement unmet and 100 cash gives
// Requirement, not ShortOfCash. A price equal to the cash goes on to Confirm.
MarketStep marketStep(const ItemRecord& item, const Requirement& requirement, std::int64_t cash) {
  if (item.price <= 0) return MarketStep::NotForSale;
  if (!requirement.met) return MarketStep::Requirement;
  if (item.price > cash) return MarketStep::ShortOfCash;
  return MarketStep::Confirm;
}

Json marketPurchaseItem(const ItemRecord& item) {
  return Json{{"id", item.id}, {"price", item.price}, {"rarity", item.rarity}};
}

platform::Group& vChangeRowPart(platform::Group& into, assets::AssetManager& assets,
                                platform::Tweens& tweens) {
  auto& part = into.add<platform::Group>();
  pulsingCashIcon(part, assets, tweens, -kVChangeIconX);
  pulsingCashIcon(part, assets, tweens, kVChangeIconX);
  const std::string words = L(kVChangeRowText);
  centredText(part, words, colors::white);
  // The same words laid over the white ones. Only this upper copy fades, so the text turns from
  // dark yellow towards white and never disappears.
  auto& glow = centredText(part, words, colors::yellowDark);
  ui::makeRepeater(tweens, glow, {{Property::Alpha, kVChangeGlowLeast}},
                   {.time = kVChangePulseMs, .easing = platform::easing::continuousLoop});
  return part;
}

platform::Group& sellSurplusRowPart(platform::Group& into, assets::AssetManager& assets) {
  auto& part = into.add<platform::Group>();
  auto& icon = assets.newImageRect(part, assets::AssetClass::Icons, "cash", kSellIconSide,
                                   kSellIconSide);
  icon.x = kSellIconX - kRowHalfWidth;
  listLabel(part, L(kSellSurplusRow), kSellTextSize, colors::white).x =
      kSellTextLeft - kRowHalfWidth;
  return part;
}

}  // namespace vostrel::overlays
