#include "protocol/proofs.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <cstdlib>
#include <memory>

#include "platform/crypto.hpp"
#include "protocol/wire.hpp"

namespace protocol {

namespace {

using platform::Json;

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSignatureBytes = 64;
constexpr char kTokenSeparator = '.';
constexpr std::string_view kSaltField = "salt";
constexpr std::string_view kTimestampField = "timestamp";
constexpr std::string_view kSignatureField = "signature";

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `bytes` bytes written as hexadecimal digits, else nothing.
std::optional<std::string> bytesOfHex(std::string_view hex, std::size_t bytes) {
  if (hex.size() != 2 * bytes) return std::nullopt;
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) {
    const int high = hexValue(hex[2 * i]);
    const int low = hexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out[i] = static_cast<char>(high * 16 + low);
  }
  return out;
}

const unsigned char* unsignedBytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

Key privateKey(std::string_view hex) {
  const auto seed = bytesOfHex(hex, kKeyBytes);
  if (!seed) return nullptr;
  return Key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, unsignedBytes(*seed),
                                          seed->size()));
}

Key publicKey(std::string_view hex) {
  const auto raw = bytesOfHex(hex, kKeyBytes);
  if (!raw) return nullptr;
  return Key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, unsignedBytes(*raw), raw->size()));
}

std::vector<std::string_view> idParts(std::string_view id, const std::string& time,
                                      std::string_view salt) {
  return {id, time, salt};
}

std::optional<std::int64_t> timestampOf(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

bool isHexOf(std::string_view text, std::size_t bytes) {
  return bytesOfHex(text, bytes).has_value();
}

std::optional<IdProof> checkedShape(IdProof proof) {
  if (!isHexOf(proof.salt, kProofSaltBytes) || !isHexOf(proof.signature, kSignatureBytes) ||
      proof.timestamp < 0) {
    return std::nullopt;
  }
  return proof;
}

}  // namespace

std::optional<std::string> proofPublicKey(std::string_view privateKeyHex) {
  const Key key = privateKey(privateKeyHex);
  if (!key) return std::nullopt;
  std::string raw(kKeyBytes, '\0');
  std::size_t size = raw.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()),
                                  &size) != 1 ||
      size != kKeyBytes) {
    return std::nullopt;
  }
  return platform::toHex(raw);
}

std::string proofMessage(std::string_view kind, const std::vector<std::string_view>& parts) {
  std::string message;
  const auto add = [&message](std::string_view part) {
    message += std::to_string(part.size());
    message += ':';
    message += part;
  };
  add(kind);
  for (const std::string_view part : parts) add(part);
  return message;
}

std::optional<std::string> signProof(std::string_view privateKeyHex, std::string_view message) {
  const Key key = privateKey(privateKeyHex);
  const Context context(EVP_MD_CTX_new());
  if (!key || !context ||
      EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return std::nullopt;
  }
  std::string signature(kSignatureBytes, '\0');
  std::size_t size = signature.size();
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     unsignedBytes(message), message.size()) != 1 ||
      size != kSignatureBytes) {
    return std::nullopt;
  }
  return platform::toHex(signature);
}

bool proofSigned(std::string_view publicKeyHex, std::string_view message,
                 std::string_view signatureHex) {
  const auto signature = bytesOfHex(signatureHex, kSignatureBytes);
  const Key key = publicKey(publicKeyHex);
  const Context context(EVP_MD_CTX_new());
  if (!signature || !key || !context ||
      EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return false;
  }
  return EVP_DigestVerify(context.get(), unsignedBytes(*signature), signature->size(),
                          unsignedBytes(message), message.size()) == 1;
}

std::optional<IdProof> proveId(std::string_view privateKeyHex, std::string_view kind,
                               std::string_view id, std::int64_t timestamp) {
  IdProof proof{.salt = platform::toHex(platform::secureRandomBytes(kProofSaltBytes)),
                .timestamp = timestamp,
                .signature = {}};
  const std::string time = numberText(timestamp);
  auto signature = signProof(privateKeyHex, proofMessage(kind, idParts(id, time, proof.salt)));
  if (!signature) return std::nullopt;
  proof.signature = std::move(*signature);
  return proof;
}

std::string_view verdictName(ProofVerdict verdict) {
  switch (verdict) {
    case ProofVerdict::Holds: return "holds";
    case ProofVerdict::Missing: return "unsigned";
    case ProofVerdict::Forged: return "forged";
    case ProofVerdict::Stale: return "stale";
  }
  return "?";
}

ProofVerdict checkIdProof(std::string_view publicKeyHex, std::string_view kind,
                          std::string_view id, const std::optional<IdProof>& proof,
                          std::int64_t now) {
  if (!proof) return ProofVerdict::Missing;
  const std::string time = numberText(proof->timestamp);
  if (!proofSigned(publicKeyHex, proofMessage(kind, idParts(id, time, proof->salt)),
                   proof->signature)) {
    return ProofVerdict::Forged;
  }
  if (std::abs(now - proof->timestamp) > kProofFreshnessMs) return ProofVerdict::Stale;
  return ProofVerdict::Holds;
}

Json idProofRecord(const IdProof& proof) {
  return Json{{kSaltField, proof.salt},
              {kTimestampField, proof.timestamp},
              {kSignatureField, proof.signature}};
}

std::optional<IdProof> idProofOf(const Json& record) {
  if (!record.is_object() || record.size() != 3) return std::nullopt;
  const Json& salt = record.value(kSaltField, Json());
  const Json& signature = record.value(kSignatureField, Json());
  const std::optional<std::int64_t> timestamp = wholeId(record.value(kTimestampField, Json()));
  if (!salt.is_string() || !signature.is_string() || !timestamp) return std::nullopt;
  return checkedShape({.salt = salt.get<std::string>(),
                       .timestamp = *timestamp,
                       .signature = signature.get<std::string>()});
}

std::string idProofToken(const IdProof& proof) {
  return numberText(proof.timestamp) + kTokenSeparator + proof.salt + kTokenSeparator +
         proof.signature;
}

std::optional<IdProof> idProofOfToken(std::string_view token) {
  const std::size_t first = token.find(kTokenSeparator);
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = token.find(kTokenSeparator, first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto timestamp = timestampOf(token.substr(0, first));
  if (!timestamp) return std::nullopt;
  return checkedShape({.salt = std::string(token.substr(first + 1, second - first - 1)),
                       .timestamp = *timestamp,
                       .signature = std::string(token.substr(second + 1))});
}

std::optional<std::string> signReceipt(std::string_view privateKeyHex, std::string_view productId,
                                       std::string_view transactionId) {
  return signProof(privateKeyHex, proofMessage(kReceiptProof, {productId, transactionId}));
}

bool receiptSigned(std::string_view publicKeyHex, std::string_view productId,
                   std::string_view transactionId, std::string_view signatureHex) {
  return proofSigned(publicKeyHex, proofMessage(kReceiptProof, {productId, transactionId}),
                     signatureHex);
}

}  // namespace protocol
