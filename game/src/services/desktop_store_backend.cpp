/*
 * Sells products through an alert and keeps each purchase in a JSON file until it is finished. The
 * answer to purchase()'s alert becomes a transaction, which is saved if bought and then handed to
 * the listener. finish() removes it from the file by identifier; whatever is left is delivered as
 * "restored" by open() and restore(). The unfinished transactions live in the file alone, so each
 * change reads the list and writes it back whole. open() comes first, since without a listener no
 * transaction is reported.
 */
#include "services/desktop_store_backend.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/log.hpp"
#include "services/store_catalogue.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

constexpr std::string_view kIdentifierPrefix = "desktop-";

// The Apple form: hexadecimal bytes in groups of four, framed by "<" and ">".
std::string hexReceipt(std::string_view bytes) {
  constexpr std::size_t kGroup = 4;
  std::string text = "<";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A space goes before every fifth byte, never before the first: "abcde" becomes "<61626364
    // 65>".
    if (i > 0 && i % kGroup == 0) text += ' ';
    char pair[3];
    // Without the cast a byte from 0x80 up could be a negative char and print as "ffffff80", cut
    // to "ff" by the buffer.
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(bytes[i]));
    text += pair;
  }
  return text + ">";
}

// A missing key or a value that is no string reads as empty, so an incomplete record still gives a
// Transaction.
std::string field(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Writes the same keys that transactionOf() reads; a field added to one needs adding to the other,
// or it is lost between save and load.
Json transactionRecord(const Transaction& t) {
  return Json{{"state", t.state},
              {"productIdentifier", t.productIdentifier},
              {"receipt", t.receipt},
              {"signature", t.signature},
              {"identifier", t.identifier},
              {"date", t.date},
              {"errorType", t.errorType},
              {"errorString", t.errorString},
              {"originalReceipt", t.originalReceipt},
              {"originalIdentifier", t.originalIdentifier},
              {"originalDate", t.originalDate}};
}

Transaction transactionOf(const Json& r) {
  return {.state = field(r, "state"),
          .productIdentifier = field(r, "productIdentifier"),
          .receipt = field(r, "receipt"),
          .signature = field(r, "signature"),
          .identifier = field(r, "identifier"),
          .date = field(r, "date"),
          .errorType = field(r, "errorType"),
          .errorString = field(r, "errorString"),
          .originalReceipt = field(r, "originalReceipt"),
          .originalIdentifier = field(r, "originalIdentifier"),
          .originalDate = field(r, "originalDate")};
}

void DesktopStoreBackend::open(Listener listener) {
  // Stored before the delivery below, which reports through it.
  listener_ = std::move(listener);
  deliverUnfinished();
}

void DesktopStoreBackend::loadProducts(const std::vector<std::string>& ids,
                                       ProductsLoaded onLoaded) {
  std::vector<Product> valid;
  const std::vector<Product> sold = simulatorProducts();
  for (const std::string& id : ids) {
    // The result follows the order of `ids`; an id that is not sold is left out without a message.
    const auto it = std::ranges::find(sold, id, &Product::productIdentifier);
    if (it != sold.end()) valid.push_back(*it);
  }
  if (onLoaded) onLoaded(std::move(valid));
}

void DesktopStoreBackend::purchase(const std::string& productId) {
  const std::vector<Product> sold = simulatorProducts();
  const auto it = std::ranges::find(sold, productId, &Product::productIdentifier);
  const std::string price = it == sold.end() ? std::string("?") : it->localizedPrice;
  // The callback holds its own copy of productId, so it does not depend on the caller's string
  // still being there when the player answers.
  uses_.alerts.show(
      {.title = "Confirm Your In-App Purchase",
       .message = "Buy " + productId + " for " + price + "?",
       .buttons = {"Cancel", "Buy"},
       .textField = std::nullopt},
      [this, productId](const platform::device::AlertResult& answer) {
        const std::int64_t now = uses_.now();
        Transaction t{.state = "cancelled", .productIdentifier = productId};
        t.date = std::to_string(now);
        // Button indexes count from 1, so "Buy" is 2. Every other answer leaves the state at
        // "cancelled", with no identifier or receipt.
        if (answer.action == platform::device::AlertAction::Clicked && answer.index == kBuyButton) {
          t.state = "purchased";
          // With the clock at 1000, the first purchase is "desktop-1000-1". The counter tells
          // apart two purchases in the same millisecond; it starts again with each new object,
          // where the time tells them apart.
          t.identifier = std::string(kIdentifierPrefix) + std::to_string(now) + "-" +
                         std::to_string(++bought_);
          t.receipt = hexReceipt(t.identifier + ":" + productId);
          // Without a signature the purchase still goes through, with the field empty.
          t.signature = uses_.signer.signReceipt(productId, t.identifier).value_or("");
          // Saved before the listener hears of it, because the listener may call finish() at once
          // and that must find the record.
          keep(t);
        }
        if (listener_) listener_(t);
      });
}

std::vector<Transaction> DesktopStoreBackend::unfinished() const {
  std::vector<Transaction> kept;
  const std::optional<std::string> bytes =
      uses_.folders.read(kDesktopStoreFile, platform::Folder::Documents);
  if (!bytes) return kept;
  auto decoded = platform::decodeJson(*bytes);
  const Json* list = std::get_if<Json>(&decoded);
  if (!list || !list->is_array()) return kept;
  for (const Json& record : *list) {
    // Entries that are no objects are skipped, and so are gone after the next save.
    if (record.is_object()) kept.push_back(transactionOf(record));
  }
  return kept;
}

void DesktopStoreBackend::save(const std::vector<Transaction>& transactions) const {
  Json list = Json::array();
  for (const Transaction& t : transactions) list.push_back(transactionRecord(t));
  const platform::FileStatus written = uses_.folders.writeAtomic(
      kDesktopStoreFile, platform::Folder::Documents, platform::encodeJson(list, true));
  // Callers are not told of a failed write; the log line is the only sign.
  if (!written) platform::print("WARN", "Store", written.error().message);
}

void DesktopStoreBackend::keep(const Transaction& transaction) {
  std::vector<Transaction> kept = unfinished();
  kept.push_back(transaction);
  save(kept);
}

void DesktopStoreBackend::finish(const Transaction& transaction) {
  std::vector<Transaction> kept = unfinished();
  const auto removed = std::erase_if(
      kept, [&](const Transaction& t) { return t.identifier == transaction.identifier; });
  // An identifier that is not kept leaves the file unwritten.
  if (removed > 0) save(kept);
}

void DesktopStoreBackend::restore() { deliverUnfinished(); }

void DesktopStoreBackend::deliverUnfinished() {
  // The loop runs over its own list read from the file, so the listener may call finish() during
  // it. The changes below touch a copy: the file goes on saying "purchased".
  for (Transaction t : unfinished()) {
    t.state = "restored";
    t.originalIdentifier = t.identifier;
    if (listener_) listener_(t);
  }
}

}  // namespace vostrel::dorvex
