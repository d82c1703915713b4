/*
 * Joins the given texts in a fixed order and hashes them through one helper, so the digests differ
 * only in their list of parts.
 */
#include "services/server_client/signing.hpp"

#include <cmath>
#include <initializer_list>

#include "platform/crypto.hpp"

namespace vostrel::pelkora {

namespace {

std::string sha1Of(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined += part;
  return platform::sha1Hex(joined);
}

}  // namespace

AccountHashes accountHashes(std::string_view key, std::string_view uuid,
                            std::string_view timeText) {
  AccountHashes out;
  // Comes first because the outer hash takes this digest in as hex text.
  out.inner = sha1Of({key, uuid, key, timeText, key});
  out.hash = sha1Of({timeText, out.inner, key, uuid});
  return out;
}

std::string requestSignature(const SignedFields& f) {
  return sha1Of({f.token, f.requestId, f.timeText, f.uuid, "/api/", f.version, "/", f.service, "/",
                 f.action});
}

std::string challengeAnswer(std::string_view nonce, std::string_view cnonce,
                            std::string_view timeText, std::string_view key) {
  return sha1Of({nonce, cnonce, timeText, key});
}

std::string newRequestId(Random& random) {
  const auto part = [&random] {
    // A fraction of 0.25 gives 125000; the upper bound holds as long as the fraction stays below
    // 1.
    return std::to_string(100000 + static_cast<long>(std::floor(100000 * random.uniform())));
  };
  // Drawn in its own statement because the operands of + have no fixed evaluation order.
  const std::string first = part();
  return first + "." + part();
}

}  // namespace vostrel::pelkora
