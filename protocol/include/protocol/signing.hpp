#pragma once
// The digests the game server checks: the account-creation hash, the request signature `$k`
// and the challenge answer, plus the shape of the request id. Every digest is the SHA-1, in
// lower-case hex, of its texts joined with nothing between them; numbers enter as their wire
// text. These shapes are the server's (weak as a signature over a few fields is), so they stay
// exactly so.
#include <string>
#include <string_view>

namespace protocol {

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

// Whether two digests are the same text, in a time that does not depend on where they first
// differ, so that a guesser learns nothing from how fast a wrong one is refused.
bool sameDigest(std::string_view a, std::string_view b);

// A request id from two fractions in [0, 1): two numbers from 100000 to 199999 joined by ".".
std::string requestIdOf(double first, double second);
// Whether a text has that shape: 13 characters, "1" and five digits, ".", "1" and five digits.
bool isRequestId(std::string_view text);

}  // namespace protocol
