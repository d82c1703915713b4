#pragma once
// What the game-network link reads of the network's login and of the server's answer to
// "addGameNetworkAccount", and what it sends: pure, so that any answer can be tried on it.
#include <optional>
#include <string>

#include "model/player_model.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

// The payload key of a network's id.
const char* networkIdKey(GameNetworkKind kind);

// The network's player id in a login's answer (`playerID`): a text that is not empty. Nothing
// for a failed login or any other answer.
std::optional<std::string> networkPlayerId(const std::optional<platform::Json>& player);

// The link request: the id under the platform's key, with the login's proof when it has one.
platform::Json networkLinkPayload(GameNetworkKind kind, const std::string& playerId,
                                  const platform::Json& player);

enum class LinkAnswer {
  NewLink,     // no `result`: the account now carries the id
  StoredLink,  // the `result` names the id this account carries already
  Elsewhere,   // any other `result`: the id is another account's
};
// `stored` is the network id this account carries, if any.
LinkAnswer linkAnswer(const platform::Json& reply, const std::optional<std::string>& stored);

}  // namespace vostrel::overlays
