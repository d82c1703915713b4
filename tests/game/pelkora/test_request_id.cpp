// The request ids the client draws: two numbers from two fractions of its stream, in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "core/random.hpp"
#include "services/server_client/request_id.hpp"

namespace vostrel::pelkora {
namespace {

TEST(PelkoraRequestId, RequestIdsAreTwoNumbersFromTwoFractionsInTurn) {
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
