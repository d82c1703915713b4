/*
 * Checks a proof in two steps, first by its signature and time, then by the account linked to that
 * signature, and writes the link only when both pass.
 */
#include "proof_checks.hpp"

#include <string>

namespace vostrel::server {

bool idProofHolds(ActionContext& context, std::string_view kind, std::string_view id,
                  const std::optional<protocol::IdProof>& proof, std::string_view who) {
  const protocol::ProofVerdict verdict =
      protocol::checkIdProof(context.services.proofKey(), kind, id, proof, context.now);
  if (verdict != protocol::ProofVerdict::Holds) {
    context.services.warn(std::string(who) + ": the proof is " +
                          std::string(protocol::verdictName(verdict)) + ", refused");
    return false;
  }
  const auto user = context.services.linkedAccount(kUsedProof, proof->signature);
  if (user && *user != context.accountId) {
    context.services.warn(std::string(who) + ": the proof was used by another account, refused");
    return false;
  }
  // The same account may present its proof again: the link is there already, so it is neither
  // refused nor written twice.
  if (!user) context.services.linkToAccount(kUsedProof, proof->signature);
  return true;
}

}  // namespace vostrel::server
