#pragma once
// "user" "addGameNetworkAccount": ties the player's game-network id (`gameCenterId` or
// `googlePlayId`, exactly one of them) to the calling account.
//   - a free id is linked to this account and written into its record; the reply has no
//     result, which the client reads as "linked";
//   - an id linked to this account answers {linkId: that id};
//   - an id linked to another account answers {linkId: that account's id} and is left there;
//   - an account already tied to another id of the same network keeps it and answers
//     {linkId: the id it has}.
// The id counts only with its `networkProof` (the desktop network's signature over it, fresh
// and used by no other account). A payload that names no id, or both, or an id that is not a
// short text, or one without such a proof, answers an empty result: never the "no result" of a
// new link, and never another account's id.
#include <cstddef>
#include <optional>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

inline constexpr std::size_t kGameNetworkIdMaxBytes = 256;

std::optional<platform::Json> userAddGameNetworkAccount(ActionContext& context);

}  // namespace vostrel::server
