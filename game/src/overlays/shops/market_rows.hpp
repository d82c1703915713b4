#pragma once
// What the item market lists and how each of its rows reads: the server's listing made into
// item records, the right end of an item row, what a touch on an item leads to, and the row
// parts of the V-Change Center and "Sell Surplus" rows. The overlay puts the parts into rows.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "data/item_record.hpp"
#include "model/crafting.hpp"
#include "model/game.hpp"
#include "overlays/shed/shed_actions.hpp"
#include "platform/display/group.hpp"
#include "platform/json.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

inline constexpr const char* kVChangeRowText = "$$$ V-Change Center $$$\nGet Extra Cash Here!";
inline constexpr const char* kBuyWord = "Buy";
inline constexpr const char* kNotForSaleLabel = "Not\nfor sale";
inline constexpr double kVChangePulseMs = 2000;
inline constexpr double kVChangeIconLeast = 0.9;
inline constexpr double kVChangeIconMost = 1.1;
inline constexpr double kVChangeGlowLeast = 0.2;

// A reply the market can show: a record holding the array `list`. Anything else (an error's
// empty result, a refusal's null) counts as no listing at all.
bool isMarketListing(const platform::Json& result);

// The listing's entries as item records, in list order; an entry whose template is unknown
// (by `id`, else `itemId`) is left out.
std::vector<ItemRecord> marketItems(const Game& game, const platform::Json& listing);

// "Buy" over the price when it is above 0 and the requirements are met, else "Not for sale".
ActionLabel marketLabel(const ItemRecord& item, const Requirement& requirement);

// What a touch on an item leads to, the first that applies.
enum class MarketStep {
  NotForSale,   // a price of 0 or less
  Requirement,  // the shop's requirements are not met
  ShortOfCash,  // the price is above the cash
  Confirm,      // ask, then buy
};
MarketStep marketStep(const ItemRecord& item, const Requirement& requirement, std::int64_t cash);

// What the purchase sends of the item: the server reads the id, the cash check the price.
platform::Json marketPurchaseItem(const ItemRecord& item);

// The V-Change Center row's part, centred on its origin: the glowing text between two pulsing
// cash icons.
platform::Group& vChangeRowPart(platform::Group& into, assets::AssetManager& assets,
                                platform::Tweens& tweens);
// The "Sell Surplus" row's part: a cash icon and the words, from the row's left end.
platform::Group& sellSurplusRowPart(platform::Group& into, assets::AssetManager& assets);

}  // namespace vostrel::overlays
