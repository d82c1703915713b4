// The digests the game server checks, against answers worked out by hand (sha1sum over the
// joined texts), and the shape of the request id.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "client_rig.hpp"
#include "services/server_client/signing.hpp"
#include "core/random.hpp"

namespace vostrel::pelkora {
namespace {

const std::string kKey = testing::kTestKey;

TEST(PelkoraSigning, AccountHashesKnownAnswers) {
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
    const AccountHashes hashes = accountHashes(kKey, c.uuid, c.time);
    EXPECT_EQ(hashes.inner, c.inner) << c.uuid;
    EXPECT_EQ(hashes.hash, c.hash) << c.uuid;
  }
}

TEST(PelkoraSigning, RequestSignatureKnownAnswers) {
  struct Case {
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

TEST(PelkoraSigning, ChallengeAnswerKnownAnswers) {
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
    EXPECT_EQ(challengeAnswer(c.nonce, c.cnonce, c.time, kKey), c.answer) << c.nonce;
  }
}

TEST(PelkoraSigning, RequestIdsAreTwoNumbersFromTwoFractionsInTurn) {
  Random random(616852);
  Random twin(616852);
  for (int i = 0; i < 50; ++i) {
    const std::string id = newRequestId(random);
    ASSERT_EQ(id.size(), 13u);
    EXPECT_TRUE(std::regex_match(id, std::regex("1[0-9]{5}\\.1[0-9]{5}"))) << id;
    const auto part = [&twin] {
      return std::to_string(100000 + static_cast<long>(std::floor(100000 * twin.uniform())));
    };
    const std::string first = part();
    EXPECT_EQ(id, first + "." + part());
  }
}

}  // namespace
}  // namespace vostrel::pelkora
