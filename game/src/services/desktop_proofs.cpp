/*
 * Signs ids and receipts with the key from the settings. Both methods ask ready() first and return
 * nullopt without a key or clock; a key the protocol functions reject gives nullopt too, with a
 * WARN.
 */
#include "services/desktop_proofs.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dorvex {

std::optional<protocol::IdProof> ProofSigner::proveId(std::string_view kind,
                                                      std::string_view id) const {
  if (!ready()) return std::nullopt;
  // Calling an empty std::function throws, so now_() relies on the ready() test above.
  auto proof = protocol::proveId(key_.reveal(), kind, id, now_());
  // The setting's name only: the value is a secret.
  if (!proof) platform::print("WARN", "proofs", "the setting is no key:", kDesktopProofKeySetting);
  return proof;
}

std::optional<std::string> ProofSigner::signReceipt(std::string_view productId,
                                                    std::string_view transactionId) const {
  if (!ready()) return std::nullopt;
  auto signature = protocol::signReceipt(key_.reveal(), productId, transactionId);
  if (!signature) {
    platform::print("WARN", "proofs", "the setting is no key:", kDesktopProofKeySetting);
  }
  return signature;
}

ProofSigner proofSignerOf(const Settings& settings, std::function<std::int64_t()> now) {
  // A default signer has no clock, so its ready() is false and it signs nothing.
  if (!settings.has(kDesktopProofKeySetting)) return {};
  return ProofSigner(settings.secret(kDesktopProofKeySetting), std::move(now));
}

}  // namespace vostrel::dorvex
