// The digests the game server checks, against answers worked out by hand (sha1sum over the
// joined texts), and the shape of the request id.
#include <gtest/gtest.h>

#include <string>

#include "protocol/signing.hpp"

namespace protocol {
namespace {

// The shared key the tests' servers know; any GUID-shaped text serves.
const std::string kKey = "5C0E7A21-94B3-4D6F-A8E2-3B1F0C9D7E64";

// The second digest takes the first as one of its texts, so a wrong inner makes hash wrong too.
// Checking both shows which step failed. These answers, like those of the challenge test, hold for
// kKey as it stands; with another key they must be worked out again.
TEST(ProtocolSigning, AccountHashesKnownAnswers) {
  struct Case {
    const char* uuid;
    const char* time;
    const char* inner;  // of key, uuid, key, time, key
    const char* hash;   // of time, inner, key, uuid
  } cases[] = {
      {"6946F7B8-1A2B-3C44-5D6E-8F0011223344", "1766258616000",
       "b3d032c2da1ed9270ba12bb659fa867515788a32", "2b5d8de85dc394eae968226f1ab3aac02cd1648e"},
      {"5A1B2C3D-0000-1114-8D00-80FF00FF00FF", "1700000000250",
       "c4e96d69cd1f84b834cd6bb628eb2f2f9bb377de", "9bee824ffe500fd89a838f2033e3f4dd4bfd8876"},
  };
  for (const Case& c : cases) {
    // uuid and time are both plain text here, so swapping them would still compile; only the
    // digests would show it.
    const AccountHashes hashes = accountHashes(kKey, c.uuid, c.time);
    EXPECT_EQ(hashes.inner, c.inner) << c.uuid;
    EXPECT_EQ(hashes.hash, c.hash) << c.uuid;
  }
}

// The second case changes only the time, the third only the service and action, so leaving one of
// those out of the join would be noticed. The first case ends in "/api/3.7/user/sync". The shared
// key is not among the joined texts, so kKey has no effect here.
TEST(ProtocolSigning, RequestSignatureKnownAnswers) {
  struct Case {
    // Designated initialisers must follow the order in which SignedFields declares its members.
    // The request id used below is one that isRequestId refuses: signing does not check its shape.
    SignedFields fields;
    const char* signature;  // of token, $r, $n, uuid, "/api/", version, "/", service, "/", action
  } cases[] = {
      {{.token = "TOKEN-1",
        .requestId = "123456.654321",
        .timeText = "1766258616000",
        .uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344",
        .version = "3.7",
        .service = "user",
        .action = "sync"},
       "c86c390aceb2855329ae41e03ffec41ec99a8811"},
      {{.token = "TOKEN-1",
        .requestId = "123456.654321",
        .timeText = "5000",
        .uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344",
        .version = "3.7",
        .service = "user",
        .action = "sync"},
       "bd22a01725488ffcc08dd53fc6c06affc43d2777"},
      {{.token = "TOKEN-1",
        .requestId = "123456.654321",
        .timeText = "1766258616000",
        .uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344",
        .version = "3.7",
        .service = "agency",
        .action = "get"},
       "4ab8f3d5fabdfd897bdc2a23e2888ef26f596dff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(requestSignature(c.fields), c.signature)
        << c.fields.timeText << " " << c.fields.service;
  }
}

TEST(ProtocolSigning, ChallengeAnswerKnownAnswers) {
  struct Case {
    const char* nonce;
    const char* cnonce;
    const char* time;
    const char* answer;  // of nonce, cnonce, time, key
  } cases[] = {
      {"N-1", "C0FFEE00-1234-5674-9ABC-DEF012345678", "1766258616000",
       "b699d049f8ca7e891cc297b95fd4d62e9e58b4a1"},
      {"98765", "C0FFEE00-1234-5674-9ABC-DEF012345678", "1700000000250",
       "c1745c5207b11a1d07f69f1d0d4f3ee511a127f3"},
  };
  for (const Case& c : cases) {
    // The key comes last here but first in accountHashes.
    EXPECT_EQ(challengeAnswer(c.nonce, c.cnonce, c.time, kKey), c.answer) << c.nonce;
  }
}

// An id is six digits, a dot and six more digits, the second group running from 100000 to 199999.
// "12345.1654321" and "1234567.15432" have the right length of 13 with the dot misplaced, so
// checking the length alone would not do.
TEST(ProtocolSigning, RequestIdsHaveTheClientsShape) {
  struct Case {
    const char* text;
    bool isId;
  } cases[] = {
      {"123456.654321", false},  // 654321 is past 199999
      {"123456.154321", true},
      {"100000.199999", true},
      {"100000.099999", false},
      {"12345.1654321", false},
      {"1234567.15432", false},
      {"123456-154321", false},
      {"12345a.154321", false},
      {"123456.154321.", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRequestId(c.text), c.isId) << c.text;
  // The fraction is scaled and cut, not rounded: 0.9999999 x 100000 = 99999.99 becomes 99999,
  // giving 199999. Rounding up would give 200000, which isRequestId refuses.
  EXPECT_EQ(requestIdOf(0, 0.9999999), "100000.199999");
  EXPECT_TRUE(isRequestId(requestIdOf(0.5, 0.25)));
}

// A difference in the last character counts, and so does a missing one. Two empty texts are equal,
// so a match alone does not show that a digest was present.
TEST(ProtocolSigning, DigestsCompareWholeAndExact) {
  EXPECT_TRUE(sameDigest("b699d049f8", "b699d049f8"));
  EXPECT_FALSE(sameDigest("b699d049f8", "b699d049f9"));
  EXPECT_FALSE(sameDigest("b699d049f8", "b699d049f"));
  EXPECT_FALSE(sameDigest("", "a"));
  EXPECT_TRUE(sameDigest("", ""));
}

}  // namespace
}  // namespace protocol
