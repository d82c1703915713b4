/*
 * Keeps purchases in a single slot that completePurchase empties, and passes reported transactions
 * straight to the setup's listener.
 */
#include "services/store.hpp"

#include <utility>

namespace vostrel::dorvex {

RecordingStore& RecordingStore::init(StoreSetup setup) {
  calls_.push_back("init");
  setup_ = std::move(setup);
  return *this;
}

void RecordingStore::purchase(const Product& product, PurchaseDone onComplete) {
  calls_.push_back("purchase " + product.productIdentifier);
  // The refused purchase is still in calls_, and the pending one is untouched.
  if (pending_) {
    if (onComplete) onComplete({.refused = PurchaseRefusal::AlreadyPurchasing});
    return;
  }
  pending_ = std::move(onComplete);
}

void RecordingStore::completePurchase(PurchaseOutcome outcome) {
  // Emptied first, so the callback can start the next purchase without being refused.
  PurchaseDone done = std::move(pending_);
  pending_ = nullptr;
  if (done) done(std::move(outcome));
}

void RecordingStore::report(const Transaction& transaction) {
  if (setup_.onTransaction) setup_.onTransaction(transaction);
}

}  // namespace vostrel::dorvex
