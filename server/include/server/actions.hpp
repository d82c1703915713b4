#pragma once
// The actions of service requests: one table by (service, action), every entry a function of
// the request's context. An action changes the player record in place and answers its
// `result`; nothing means a refusal (an ordinary reply without `result`). It runs inside the
// request's one transaction: whatever it throws rolls everything back and answers 500, and a
// payload it names as bad input (ActionContext::badInput) rolls everything back and answers 400.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::server {

// Which reward table a ungained-reward entry names.
enum class RewardTable { Achievements, DailyChallenges };

// What became of booking a store transaction id.
enum class PurchaseBooking {
  Booked,          // new: booked for this account now
  BookedBefore,    // this account's already: nothing is booked again
  OtherAccount,    // another account's
  Unavailable,     // nowhere to keep it
};

// What an action may use besides the player record; all of it inside the transaction.
class ActionServices {
 public:
  virtual ~ActionServices() = default;
  // Puts a message into the account's mailbox (its id is the mailbox's).
  virtual void addMail(const platform::Json& message) = 0;
  // The messages not yet delivered, oldest first, each with its id.
  virtual std::vector<platform::Json> undeliveredMail() = 0;
  // {hash, tests}.
  virtual platform::Json abRecord() = 0;
  virtual std::string news() = 0;
  // The game-data bundles, when configured: {spec tables..., lang, hash} and {missions, hash}.
  virtual const platform::Json* specBundle() const = 0;
  virtual const platform::Json* missionBundle() const = 0;
  // The server's own reward list for a row, when its tables have the row.
  virtual const platform::Json* rewardsOf(RewardTable table, std::string_view id) const = 0;
  virtual void warn(std::string_view line) = 0;
  // The server's seed (0 without one): seeded places and forecasts repeat with it.
  virtual std::uint64_t seed() const = 0;
  // The data folder's place list and fixed forecast, when given.
  virtual const platform::Json* placeFixture() const = 0;
  virtual const platform::Json* weatherFixture() const = 0;
  // A game-data table the rules read ("agencyRank", "characters", "items", "skillCashCost",
  // "characterEarnings", "loginBonuses", "xpTable", "missionShop"):
  // the bundle's, else the shipped one; null when the server has neither.
  virtual const platform::Json* ruleTable(std::string_view) const { return nullptr; }
  // Whether the server answers the developer-only actions.
  virtual bool developer() const { return false; }
  // The account a game-network id ("gameCenter" or "googlePlay") is linked to; nothing when
  // it is free.
  virtual std::optional<std::int64_t> linkedAccount(std::string_view /*provider*/,
                                                    std::string_view /*networkId*/) {
    return std::nullopt;
  }
  // Links a free game-network id to this account; false when there is no place to keep it.
  virtual bool linkToAccount(std::string_view /*provider*/, std::string_view /*networkId*/) {
    return false;
  }
  // Another account's record as stored; nothing for an unknown id.
  virtual std::optional<platform::Json> otherPlayer(std::int64_t) const { return std::nullopt; }
  // The data folder's coupons (code -> {reward} or {rewards}), when given.
  virtual const platform::Json* couponFixture() const { return nullptr; }
  // Marks the coupon used by this account; false when it was used before.
  virtual bool useCoupon(std::string_view) { return false; }

  // Another account, for mail and alliances. A message put into its mailbox (its id is the
  // mailbox's).
  virtual void addMailTo(std::int64_t /*otherId*/, const platform::Json& /*message*/) {}
  // A message of this account's own mailbox, delivered or not, with its id; nothing for an
  // unknown id or another account's message.
  virtual std::optional<platform::Json> ownMail(std::int64_t /*mailId*/) { return std::nullopt; }
  // Rewrites a message of this account's own mailbox (without its id).
  virtual void updateOwnMail(std::int64_t /*mailId*/, const platform::Json& /*message*/) {}
  virtual void markDelivered(std::int64_t /*mailId*/) {}
  // Another account's last activity (ms); nothing for an unknown id.
  virtual std::optional<std::int64_t> lastActiveOf(std::int64_t) const { return std::nullopt; }
  // Writes another account's record (never this account's: that is the context's).
  virtual void saveOtherPlayer(std::int64_t /*otherId*/, const platform::Json& /*player*/) {}
  // Drops a link of any provider; whether there was one.
  virtual bool unlink(std::string_view /*provider*/, std::string_view /*externalId*/) {
    return false;
  }
  // Keeps a player's report of a message for the operators.
  virtual void keepReport(const platform::Json& /*report*/) {}
  // Books a store transaction id with its product, once for all accounts.
  virtual PurchaseBooking bookPurchase(std::string_view /*transactionId*/,
                                       std::string_view /*productId*/) {
    return PurchaseBooking::Unavailable;
  }
  // Test switch: the store's receipts are taken as not genuine.
  virtual bool receiptsRejected() const { return false; }
  // The public key the desktop networks' and store's proofs are checked with (hexadecimal);
  // with none, no proof holds.
  virtual std::string proofKey() const { return {}; }
};

struct ActionContext {
  std::int64_t accountId = 0;
  std::int64_t now = 0;
  platform::Json& player;
  const platform::Json& payload;  // always an object
  ActionServices& services;
  // Set by an action whose payload cannot be booked at all (not a refusal the rules foresee):
  // why, for the log and the 400 reply. Whatever the action changed is rolled back.
  std::optional<std::string> badInput = std::nullopt;
  // Set by an action that answers the record as it leaves it, under its result's "player",
  // and leaves that member out: the server then encodes the record once, for the store and the
  // reply alike, instead of copying, checking and encoding it twice.
  bool resultHoldsPlayer = false;
};

using Action = std::function<std::optional<platform::Json>(ActionContext&)>;

class ActionTable {
 public:
  void add(std::string service, std::string action, Action run);
  // Leaves the pair unanswered, as a server without that action would be.
  void remove(std::string_view service, std::string_view action);
  const Action* find(std::string_view service, std::string_view action) const;

 private:
  std::map<std::pair<std::string, std::string>, Action> actions_;
};

// The actions this server answers; every other request of the catalogue answers 501.
ActionTable builtInActions();

}  // namespace vostrel::server
