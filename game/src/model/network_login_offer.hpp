#pragma once
// The game-network login offered before a new account is made, so that the server can tie the
// account to the network's id: the question, the network's login and the ids it yields. This
// platform takes the Android path with its own network: the id travels as "googlePlayId", and
// the question names the network by its name ("Game Network").
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/player_model.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "services/game_network.hpp"

namespace vostrel {

inline constexpr std::string_view kNetworkLoginQuestion =
    "Login with %(gnName)s to unlock Achievments & simple recovery of your account";
// A login that yields nothing answers this much later on Android.
inline constexpr double kNoNetworkPlayerDelayMs = 1;

struct NetworkLoginOfferUses {
  // None: there is no network to log in to, and no ids.
  dorvex::GN* network = nullptr;
  GameNetworkKind kind = GameNetworkKind::None;
  // The confirm dialog: true for OK.
  std::function<void(const std::string& question, std::function<void(bool ok)>)> confirm;
  platform::Timers& timers;
  // The player's achievement records, which the login pushes to the network.
  std::function<platform::Json()> achievements;
  bool skipAchievement = false;  // the build setting: no offer
};

class NetworkLoginOffer {
 public:
  explicit NetworkLoginOffer(NetworkLoginOfferUses uses) : uses_(std::move(uses)) {}
  NetworkLoginOffer(const NetworkLoginOffer&) = delete;
  NetworkLoginOffer& operator=(const NetworkLoginOffer&) = delete;

  // {gameCenterId} or {googlePlayId} with the network player's id, and its `networkProof`
  // when the network gave one; {} when skipped, refused, failed, or on a platform without a
  // network.
  void offer(std::function<void(const GameNetworkIds&)> onComplete);

 private:
  void loggedIn(const std::optional<platform::Json>& player,
                const std::function<void(const GameNetworkIds&)>& onComplete);

  NetworkLoginOfferUses uses_;
  platform::Lifetime lifetime_;  // the late answer reaches nobody once the offer is gone
};

}  // namespace vostrel
