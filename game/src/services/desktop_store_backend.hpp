#pragma once
// The desktop's store library: it sells the simulator's ten products through a device alert
// naming the product and its price. "Buy" reports "purchased" with a fresh identifier and a
// receipt in the Apple store's hexadecimal form; the other button reports "cancelled".
// Unfinished transactions are kept in desktop_store.json under the documents folder and
// delivered again at open and at restore, as a device store does. A purchase's `signature` is
// the signer's over its product and transaction id, which the game server checks; without a
// signer it has none, and the server books nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/alerts.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"
#include "services/desktop_proofs.hpp"
#include "services/store_backend.hpp"

namespace vostrel::dorvex {

inline constexpr std::string_view kDesktopStoreFile = "desktop_store.json";

struct DesktopStoreUses {
  platform::Folders folders;
  platform::device::Alerts& alerts;
  std::function<std::int64_t()> now;  // ms, for the transaction's date and identifier
  ProofSigner signer{};
};

class DesktopStoreBackend final : public StoreBackend {
 public:
  static constexpr int kBuyButton = 2;  // "Cancel", "Buy"

  explicit DesktopStoreBackend(DesktopStoreUses uses) : uses_(std::move(uses)) {}

  void open(Listener listener) override;
  bool isActive() const override { return true; }
  bool canMakePurchases() const override { return true; }
  void loadProducts(const std::vector<std::string>& ids, ProductsLoaded onLoaded) override;
  void purchase(const std::string& productId) override;
  void finish(const Transaction& transaction) override;
  void consume(const std::vector<std::string>&) override {}
  void restore() override;

  // The unfinished transactions as kept.
  std::vector<Transaction> unfinished() const;

 private:
  void keep(const Transaction& transaction);
  void deliverUnfinished();
  void save(const std::vector<Transaction>& transactions) const;

  DesktopStoreUses uses_;
  Listener listener_;
  int bought_ = 0;
};

platform::Json transactionRecord(const Transaction& transaction);
Transaction transactionOf(const platform::Json& record);

}  // namespace vostrel::dorvex
