#pragma once
// The device's store library as ST drives it: opened once with the listener every transaction
// goes to, it loads products, starts purchases and finishes, consumes and delivers again the
// transactions it holds. Each answer comes later, on the event thread.
#include <functional>
#include <string>
#include <vector>

#include "services/store.hpp"

namespace vostrel::dorvex {

class StoreBackend {
 public:
  using Listener = std::function<void(const Transaction&)>;
  using ProductsLoaded = std::function<void(std::vector<Product>)>;

  virtual ~StoreBackend() = default;

  virtual void open(Listener listener) = 0;
  virtual bool isActive() const = 0;
  virtual bool canMakePurchases() const = 0;
  // Answers once with the valid products among `ids`.
  virtual void loadProducts(const std::vector<std::string>& ids, ProductsLoaded onLoaded) = 0;
  // The transaction comes through the listener.
  virtual void purchase(const std::string& productId) = 0;
  virtual void finish(const Transaction& transaction) = 0;
  virtual void consume(const std::vector<std::string>& productIds) = 0;
  // Every unfinished transaction comes through the listener again.
  virtual void restore() = 0;
};

}  // namespace vostrel::dorvex
