/*
 * Carries store transactions to the redeem callback and tells the waiting purchase how they ended.
 * Transactions that arrive while products load are held, then handled in order. A paid one is
 * finished with the store only after it has been redeemed, so a failure in between leaves it open.
 * One purchase waits at a time, in pending_, with current_ and a timer beside it; completePending
 * clears all three. The owner's callbacks come in through init and can be dropped by release while
 * the store stays open.
 */
#include "services/in_app_store.hpp"

#include <utility>

#include "core/defines.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

constexpr std::string_view kPurchased = "purchased";
constexpr std::string_view kRestored = "restored";
constexpr std::string_view kFailed = "failed";
constexpr std::string_view kConsumed = "consumed";
constexpr std::string_view kUnknownProduct = "unknown";
constexpr const char* kPurchaseFailed = "ERROR: Purchase failed, try again later";
constexpr const char* kRecovered = "recovered uncomplete purchase";
constexpr const char* kFakePurchase = "DEV fake purchase";
constexpr const char* kAlreadyPurchasing = "already purchasing";
constexpr const char* kPurchaseTimeout = "purchase timeout";

}  // namespace

ST::ST(StoreBackend& backend, platform::Timers& timers, StoreOptions options)
    : backend_(backend), timers_(timers), options_(options) {}

// Both timer callbacks use this object, so neither may fire after it is gone.
ST::~ST() {
  timers_.cancel(holdTimer_);
  timers_.cancel(purchaseTimer_);
}

ST& ST::init(StoreSetup setup) {
  // Stored before open(), which can already handle held transactions and needs these callbacks for
  // it. A later init replaces the callbacks without opening the store again.
  setup_ = std::move(setup);
  if (!opened_) {
    opened_ = true;
    open();
  }
  return *this;
}

void ST::open() {
  products_.clear();
  if (options_.simulator) {
    products_ = simulatorProducts();
    return;
  }
  if (options_.kind == StoreKind::None) return;
  // Set before the backend opens, so that transactions delivered during that call are held.
  loading_ = true;
  backend_.open([this](const Transaction& transaction) { onTransaction(transaction); });
  // The Amazon library loads whatever its flag says; the others only when active. Loading that
  // cannot start releases the lock at once, so nothing waits on it.
  if (options_.kind != StoreKind::Amazon && !backend_.isActive()) {
    releaseLock();
    return;
  }
  // Started before the load, so that products answering at once find the timer and cancel it. If
  // the timer wins, transactions flow without the products; a late list is still stored, and its
  // releaseLock does nothing.
  holdTimer_ = timers_.start(kHoldMs, [this](const platform::TimerEvent&) {
    holdTimer_ = {};
    releaseLock();
  });
  backend_.loadProducts(productIds(options_.kind), [this](std::vector<Product> products) {
    products_ = std::move(products);
    releaseLock();
  });
}

void ST::releaseLock() {
  if (!loading_) return;
  loading_ = false;
  timers_.cancel(holdTimer_);
  holdTimer_ = {};
  while (!held_.empty() && !loading_) {
    // Taken off the queue before it is handled, so nothing that handling sets off can meet it
    // again.
    const Transaction next = std::move(held_.front());
    held_.pop_front();
    handle(next);
  }
}

void ST::onTransaction(const Transaction& transaction) {
  if (loading_) {
    held_.push_back(transaction);
    return;
  }
  handle(transaction);
}

bool ST::isCancelled(const Transaction& transaction) const {
  if (isCancelledState(transaction)) return true;
  if (transaction.state != kFailed || !android()) return false;
  // This code counts as a cancel on every store for which android() holds; the one below counts on
  // Amazon only.
  if (transaction.errorType == C::PURCHASE::GOOGLE_ERROR::CANCELLED) return true;
  return options_.kind == StoreKind::Amazon &&
         transaction.errorType == C::PURCHASE::KINDLE_ERROR::CANCELLED;
}

void ST::handle(const Transaction& transaction) {
  if (setup_.onTransaction) setup_.onTransaction(transaction);
  // These are not finished here: redeem leads to that once it succeeds.
  if (transaction.state == kPurchased || transaction.state == kRestored) {
    redeem(transaction);
    return;
  }
  if (transaction.state == kConsumed) {
    if (setup_.dropUnconsumed) setup_.dropUnconsumed(transaction);
    return;
  }
  if (isCancelled(transaction)) {
    // Logged before completePending, which clears current_. A cancel while "gems" is being bought
    // gives "shop:cancel:gems", and one without a current purchase "shop:cancel:unknown".
    logDesign("shop:cancel:" + currentProductOr(kUnknownProduct));
  } else if (transaction.state == kFailed) {
    logDesign("shop:fail:" + currentProductOr(kUnknownProduct));
  }
  backend_.finish(transaction);
  completePending({.transaction = transaction});
}

void ST::redeem(const Transaction& transaction) {
  // Kept before the redeem call, so the record exists even if the answer never comes. A later
  // "consumed" transaction passes through dropUnconsumed.
  if (android() && setup_.keepUnconsumed) setup_.keepUnconsumed(transaction);
  if (!setup_.redeem) {
    alert(kPurchaseFailed, [this, transaction] { completePending({.transaction = transaction}); });
    return;
  }
  setup_.redeem(transaction, [this, transaction](const std::string& err, const Json& result) {
    if (!err.empty()) {
      // Left unfinished: the store delivers it again at the next restore or start.
      alert(kPurchaseFailed,
            [this, transaction] { completePending({.transaction = transaction}); });
      return;
    }
    redeemed(transaction, result);
  });
}

void ST::redeemed(const Transaction& transaction, const Json& result) {
  backend_.finish(transaction);
  // Google Play does not sell a product again until the purchase is consumed.
  if (options_.kind == StoreKind::Google) backend_.consume({transaction.productIdentifier});
  // A product missing from the loaded list is still redeemed, but no sale is logged because its
  // price is unknown.
  if (const Product* product = loadedProduct(transaction.productIdentifier)) {
    logDesign("shop:commit:" + product->productIdentifier);
    if (setup_.logSale)
      setup_.logSale(product->productIdentifier, currencyMark(product->localizedPrice),
                     product->price);
  }
  // With no callback waiting, the purchase comes from an earlier run or arrived after its timeout.
  // The player is told, and closing the alert asks for a reboot.
  if (pending_) {
    completePending({.transaction = transaction, .result = result});
    return;
  }
  alert(kRecovered, [this] {
    if (setup_.reboot) setup_.reboot();
  });
}

void ST::completePending(PurchaseOutcome outcome) {
  // The state is cleared before the callback runs, so the callback can start another purchase
  // without having it wiped here.
  PurchaseDone done = std::move(pending_);
  pending_ = nullptr;
  current_.reset();
  timers_.cancel(purchaseTimer_);
  purchaseTimer_ = {};
  if (done) done(std::move(outcome));
}

std::string ST::currentProductOr(std::string_view fallback) const {
  return current_ ? current_->productIdentifier : std::string(fallback);
}

const Product* ST::loadedProduct(const std::string& id) const {
  for (const Product& product : products_) {
    if (product.productIdentifier == id) return &product;
  }
  return nullptr;
}

void ST::purchase(const Product& product, PurchaseDone onComplete) {
  // Comes before the pending check: a fake purchase uses neither the slot nor the timer.
  if (options_.fakePurchases) {
    fakePurchase(product, std::move(onComplete));
    return;
  }
  if (pending_) {
    PurchaseOutcome dupe;
    dupe.errorMessage = kAlreadyPurchasing;
    dupe.refused = PurchaseRefusal::AlreadyPurchasing;
    if (onComplete) onComplete(std::move(dupe));
    return;
  }
  // Slot, product and timer are in place before the backend is asked, so even an immediate answer
  // finds them.
  pending_ = std::move(onComplete);
  current_ = product;
  purchaseTimer_ = timers_.start(kPurchaseTimeoutMs, [this](const platform::TimerEvent&) {
    purchaseTimer_ = {};
    PurchaseOutcome timedOut;
    timedOut.errorMessage = kPurchaseTimeout;
    timedOut.refused = PurchaseRefusal::TimedOut;
    completePending(std::move(timedOut));
  });
  // With no store nothing is asked, and the purchase ends through the timer as timed out.
  if (options_.kind != StoreKind::None) backend_.purchase(product.productIdentifier);
}

void ST::fakePurchase(const Product& product, PurchaseDone onComplete) {
  alert(kFakePurchase, [this, product, onComplete = std::move(onComplete)] {
    if (!setup_.request) {
      PurchaseOutcome none;
      none.errorMessage = "no server";
      if (onComplete) onComplete(std::move(none));
      return;
    }
    setup_.request("shop", "fakePurchase", Json{{"productId", product.productIdentifier}},
                   [onComplete](const std::string& err, const Json& result) {
                     PurchaseOutcome outcome;
                     if (!result.is_null()) outcome.result = result;
                     outcome.errorMessage = err;
                     if (onComplete) onComplete(std::move(outcome));
                   });
  });
}

void ST::restore() {
  // In these cases open() returned before opening the backend, so it is not called here either.
  if (options_.simulator || options_.kind == StoreKind::None) return;
  backend_.restore();
}

void ST::debugConsumePurchasedItemAll() {
  if (options_.simulator || options_.kind == StoreKind::None) return;
  // The ids come from the store kind, not from products_, so this works before any products have
  // loaded.
  backend_.consume(productIds(options_.kind));
}

// The waiting callback is dropped without being called. opened_ and the products stay, so a later
// init only has to supply new callbacks. Until then a paid transaction finds no redeem callback
// and is left unfinished.
void ST::release() {
  setup_ = {};
  pending_ = nullptr;
  current_.reset();
  timers_.cancel(purchaseTimer_);
  purchaseTimer_ = {};
}

// Without an alert function onClosed runs at once, so the steps that wait for the player still
// happen.
void ST::alert(const std::string& text, std::function<void()> onClosed) {
  if (setup_.alert) {
    setup_.alert(text, std::move(onClosed));
  } else if (onClosed) {
    onClosed();
  }
}

void ST::logDesign(const std::string& event) {
  if (setup_.logDesign) setup_.logDesign(event);
}

}  // namespace vostrel::dorvex
