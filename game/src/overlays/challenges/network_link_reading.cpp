/*
 * Turns JSON of uncertain shape into typed values for the link and keeps no state between calls.
 * The login's id and the server's reply are read through field(), so a missing key or a record of
 * the wrong type becomes a null that the ordinary branches handle.
 */
#include "overlays/challenges/network_link_reading.hpp"

#include "protocol/proofs.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kResultField = "result";
constexpr const char* kLinkIdField = "linkId";
constexpr const char* kPlayerIdField = "playerID";

// Returns a reference, so the null it falls back on has to be static. A found value lives only as
// long as `record` does.
const Json& field(const Json& record, const char* key) {
  static const Json kNone;
  if (!record.is_object()) return kNone;
  const auto found = record.find(key);
  return found == record.end() ? kNone : *found;
}

// A link id names this account's network id only as that very text: another account's link
// comes back as that account's number, which no id text stands for.
bool namesStoredId(const Json& linkId, const std::optional<std::string>& stored) {
  return stored && linkId.is_string() && linkId.get_ref<const std::string&>() == *stored;
}

}  // namespace

const char* networkIdKey(GameNetworkKind kind) {
  return kind == GameNetworkKind::GameCenter ? "gameCenterId" : "googlePlayId";
}

std::optional<std::string> networkPlayerId(const std::optional<Json>& player) {
  if (!player) return std::nullopt;
  const Json& id = field(*player, kPlayerIdField);
  // The type is tested first because get_ref throws on a value that is not a string.
  if (!id.is_string() || id.get_ref<const std::string&>().empty()) return std::nullopt;
  return id.get<std::string>();
}

Json networkLinkPayload(GameNetworkKind kind, const std::string& playerId, const Json& player) {
  Json payload{{networkIdKey(kind), playerId}};
  const std::string proof(protocol::kNetworkProofField);
  if (player.is_object()) {
    // The proof is copied as it came; when the login has none, the key is left out and not sent as
    // null.
    if (const auto it = player.find(proof); it != player.end()) payload[proof] = *it;
  }
  return payload;
}

// With "A1" stored, a result of {"linkId": "A1"} is StoredLink, while {"linkId": 42} is Elsewhere.
// A reply that is no object, or whose result is null, reads as NewLink.
LinkAnswer linkAnswer(const Json& reply, const std::optional<std::string>& stored) {
  const Json& result = field(reply, kResultField);
  if (result.is_null()) return LinkAnswer::NewLink;
  if (namesStoredId(field(result, kLinkIdField), stored)) return LinkAnswer::StoredLink;
  return LinkAnswer::Elsewhere;
}

}  // namespace vostrel::overlays
