#pragma once
// The digests the game server checks: the account-creation hash, the request signature `$k`
// and the challenge answer, plus the request id. Every digest is the SHA-1, in lower-case hex,
// of its texts joined with nothing between them; numbers enter as their wire text. These
// shapes are the server's (weak as a signature over a few fields is), so they stay exactly so.
#include <string>
#include <string_view>

#include "core/random.hpp"

namespace vostrel::pelkora {

struct AccountHashes {
  std::string inner;  // of key, uuid, key, time, key
  std::string hash;   // of time, inner, key, uuid
};
AccountHashes accountHashes(std::string_view key, std::string_view uuid, std::string_view timeText);

struct SignedFields {
  std::string_view token;
  std::string_view requestId;  // the texts the query carries, before escaping
  std::string_view timeText;
  std::string_view uuid;
  std::string_view version;
  std::string_view service;
  std::string_view action;
};
// Of token, $r, $n, uuid, "/api/", version, "/", service, "/", action.
std::string requestSignature(const SignedFields& fields);

// Of nonce, cnonce, time, key.
std::string challengeAnswer(std::string_view nonce, std::string_view cnonce,
                            std::string_view timeText, std::string_view key);

// Two numbers from 100000 to 199999 joined by ".", from two fractions of the generator.
std::string newRequestId(Random& random);

}  // namespace vostrel::pelkora
