#pragma once
// What the server takes of the desktop's proofs: an id's proof holds when the server's key
// signed it, it is fresh, and no other account used it before. A used proof is kept as a link
// of the account to its signature, so a copy sent from elsewhere proves nothing.
#include <optional>
#include <string_view>

#include "protocol/proofs.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

inline constexpr std::string_view kUsedProof = "usedProof";

// Whether the proof holds for this account, which it is then kept as used by; a refusal is
// logged under `who` with why (never the proof itself).
bool idProofHolds(ActionContext& context, std::string_view kind, std::string_view id,
                  const std::optional<protocol::IdProof>& proof, std::string_view who);

}  // namespace vostrel::server
