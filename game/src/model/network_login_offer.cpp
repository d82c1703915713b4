/*
 * Asks the player to log in to the game network and answers with the ids to send, or with {} when
 * there are none. The question, the login and loggedIn follow one another, each started from the
 * callback before it. The question's and the login's callbacks check the lifetime watch first, so
 * if the offer is gone by then onComplete is never called.
 */
#include "model/network_login_offer.hpp"

#include <utility>

#include "core/i18n.hpp"
#include "protocol/proofs.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kGameCenterId = "gameCenterId";
constexpr const char* kGooglePlayId = "googlePlayId";

}  // namespace

void NetworkLoginOffer::offer(std::function<void(const GameNetworkIds&)> onComplete) {
  const auto none = [onComplete] {
    if (onComplete) onComplete(GameNetworkIds::object());
  };
  if (uses_.skipAchievement || !uses_.network || uses_.kind == GameNetworkKind::None ||
      !uses_.confirm) {
    none();
    return;
  }
  const std::string question =
      L(kNetworkLoginQuestion, Json{{"gnName", uses_.network->getNetworkName()}});
  const platform::Watch alive = lifetime_.watch();
  uses_.confirm(question, [this, alive, none, onComplete](bool ok) {
    if (!alive.alive()) return;
    if (!ok) {
      none();
      return;
    }
    // The network pointer was tested before the question and is used again only now, so it must
    // stay valid while the dialog is open.
    uses_.network->login(uses_.achievements ? uses_.achievements() : Json(),
                         [this, alive, onComplete](const std::optional<Json>& player) {
                           if (alive.alive()) loggedIn(player, onComplete);
                         });
  });
}

void NetworkLoginOffer::loggedIn(const std::optional<Json>& player,
                                 const std::function<void(const GameNetworkIds&)>& onComplete) {
  const Json id = player && player->is_object() ? player->value("playerID", Json()) : Json();
  if (id.is_string() && !id.get_ref<const std::string&>().empty()) {
    // The kind None was turned away in offer, so whatever is not Game Center goes out as
    // googlePlayId.
    const char* key = uses_.kind == GameNetworkKind::GameCenter ? kGameCenterId : kGooglePlayId;
    Json ids{{key, id}};
    // The network's proof of the id goes with it: the server takes no id without one.
    const std::string proof(protocol::kNetworkProofField);
    if (const auto it = player->find(proof); it != player->end()) ids[proof] = *it;
    if (onComplete) onComplete(ids);
    return;
  }
  if (uses_.kind == GameNetworkKind::GameCenter) {
    if (onComplete) onComplete(GameNetworkIds::object());
    return;
  }
  // Off Game Center the empty answer comes through the timer, not from inside the login's
  // callback.
  uses_.timers.start(
      kNoNetworkPlayerDelayMs,
      [onComplete](const platform::TimerEvent&) {
        if (onComplete) onComplete(GameNetworkIds::object());
      },
      1, lifetime_.watch());
}

}  // namespace vostrel
