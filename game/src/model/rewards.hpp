#pragma once
// Rewards granted outside a mission's own result (cash, a timed entry boost, an item, a
// recruited character, a mission key), the coupon trade-in and the bonus roulette that feed
// them, and the entry boosts: timed bonuses of one kind that the player buys in the lounge or
// wins. Running boosts are items.entryBoosts of the player record, kind (as text) -> end time
// (ms of the synchronised clock); an entry whose end has passed is expired and stays.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "model/inventory.hpp"
#include "model/player_record.hpp"
#include "model/roster.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

// The entry-boost kinds and their names ("boost-" + name is the icon).
inline constexpr std::array<std::string_view, 4> kEntryBoostNames{"attack", "defense", "health",
                                                                  "speed"};
inline constexpr int kFirstEntryBoost = 1;
inline constexpr int kLastEntryBoost = 4;

struct RewardsUses {
  PlayerRecord& player;
  Inventory& inventory;
  Roster& roster;
  std::function<std::int64_t()> now;  // the synchronised clock, ms
  std::function<int()> boostMinutes;  // the lounge's boost duration
  std::function<void(const std::string& event)> logDesign;
  std::function<void(const std::string& key)> storeMissionKey;
  ServerRequest request;
  // Shows a localised alert; onClosed runs when the player closes it.
  std::function<void(const std::string& text, std::function<void()> onClosed)> alert;
  bool devFakeRoulette = false;  // developer builds with devFakeLoginBonus on
};

class Rewards {
 public:
  using Reply = std::function<void(const platform::Json& reply)>;
  using BoostDone = std::function<void(const std::string& err, const platform::Json& result)>;

  static constexpr std::int64_t kMsPerMinute = 60000;
  static constexpr std::int64_t kRouletteOff = -1;

  explicit Rewards(RewardsUses uses) : uses_(std::move(uses)) {}

  // Grants each entry in order; only the first of cash, entryBoost, item, character, key an
  // entry holds counts. Entries come back with the filled-in boost duration and the made item.
  void getRewards(platform::Json& rewards);
  // Failures hand {isError "error"}; else the reply's reward, or {} when it had none.
  void tradeInCoupon(const std::string& coupon, Reply onComplete);
  // The bonus roulette is switched off.
  std::int64_t timeUntilNextRoulette() const { return kRouletteOff; }
  void setNextRewardTime(std::int64_t time);
  void collectBonusRouletteReward(const platform::Json& playInfo, Reply onComplete);

  // Each kind with an entry: ms left while it runs, else 0.
  std::map<std::string, std::int64_t> getBoosts() const;
  std::int64_t getBoost(int kind) const;
  // Extends a running boost; an expired or new one starts from now.
  void activateBoost(int kind, std::int64_t duration);
  // A running kind is refused after an alert with "already boosted"; too little cash fails
  // unsent with "not enough cash".
  void buyBoost(int kind, std::int64_t cost, BoostDone onComplete);

 private:
  void grant(platform::Json& entry);

  RewardsUses uses_;
};

}  // namespace vostrel
