#pragma once
// "shopCash", the V-change Center: game cash for real money. Top to bottom, the one-time
// rewards for following the game on Twitter and liking it on Facebook (each followed by an
// offer to share for more), the store's cash packs cheapest first, and in the bottom drawer
// the one-time starter pack. It takes no parameters of its own and hands nothing back; its
// openers reach it with changeOverlay, so closing it goes back to them.
//
// One busy flag, clear at each build, keeps a second follow claim or purchase out while one
// runs. The cash shown changes after a purchase and at a rebuild.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/share_message.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/shops/purchase_flow.hpp"
#include "platform/lifetime.hpp"
#include "services/store.hpp"
#include "services/store_catalogue.hpp"

namespace vostrel::overlays {

inline constexpr const char* kShopCashName = "shopCash";

// Sends a share; the desktop has no share sheet, so tests hand in their own.
using ShareSender = std::function<void(ShareOptions options)>;

struct CashShopUses {
  OverlayContext context;
  // The device's store: on Google Play an empty product list means a missing Google account.
  dorvex::StoreKind storeKind = dorvex::StoreKind::Apple;
  ShareSender share{};  // none: the Game's shareMessage
};

enum class FollowSite { Twitter, Facebook };

class CashShopOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "V-change Center";
  static constexpr const char* kAdsHintText =
      "HINT: Performing any Purchase will turn off ads permanently!";
  static constexpr const char* kGoogleAccountText =
      "You need a Google account on this device\nGo to: Settings > Accounts > Add account > Google";
  static constexpr const char* kFollowTwitterText = "Follow us on Twitter";
  static constexpr const char* kLikeFacebookText = "Like us on Facebook";
  static constexpr const char* kEarnText = "And earn %(cash)s Cash!";
  static constexpr const char* kPackText = "Get %(cash) cash";
  static constexpr const char* kStarterText = "Limited Offer Start Dash!\n%(cash) cash";
  static constexpr const char* kShareOfferText =
      "LIMITED TIME BONUS!\nWant to share with your friends for %(cash)s extra Cash?";
  static constexpr const char* kShareMessage =
      "Come join me discover the Darks Lurking in our town!";
  static constexpr const char* kDonationThanksText = "Thank you! You're helping!";
  static constexpr const char* kCashWord = "Cash";
  static constexpr const char* kCashChangeText = ": %s → %s";
  static constexpr const char* kPurchaseThanksText =
      "Thank you! You're purchase helps us develop new features for V-Ostrel!";
  static constexpr std::int64_t kFollowCash = 10000;
  static constexpr std::int64_t kShareCash = 25000;
  static constexpr double kClaimDelayMs = 100;
  static constexpr double kGainCountMs = 2000;
  static constexpr double kStarterDrawerHeight = 110;

  // One list row: "twitter", "facebook" or the product id it sells.
  struct ShopRow {
    std::string key;
    platform::Ref<platform::Group> row;
  };

  explicit CashShopOverlay(CashShopUses uses);

  bool busy() const { return busy_; }
  const std::vector<ShopRow>& rows() const { return rows_; }
  // The starter pack's block in the drawer; null when there is none.
  platform::Group* starterBlock() const { return starterBlock_.get(); }
  Drawer* starterDrawer() const { return starterDrawer_.get(); }

 protected:
  void onCreate(const platform::SceneParams& params) override;

 private:
  void buildFollowRow(FollowSite site);
  void buildPackRow(const dorvex::Product& product);
  void buildStarterDrawer(const dorvex::Product& starter);
  platform::Group& addRow(const std::string& key, platform::Group& left,
                          platform::DisplayObject& right, RowClick onClick);

  // cash_shop_follow.cpp
  void follow(FollowSite site);
  void claimFollow(FollowSite site, std::int64_t noted);
  void offerShare(FollowSite site);
  void share(FollowSite site);
  void claimShare(FollowSite site);

  void purchase(const dorvex::Product& product);
  void purchased(const dorvex::Product& product, const PurchaseResult& result,
                 std::int64_t before);
  void credited(const std::string& productId, std::int64_t before);
  // The counting pop-up of a gain from 0, closed by a tap; then `always`, and `next` while the
  // shop is still there.
  void showGain(std::int64_t gain, std::function<void()> next, std::function<void()> always = {});
  ui::Ui& ui() const { return uses_.context.ui; }

  CashShopUses uses_;
  bool busy_ = false;
  std::vector<ShopRow> rows_;
  platform::Ref<platform::Group> starterBlock_;
  platform::Ref<Drawer> starterDrawer_;
  ui::Touchable starterTouch_;
  platform::Lifetime lifetime_;  // answers that come after the shop has gone do nothing
};

void registerCashShop(nav::ScreenRegistry& screens, const CashShopUses& uses);

}  // namespace vostrel::overlays
