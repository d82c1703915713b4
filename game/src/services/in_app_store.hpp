#pragma once
// ST: the game's in-app store over the device's store library. It loads the game's products,
// runs one purchase at a time, and turns every transaction the library reports into a
// redemption with the game server, after which the transaction is finished (and, on Google
// Play, consumed). A redemption the server refuses leaves the transaction unfinished, so the
// library delivers it again at the next restore or start.
//
// Transactions that arrive while the products load wait in arrival order until the list
// answers, at most kHoldMs. A purchase the library never answers ends after kPurchaseTimeoutMs
// with "purchase timeout", so it cannot block every later one.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/timer.hpp"
#include "services/store.hpp"
#include "services/store_backend.hpp"
#include "services/store_catalogue.hpp"

namespace vostrel::dorvex {

struct StoreOptions {
  StoreKind kind = StoreKind::Apple;
  // The simulator and developer builds with devFreePurchase: every purchase is a fake one,
  // "DEV fake purchase" and then the server's shop/fakePurchase; no store purchase starts.
  bool fakePurchases = false;
  // The simulator: the fixed product list, no store opened.
  bool simulator = false;
};

class ST final : public Store {
 public:
  static constexpr double kHoldMs = 30000;
  static constexpr double kPurchaseTimeoutMs = 120000;

  ST(StoreBackend& backend, platform::Timers& timers, StoreOptions options);
  ~ST() override;
  ST(const ST&) = delete;
  ST& operator=(const ST&) = delete;

  ST& init(StoreSetup setup) override;
  bool isActive() const override { return backend_.isActive(); }
  bool canMakePurchases() const override { return backend_.canMakePurchases(); }
  std::vector<Product> getProducts() const override { return products_; }
  void purchase(const Product& product, PurchaseDone onComplete) override;
  void restore() override;
  bool isCancelled(const Transaction& transaction) const override;
  void debugConsumePurchasedItemAll() override;
  // The game goes (a reboot): its setup is dropped, and so is the purchase pending for one of
  // its screens, without a call, since that screen is gone. The store's transactions stay
  // unfinished and come again at the next restore or start.
  void release();

  std::optional<std::int64_t> getCashValue(const Product& p) const {
    return cashValueOf(p.productIdentifier);
  }
  std::optional<std::string> getInfo(const Product& p) const {
    return salesLineOf(p.productIdentifier);
  }
  // Set while the product list loads.
  bool loading() const { return loading_; }
  bool purchasePending() const { return static_cast<bool>(pending_); }

 private:
  void open();
  void onTransaction(const Transaction& transaction);
  void releaseLock();
  void handle(const Transaction& transaction);
  void redeem(const Transaction& transaction);
  void redeemed(const Transaction& transaction, const platform::Json& result);
  void completePending(PurchaseOutcome outcome);
  std::string currentProductOr(std::string_view fallback) const;
  const Product* loadedProduct(const std::string& id) const;
  void fakePurchase(const Product& product, PurchaseDone onComplete);
  void alert(const std::string& text, std::function<void()> onClosed);
  void logDesign(const std::string& event);
  bool android() const { return options_.kind == StoreKind::Google || options_.kind == StoreKind::Amazon; }

  StoreBackend& backend_;
  platform::Timers& timers_;
  StoreOptions options_;
  StoreSetup setup_;
  bool opened_ = false;
  bool loading_ = false;
  std::vector<Product> products_;
  std::deque<Transaction> held_;
  platform::TimerHandle holdTimer_;
  PurchaseDone pending_;
  std::optional<Product> current_;
  platform::TimerHandle purchaseTimer_;
};

}  // namespace vostrel::dorvex
