// Every shipped mission played to its end by automatic decisions on both sides, over three
// seeds: each battle ends, completed or failed, within the turn limit, with no error logged, no
// question left unanswered and no stall the watchdog sees. A file neither side can finish is a
// fault of its board.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "played_mission.hpp"

namespace vostrel::testing {
namespace {

constexpr int kTurnLimit = 200;
constexpr std::uint32_t kSeeds[] = {1, 2, 3};

// The shipped files, by the sid the catalogue names them with, that play to their end on
// every seed.
const std::vector<std::string> kPlayedSids{
    "beta.10", "beta.11", "beta.12", "beta.15", "beta.17", "beta.18", "beta.19", "beta.20",
    "beta.100", "beta.101", "beta.102", "beta.103", "beta.104", "beta.105", "beta.106", "beta.107",
    "beta.108", "beta.110", "beta.111", "beta.112", "beta.114", "beta.115", "beta.116", "beta.117",
    "beta.118", "beta.120", "beta.122", "beta.126", "beta.128", "beta.129", "beta.130", "beta.131",
    "beta.133", "beta.134", "beta.135", "beta.136", "beta.137", "beta.139", "beta.142", "beta.144",
    "beta.147", "beta.148", "beta.150", "beta.151", "beta.153", "beta.158", "beta.161", "beta.162",
    "beta.163", "beta.164", "beta.171", "beta.172", "beta.174", "beta.175", "beta.176", "beta.182",
    "tests.test5", "tests.test6", "tests.test7", "tests.test9", "tests.test17", "tests.test18",
    "tests.test50", "tests.test51", "tests.test102",
    "story.main.1-4", "story.main.1-5", "story.main.2-1", "story.arcs.goicci.1",
};

using PlayedCase = std::tuple<std::string, std::uint32_t>;

class MissionsPlayed : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(MissionsPlayed, EndsWithinTheTurnLimitWithoutAnErrorOrAStall) {
  const auto& [sid, seed] = GetParam();
  const PlayedMission played = playMission(sid, seed, kTurnLimit);
  ASSERT_EQ(played.setupError, "");
  for (const std::string& error : played.errors) ADD_FAILURE() << "ERROR logged: " << error;
  for (const std::string& question : played.unscripted) ADD_FAILURE() << question;
  for (const std::string& stall : played.stalls) ADD_FAILURE() << "watchdog: " << stall;
  EXPECT_TRUE(played.outcome.has_value())
      << "still running at turn " << played.turn << " of wave " << played.wave << " after "
      << played.lastStep << ", " << played.enemiesStanding << " enemies standing";
  EXPECT_LE(played.turn, kTurnLimit);
}

std::string caseName(const ::testing::TestParamInfo<PlayedCase>& info) {
  std::string name = std::get<0>(info.param) + "_seed" + std::to_string(std::get<1>(info.param));
  for (char& c : name) {
    if (c == '.' || c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, MissionsPlayed,
                         ::testing::Combine(::testing::ValuesIn(kPlayedSids),
                                            ::testing::ValuesIn(kSeeds)),
                         caseName);

}  // namespace
}  // namespace vostrel::testing
