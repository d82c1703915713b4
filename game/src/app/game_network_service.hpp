#pragma once
// The desktop's game network, kept for the process like the other device services: the local
// network in the data root's documents folder, its player's id from the device id, and the
// setting that refuses every login (for tests). Each application start lends the Game the
// service and then starts it with the "achievements" rows, the player's wish to be logged in
// and the achievement records, so that a player who logged in once is logged in again.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/info.hpp"
#include "core/settings.hpp"
#include "core/storage.hpp"
#include "model/game.hpp"
#include "platform/files.hpp"
#include "services/desktop_game_network.hpp"
#include "services/game_network.hpp"
#include "ui/ui.hpp"

namespace vostrel::app {

// "true": every login to the game network fails (VOSTREL_SERVICES_GAME_NETWORK_REFUSE_LOGIN).
inline constexpr std::string_view kRefuseGameNetworkLoginSetting =
    "services.gameNetwork.refuseLogin";
// The game-data table of the achievement rows the network mirrors.
inline constexpr std::string_view kGameNetworkAchievementTable = "achievements";

struct GameNetworkServiceSetup {
  const platform::Folders& folders;
  std::string deviceId;
  const Settings& settings;
  const BuildInfo& info;
  ui::Ui& ui;  // the network's alerts
  // The game's synchronised clock (ms), which stamps the network's proof of the player's id.
  std::function<std::int64_t()> now{};
};

class GameNetworkService {
 public:
  explicit GameNetworkService(const GameNetworkServiceSetup& setup);
  GameNetworkService(const GameNetworkService&) = delete;
  GameNetworkService& operator=(const GameNetworkService&) = delete;

  dorvex::GN& network() { return gn_; }
  dorvex::DesktopGameNetwork& backend() { return backend_; }

  // What the Game is given: the unlocks go to this network.
  GameAchievementUses achievementUses() { return {.skipAchievement = skip_, .gameNetwork = &gn_}; }
  // The network player's alias, which the default player name starts from.
  std::function<std::string()> aliasSource();
  // GN's init with the game's rows, the player's login wish and records; false with the build
  // setting skipAchievement on.
  bool start(Game& game, Storage& storage);

 private:
  bool skip_;
  dorvex::DesktopGameNetwork backend_;
  dorvex::GN gn_;
};

}  // namespace vostrel::app
