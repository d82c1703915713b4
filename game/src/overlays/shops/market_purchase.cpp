// The market's purchase: refused here when the item is not for sale, asks more than the agency
// has reached or costs more than the player's cash (which offers the cash shop); otherwise
// asked about and bought through the Game, which books the cash and the item from the server's
// answer. The listing stays as it was either way.
#include <utility>

#include "core/i18n.hpp"
#include "fx/reward_popups.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "overlays/shops/market_rows.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

std::string cashText(std::int64_t cash) { return util::formatCash(static_cast<double>(cash)); }

}  // namespace

void ItemMarketOverlay::purchase(const ItemRecord& item) {
  ui::Ui& ui = uses_.context.ui;
  const Requirement requirement = game().canBuyItem(item);
  switch (marketStep(item, requirement, game().getCash())) {
    case MarketStep::NotForSale:
      ui.alert(ui::Message(L(kNotForSaleText)));
      return;
    case MarketStep::Requirement:
      ui.alert(ui::Message(L(kRequirementText, Json{{"reason", requirement.reason},
                                                    {"required", requirement.required}})));
      return;
    case MarketStep::ShortOfCash:
      ui.confirm(ui::Message(L(kGetMoreCashText)), [this, alive = watch()](bool ok) {
        if (ok && alive.alive()) changeOverlay(kShopCashName);
      });
      return;
    case MarketStep::Confirm:
      ui.confirm(ui::Message(L(kBuyQuestion, Json{{"name", item.name},
                                                  {"price", cashText(item.price)},
                                                  {"total", cashText(game().getCash())}})),
                 [this, item, alive = watch()](bool ok) {
                   if (ok && alive.alive()) buy(item);
                 });
      return;
  }
}

void ItemMarketOverlay::buy(const ItemRecord& item) {
  const Json listing = params().value(kListingKey, Json());
  game().shopMarketPurchase(listing, marketPurchaseItem(item),
                            [this, item, alive = watch()](const std::string& err) {
                              if (alive.alive() && overlayParams()) bought(item, err);
                            });
}

void ItemMarketOverlay::bought(const ItemRecord& item, const std::string& err) {
  ui::Ui& ui = uses_.context.ui;
  if (!err.empty()) {
    ui.alert(ui::Message(L(kPurchaseFailedText)));
    return;
  }
  fx::gainItem(uses_.context.effects, ui, {.image = item.image});
  ui.services().audio.playCash({});
  updateCash();
}

}  // namespace vostrel::overlays
