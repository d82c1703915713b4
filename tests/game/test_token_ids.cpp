// The battle's token ids: heroes keep theirs, the rest take serial ids, a taken one is replaced.
#include <gtest/gtest.h>

#include "battle/control/token_ids.hpp"

namespace vostrel::testing {
namespace {

using battle::TokenIds;

TEST(TokenIds, SerialIdsStartAtAMillionAndDupesAreReplaced) {
  TokenIds ids;
  EXPECT_EQ(ids.assign(std::nullopt), 1000000);
  EXPECT_EQ(ids.assign(1), 1);
  EXPECT_EQ(ids.assign(1), 1000001) << "a taken id gets the next serial one";
  EXPECT_EQ(ids.assign(std::nullopt), 1000002);
  EXPECT_TRUE(ids.isUsed(1));
  ids.free(1);
  EXPECT_EQ(ids.assign(1), 1) << "a freed id can be taken again";
}

TEST(TokenIds, TheWaveTokensIdIsNeverHandedOut) {
  TokenIds ids;
  EXPECT_EQ(ids.assign(battle::kWaveTokenId), TokenIds::kFirstSerialId);
  EXPECT_FALSE(ids.isUsed(battle::kWaveTokenId));
}

}  // namespace
}  // namespace vostrel::testing
