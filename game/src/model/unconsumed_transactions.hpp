#pragma once
// Store transactions kept from their redemption until the store reports them consumed, by the
// store's transaction id. Only the Android stores consume, so elsewhere nothing is kept. The
// map is the save state's dirtyUnconsumed, held in the kept save fields, so it outlives a
// restart as it stands; nothing else reads it.
#include <cstddef>

#include "model/kept_save_fields.hpp"
#include "services/store.hpp"

namespace vostrel {

class UnconsumedTransactions {
 public:
  UnconsumedTransactions(KeptSaveFields& kept, bool android) : kept_(kept), android_(android) {}

  // Kept under its identifier (a transaction without one is not kept); Android only.
  void addUnconsumedTransaction(const dorvex::Transaction& transaction);
  void resetUnconsumedTransaction(const dorvex::Transaction& transaction);
  void debugClearUnconsumedTransaction();
  std::size_t count() const;

 private:
  KeptSaveFields& kept_;
  bool android_;
};

}  // namespace vostrel
