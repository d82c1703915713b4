// A battle played with the AI on both sides, then again from the same seeds with the heroes'
// commands replayed from the first run's play log: the two end byte for byte the same, because
// the heroes' AI draws from its own generator and never from the rules stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle_golden.hpp"
#include "battle_runner.hpp"

namespace vostrel::testing {
namespace {

constexpr int kTurns = 30;

TEST(BattleReplay, ReplayingTheHeroesCommandsGivesTheSameBattle) {
  for (const std::uint32_t seed : {3u, 77u}) {
    SCOPED_TRACE(seed);
    BattlePlay ai;
    ai.mode = BattlePlay::Mode::HeroAi;
    ai.heroSeed = seed + 1000;
    ai.answerSeed = seed + 2000;
    const BattleRun first = runBattle("skirmish_4v6.json", seed, {}, kTurns, ai);
    ASSERT_TRUE(first.loaded);
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    ASSERT_GT(first.playLog.size(), 4u);

    BattlePlay replay = ai;
    replay.mode = BattlePlay::Mode::HeroReplay;
    replay.heroSeed = seed + 5000;  // unused: nothing is drawn for the heroes
    replay.replayLog = first.playLog;
    const BattleRun second = runBattle("skirmish_4v6.json", seed, {}, kTurns, replay);
    EXPECT_TRUE(second.errors.empty()) << second.errors.front();
    EXPECT_EQ(second.playLog.size(), first.playLog.size())
        << "the replay stopped at " << second.lastStep;
    for (std::size_t at = 0; at < std::min(first.playLog.size(), second.playLog.size()); ++at) {
      ASSERT_EQ(second.playLog[at], first.playLog[at]) << "turn entry " << at;
    }
    EXPECT_EQ(second.digest, first.digest);
  }
}

// A log written before moves became lists holds them as {i, j}: it replays the same battle.
TEST(BattleReplay, AnOlderLogWithMovesAsRecordsReplaysTheSameBattle) {
  constexpr std::uint32_t kSeed = 3;
  BattlePlay ai;
  ai.mode = BattlePlay::Mode::HeroAi;
  ai.heroSeed = kSeed + 1000;
  ai.answerSeed = kSeed + 2000;
  const BattleRun first = runBattle("skirmish_4v6.json", kSeed, {}, kTurns, ai);
  ASSERT_TRUE(first.loaded);
  platform::Json older = first.playLog;
  int moves = 0;
  for (platform::Json& entry : older) {
    if (!entry.at(0).is_array()) continue;
    entry[0] = platform::Json{{"i", entry[0][0]}, {"j", entry[0][1]}};
    ++moves;
  }
  ASSERT_GT(moves, 0) << "the battle has moves to write the older way";

  BattlePlay replay = ai;
  replay.mode = BattlePlay::Mode::HeroReplay;
  replay.replayLog = older;
  const BattleRun second = runBattle("skirmish_4v6.json", kSeed, {}, kTurns, replay);
  EXPECT_TRUE(second.errors.empty()) << second.errors.front();
  EXPECT_EQ(second.playLog, first.playLog) << "moves are written as lists again";
  EXPECT_EQ(second.digest, first.digest);
}

TEST(BattleReplay, TheHeroesAiActsAndTheBattleMovesOn) {
  BattlePlay ai;
  ai.mode = BattlePlay::Mode::HeroAi;
  const BattleRun run = runBattle("skirmish_4v6.json", 5, {}, kTurns, ai);
  ASSERT_TRUE(run.loaded);
  int heroActs = 0, enemyActs = 0;
  for (const platform::Json& entry : run.playLog) {
    const platform::Json& action = entry.at(1);
    if (!action.value("ai", false) || action.value("action", "") == "skip") continue;
    (action.value("source", 0) <= 4 ? heroActs : enemyActs) += 1;
  }
  EXPECT_GT(heroActs, 0);
  EXPECT_GT(enemyActs, 0);
}

// The whole AI battle as a trace, so a change to what the pipeline or the AI does shows in the
// golden's diff.
TEST(BattleReplay, TheAiSkirmishTraceMatchesItsGolden) {
  BattlePlay ai;
  ai.mode = BattlePlay::Mode::HeroAi;
  ai.heroSeed = 101;
  ai.answerSeed = 202;
  const BattleRun run = runBattle("skirmish_4v6.json", 11, {}, kTurns, ai);
  ASSERT_TRUE(run.loaded);
  EXPECT_TRUE(run.errors.empty()) << run.errors.front();
  expectBattleGolden(run.trace(), "skirmish_trace.txt");
}

}  // namespace
}  // namespace vostrel::testing
