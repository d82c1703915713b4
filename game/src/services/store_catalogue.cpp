/*
 * Constant tables of items, cash grants and simulator prices sit behind functions that build and
 * look up full product ids. The tables hold only the short item, so productId() is the one place
 * where an id is put together, and lookups by id go through rowOf(), which builds ids and compares
 * them. Nothing here changes at run time, and no call depends on an earlier one.
 */
#include "services/store_catalogue.hpp"

#include <array>
#include <utility>

namespace vostrel::dorvex {
namespace {

constexpr std::string_view kIdPrefix = "com.dorvex.vostrel.";

constexpr std::array<std::string_view, 10> kLoadedItems{
    "starter",        "tier1",          "tier5",          "tier9",
    "tier25",         "tier50",         "character.rei",  "character.fuma",
    "character.kuku", "feature.cashtripler"};

struct CashRow {
  std::string_view item;
  std::int64_t cash;
  std::string_view salesLine;
};

constexpr std::array<CashRow, 8> kCashRows{{
    {"starter", 500000, ""},
    {"tier1", 50000, "Enough Cash to bootstrap your Agency"},
    {"tier5", 300000, "Enough Cash to Power Level your way to the top!"},
    {"tier9", 600000, "[MOST POPULAR]"},
    {"tier25", 2000000, "V-Change Cash for at a great ratio!"},
    {"tier50", 5000000, "[BEST DEAL]"},
    {"feature.cashtripler", 0, "[cashtripler]"},
    {"donation", 0, ""},
}};

struct SimulatorPrice {
  std::string_view item;
  double price;
};

constexpr std::array<SimulatorPrice, 10> kSimulatorPrices{{
    {"feature.cashtripler", 200},
    {"starter", 300},
    {"tier1", 100},
    {"tier5", 500},
    {"tier9", 900},
    {"tier25", 2500},
    {"tier50", 5000},
    {"character.rei", 300},
    {"character.fuma", 300},
    {"character.kuku", 300},
}};

// None is left out because storePlatform() gives it "ios", so its ids equal the Apple ones.
constexpr std::array<StoreKind, 3> kSellingKinds{StoreKind::Apple, StoreKind::Google,
                                                 StoreKind::Amazon};

// Builds every row's id for each selling store, so an id from any of the three finds its row
// whatever the device. The pointer leads into a constant table and stays valid; an id without a
// row, such as one for character.rei, gives null.
const CashRow* rowOf(std::string_view id) {
  for (const StoreKind kind : kSellingKinds) {
    for (const CashRow& row : kCashRows) {
      if (productId(kind, row.item) == id) return &row;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view storePlatform(StoreKind kind) {
  switch (kind) {
    case StoreKind::Google: return "android";
    case StoreKind::Amazon: return "kindle";
    case StoreKind::Apple:
    case StoreKind::None: break;
  }
  return "ios";
}

std::string productId(StoreKind kind, std::string_view item) {
  std::string id(kIdPrefix);
  id += storePlatform(kind);
  id += '.';
  id += item;
  return id;
}

std::vector<std::string> productIds(StoreKind kind) {
  std::vector<std::string> ids;
  for (const std::string_view item : kLoadedItems) ids.push_back(productId(kind, item));
  return ids;
}

std::optional<std::int64_t> cashValueOf(std::string_view id) {
  const CashRow* row = rowOf(id);
  if (!row) return std::nullopt;
  return row->cash;
}

// An empty line differs from no line: starter has a row and gives "", while an id without a row
// gives nullopt.
std::optional<std::string> salesLineOf(std::string_view id) {
  const CashRow* row = rowOf(id);
  if (!row) return std::nullopt;
  return std::string(row->salesLine);
}

std::vector<Product> simulatorProducts() {
  std::vector<Product> products;
  for (const SimulatorPrice& entry : kSimulatorPrices) {
    // The cast keeps the shown price whole: 300.0 becomes "300", where std::to_string of the
    // double would give "300.000000".
    products.push_back({.productIdentifier = productId(StoreKind::Apple, entry.item),
                        .price = entry.price,
                        .localizedPrice = "\u00a5" + std::to_string(static_cast<int>(entry.price)),
                        .priceAmountMicros = std::nullopt});
  }
  return products;
}

// Works on bytes: no byte of a multi-byte UTF-8 sign equals an ASCII figure, so the sign passes
// whole. Letters stay too: "US$ 1,299.00" gives "US$".
std::string currencyMark(std::string_view localizedPrice) {
  std::string mark;
  for (const char c : localizedPrice) {
    const bool figure = (c >= '0' && c <= '9') || c == '.' || c == ',' || c == ' ';
    if (!figure) mark += c;
  }
  return mark;
}

}  // namespace vostrel::dorvex
