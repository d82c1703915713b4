/*
 * Each change reads the saved map, edits a copy and sets the whole map back, so the kept save
 * fields stay the only holder of the data.
 */
#include "model/unconsumed_transactions.hpp"

#include "services/desktop_store_backend.hpp"

namespace vostrel {
namespace {

// A restored value of another shape is replaced rather than written into.
platform::Json mapOf(const platform::Json& value) {
  return value.is_object() ? value : platform::Json::object();
}

}  // namespace

void UnconsumedTransactions::addUnconsumedTransaction(const dorvex::Transaction& transaction) {
  if (!android_ || transaction.identifier.empty()) return;
  platform::Json kept = mapOf(kept_.get(SaveField::DirtyUnconsumed));
  // Adding the same identifier again overwrites its record, so a repeated report does not raise
  // the count.
  kept[transaction.identifier] = dorvex::transactionRecord(transaction);
  kept_.set(SaveField::DirtyUnconsumed, std::move(kept));
}

void UnconsumedTransactions::resetUnconsumedTransaction(const dorvex::Transaction& transaction) {
  platform::Json kept = mapOf(kept_.get(SaveField::DirtyUnconsumed));
  // No platform check is needed: where nothing was kept, nothing is erased and the field is not
  // written.
  if (kept.erase(transaction.identifier) == 0) return;
  kept_.set(SaveField::DirtyUnconsumed, std::move(kept));
}

void UnconsumedTransactions::debugClearUnconsumedTransaction() {
  kept_.set(SaveField::DirtyUnconsumed, platform::Json::object());
}

std::size_t UnconsumedTransactions::count() const {
  const platform::Json& kept = kept_.get(SaveField::DirtyUnconsumed);
  // Counts a value of another shape as none, without repairing it.
  return kept.is_object() ? kept.size() : 0;
}

}  // namespace vostrel
