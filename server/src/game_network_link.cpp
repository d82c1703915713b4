#include "game_network_link.hpp"

#include <string>
#include <string_view>

#include "proof_checks.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

constexpr std::string_view kLinkId = "linkId";

struct NetworkField {
  std::string_view payloadKey;  // also the key in the record's account
  std::string_view provider;    // as the links are kept
};

constexpr NetworkField kNetworks[] = {{"gameCenterId", "gameCenter"},
                                      {"googlePlayId", "googlePlay"}};

struct NetworkClaim {
  const NetworkField* network = nullptr;
  std::string id;
};

// The one id the payload names; nothing when it names none, both, or one that is no short,
// non-empty text.
std::optional<NetworkClaim> claimOf(const Json& payload) {
  std::optional<NetworkClaim> claim;
  for (const NetworkField& network : kNetworks) {
    const auto it = payload.find(network.payloadKey);
    if (it == payload.end() || it->is_null()) continue;
    if (claim || !it->is_string()) return std::nullopt;
    const std::string& id = it->get_ref<const std::string&>();
    if (id.empty() || id.size() > kGameNetworkIdMaxBytes) return std::nullopt;
    claim = NetworkClaim{&network, id};
  }
  return claim;
}

Json& accountOf(Json& player) {
  Json& account = player["account"];
  if (!account.is_object()) account = Json::object();
  return account;
}

}  // namespace

std::optional<Json> userAddGameNetworkAccount(ActionContext& context) {
  const std::string who = "addGameNetworkAccount of account " + std::to_string(context.accountId);
  const std::optional<NetworkClaim> claim = claimOf(context.payload);
  if (!claim) {
    context.services.warn(who + ": no single game-network id, refused");
    return Json::object();
  }
  // An unproven claim links nothing and names no account.
  if (!idProofHolds(context, protocol::kGameNetworkProof, claim->id,
                    protocol::idProofOf(context.payload.value(protocol::kNetworkProofField, Json())),
                    who)) {
    return Json::object();
  }
  const std::string key(claim->network->payloadKey);
  Json& account = accountOf(context.player);

  if (const auto owner = context.services.linkedAccount(claim->network->provider, claim->id)) {
    if (*owner != context.accountId) {
      context.services.warn(who + ": the id is linked to another account");
      return Json{{kLinkId, *owner}};
    }
    if (!account.value(key, Json()).is_string()) account[key] = claim->id;
    return Json{{kLinkId, claim->id}};
  }

  // One id per network and account: a second one would let the account be found by either.
  const Json& held = account.value(key, Json());
  if (held.is_string() && !held.get_ref<const std::string&>().empty() && held != claim->id) {
    context.services.warn(who + ": the account has another id of this network, kept");
    return Json{{kLinkId, held}};
  }
  if (!context.services.linkToAccount(claim->network->provider, claim->id)) {
    context.services.warn(who + ": the link cannot be kept, refused");
    return Json::object();
  }
  account[key] = claim->id;
  return std::nullopt;
}

}  // namespace vostrel::server
