/*
 * Applies rewards to the player's cash, boosts, items, characters and mission keys, and makes the
 * server requests for coupons, the roulette and boost purchases. Coupon and roulette rewards go as
 * a list through getRewards to grant, which completes entries in place, so the reward handed back
 * is read from that list afterwards. Boosts are stored as end times: activateBoost moves an end,
 * and getBoosts turns the ends into time left. Request callbacks hold this, so the object must
 * outlive its pending requests.
 */
#include "model/rewards.hpp"

#include <optional>
#include <utility>

#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

// Null counts as absent, so an entry with "cash" null and an item is granted as an item.
bool has(const Json& record, std::string_view key) { return !util::member(record, key).is_null(); }

// A number loses its fraction: 7 and 7.9 both give "7".
std::string keyText(const Json& key) {
  if (key.is_string()) return key.get<std::string>();
  if (key.is_number()) return std::to_string(key.get<std::int64_t>());
  return key.dump();
}

const Json kErrorRecord = Json{{"isError", "error"}};
constexpr std::string_view kAlreadyBoosted = "already boosted";
constexpr std::string_view kNotEnoughCash = "not enough cash";
// The server refuses a boost (already running, short of cash there) with no result at all.
constexpr std::string_view kBoostRefused = "boost refused";

}  // namespace

void Rewards::getRewards(Json& rewards) {
  // Anything but an array is left alone; tradeInCoupon relies on this when a reply holds no reward
  // and its list is still null.
  if (!rewards.is_array()) return;
  for (Json& entry : rewards) grant(entry);
}

// Presence picks the branch, not validity: cash that is no number grants nothing, and an item
// beside it is not looked at.
void Rewards::grant(Json& entry) {
  if (has(entry, "cash")) {
    const Json& cash = entry["cash"];
    if (cash.is_number()) uses_.player.addCash(cash.get<std::int64_t>());
    return;
  }
  if (has(entry, "entryBoost")) {
    // A numeric duration that came with the entry is kept. Otherwise it is filled in before
    // activateBoost reads it: 30 minutes become 30 * 60000 = 1800000 ms.
    if (!util::member(entry, "duration").is_number())
      entry["duration"] = static_cast<std::int64_t>(uses_.boostMinutes()) * kMsPerMinute;
    const Json& kind = entry["entryBoost"];
    if (kind.is_number()) activateBoost(kind.get<int>(), entry["duration"].get<std::int64_t>());
    return;
  }
  if (has(entry, "item")) {
    const InventoryEntry item = InventoryEntry::fromJson(entry["item"]);
    uses_.logDesign("item:reward:" + (item.id ? std::to_string(*item.id) : std::string()));
    // The made item only supplies the name and description to show. If none can be made the entry
    // stays as it came, and the item is added to the inventory all the same.
    if (const std::optional<ItemRecord> made = uses_.inventory.makeItem(item)) {
      Json shown = item.toJson();
      shown["name"] = made->name;
      shown["description"] = made->description;
      entry["item"] = std::move(shown);
    }
    uses_.inventory.addItem(item);
    return;
  }
  // A recruit also brings a mission key named by the character's id: character 12 is stored in the
  // roster, then "12" as a key.
  if (has(entry, "character")) {
    const CharacterBase base = CharacterBase::fromStored(entry["character"]);
    const std::string id = std::to_string(base.charId);
    uses_.logDesign("character:recruit:" + id);
    uses_.roster.updateCharacter(base);
    uses_.logDesign("keys:add:" + id);
    uses_.storeMissionKey(id);
    return;
  }
  if (has(entry, "key")) {
    const std::string key = keyText(entry["key"]);
    uses_.logDesign("keys:add:" + key);
    uses_.storeMissionKey(key);
  }
}

void Rewards::tradeInCoupon(const std::string& coupon, Reply onComplete) {
  uses_.request("user", "collectCoupon", Json{{"coupon", coupon}},
                [this, onComplete = std::move(onComplete)](const std::string& err,
                                                           const Json& result) {
                  if (!err.empty() || !result.is_object()) {
                    if (onComplete) onComplete(kErrorRecord);
                    return;
                  }
                  Json granted;
                  if (has(result, "reward")) {
                    granted = Json::array({result["reward"]});
                  } else if (util::member(result, "rewards").is_array()) {
                    granted = result["rewards"];
                  }
                  getRewards(granted);
                  if (!onComplete) return;
                  // A "rewards" list is granted in full but answered with {}. Index 0 exists on
                  // the other path, because a single reward was wrapped into the list above.
                  onComplete(has(result, "reward") ? granted[0] : Json::object());
                });
}

void Rewards::setNextRewardTime(std::int64_t time) {
  uses_.player.edit([&](Json& record) { record["stats"]["nextRouletteTime"] = time; });
}

void Rewards::collectBonusRouletteReward(const Json& playInfo, Reply onComplete) {
  // The fake reply is only handed over: no request is sent and the boost in it is not started.
  if (uses_.devFakeRoulette) {
    uses_.alert("Fake rewards", [onComplete = std::move(onComplete)] {
      if (onComplete) onComplete(Json{{"reward", {{"entryBoost", 1}}}});
    });
    return;
  }
  uses_.request("user", "collectBonusRouletteReward", Json{{"playInfo", playInfo}},
                [this, onComplete = std::move(onComplete)](const std::string& err,
                                                           const Json& result) {
                  if (!err.empty() || !result.is_object()) {
                    if (onComplete) onComplete(kErrorRecord);
                    return;
                  }
                  // The reply is copied because its reward is replaced by the granted form; its
                  // other fields reach the caller unchanged.
                  Json reply = result;
                  if (has(reply, "reward")) {
                    Json granted = Json::array({reply["reward"]});
                    getRewards(granted);
                    reply["reward"] = granted[0];
                  }
                  if (onComplete) onComplete(reply);
                });
}

std::map<std::string, std::int64_t> Rewards::getBoosts() const {
  std::map<std::string, std::int64_t> boosts;
  const Json& running = util::member(util::member(uses_.player.player(), "items"), "entryBoosts");
  if (!running.is_object()) return boosts;
  const std::int64_t now = uses_.now();
  // With now at 1000, an end of 61000 leaves 60000 ms, while an end of 1000 or earlier gives 0. An
  // end that is no number counts as long past.
  for (const auto& [kind, end] : running.items()) {
    const std::int64_t until = end.is_number() ? end.get<std::int64_t>() : 0;
    boosts[kind] = now < until ? until - now : 0;
  }
  return boosts;
}

// 0 stands for a kind without an entry as well as for an expired one.
std::int64_t Rewards::getBoost(int kind) const {
  const auto boosts = getBoosts();
  const auto it = boosts.find(std::to_string(kind));
  return it == boosts.end() ? 0 : it->second;
}

void Rewards::activateBoost(int kind, std::int64_t duration) {
  const std::string key = std::to_string(kind);
  const std::int64_t now = uses_.now();
  uses_.player.edit([&](Json& record) {
    Json& boosts = record["items"]["entryBoosts"];
    if (!boosts.is_object()) boosts = Json::object();
    const Json& end = util::member(boosts, key);
    // A running boost grows from its end: now 1000, end 4000 and duration 5000 give 9000. An end
    // already past is first raised to now, so an old end of 400 gives 6000 and the idle time is
    // not taken off the new boost.
    std::int64_t until = end.is_number() ? end.get<std::int64_t>() : now;
    if (until < now) until = now;
    boosts[key] = until + duration;
  });
}

void Rewards::buyBoost(int kind, std::int64_t cost, BoostDone onComplete) {
  if (getBoost(kind) > 0) {
    uses_.alert("Already boosted", [onComplete = std::move(onComplete)] {
      if (onComplete) onComplete(std::string(kAlreadyBoosted), Json());
    });
    return;
  }
  // Cash equal to the cost is enough. No alert is shown for a shortage; the caller gets the error
  // at once.
  if (uses_.player.getCash() < cost) {
    if (onComplete) onComplete(std::string(kNotEnoughCash), Json());
    return;
  }
  uses_.request("user", "buyBoost", Json{{"boost", std::to_string(kind)}},
                [this, kind, cost, onComplete = std::move(onComplete)](const std::string& err,
                                                                       const Json& result) {
                  const Json& duration = util::member(result, "duration");
                  // The duration is the sign of a completed purchase. Cash and boost stay
                  // untouched until it has arrived, so a refused or failed request costs nothing.
                  // The cost taken is the caller's, the duration the server's.
                  if (err.empty() && !duration.is_number()) {
                    if (onComplete) onComplete(std::string(kBoostRefused), result);
                    return;
                  }
                  if (err.empty()) {
                    uses_.player.removeCash(cost);
                    activateBoost(kind, duration.get<std::int64_t>());
                  }
                  if (onComplete) onComplete(err, result);
                });
}

}  // namespace vostrel
