#pragma once
// "shopMarket", the item market: the items one shop sells, as the game server lists them, for
// game cash. Top to bottom the V-Change Center row (the cash shop), one row per item, and the
// "Sell Surplus" row (The Shed's sell mode), appearing one every 50 ms; until the last is shown
// the market cannot be closed. Titled with `shopName`, else "Grey Market"; lists `shopId`.
//
// The listing is written into the market's own parameters as `marketInfo`, so that a return
// from the cash shop or The Shed shows the same one without asking the server again. It hands
// nothing back. The first visit ever tells the market's tutorial, after which other screens
// offer the cash shop to a player short of cash.
#include <cstddef>
#include <vector>

#include "data/item_record.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/shed/item_row.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kShopMarketName = "shopMarket";

struct ItemMarketUses {
  OverlayContext context;
};

class ItemMarketOverlay : public Overlay {
 public:
  static constexpr const char* kDefaultTitle = "Grey Market";
  static constexpr const char* kListingKey = "marketInfo";  // the listing, in the parameters
  static constexpr const char* kListingFailedText = "Sorry cant update the shop, please try later";
  static constexpr const char* kNotForSaleText = "That is not for sale";
  static constexpr const char* kRequirementText = "Insufficient %(reason)s [Required:%(required)d]";
  static constexpr const char* kGetMoreCashText = "Not enough cash, do you want to get more?";
  static constexpr const char* kBuyQuestion = "Buy %(name)s for %(price)s (%(total)s) cash?";
  static constexpr const char* kPurchaseFailedText = "There was a problem with the purchase";
  static constexpr const char* kTutorialFlag = "menu:shop:01";
  static constexpr const char* kTutorialArrowText =
      "When you're short on Cash, you can get more from the V-Change Center.There are special "
      "discounts and Cash for free at times, so be sure to check it out!";
  static constexpr int kTutorialSpeaker = 10;
  static constexpr double kRowGapMs = 50;
  static constexpr double kRowFadeMs = 100;

  struct ItemRow {
    ItemRecord item;
    platform::Ref<platform::Group> row;
    ItemRowParts parts;
  };

  explicit ItemMarketOverlay(ItemMarketUses uses);

  // The listed items, in list order; their rows once shown.
  const std::vector<ItemRow>& items() const { return items_; }
  // Null until shown.
  platform::Group* vChangeRow() const { return vChangeRow_.get(); }
  platform::Group* sellSurplusRow() const { return sellSurplusRow_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;

 private:
  platform::Json& params() const;
  std::string title() const;
  void requestListing();
  void showListing();
  // Row `index` of the listing: 0 the V-Change Center, then the items, then "Sell Surplus".
  platform::Group& revealRow(std::size_t index);
  platform::Group& fadeIn(platform::Group& row);
  void startTutorial();

  // market_purchase.cpp
  void purchase(const ItemRecord& item);
  void buy(const ItemRecord& item);
  void bought(const ItemRecord& item, const std::string& err);

  ItemMarketUses uses_;
  bool metric_ = true;
  std::vector<ItemRow> items_;
  platform::Ref<platform::Group> vChangeRow_;
  platform::Ref<platform::Group> sellSurplusRow_;
};

void registerItemMarket(nav::ScreenRegistry& screens, const ItemMarketUses& uses);

}  // namespace vostrel::overlays
