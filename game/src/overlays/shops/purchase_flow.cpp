/*
 * Takes one store purchase from the logged click to a single PurchaseResult. The shield goes up
 * before the store is asked, and both ways out hide just the spinner, so whoever passes `done` has
 * to call hidePurchaseShield. Only a `credits` record in the server's answer makes a purchase
 * Credited, and creditedCash reads that record through the same helper.
 */
#include "overlays/shops/purchase_flow.hpp"

#include <string>
#include <utility>

#include "core/i18n.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kClickEvent = "shop:click:";

// The pointer leads into `result` and lasts no longer than it does; null stands for no `credits`
// record.
const Json* creditsOf(const Json& result) {
  if (!result.is_object()) return nullptr;
  const auto credits = result.find("credits");
  return credits != result.end() && credits->is_object() ? &*credits : nullptr;
}

}  // namespace

// Credits outrank everything else, even a refusal. A refused outcome is never Cancelled, so it
// ends as Unfinished, which the player hears about.
PurchaseEnd purchaseEndOf(const dorvex::PurchaseOutcome& outcome, const dorvex::Store& store) {
  if (outcome.result && creditsOf(*outcome.result)) return PurchaseEnd::Credited;
  if (!outcome.refused && outcome.transaction && store.isCancelled(*outcome.transaction))
    return PurchaseEnd::Cancelled;
  return PurchaseEnd::Unfinished;
}

void startPurchase(Game& game, ui::Ui& ui, const dorvex::Product& product,
                   std::function<void(const PurchaseResult&)> done) {
  game.logAnalytics(kClickEvent + product.productIdentifier);
  // The toolkit's plain shield: black at 0.2.
  ui.showShield(nullptr, {.name = kPurchaseShield});
  dorvex::Store* store = game.store();
  if (!store) {
    ui.hideSpinner();
    if (done) done({});
    return;
  }
  // The callback keeps `ui` by reference and the store by pointer, so both must outlive the
  // purchase.
  store->purchase(product, [&ui, store, done = std::move(done)](dorvex::PurchaseOutcome outcome) {
    ui.hideSpinner();
    PurchaseResult ended{.end = purchaseEndOf(outcome, *store), .transaction = outcome.transaction};
    // The result needs no test here: purchaseEndOf gives Credited only when it is set.
    if (ended.end == PurchaseEnd::Credited) ended.result = *outcome.result;
    if (done) done(ended);
  });
}

void hidePurchaseShield(ui::Ui& ui) { ui.hideShield({.name = kPurchaseShield}); }

void alertPurchaseMayNotBeComplete(ui::Ui& ui, std::function<void()> onClosed) {
  ui.alert(ui::Message(L(kPurchaseMayNotBeCompleteText)),
           [onClosed = std::move(onClosed)](bool) {
             if (onClosed) onClosed();
           });
}

std::optional<std::int64_t> creditedCash(const Json& result) {
  const Json* credits = creditsOf(result);
  if (!credits) return std::nullopt;
  const auto cash = credits->find("cash");
  // Nothing, rather than 0, so the caller can tell a missing amount from an amount of 0.
  if (cash == credits->end() || !cash->is_number()) return std::nullopt;
  return cash->get<std::int64_t>();
}

}  // namespace vostrel::overlays
