// Every shipped mission played to its end by automatic decisions on both sides, over three
// seeds: each battle ends, completed or failed, within the turn limit, with no error logged, no
// question left unanswered and no stall the watchdog sees, and ends as the outcome table pins
// it (won or lost, on the same turn, with as many heroes standing). A file neither side can
// finish is a fault of its board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "mission_outcome_table.hpp"
#include "played_mission.hpp"

namespace vostrel::testing {
namespace {

constexpr int kTurnLimit = 200;
constexpr std::uint32_t kSeeds[] = {1, 2, 3};

// The shipped files (the beta series ships no 3 to 9, 16 or 166 to 170), by the sid the
// catalogue names them with, that play to their end on every seed. Left out: 125 and 155
// (below).
const std::vector<std::string> kPlayedSids{
    "beta.1", "beta.2", "beta.10", "beta.11", "beta.12", "beta.13", "beta.14", "beta.15", "beta.17",
    "beta.18", "beta.19", "beta.20", "beta.21", "beta.100", "beta.101", "beta.102", "beta.103",
    "beta.104", "beta.105", "beta.106", "beta.107", "beta.108", "beta.109", "beta.110", "beta.111",
    "beta.112", "beta.113", "beta.114", "beta.115", "beta.116", "beta.117", "beta.118", "beta.119",
    "beta.120", "beta.121", "beta.122", "beta.123", "beta.124", "beta.126", "beta.127", "beta.128",
    "beta.129", "beta.130", "beta.131", "beta.132", "beta.133", "beta.134", "beta.135", "beta.136",
    "beta.137", "beta.138", "beta.139", "beta.140", "beta.141", "beta.142", "beta.143", "beta.144", "beta.145",
    "beta.146", "beta.147", "beta.148", "beta.149", "beta.150", "beta.151", "beta.152", "beta.153",
    "beta.154", "beta.156", "beta.157", "beta.158", "beta.159", "beta.160", "beta.161", "beta.162",
    "beta.163", "beta.164", "beta.165", "beta.171", "beta.172", "beta.173", "beta.174", "beta.175",
    "beta.176", "beta.177", "beta.178", "beta.179", "beta.180", "beta.181", "beta.182",
    "tests.test5", "tests.test6", "tests.test7", "tests.test9", "tests.test17", "tests.test18",
    "tests.test50", "tests.test51", "tests.test102", "story.arcs.adam.2-1", "story.arcs.astrid.1",
    "story.arcs.goicci.1", "story.main.1-1", "story.main.1-2", "story.main.1-3", "story.main.1-4",
    "story.main.1-5", "story.main.2-1",
};

// Missions that automatic play loses on every seed, and why: the heroes play the monsters' AI
// (it walks each unit to its own best target, keeps no leader back and attacks objects only
// when no enemy is in reach), their counter-games are answered by a uniform draw that mostly
// lowers their blows, and the team is the first four heroes as the set-up builds them, with no
// items. The one rule found at fault (cross fire held a unit back for good once its side had
// hurt an object or an ally) is mended; none of these losses came from a rule.
//   beta.1, story.main.1-2  the team starts in the middle of seven monsters and falls one by one
//   beta.21    leader 50 walks into the bandits and falls, the mission with it
//   beta.123   leader 10 falls (seeds 1 and 3; seed 2 wins)
//   beta.126   team size 1: leader 40 alone against seven undead
//   beta.127   leader 40, the fastest mover, reaches the monsters first and falls
//   beta.131   the rush clock runs out: the cross-fire heroes turn aside to damaged enemies
//              they cannot reach instead of striking the one beside them
//   beta.134   the heroes never break the objects (priority -1, picked by no AI) whose walls win
//              it, and leader 40 falls in wave 2
//   beta.135, beta.136  leader 80 falls; in 135 the two 10750 seek the object it starts beside
//   beta.143   eight waves wear the four heroes down
//   beta.148   survival with monsters from all four corners onto a team boxed in the centre
//   beta.151   the team falls (seed 2 was won while cross fire held the heroes back; not traced)
//   beta.164, beta.179  the team is outnumbered wave after wave
//   beta.180   the team falls on seeds 1 and 3; seed 2 is a standoff (below)

using PlayedCase = std::tuple<std::string, std::uint32_t>;

// Boards whose last units can be left unable to reach each other: the heroes' AI never stops
// on a burning cell or breaks a weak wall, and ambushers hold their posts, so on these seeds
// automatic play runs to the limit with both sides standing apart. A player walks through.
const std::vector<PlayedCase> kStandoffs{
    {"beta.178", 3},  // heroes on the left columns, two ambushers past the burning rows
    {"beta.180", 2},  // one hero behind the fire columns 3, 5 and 7
    {"beta.181", 1},  // the heroes and the last monster either side of the weak walls
};

bool isStandoff(const PlayedCase& c) { return std::ranges::find(kStandoffs, c) != kStandoffs.end(); }

class MissionsPlayed : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(MissionsPlayed, EndsWithinTheTurnLimitWithoutAnErrorOrAStall) {
  const auto& [sid, seed] = GetParam();
  if (isStandoff(GetParam())) GTEST_SKIP() << "a standoff on this seed, checked below";
  const PlayedMission played = playMission(sid, seed, kTurnLimit);
  ASSERT_EQ(played.setupError, "");
  for (const std::string& error : played.errors) ADD_FAILURE() << "ERROR logged: " << error;
  for (const std::string& question : played.unscripted) ADD_FAILURE() << question;
  for (const std::string& stall : played.stalls) ADD_FAILURE() << "watchdog: " << stall;
  EXPECT_TRUE(played.outcome.has_value())
      << "still running at turn " << played.turn << " of wave " << played.wave << " after "
      << played.lastStep << ", " << played.enemiesStanding << " enemies standing";
  EXPECT_LE(played.turn, kTurnLimit);
  expectPinnedOutcome(outcomeRow(sid, seed, played, kTurnLimit, false));
}

// 155 is won by pushing units into the left-hand holes, a move automatic play never makes: it
// runs to the limit with every enemy gone and nothing gone wrong. The table pins the board it
// ends on, unit by unit and effect by effect.
TEST(MissionsPlayedPuzzle, TheHolePuzzleClearsEveryEnemyAndStopsAtTheLimit) {
  for (const std::uint32_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    const PlayedMission played = playMission("beta.155", seed, kTurnLimit);
    ASSERT_EQ(played.setupError, "");
    expectPinnedOutcome(outcomeRow("beta.155", seed, played, kTurnLimit, true));
    EXPECT_TRUE(played.errors.empty() && played.unscripted.empty() && played.stalls.empty());
    EXPECT_FALSE(played.outcome.has_value());
    EXPECT_EQ(played.turn, kTurnLimit) << "stopped early after " << played.lastStep;
    EXPECT_EQ(played.enemiesStanding, 0);
  }
}

// 125 is won by walking the lone leader onto the exit tile. The heroes' AI heads for no tile
// without a priority, and in the dark the leader sees no guard from its corner, so automatic play
// never makes the walk. The guards stay posted: trigger 2 frees them only for a unit of the
// player's side, so neither the viper's knock-out nor the story entry of wave 4 (a wave turn it
// passes many times before the limit) sets it off. It stops at the limit, with the leader
// standing and every guard on its own tile; the table pins the rest of the board.
TEST(MissionsPlayedToTheLimit, TheShadowWalkKeepsItsGuardsPostedAndStopsAtTheLimit) {
  constexpr int kLeaderId = 1;  // a hero's id is its team slot
  struct Post {
    int guardId, tileId;
    Cell cell;
  };
  const Post posts[] = {{101, 105, {4, 1}}, {102, 106, {4, 5}}, {103, 107, {7, 1}},
                        {110, 108, {7, 3}}};
  for (const std::uint32_t seed : kSeeds) {
    SCOPED_TRACE(seed);
    const PlayedMission played = playMission("beta.125", seed, kTurnLimit);
    ASSERT_EQ(played.setupError, "");
    expectPinnedOutcome(outcomeRow("beta.125", seed, played, kTurnLimit, true));
    EXPECT_TRUE(played.errors.empty() && played.unscripted.empty() && played.stalls.empty());
    EXPECT_FALSE(played.outcome.has_value());
    EXPECT_EQ(played.turn, kTurnLimit) << "stopped early after " << played.lastStep;
    const UnitAtEnd* leader = played.unit(kLeaderId);
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(leader->standing);
    for (const Post& post : posts) {
      SCOPED_TRACE(post.guardId);
      EXPECT_TRUE(played.hasEffect(post.tileId));
      const UnitAtEnd* guard = played.unit(post.guardId);
      ASSERT_NE(guard, nullptr);
      EXPECT_TRUE(guard->standing);
      EXPECT_EQ(guard->cell, std::optional<Cell>(post.cell));
    }
  }
}

// A standoff stops only at the limit, with nothing gone wrong and units of both sides still
// standing: a battle that merely stood still, or lost a side, would be a fault. One that the
// board lets meet after all moves its row of the table.
TEST(MissionsPlayedToTheLimit, AStandoffRunsToTheLimitWithBothSidesStanding) {
  for (const auto& [sid, seed] : kStandoffs) {
    SCOPED_TRACE(sid + " seed " + std::to_string(seed));
    const PlayedMission played = playMission(sid, seed, kTurnLimit);
    ASSERT_EQ(played.setupError, "");
    expectPinnedOutcome(outcomeRow(sid, seed, played, kTurnLimit, false));
    EXPECT_TRUE(played.errors.empty() && played.unscripted.empty() && played.stalls.empty());
    EXPECT_FALSE(played.outcome.has_value());
    EXPECT_EQ(played.turn, kTurnLimit) << "stopped early after " << played.lastStep;
    EXPECT_GT(played.enemiesStanding, 0);
    EXPECT_GT(played.heroesStanding, 0);
  }
}

// The table holds one row for each case played here, and nothing else: a mission left out of
// the list, or a row left behind by a mission no longer played, shows.
TEST(MissionsPlayedTable, HoldsOneRowForEachPlayedCase) {
  std::vector<std::string> expected, pinned;
  std::vector<std::string> sids = kPlayedSids;
  sids.insert(sids.end(), {"beta.125", "beta.155"});
  for (const std::string& sid : sids) {
    for (const std::uint32_t seed : kSeeds) {
      expected.push_back(sid + " seed " + std::to_string(seed));
    }
  }
  for (const platform::Json& row : pinnedOutcomes()) {
    pinned.push_back(row.value("sid", "") + " seed " + std::to_string(row.value("seed", 0)));
  }
  std::ranges::sort(expected);
  std::ranges::sort(pinned);
  EXPECT_EQ(pinned, expected);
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
