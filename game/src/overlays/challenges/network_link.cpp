/*
 * Runs the link as a chain of callbacks: start() logs in, loggedIn() sends the request, and
 * answered() acts on the reply. The chain ends in linkStands() or accountError(), except that a
 * login without a usable id just stops it. Callbacks carry a watch on lifetime_ and test it before
 * they touch this object.
 */
#include "overlays/challenges/network_link.hpp"

#include "core/i18n.hpp"
#include "overlays/challenges/network_link_reading.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

}  // namespace

void GameNetworkLink::start() {
  const platform::Watch alive = lifetime_.watch();
  uses_.network.login(uses_.game.achievements().getAchievementAll(),
                      [this, alive](const std::optional<Json>& player) {
                        if (alive.alive()) loggedIn(player);
                      });
}

void GameNetworkLink::loggedIn(const std::optional<Json>& player) {
  // A failed login has said what it had to say (the network's own alert, or nothing).
  const std::optional<std::string> playerId = networkPlayerId(player);
  if (!playerId) return;
  std::optional<std::string> stored = uses_.game.getPlayerGameNetworkId();
  // An empty stored id counts as none. Kept as it is, it would differ from the network's id, which
  // is not empty, and the link would be refused below.
  if (stored && stored->empty()) stored.reset();
  if (stored && *stored != *playerId) {
    accountError(L(kAttachedElsewhereText));
    return;
  }
  const platform::Watch alive = lifetime_.watch();
  // The stored id is captured by value, so the reply is judged against the id the account carried
  // when the request went out.
  uses_.client.request(kLinkService, kLinkAction, networkLinkPayload(uses_.kind, *playerId, *player),
                       [this, alive, id = *playerId, stored](const pelkora::Outcome& outcome) {
                         if (alive.alive()) answered(id, stored, outcome);
                       });
}

void GameNetworkLink::answered(const std::string& playerId,
                               const std::optional<std::string>& stored,
                               const pelkora::Outcome& outcome) {
  if (!outcome.ok()) {
    accountError(L(kLinkErrorText) + outcome.error);
    return;
  }
  // Only a new link writes the id to the game; a stored link has it already.
  switch (linkAnswer(outcome.reply, stored)) {
    case LinkAnswer::NewLink:
      // This account now carries the network's id.
      uses_.game.setPlayerGameNetworkId(playerId);
      linkStands();
      return;
    case LinkAnswer::StoredLink:
      linkStands();
      return;
    case LinkAnswer::Elsewhere:
      platform::print("WARN", "gameNetwork:link",
                      platform::encodeJson(outcome.reply.value("result", Json())));
      accountError(L(kAttachedElsewhereText));
      return;
  }
}

void GameNetworkLink::linkStands() {
  // The state is asked of the network again, as it may have changed while the request ran.
  uses_.game.setGameNetworkLoggedIn(uses_.network.isLoggedIn());
  uses_.network.showAchievements({});
}

void GameNetworkLink::accountError(const std::string& text) {
  uses_.ui.alert(Json(text));
  uses_.network.logout();
  uses_.game.setGameNetworkLoggedIn(false);
}

}  // namespace vostrel::overlays
