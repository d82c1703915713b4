#pragma once
// Proofs of the desktop's own networks and store, which the local server checks before it
// trusts what they claim: a game-network player id, a social-network profile id (its token)
// and a store receipt. Each is an Ed25519 signature (through OpenSSL) made with the private
// key the game holds and checked with the public key the server holds; keys are 32 bytes
// written as 64 hexadecimal digits. The game network and the social network sign their id
// with a salt and a timestamp, so that a proof is fresh for kProofFreshnessMs; a receipt signs
// its product and transaction id, which the server books once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace protocol {

// What each proof is for; a proof of one kind is none of another.
inline constexpr std::string_view kGameNetworkProof = "gameNetwork";
inline constexpr std::string_view kSocialProof = "socialNetwork";
inline constexpr std::string_view kReceiptProof = "storeReceipt";

// A fresh proof is at most this far from the server's time, either way.
inline constexpr std::int64_t kProofFreshnessMs = 10 * 60 * 1000;
inline constexpr std::size_t kProofSaltBytes = 16;

// The key derived from a private key; nothing when the text is no key.
std::optional<std::string> proofPublicKey(std::string_view privateKeyHex);

// The signed bytes: the kind, then every part, each as its length, ":" and its bytes.
std::string proofMessage(std::string_view kind, const std::vector<std::string_view>& parts);
// The signature in hexadecimal; nothing when the key is no key.
std::optional<std::string> signProof(std::string_view privateKeyHex, std::string_view message);
// Whether the signature is the key's over the message; false for any malformed text.
bool proofSigned(std::string_view publicKeyHex, std::string_view message,
                 std::string_view signatureHex);

// An id's proof: the salt (hexadecimal), the time it was made (Unix ms) and the signature over
// the id, the time's decimal text and the salt.
struct IdProof {
  std::string salt;
  std::int64_t timestamp = 0;
  std::string signature;
};

// Signs the id with a fresh salt; nothing when the key is no key.
std::optional<IdProof> proveId(std::string_view privateKeyHex, std::string_view kind,
                               std::string_view id, std::int64_t timestamp);

enum class ProofVerdict { Holds, Missing, Forged, Stale };
std::string_view verdictName(ProofVerdict verdict);
// A missing proof, one whose signature is not the key's over this id, or one made too far
// from `now`, does not hold.
ProofVerdict checkIdProof(std::string_view publicKeyHex, std::string_view kind,
                          std::string_view id, const std::optional<IdProof>& proof,
                          std::int64_t now);

// On the wire, the game network's proof is the record {salt, timestamp, signature} of the
// field `networkProof`, beside the id.
inline constexpr std::string_view kNetworkProofField = "networkProof";
platform::Json idProofRecord(const IdProof& proof);
// Nothing unless the record has exactly that shape, with hexadecimal texts of their sizes.
std::optional<IdProof> idProofOf(const platform::Json& record);

// The desktop social network's token is its proof written as one text: timestamp "." salt "."
// signature.
std::string idProofToken(const IdProof& proof);
std::optional<IdProof> idProofOfToken(std::string_view token);

// A receipt's signature: over the product id and the store's transaction id.
std::optional<std::string> signReceipt(std::string_view privateKeyHex, std::string_view productId,
                                       std::string_view transactionId);
bool receiptSigned(std::string_view publicKeyHex, std::string_view productId,
                   std::string_view transactionId, std::string_view signatureHex);

}  // namespace protocol
