// A store transaction is booked once for all accounts under its id (a restored one under the
// purchase it restores). The same account redeeming it again, as a store that was never told
// the transaction was finished delivers it again, is answered the player's credits and keys as
// they stand, so the game can finish it; nothing is booked twice. A receipt counts only with
// its `signature`, the desktop store's over the product and the booked transaction id; a
// forged or unsigned one books nothing. A test switch refuses them all.
#include "purchase_actions.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json_fields.hpp"
#include "protocol/proofs.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr std::string_view kProductPrefix = "com.dorvex.vostrel.";
constexpr std::array<std::string_view, 3> kStores{"ios", "android", "kindle"};
constexpr std::size_t kTransactionIdMax = 256;
constexpr std::string_view kPurchased = "purchased";
constexpr std::string_view kRestored = "restored";

// The cash packs.
struct CashPack {
  std::string_view item;
  std::int64_t cash;
};
constexpr std::array<CashPack, 5> kCashPacks{{{"tier1", 50000},
                                              {"tier5", 300000},
                                              {"tier9", 600000},
                                              {"tier25", 2000000},
                                              {"tier50", 5000000}}};
constexpr std::string_view kStarter = "starter";
constexpr std::int64_t kStarterCash = 500000;
constexpr std::string_view kDonation = "donation";
constexpr std::string_view kCashTripler = "feature.cashtripler";
constexpr std::string_view kCharacterPrefix = "character.";

// The follow and share rewards: the amounts the cash shop announces.
constexpr std::int64_t kFollowCash = 10000;
constexpr std::int64_t kShareCash = 25000;
constexpr std::array<std::string_view, 2> kShareTags{"twitterShare", "facebookShare"};

// What a product grants.
struct Grant {
  std::int64_t cash = 0;
  std::string_view flag{};  // a credits flag set to true, or none
  std::string key{};        // a mission key, or none
};

std::optional<std::string> textField(const Json& payload, std::string_view key) {
  const auto it = payload.find(key);
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The item of a product id of one of the three stores: "tier1" of
// "com.dorvex.vostrel.ios.tier1".
std::optional<std::string_view> itemOf(std::string_view productId) {
  if (!productId.starts_with(kProductPrefix)) return std::nullopt;
  const std::string_view rest = productId.substr(kProductPrefix.size());
  for (const std::string_view store : kStores) {
    if (rest.size() > store.size() + 1 && rest.starts_with(store) && rest[store.size()] == '.')
      return rest.substr(store.size() + 1);
  }
  return std::nullopt;
}

// The mission-shop row selling that product: its id is the key the story line opens.
std::optional<std::string> storyKeyOf(const ActionServices& services, std::string_view productId) {
  const Json* rows = services.ruleTable("missionShop");
  if (!rows || !rows->is_array()) return std::nullopt;
  for (const Json& row : *rows) {
    if (!row.is_object() || !row.contains("id")) continue;
    for (const std::string_view store : kStores) {
      const Json& product = fieldOf(row, store);
      if (fieldOf(product, "productIdentifier") == productId) {
        const Json& id = row["id"];
        if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
        if (id.is_string()) return id.get<std::string>();
      }
    }
  }
  return std::nullopt;
}

std::optional<Grant> grantOf(const ActionServices& services, std::string_view productId) {
  const std::optional<std::string_view> item = itemOf(productId);
  if (!item) return std::nullopt;
  for (const CashPack& pack : kCashPacks) {
    if (*item == pack.item) return Grant{.cash = pack.cash};
  }
  if (*item == kStarter) return Grant{.cash = kStarterCash, .flag = "starterPack"};
  if (*item == kDonation) return Grant{};
  if (*item == kCashTripler) return Grant{.flag = "featureCashTripler"};
  if (item->starts_with(kCharacterPrefix)) {
    if (auto key = storyKeyOf(services, productId)) return Grant{.key = std::move(*key)};
  }
  return std::nullopt;
}

void book(Json& player, const Grant& grant) {
  Json& credits = objectAt(player, "credits");
  credits["noAds"] = true;
  if (!grant.flag.empty()) credits[std::string(grant.flag)] = true;
  if (grant.cash != 0) setCash(player, cashOf(player) + grant.cash);
  if (!grant.key.empty()) objectAt(objectAt(player, "progress"), "keys")[grant.key] = 1;
}

// The credits and every key held, as the purchase's reply carries them.
Json purchaseResult(Json& player) {
  Json keys = Json::object();
  for (const auto& [key, value] : memberOf(memberOf(player, "progress"), "keys").items()) {
    if (truthy(value)) keys[key] = 1;
  }
  return Json{{"credits", objectAt(player, "credits")}, {"progress", {{"keys", std::move(keys)}}}};
}

// The transaction id a redemption is booked under: a restored purchase's original one.
std::optional<std::string> transactionIdOf(const Json& receipt, std::string_view state) {
  std::optional<std::string> id;
  if (state == kRestored) id = textField(receipt, "originalIdentifier");
  if (!id || id->empty()) id = textField(receipt, "identifier");
  if (!id || id->empty() || id->size() > kTransactionIdMax) return std::nullopt;
  return id;
}

std::optional<Json> creditsPurchase(ActionContext& c) {
  if (c.services.receiptsRejected()) return std::nullopt;
  const std::optional<std::string> state = textField(c.payload, "state");
  const std::optional<std::string> productId = textField(c.payload, "productId");
  if (!state || (*state != kPurchased && *state != kRestored) || !productId) return std::nullopt;
  const std::optional<std::string> transactionId = transactionIdOf(c.payload, *state);
  const std::optional<Grant> grant = grantOf(c.services, *productId);
  if (!transactionId || !grant) return std::nullopt;
  const std::optional<std::string> signature = textField(c.payload, "signature");
  if (!signature ||
      !protocol::receiptSigned(c.services.proofKey(), *productId, *transactionId, *signature)) {
    c.services.warn("creditsPurchase of account " + std::to_string(c.accountId) + ": the receipt is " +
                    (signature ? "forged" : "unsigned") + ", refused");
    return std::nullopt;
  }
  switch (c.services.bookPurchase(*transactionId, *productId)) {
    case PurchaseBooking::Booked:
      book(c.player, *grant);
      break;
    case PurchaseBooking::BookedBefore:
      break;
    case PurchaseBooking::OtherAccount:
    case PurchaseBooking::Unavailable:
      return std::nullopt;
  }
  return purchaseResult(c.player);
}

std::optional<Json> fakePurchase(ActionContext& c) {
  if (!c.services.developer()) return std::nullopt;
  const std::optional<std::string> productId = textField(c.payload, "productId");
  if (!productId) return std::nullopt;
  const std::optional<Grant> grant = grantOf(c.services, *productId);
  if (!grant) return std::nullopt;
  book(c.player, *grant);
  return purchaseResult(c.player);
}

// A one-time reward under a credits flag: the new cash, or a refusal once taken.
std::optional<Json> rewardOnce(ActionContext& c, const std::string& flag, std::int64_t cash) {
  if (truthy(fieldOf(memberOf(c.player, "credits"), flag))) return std::nullopt;
  setCash(c.player, cashOf(c.player) + cash);
  objectAt(c.player, "credits")[flag] = true;
  return Json{{"cash", cashOf(c.player)}};
}

std::optional<Json> followTwitterPurchase(ActionContext& c) {
  return rewardOnce(c, "twitterFollow", kFollowCash);
}

std::optional<Json> followFacebookPurchase(ActionContext& c) {
  return rewardOnce(c, "facebookFollow", kFollowCash);
}

std::optional<Json> sharePurchase(ActionContext& c) {
  const std::optional<std::string> tag = textField(c.payload, "tag");
  if (!tag) return std::nullopt;
  for (const std::string_view known : kShareTags) {
    if (*tag == known) return rewardOnce(c, *tag, kShareCash);
  }
  return std::nullopt;
}

}  // namespace

void addPurchaseActions(ActionTable& table) {
  table.add("shop", "creditsPurchase", creditsPurchase);
  table.add("shop", "fakePurchase", fakePurchase);
  table.add("shop", "followTwitterPurchase", followTwitterPurchase);
  table.add("shop", "followFacebookPurchase", followFacebookPurchase);
  table.add("shop", "sharePurchase", sharePurchase);
}

}  // namespace vostrel::server
