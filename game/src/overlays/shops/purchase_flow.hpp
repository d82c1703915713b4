#pragma once
// The shops' real-money purchase: the design event "shop:click:" and the product id, the
// purchase shield over the screen, the store's purchase, and what it came to. The game server's
// answer carrying the player's credits is a purchase made; the player's own cancel is silent;
// anything else (a failed transaction, a receipt the server refused, the store refusing a second
// purchase) may have left the purchase unfinished, which the player is told.
#include <functional>
#include <optional>

#include "model/game.hpp"
#include "platform/json.hpp"
#include "services/store.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kPurchaseShield = "_purchaseShield";
inline constexpr const char* kPurchaseMayNotBeCompleteText =
    "The purchase may not be complete, please restart the game or reboot the device to verify your "
    "purchase";

enum class PurchaseEnd { Credited, Cancelled, Unfinished };

// `store`: the one that sold it, which tells its own cancels.
PurchaseEnd purchaseEndOf(const dorvex::PurchaseOutcome& outcome, const dorvex::Store& store);

struct PurchaseResult {
  PurchaseEnd end = PurchaseEnd::Unfinished;
  platform::Json result{};  // the server's answer when Credited
  std::optional<dorvex::Transaction> transaction{};
};

// Logs the click, raises the purchase shield and buys through the Game's store; `done` runs
// once, after the spinner is hidden, with the shield still up. Without a store the purchase is
// unfinished at once.
void startPurchase(Game& game, ui::Ui& ui, const dorvex::Product& product,
                   std::function<void(const PurchaseResult&)> done);
void hidePurchaseShield(ui::Ui& ui);
// The alert of an unfinished purchase; onClosed when the player closes it.
void alertPurchaseMayNotBeComplete(ui::Ui& ui, std::function<void()> onClosed = {});

// The cash the credits of a Credited result carry.
std::optional<std::int64_t> creditedCash(const platform::Json& result);

}  // namespace vostrel::overlays
