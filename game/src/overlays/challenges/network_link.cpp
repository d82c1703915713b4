#include "overlays/challenges/network_link.hpp"

#include "core/i18n.hpp"
#include "platform/log.hpp"
#include "protocol/proofs.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kResultField = "result";
constexpr const char* kLinkIdField = "linkId";
constexpr const char* kPlayerIdField = "playerID";

// A link id names this account's network id only as that very text: another account's link
// comes back as that account's number, which no id text stands for.
bool namesStoredId(const Json& linkId, const std::optional<std::string>& stored) {
  return stored && linkId.is_string() && linkId.get_ref<const std::string&>() == *stored;
}

}  // namespace

const char* networkIdKey(GameNetworkKind kind) {
  return kind == GameNetworkKind::GameCenter ? "gameCenterId" : "googlePlayId";
}

void GameNetworkLink::start() {
  const platform::Watch alive = lifetime_.watch();
  uses_.network.login(uses_.game.achievements().getAchievementAll(),
                      [this, alive](const std::optional<Json>& player) {
                        if (alive.alive()) loggedIn(player);
                      });
}

void GameNetworkLink::loggedIn(const std::optional<Json>& player) {
  // A failed login has said what it had to say (the network's own alert, or nothing).
  if (!player || !player->is_object()) return;
  const Json id = player->value(kPlayerIdField, Json());
  if (!id.is_string() || id.get_ref<const std::string&>().empty()) return;
  const std::string playerId = id.get<std::string>();
  std::optional<std::string> stored = uses_.game.getPlayerGameNetworkId();
  if (stored && stored->empty()) stored.reset();
  if (stored && *stored != playerId) {
    accountError(L(kAttachedElsewhereText));
    return;
  }
  Json payload{{networkIdKey(uses_.kind), playerId}};
  const std::string proof(protocol::kNetworkProofField);
  if (const auto it = player->find(proof); it != player->end()) payload[proof] = *it;
  const platform::Watch alive = lifetime_.watch();
  uses_.client.request(kLinkService, kLinkAction, std::move(payload),
                       [this, alive, playerId, stored](const pelkora::Outcome& outcome) {
                         if (alive.alive()) answered(playerId, stored, outcome);
                       });
}

void GameNetworkLink::answered(const std::string& playerId,
                               const std::optional<std::string>& stored,
                               const pelkora::Outcome& outcome) {
  if (!outcome.ok()) {
    accountError(L(kLinkErrorText) + outcome.error);
    return;
  }
  const Json result = outcome.reply.is_object() ? outcome.reply.value(kResultField, Json()) : Json();
  if (result.is_null()) {
    // A new link: this account now carries the network's id.
    uses_.game.setPlayerGameNetworkId(playerId);
    linkStands();
    return;
  }
  if (result.is_object() && namesStoredId(result.value(kLinkIdField, Json()), stored)) {
    linkStands();
    return;
  }
  platform::print("WARN", "gameNetwork:link", result.dump());
  accountError(L(kAttachedElsewhereText));
}

void GameNetworkLink::linkStands() {
  uses_.game.setGameNetworkLoggedIn(uses_.network.isLoggedIn());
  uses_.network.showAchievements({});
}

void GameNetworkLink::accountError(const std::string& text) {
  uses_.ui.alert(Json(text));
  uses_.network.logout();
  uses_.game.setGameNetworkLoggedIn(false);
}

}  // namespace vostrel::overlays
