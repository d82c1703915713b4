/*
 * Builds the cash shop's list and starter drawer, and carries a purchase from the tap to the
 * thanks. onCreate lays out the follow rows, the pack rows and then the drawer; their taps lead to
 * follow or purchase. A credited purchase passes through startPurchase, purchased, showGain and
 * credited, in that order. busy_ stays set along that chain until the step that ends it, or the
 * next onCreate, clears it. The chain's callbacks check a watch on lifetime_ before they touch the
 * overlay, because the shop may close while they wait.
 */
#include "overlays/shops/cash_shop_overlay.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/cash_popup.hpp"
#include "overlays/shops/cash_shop_products.hpp"
#include "platform/filters/filter.hpp"
#include "ui/layout.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kRowHalfWidth = 225;
// Ten units in from the row's left edge: 10 - 225 = -215.
constexpr double kTextLeft = 10 - kRowHalfWidth;  // from the row's centre
constexpr double kTitleSize = 16;
constexpr double kLineSize = 11;
constexpr double kLineGap = 9;  // the title this far above the row's middle, the line below
constexpr double kRightEnd = kRowHalfWidth - 15;
constexpr double kPriceSize = 16;
constexpr double kIconSize = 36;
// Half an icon back from the right end, 210 - 36 / 2 = 192, so that an icon placed by its centre
// ends where the prices end.
constexpr double kIconX = kRightEnd - kIconSize / 2;

constexpr int kStarterBannerArc = 0;
constexpr double kBannerWidth = 420;
constexpr double kBannerHeight = 56;
constexpr double kBannerAlpha = 0.35;
constexpr double kStarterTextSize = 16;
// Above the window's bottom edge: the middle of the open drawer's part over the bottom bar.
constexpr double kStarterMiddle = 78;

// With the default anchorX of 0, x is the text's left edge; the prices pass 1, which makes x their
// right edge, so prices of any length line up on the right.
platform::Text& shopText(platform::Group& into, const std::string& words, double size,
                         std::uint32_t colour, double x, double y, double anchorX = 0) {
  auto& text = into.add<platform::Text>(
      platform::TextOptions{.text = words, .font = std::string(fonts().text), .fontSize = size});
  text.setFillColor(hexColor(colour));
  text.anchorX = anchorX;
  text.x = x;
  text.y = y;
  return text;
}

std::string cashText(std::int64_t cash) { return util::formatCash(static_cast<double>(cash)); }

// The "%s" of a text filled in order.
std::string filledInOrder(std::string text, const std::vector<std::string>& values) {
  // The search goes on behind each inserted value, so a "%s" inside a value is never filled
  // itself. ": %s → %s" with "100" and "600" becomes ": 100 → 600": the first match is at 2 and
  // the next search starts at 5. Values left over are dropped, and places left over stay as they
  // are.
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

}  // namespace

// The base class is initialised before the members, so uses.context is read before uses is moved
// from.
CashShopOverlay::CashShopOverlay(CashShopUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void CashShopOverlay::onCreate(const platform::SceneParams&) {
  // Some paths, such as the cash tripler's, end in refresh with the flag still set; it is cleared
  // here.
  busy_ = false;
  if (game().isAds()) ui().alert(ui::Message(L(kAdsHintText)));
  buildFrame({.title = L(kTitle)});
  // Without parameters the frame stands alone, with no rows and no drawer.
  if (!overlayParams()) return;
  displayCash();
  if (!game().isFollowTwitter()) buildFollowRow(FollowSite::Twitter);
  if (!game().isFollowFacebook()) buildFollowRow(FollowSite::Facebook);

  // A missing store counts as one with no products: on Google that brings up the account hint, on
  // another store the list just has no packs.
  const dorvex::Store* store = game().store();
  const std::vector<dorvex::Product> loaded = store ? store->getProducts() : std::vector<dorvex::Product>{};
  if (loaded.empty() && uses_.storeKind == dorvex::StoreKind::Google)
    ui().alert(ui::Message(L(kGoogleAccountText)));
  const CashShopProducts products = cashShopProducts(loaded);
  for (const dorvex::Product& pack : products.packs) buildPackRow(pack);
  // The drawer needs both a loaded starter product and a player who has not bought it yet.
  if (products.starter && !game().boughtStarterPack()) buildStarterDrawer(*products.starter);
}

platform::Group& CashShopOverlay::addRow(const std::string& key, platform::Group& left,
                                         platform::DisplayObject& right, RowClick onClick) {
  // Slots count from 1, and the slot is taken before the row is recorded: with two rows in rows_
  // the next one gets slot 3. The order of the addRow calls is therefore the order on screen.
  const double slot = ui::getVerticleSlot(static_cast<double>(rows_.size() + 1));
  platform::Group& made = makeScrollButton(std::nullopt, slot, &left, &right, std::move(onClick));
  rows_.push_back({.key = key, .row = made});
  return made;
}

void CashShopOverlay::buildFollowRow(FollowSite site) {
  const bool twitter = site == FollowSite::Twitter;
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  shopText(left, L(twitter ? kFollowTwitterText : kLikeFacebookText), kTitleSize, colors::white,
           kTextLeft, -kLineGap);
  shopText(left, L(kEarnText, Json{{"cash", cashText(kFollowCash)}}), kLineSize, colors::grey,
           kTextLeft, kLineGap);
  auto& icon = uses_.context.assets.newImageRect(content, assets::AssetClass::Icons,
                                                 twitter ? "twitter" : "facebook", kIconSize,
                                                 kIconSize);
  icon.x = kIconX;
  addRow(twitter ? "twitter" : "facebook", left, icon,
         [this, site](const platform::TouchEvent&) { follow(site); });
}

void CashShopOverlay::buildPackRow(const dorvex::Product& product) {
  const bool highlighted = highlightedPack(product.productIdentifier);
  const std::uint32_t main = highlighted ? colors::yellowDark : colors::white;
  const std::uint32_t line = highlighted ? colors::yellowDark : colors::grey;
  // A donation is told by its item alone and need not have a cash value in the catalogue; its row
  // then names 0.
  const std::int64_t cash = dorvex::cashValueOf(product.productIdentifier).value_or(0);
  platform::Group& content = scrollView->content();
  auto& left = content.add<platform::Group>();
  shopText(left, L(kPackText, Json{{"cash", cashText(cash)}}), kTitleSize, main, kTextLeft,
           -kLineGap);
  shopText(left, L(dorvex::salesLineOf(product.productIdentifier).value_or("")), kLineSize, line,
           kTextLeft, kLineGap);
  auto& right = content.add<platform::Group>();
  shopText(right, product.localizedPrice, kPriceSize, main, kRightEnd, 0, 1);
  // The handler keeps its own copy of the product, since the list it came from is local to
  // onCreate.
  addRow(product.productIdentifier, left, right,
         [this, product](const platform::TouchEvent&) { purchase(product); });
}

void CashShopOverlay::buildStarterDrawer(const dorvex::Product& starter) {
  Drawer& drawer = bottomExtra(kStarterDrawerHeight, true);
  starterDrawer_ = drawer;
  auto& block = drawer.add<platform::Group>();
  block.x = originX;
  // originY + kHeight / 2 is the window's bottom edge; the block's middle lies kStarterMiddle
  // above it, and the texts are placed around that middle.
  block.y = originY + kHeight / 2 - kStarterMiddle;
  auto& banner = uses_.context.assets.newImageRect(block, assets::AssetClass::Arc,
                                                   kStarterBannerArc, kBannerWidth, kBannerHeight);
  banner.alpha = kBannerAlpha;
  banner.setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", 1));
  const std::int64_t cash = dorvex::cashValueOf(starter.productIdentifier).value_or(0);
  auto& offer = block.add<platform::Text>(
      platform::TextOptions{.text = L(kStarterText, Json{{"cash", cashText(cash)}}),
                            .font = std::string(fonts().text),
                            .fontSize = kStarterTextSize,
                            .align = platform::TextAlign::Left});
  offer.setFillColor(hexColor(colors::yellowDark));
  offer.anchorX = 0;
  offer.x = kTextLeft;
  shopText(block, starter.localizedPrice, kPriceSize, colors::yellowDark, kRightEnd, 0, 1);
  starterBlock_ = block;
  // The touch covers the whole block, offer and price alike, and holds a copy of the product that
  // outlasts the build.
  starterTouch_ = ui::touchable(ui().services(), block,
                                [this, starter](const platform::TouchEvent&) -> ui::TouchAnswer {
                                  purchase(starter);
                                  return true;
                                });
}

void CashShopOverlay::purchase(const dorvex::Product& product) {
  if (busy_) return;
  busy_ = true;
  // Noted before the store is asked, because purchased works out the gain as the difference: 5000
  // before and 30000 after count up to 25000.
  const std::int64_t before = game().getCash();
  // Taken as references now, because the answer may come when the overlay is gone and game() and
  // ui() can no longer be called through it.
  Game& buyer = game();
  ui::Ui& toolkit = ui();
  startPurchase(buyer, toolkit, product,
                [this, product, before, &buyer, &toolkit,
                 alive = lifetime_.watch()](const PurchaseResult& result) {
                  // The watch is tested first, as overlayParams() may only be called on a living
                  // overlay. A living shop that has lost its parameters is treated like a closed
                  // one.
                  if (alive.alive() && overlayParams()) {
                    purchased(product, result, before);
                    return;
                  }
                  // The shop has gone: the cash is booked all the same, and nothing stays
                  // blocked behind the shield.
                  if (const auto cash = creditedCash(result.result)) buyer.setCash(*cash);
                  hidePurchaseShield(toolkit);
                });
}

void CashShopOverlay::purchased(const dorvex::Product& product, const PurchaseResult& result,
                                std::int64_t before) {
  switch (result.end) {
    case PurchaseEnd::Credited: {
      // Booked before showGain is called, since its argument reads the new balance. With no cash
      // in the result the balance stays as the Game has it.
      if (const auto cash = creditedCash(result.result)) game().setCash(*cash);
      // The transaction's own product id goes before the tapped one, as credited chooses its
      // thanks and its bookkeeping by this id.
      const std::string productId =
          result.transaction ? result.transaction->productIdentifier : product.productIdentifier;
      ui::Ui& toolkit = ui();
      // busy_ stays set while the gain counts up. Hiding the shield is passed as `always`, so it
      // also happens when the shop closes under the pop-up, and it captures only the toolkit for
      // that reason.
      showGain(
          game().getCash() - before,
          [this, productId, before] {
            updateCash();
            credited(productId, before);
          },
          [&toolkit] { hidePurchaseShield(toolkit); });
      return;
    }
    case PurchaseEnd::Cancelled:
      hidePurchaseShield(ui());
      busy_ = false;
      return;
    // The shield goes at once so that the alert can be answered, but the shop takes no new
    // purchase or follow claim until it has been.
    case PurchaseEnd::Unfinished:
      hidePurchaseShield(ui());
      alertPurchaseMayNotBeComplete(ui(), [this, alive = lifetime_.watch()] {
        if (alive.alive()) busy_ = false;
      });
      return;
  }
}

// Runs after the gain pop-up has closed, with busy_ still set. Each branch either clears the flag
// when its alert is answered or ends in refresh.
void CashShopOverlay::credited(const std::string& productId, std::int64_t before) {
  const platform::Watch alive = lifetime_.watch();
  switch (shopProductKind(productId)) {
    case ShopProductKind::Donation:
      ui().alert(ui::Message(L(kDonationThanksText)), [this, alive](bool) {
        if (alive.alive()) busy_ = false;
      });
      return;
    case ShopProductKind::CashTripler:
      game().didBuyCashTripler();
      refresh();
      return;
    case ShopProductKind::StarterPack:
    case ShopProductKind::CashPack:
    case ShopProductKind::Other:
      break;
  }
  // Reads like "Cash: 100 → 600" with the thanks on the next line; the second figure is the
  // balance at this moment.
  const std::string change = L(kCashWord) +
                             filledInOrder(L(kCashChangeText),
                                           {cashText(before), cashText(game().getCash())}) +
                             "\n" + L(kPurchaseThanksText);
  const bool starter = shopProductKind(productId) == ShopProductKind::StarterPack;
  ui().alert(ui::Message(change), [this, alive, starter](bool) {
    if (!alive.alive()) return;
    if (!starter) {
      busy_ = false;
      return;
    }
    // Recorded before the refresh, because onCreate asks boughtStarterPack() whether to build the
    // drawer.
    game().didBuyStarterPack();
    refresh();
  });
}

void CashShopOverlay::showGain(std::int64_t gain, std::function<void()> next,
                               std::function<void()> always) {
  fx::cash(uses_.context.effects, ui(),
           {.init = 0,
            .cash = static_cast<double>(gain),
            .time = kGainCountMs,
            .touch = true,
            .onComplete = [next = std::move(next), always = std::move(always),
                           alive = lifetime_.watch()] {
              // `always` runs without a look at the watch, so it must not use the overlay. It
              // comes first, which takes the purchase shield away before `next` opens an alert.
              if (always) always();
              if (alive.alive() && next) next();
            }});
}

void registerCashShop(nav::ScreenRegistry& screens, const CashShopUses& uses) {
  // The factory holds a copy of uses, since it runs after this call has returned, and gives each
  // new shop a copy of its own.
  screens.add(kShopCashName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<CashShopOverlay>(uses); });
}

}  // namespace vostrel::overlays
