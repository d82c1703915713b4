/*
 * Runs the shop's calls to the server and books what comes back. Purchases and rewards touch the
 * player's record only once the reply has the expected shape, and cash is set to the server's
 * total, not counted up here. Failures show a question or an alert before the caller's callback
 * gets an error text. The callbacks hold this, so the object must outlive its pending requests.
 * request, choose and openRedirect are called unchecked and must be set; the other hooks may be
 * empty.
 */
#include "model/purchases.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "services/store_receipt.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kCouldNotComplete = "Could not complete purchase";
constexpr const char* kRetry = "retry";
constexpr const char* kSupport = "support";
constexpr const char* kCancel = "cancel";
// choose must answer 1 for the first button, which is retry in both questions; any other answer is
// taken as the second button.
constexpr int kRetryChoice = 1;
constexpr const char* kThanks =
    "Thanks for helping us out, and please enjoy V-Ostrel ads free from now on!";
constexpr const char* kAlreadyDone = "Already done!";
constexpr const char* kCantDoThis = "ERROR: Sorry can't do this at this time";
constexpr const char* kNotEnoughCash = "not enough cash";
constexpr const char* kNotValid = "ERROR: This purchase is not valid at this time";

void putText(Json& into, const char* key, const std::string& value) {
  if (!value.empty()) into[key] = value;
}

// The support page's fields: the transaction as the store gave it, receipt and signature
// included, as that page expects them.
Json supportFields(const dorvex::Transaction& t) {
  Json fields{{"target", "support"}, {"problem", "shopCredits"}};
  putText(fields, "productId", t.productIdentifier);
  putText(fields, "state", t.state);
  putText(fields, "receipt", t.receipt);
  putText(fields, "signature", t.signature);
  putText(fields, "identifier", t.identifier);
  putText(fields, "date", t.date);
  putText(fields, "errorType", t.errorType);
  putText(fields, "errorMsg", t.errorString);
  putText(fields, "originalReceipt", t.originalReceipt);
  putText(fields, "originalIdentifier", t.originalIdentifier);
  putText(fields, "originalDate", t.originalDate);
  return fields;
}

// No error is not enough: a purchase counts only when the reply also holds a credits object.
bool confirmedPurchase(const std::string& err, const Json& result) {
  return err.empty() && result.is_object() && result.contains("credits") &&
         result["credits"].is_object();
}

std::optional<std::int64_t> wholeAt(const Json& record, std::string_view key) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  // A float passes when it has no fraction: 250.0 gives 250, while 250.5 gives nothing.
  if (value != static_cast<double>(static_cast<std::int64_t>(value))) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace

// An empty receipt skips prepareReceipt and stays empty, so that receiptPayload leaves the field
// out.
PurchaseReceipt purchaseReceiptOf(const dorvex::Transaction& t, std::string target,
                                  bool receiptAsGiven) {
  return PurchaseReceipt{.target = std::move(target),
                         .productId = t.productIdentifier,
                         .state = t.state,
                         .receipt = t.receipt.empty()
                                        ? std::string()
                                        : dorvex::prepareReceipt(t.receipt, receiptAsGiven),
                         .signature = t.signature,
                         .identifier = t.identifier,
                         .date = t.date,
                         .errorType = t.errorType,
                         .errorMsg = t.errorString,
                         .originalReceipt = t.originalReceipt,
                         .originalIdentifier = t.originalIdentifier,
                         .originalDate = t.originalDate};
}

Json receiptPayload(const PurchaseReceipt& r) {
  Json payload = Json::object();
  putText(payload, "target", r.target);
  putText(payload, "productId", r.productId);
  putText(payload, "state", r.state);
  putText(payload, "receipt", r.receipt);
  putText(payload, "signature", r.signature);
  putText(payload, "identifier", r.identifier);
  putText(payload, "date", r.date);
  putText(payload, "errorType", r.errorType);
  putText(payload, "errorMsg", r.errorMsg);
  putText(payload, "originalReceipt", r.originalReceipt);
  putText(payload, "originalIdentifier", r.originalIdentifier);
  putText(payload, "originalDate", r.originalDate);
  return payload;
}

void Purchases::inAppPurchase(const dorvex::Transaction& transaction, Reply onComplete) {
  const PurchaseReceipt receipt =
      purchaseReceiptOf(transaction, uses_.storeName, uses_.receiptAsGiven);
  // Read before the request, because setFlag below turns noAds on and the thanks are only for a
  // player who did not have it before.
  const bool hadNoAds = uses_.player.isNoAds();
  uses_.request(
      "shop", "creditsPurchase", receiptPayload(receipt),
      [this, transaction, hadNoAds, onComplete](const std::string& err, const Json& result) {
        if (!confirmedPurchase(err, result)) {
          uses_.choose(localize(kCouldNotComplete), {localize(kRetry), localize(kSupport)},
                       [this, transaction, onComplete](int choice) {
                         if (choice == kRetryChoice) {
                           // Starts over with the same transaction, and asks again if that fails
                           // too; the number of tries has no limit.
                           inAppPurchase(transaction, onComplete);
                           return;
                         }
                         uses_.openRedirect(supportFields(transaction));
                         if (onComplete) onComplete(std::string(kPurchaseFailure), Json());
                       });
          return;
        }
        // The flag is stored before the noAds hook runs, so the hook already finds isNoAds() true:
        // setFlag goes through edit, which reads the facts again.
        setFlag("noAds");
        if (uses_.noAds) uses_.noAds();
        addMissionKeyFromPurchaseResult(result);
        if (hadNoAds) {
          if (onComplete) onComplete("", result);
          return;
        }
        // The caller hears of the success only after the thanks are closed; nothing here waits for
        // the mission keys.
        alert(localize(kThanks), [onComplete, result] {
          if (onComplete) onComplete("", result);
        });
      });
}

void Purchases::addMissionKeyFromPurchaseResult(const Json& result) {
  // Shared, because addKeys hands the list from one callback to the next and it must live until
  // the last key is answered.
  auto keys = std::make_shared<std::vector<std::string>>();
  if (result.is_object()) {
    const auto progress = result.find("progress");
    if (progress != result.end() && progress->is_object()) {
      const auto held = progress->find("keys");
      if (held != progress->end() && held->is_object()) {
        for (const auto& [key, value] : held->items()) {
          // Only keys held with the value 1 are added: {"a": 1, "b": 0} adds just a.
          if (value == 1) keys->push_back(key);
        }
      }
    }
  }
  addKeys(std::move(keys), 0);
}

// Adds the keys one after another: the next starts when the hook answers the one before, whatever
// text it answers with. With two keys the calls run with next at 0 and 1, and the call with 2 ends
// the chain.
void Purchases::addKeys(std::shared_ptr<std::vector<std::string>> keys, std::size_t next) {
  if (next >= keys->size() || !uses_.addMissionKey) return;
  const std::string key = (*keys)[next];
  uses_.addMissionKey(key, [this, keys, next](const std::string&) { addKeys(keys, next + 1); });
}

void Purchases::shopFollowTwitter(Done onComplete) {
  rewardOnce("twitterFollow", "followTwitterPurchase", Json::object(), std::move(onComplete));
}

void Purchases::shopFollowFacebook(Done onComplete) {
  rewardOnce("facebookFollow", "followFacebookPurchase", Json::object(), std::move(onComplete));
}

void Purchases::sharePurchase(const std::string& tag, Done onComplete) {
  // The tag is also the flag's name, so each tag is rewarded on its own.
  rewardOnce(tag, "sharePurchase", Json{{"tag", tag}}, std::move(onComplete));
}

// A reward taken is marked by a flag in credits, and a later try completes as a success with no
// request. The flag is set only after the server's reply, so a refused try can be repeated.
void Purchases::rewardOnce(const std::string& flagName, const std::string& action, Json payload,
                           Done onComplete) {
  if (flag(flagName)) {
    alert(kAlreadyDone, [onComplete] {
      if (onComplete) onComplete("");
    });
    return;
  }
  uses_.request("shop", action, payload,
                [this, flagName, onComplete](const std::string& err, const Json& result) {
                  // A refusal comes without the new total: nothing is booked.
                  const std::optional<std::int64_t> cash = wholeAt(result, "cash");
                  // Both are needed; a reply of {"cash": 500} sets the cash to 500, the new total,
                  // and does not add 500.
                  if (!err.empty() || !cash) {
                    const std::string why = err.empty() ? std::string(kPurchaseFailure) : err;
                    alert(localize(kCantDoThis), [onComplete, why] {
                      if (onComplete) onComplete(why);
                    });
                    return;
                  }
                  uses_.player.setCash(*cash);
                  setFlag(flagName);
                  if (onComplete) onComplete("");
                });
}

void Purchases::marketView(const Json& shopId, Reply onComplete) {
  Json payload{{"shopId", shopId}};
  // A platform without a store library names none.
  putText(payload, "target", uses_.storeName);
  uses_.request("shop", "marketView", payload,
                [onComplete = std::move(onComplete)](const std::string& err, const Json& result) {
                  if (onComplete) onComplete(err, result);
                });
}

void Purchases::shopMarketPurchase(const Json& listing, const Json& item, Done onComplete) {
  // A first check that saves a request: with 250 cash a price of 300 is refused here. An item
  // without a whole price counts as 0.
  const std::int64_t price = wholeAt(item, "price").value_or(0);
  if (uses_.player.getCash() < price) {
    alert(kNotEnoughCash, [onComplete] {
      if (onComplete) onComplete(std::string(kPurchaseFailure));
    });
    return;
  }
  const Json marketId = listing.is_object() ? listing.value("id", Json()) : Json();
  uses_.request(
      "shop", "marketPurchase", Json{{"marketId", marketId}, {"item", item}},
      [this, listing, item, onComplete](const std::string& err, const Json& result) {
        if (!err.empty() || result.is_null()) {
          uses_.choose(localize(kCouldNotComplete), {localize(kRetry), localize(kCancel)},
                       [this, listing, item, onComplete](int choice) {
                         if (choice == kRetryChoice) {
                           // The retry goes through the cash check again, as the cash may have
                           // changed while the question was open.
                           shopMarketPurchase(listing, item, onComplete);
                         } else if (onComplete) {
                           onComplete(std::string(kPurchaseFailure));
                         }
                       });
          return;
        }
        const auto bought = result.is_object() ? result.find("item") : result.end();
        // A reply that came without an error but has no item object, such as {}, ends here with an
        // alert and no retry.
        if (!result.is_object() || bought == result.end() || !bought->is_object()) {
          alert(localize(kNotValid), [onComplete] {
            if (onComplete) onComplete(std::string(kPurchaseFailure));
          });
          return;
        }
        const auto credits = result.find("credits");
        if (credits != result.end()) {
          // The total is optional: without a whole credits.cash the player keeps the local figure,
          // and the item is still added.
          if (const auto cash = wholeAt(*credits, "cash")) uses_.player.setCash(*cash);
        }
        if (uses_.addItem) uses_.addItem(*bought);
        if (onComplete) onComplete("");
      });
}

// Only a stored true counts; a missing flag, or one written as 1, reads as not set.
bool Purchases::flag(std::string_view name) const {
  const Json& record = uses_.player.player();
  const auto credits = record.find("credits");
  if (credits == record.end() || !credits->is_object()) return false;
  const auto value = credits->find(name);
  return value != credits->end() && value->is_boolean() && value->get<bool>();
}

// The flags lie in the record's credits field, so a server update that brings credits replaces
// them with its own. A credits value that is missing or no object becomes an empty one first.
void Purchases::setFlag(std::string_view name) {
  uses_.player.edit([name](Json& record) {
    if (!record["credits"].is_object()) record["credits"] = Json::object();
    record["credits"][std::string(name)] = true;
  });
}

void Purchases::alert(const std::string& text, std::function<void()> onClosed) {
  if (uses_.alert) {
    uses_.alert(text, std::move(onClosed));
  } else if (onClosed) {
    // With no alert hook the text is dropped, but onClosed must still run, because the caller's
    // completion hangs on it.
    onClosed();
  }
}

std::string Purchases::localize(const std::string& text) const {
  return uses_.localize ? uses_.localize(text) : text;
}

}  // namespace vostrel
