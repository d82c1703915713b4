// Whole battles played headless with every turn skipped: they end by their end rules, one seed
// gives one battle, and each fixture's trace matches its golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle_golden.hpp"
#include "battle_runner.hpp"

namespace vostrel::testing {
namespace {

using battle::MissionOutcome;

// Plays each fixture through runBattle and judges the BattleRun it returns: the outcome, the wave
// and turn reached, the play log, the digest and the trace. Each test asserts playedClean before
// it trusts those values, so a fixture that failed to load is reported as such and not as a wrong
// outcome. Survival and rush get a limit of 1000 turns and reach an outcome, while the normal
// mission is cut off at turn 12.
constexpr int kNoTurnLimit = 1000;
constexpr int kNormalTurnLimit = 12;
constexpr std::uint32_t kSeedA = 11;
constexpr std::uint32_t kSeedB = 9001;

::testing::AssertionResult playedClean(const BattleRun& run) {
  // The order matters: a run that never loaded is named as such before its lists are looked at.
  // Only the first entry of a list is reported, and front() is reached only when that list is not
  // empty.
  if (!run.loaded) return ::testing::AssertionFailure() << "the fixture did not set up";
  if (!run.errors.empty()) return ::testing::AssertionFailure() << "ERROR " << run.errors.front();
  if (!run.unscripted.empty()) return ::testing::AssertionFailure() << run.unscripted.front();
  return ::testing::AssertionSuccess();
}

// The text of a two-element entry: null where a unit's move would stand, then the action. It is
// compared as a whole, so an extra key in a logged entry counts as a mismatch.
std::string waveTokenNoop() {
  return platform::Json::array({nullptr, {{"action", "noop"}, {"source", battle::kWaveTokenId}}})
      .dump();
}

TEST(BattleTrace, SkipOnlySurvivalCompletesAtTheWaveTurnStartingWaveFour) {
  for (const std::uint32_t seed : {kSeedA, kSeedB}) {
    SCOPED_TRACE(seed);
    const BattleRun run = runBattle("survival_3.json", seed, {}, kNoTurnLimit);
    ASSERT_TRUE(playedClean(run));
    EXPECT_EQ(run.outcome, MissionOutcome::Complete);
    EXPECT_EQ(run.wave, 4);
    EXPECT_EQ(run.lastStep, "completeMission");
    // Waves 2 and 3 each ended in a committed wave turn; the one starting wave 4 was not played.
    int waveTurns = 0;
    // The quotes are part of the search, so a longer word that merely contains noop is not
    // counted.
    for (const platform::Json& entry : run.playLog) {
      if (entry.dump().find("\"noop\"") != std::string::npos) ++waveTurns;
    }
    EXPECT_EQ(waveTurns, 2);
    EXPECT_GT(run.turn, 0) << "units took their turns between the waves";
  }
}

TEST(BattleTrace, SkipOnlyRushFailsAtTheWaveTurnStartingWaveFour) {
  const BattleRun run = runBattle("rush_3.json", kSeedA, {}, kNoTurnLimit);
  ASSERT_TRUE(playedClean(run));
  EXPECT_EQ(run.outcome, MissionOutcome::Failure);
  EXPECT_EQ(run.wave, 4);
}

TEST(BattleTrace, ANormalMissionCyclesItsWavesUntilTheTurnLimit) {
  const BattleRun run = runBattle("normal_cycle.json", kSeedA, {}, kNormalTurnLimit);
  ASSERT_TRUE(playedClean(run));
  // The outcome stays empty here: the turn limit stops the battle, not an end rule.
  EXPECT_FALSE(run.outcome) << "nobody falls when every turn skips";
  EXPECT_EQ(run.turn, kNormalTurnLimit);
  EXPECT_GT(run.wave, 3) << "waves past the listed one come from the cycle";
  const platform::Json digest = platform::Json::parse(run.digest);
  int monsters = 0;
  // The comparison adds 1 or 0. Nobody falls, so a run that ends in wave 5 must still show five
  // such units.
  for (const platform::Json& unit : digest["units"]) monsters += unit["charId"] == kMonsterId;
  EXPECT_EQ(monsters, run.wave) << "one monster from the list, then one per cycled wave";
}

TEST(BattleTrace, OneSeedTwiceGivesOneBattle) {
  const BattleRun first = runBattle("survival_3.json", kSeedB, {}, kNoTurnLimit);
  const BattleRun second = runBattle("survival_3.json", kSeedB, {}, kNoTurnLimit);
  // Two broken runs could also compare equal, so the first must be clean for the comparisons to
  // mean anything.
  ASSERT_TRUE(playedClean(first));
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.trace(), second.trace());
}

TEST(BattleTrace, EveryWaveTurnIsLoggedAsTheWaveTokensNoop) {
  const BattleRun run = runBattle("survival_3.json", kSeedA, {}, kNoTurnLimit);
  ASSERT_TRUE(playedClean(run));
  for (const platform::Json& entry : run.playLog) {
    // This has to be an ASSERT, because the lines below index both elements.
    ASSERT_TRUE(entry.is_array() && entry.size() == 2u) << entry.dump();
    EXPECT_TRUE(entry[0].is_null()) << "no unit moves when every turn skips";
    // A missing action reads as an empty string, which then fails both alternatives.
    const std::string action = entry[1].value("action", "");
    EXPECT_TRUE(action == "skip" || entry.dump() == waveTokenNoop()) << entry.dump();
  }
}

TEST(BattleTrace, EachFixturesTraceMatchesItsGolden) {
  struct Fixture {
    const char* file;
    int turnLimit;
    const char* golden;
  };
  for (const Fixture& f : {Fixture{"survival_3.json", kNoTurnLimit, "survival_trace.txt"},
                           Fixture{"rush_3.json", kNoTurnLimit, "rush_trace.txt"},
                           Fixture{"normal_cycle.json", kNormalTurnLimit, "normal_trace.txt"}}) {
    SCOPED_TRACE(f.file);
    const BattleRun run = runBattle(f.file, kSeedA, {}, f.turnLimit);
    // A failed ASSERT leaves the whole test, so the fixtures after it are not compared.
    ASSERT_TRUE(playedClean(run));
    expectBattleGolden(run.trace(), f.golden);
  }
}

}  // namespace
}  // namespace vostrel::testing
