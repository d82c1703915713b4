#pragma once
// Real-money purchases and the cash rewards around them: a store transaction redeemed with the
// game server by its receipt (which switches the ads off for good), the one-time feature
// purchases, the follow and share rewards and the item market's purchase.
//
// Every confirmed store purchase sets credits.noAds; the starter pack and the cash tripler are
// flagged by the cash shop once bought; the follow and share flags once the server paid. All of
// them only ever go from unset to true, and the server's record carries them on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/player_record.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"
#include "services/store.hpp"

namespace vostrel {

// What the game server receives of a store transaction.
struct PurchaseReceipt {
  std::string target;  // the store's name
  std::string productId;
  std::string state;    // "purchased" or "restored"
  std::string receipt;    // prepared for the server
  std::string signature;  // the store's over the purchase, which the server checks
  std::string identifier;
  std::string date;
  std::string errorType;
  std::string errorMsg;
  std::string originalReceipt;
  std::string originalIdentifier;
  std::string originalDate;
};

// `receiptAsGiven`: the Android stores' receipts go as they came; the others' are read from
// their hexadecimal form and sent as Base64.
PurchaseReceipt purchaseReceiptOf(const dorvex::Transaction& transaction, std::string target,
                                  bool receiptAsGiven);
// The payload of shop/creditsPurchase; empty fields (missing in the transaction) are left out.
platform::Json receiptPayload(const PurchaseReceipt& receipt);

struct PurchasesUses {
  PlayerRecord& player;
  ServerRequest request;
  // The ads wrapper switched off for the rest of the run.
  std::function<void()> noAds;
  // A mission key held at once, or unlocked through the server; done(err) either way.
  std::function<void(const std::string& key, std::function<void(const std::string& err)> done)>
      addMissionKey;
  std::function<void(const platform::Json& item)> addItem;
  // Opens the server's redirect page with these fields.
  std::function<void(const platform::Json& fields)> openRedirect;
  std::function<std::string(const std::string& text)> localize;
  // Shows the text as given; onClosed runs when the player closes it.
  std::function<void(const std::string& text, std::function<void()> onClosed)> alert;
  // Offers the options; onChoice gets the position of the one chosen, from 1.
  std::function<void(const std::string& text, const std::vector<std::string>& options,
                     std::function<void(int choice)> onChoice)>
      choose;
  std::string storeName;        // the receipt's target
  bool receiptAsGiven = false;  // the Android stores
};

class Purchases {
 public:
  using Done = std::function<void(const std::string& err)>;
  using Reply = std::function<void(const std::string& err, const platform::Json& result)>;

  static constexpr std::string_view kPurchaseFailure = "purchase failure";

  explicit Purchases(PurchasesUses uses) : uses_(std::move(uses)) {}

  // Has the server check the receipt and credit the player. A refusal, or an answer without the
  // player's credits, is a failure like an error: the player may try again or open the support
  // page, and the store's transaction stays unfinished.
  void inAppPurchase(const dorvex::Transaction& transaction, Reply onComplete);
  // The result's keys of progress (those at 1) added one after the other, each once the one
  // before has completed, whatever came of it.
  void addMissionKeyFromPurchaseResult(const platform::Json& result);

  void didBuyStarterPack() { setFlag("starterPack"); }
  void didBuyCashTripler() { setFlag("featureCashTripler"); }
  bool boughtStarterPack() const { return flag("starterPack"); }
  bool boughtCashTripler() const { return flag("featureCashTripler"); }
  bool isFollowTwitter() const { return flag("twitterFollow"); }
  bool isFollowFacebook() const { return flag("facebookFollow"); }

  // A reward taken before is "Already done!", and nothing is sent.
  void shopFollowTwitter(Done onComplete);
  void shopFollowFacebook(Done onComplete);
  // `tag`: "twitterShare" or "facebookShare", each rewarded once.
  void sharePurchase(const std::string& tag, Done onComplete);
  // The listing of the market `shopId` (a number, or a map shop's text id) for the store named
  // storeName; the reply's result goes to onComplete as it came.
  void marketView(const platform::Json& shopId, Reply onComplete);
  // `listing`: the market's view, whose id the server checks the item against.
  void shopMarketPurchase(const platform::Json& listing, const platform::Json& item,
                          Done onComplete);

 private:
  void rewardOnce(const std::string& flag, const std::string& action, platform::Json payload,
                  Done onComplete);
  void addKeys(std::shared_ptr<std::vector<std::string>> keys, std::size_t next);
  bool flag(std::string_view name) const;
  void setFlag(std::string_view name);
  void alert(const std::string& text, std::function<void()> onClosed);
  std::string localize(const std::string& text) const;

  PurchasesUses uses_;
};

}  // namespace vostrel
