#pragma once
// The agency challenges' link to the game network: the network's login (handed the player's
// achievement records), then "user" "addGameNetworkAccount" straight through the game-server
// client, without the shield and spinner of the Game's requests, so that the server ties the
// network's player id to this account; once the link stands the game records the network's
// login state and the network's own achievements screen opens.
//
// The id travels under the platform's key ({gameCenterId} on iOS, {googlePlayId} elsewhere,
// the desktop's own network included) with the network's proof of it, without which the server
// links nothing. An account already tied to another id of this network, a server answer naming
// another link, or a failed request end in an alert, the network logged out and the login
// state recorded as false.
#include <optional>
#include <string>

#include "model/game.hpp"
#include "model/player_model.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "services/game_network.hpp"
#include "services/server_client/client.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kAttachedElsewhereText = "This account is attached to another play data";
inline constexpr const char* kLinkErrorText = "error ";
inline constexpr const char* kLinkService = "user";
inline constexpr const char* kLinkAction = "addGameNetworkAccount";

struct NetworkLinkUses {
  Game& game;
  dorvex::GN& network;
  GameNetworkKind kind;
  pelkora::Client& client;
  ui::Ui& ui;
};

class GameNetworkLink {
 public:
  explicit GameNetworkLink(NetworkLinkUses uses) : uses_(uses) {}
  GameNetworkLink(const GameNetworkLink&) = delete;
  GameNetworkLink& operator=(const GameNetworkLink&) = delete;

  // Runs the whole link; answers that come once this link is gone do nothing.
  void start();

 private:
  void loggedIn(const std::optional<platform::Json>& player);
  void answered(const std::string& playerId, const std::optional<std::string>& stored,
                const pelkora::Outcome& outcome);
  void linkStands();
  void accountError(const std::string& text);

  NetworkLinkUses uses_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::overlays
