#pragma once
// The in-app store: the game's products as the device's store sells them, one purchase at a
// time, and every transaction the store reports. A purchase answers its callback exactly once
// with what it came to; a refusal is a value, never an exception.
//
// The app makes one before the Game object and hands it around by reference: ST
// (services/in_app_store.hpp) sells through a device's store library (StoreBackend; on the
// desktop DesktopStoreBackend), NullStore sells nothing, RecordingStore keeps every call.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::dorvex {

// A product as the device's store describes it.
struct Product {
  std::string productIdentifier{};  // "com.dorvex.vostrel." + store + "." + item
  double price = 0;
  std::string localizedPrice{};  // as the store shows it, currency mark included
  std::optional<std::string> priceAmountMicros{};  // Google Play: the price in millionths
};

// A transaction as the device's store reports it; passed on unchanged.
struct Transaction {
  std::string state{};  // "purchased", "restored", "cancelled", "failed", "consumed", ...
  std::string productIdentifier{};
  std::string receipt{};
  std::string signature{};
  std::string identifier{};  // the store's transaction id
  std::string date{};
  std::string errorType{};
  std::string errorString{};
  std::string originalReceipt{};
  std::string originalIdentifier{};
  std::string originalDate{};
};

enum class PurchaseRefusal {
  AlreadyPurchasing,  // another purchase is pending: "already purchasing", state "dupe"
  NotAvailable,       // no store on this device
  TimedOut,           // the store never answered: "purchase timeout"
};

// What a purchase came to. A result means success; no result with a cancelled transaction is
// the player's own cancel; anything else may be an unfinished purchase.
struct PurchaseOutcome {
  std::optional<Transaction> transaction{};  // what the store reported, when it got that far
  std::optional<platform::Json> result{};    // the game server's answer, on success only
  std::string errorMessage{};                // why, when refused or when a fake purchase failed
  std::optional<PurchaseRefusal> refused{};  // refused, or ended without the store's answer
};

// What the store reaches of the game; any left out does nothing (without `redeem` every
// redemption fails).
struct StoreSetup {
  using Reply = std::function<void(const std::string& err, const platform::Json& result)>;

  // Every transaction the device's store reports: a purchase's, a restored one, one delivered
  // again from an earlier run.
  std::function<void(const Transaction&)> onTransaction{};
  // Has the game server check the receipt and credit the player (the Game's inAppPurchase).
  std::function<void(const Transaction&, Reply)> redeem{};
  // The Android stores: a transaction is kept from its redemption until the store reports it
  // consumed.
  std::function<void(const Transaction&)> keepUnconsumed{};
  std::function<void(const Transaction&)> dropUnconsumed{};
  std::function<void(const std::string& service, const std::string& action,
                     const platform::Json& payload, Reply)>
      request{};
  // A localised alert; onClosed runs when the player closes it.
  std::function<void(const std::string& text, std::function<void()> onClosed)> alert{};
  std::function<void()> reboot{};
  std::function<void(const std::string& event)> logDesign{};
  std::function<void(const std::string& productId, const std::string& currency, double price)>
      logSale{};
};

class Store {
 public:
  using PurchaseDone = std::function<void(PurchaseOutcome)>;

  virtual ~Store() = default;

  // The first call opens the device's store and loads the products; later ones only take the
  // new setup.
  virtual Store& init(StoreSetup setup) = 0;
  virtual bool isActive() const = 0;
  virtual bool canMakePurchases() const = 0;
  // Empty until the store has answered.
  virtual std::vector<Product> getProducts() const = 0;
  virtual void purchase(const Product& product, PurchaseDone onComplete) = 0;
  // Asks the store to deliver again what it still holds for this player.
  virtual void restore() = 0;
  virtual bool isCancelled(const Transaction& transaction) const = 0;
  // The developer's: consumes every product of this store.
  virtual void debugConsumePurchasedItemAll() = 0;
};

inline bool isCancelledState(const Transaction& transaction) {
  return transaction.state == "cancelled";
}

// No store at all: nothing is for sale, and a purchase is refused at once as not available.
class NullStore final : public Store {
 public:
  NullStore& init(StoreSetup) override { return *this; }
  bool isActive() const override { return false; }
  bool canMakePurchases() const override { return false; }
  std::vector<Product> getProducts() const override { return {}; }
  void purchase(const Product&, PurchaseDone onComplete) override {
    if (onComplete) onComplete({.refused = PurchaseRefusal::NotAvailable});
  }
  void restore() override {}
  bool isCancelled(const Transaction& transaction) const override {
    return isCancelledState(transaction);
  }
  void debugConsumePurchasedItemAll() override {}
};

// Keeps every call ("purchase <product id>", "restore", ...). It sells what the test gives it;
// a purchase stays pending until the test completes it, and a second one meanwhile is refused.
class RecordingStore final : public Store {
 public:
  RecordingStore& init(StoreSetup setup) override;
  bool isActive() const override { return true; }
  bool canMakePurchases() const override { return true; }
  std::vector<Product> getProducts() const override { return products_; }
  void purchase(const Product& product, PurchaseDone onComplete) override;
  void restore() override { calls_.push_back("restore"); }
  bool isCancelled(const Transaction& transaction) const override {
    return isCancelledState(transaction);
  }
  void debugConsumePurchasedItemAll() override { calls_.push_back("debugConsumePurchasedItemAll"); }

  void setProducts(std::vector<Product> products) { products_ = std::move(products); }
  // Ends the pending purchase, if any, with that outcome.
  void completePurchase(PurchaseOutcome outcome);
  // What the device's store would report: handed to the setup's listener.
  void report(const Transaction& transaction);
  bool purchasePending() const { return static_cast<bool>(pending_); }
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  StoreSetup setup_;
  std::vector<Product> products_;
  PurchaseDone pending_;
  std::vector<std::string> calls_;
};

}  // namespace vostrel::dorvex
