#pragma once
// The proofs the desktop's game network, social network and store give with what they claim,
// so that the game server can check them: the player's id, the profile id (inside the social
// token) and each receipt, signed with the private key of the setting below. Without a key
// nothing is signed, and the server takes none of those claims.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings.hpp"
#include "protocol/proofs.hpp"

namespace vostrel::dorvex {

// A secret: the Ed25519 private key, 64 hexadecimal digits
// (VOSTREL_SERVICES_DESKTOP_PROOF_KEY); the developer settings hold a default.
inline constexpr std::string_view kDesktopProofKeySetting = "services.desktop.proofKey";

class ProofSigner {
 public:
  ProofSigner() = default;
  // `now`: the game's synchronised clock (ms), which the server's freshness test reads against
  // its own.
  ProofSigner(Secret key, std::function<std::int64_t()> now)
      : key_(std::move(key)), now_(std::move(now)) {}

  bool ready() const { return !key_.reveal().empty() && now_ != nullptr; }
  // The id signed now; nothing without a usable key.
  std::optional<protocol::IdProof> proveId(std::string_view kind, std::string_view id) const;
  std::optional<std::string> signReceipt(std::string_view productId,
                                         std::string_view transactionId) const;

 private:
  Secret key_;
  std::function<std::int64_t()> now_;
};

// The signer of the settings' key; one without a key when the setting is missing.
ProofSigner proofSignerOf(const Settings& settings, std::function<std::int64_t()> now);

}  // namespace vostrel::dorvex
