// A whole skip-only battle through the battle scene itself: the survival fixture of three waves
// set up from its mission file, its start sequence, and every turn to its end on the stepped
// clock of the headless runner.
#include <benchmark/benchmark.h>

#include "../tests/game/battle_runner.hpp"

namespace {

constexpr int kNoTurnLimit = 1000;

void BM_SkipOnlyBattle(benchmark::State& state) {
  platform::setLogEnabled(false);
  std::int64_t turns = 0;
  for (auto _ : state) {
    const vostrel::testing::BattleRun run =
        vostrel::testing::runBattle("survival_3.json", 11, {}, kNoTurnLimit);
    if (!run.outcome) state.SkipWithError("the battle did not end");
    turns += static_cast<std::int64_t>(run.playLog.size());
  }
  platform::setLogEnabled(true);
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkipOnlyBattle)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr int kHeadlessTurns = 30;
constexpr std::uint32_t kHeadlessSeed = 11;

// Four heroes and six enemies with the AI on both sides, the recording presenter, from the
// set-up to turn 30 through the whole action pipeline.
void BM_HeadlessBattle30Turns(benchmark::State& state) {
  platform::setLogEnabled(false);
  vostrel::testing::BattlePlay play;
  play.mode = vostrel::testing::BattlePlay::Mode::HeroAi;
  play.heroSeed = 101;
  play.answerSeed = 202;
  std::int64_t turns = 0;
  for (auto _ : state) {
    const vostrel::testing::BattleRun run = vostrel::testing::runBattle(
        "skirmish_4v6.json", kHeadlessSeed, {}, kHeadlessTurns, play);
    if (!run.loaded) state.SkipWithError("the fixture did not set up");
    turns += run.turn;
  }
  platform::setLogEnabled(true);
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessBattle30Turns)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same four-against-six battle to turn 30 with every skill family in play: the heroes
// carry V-Skills, a fire grenade and fire- and cold-proof gear, open with the grenade and a
// gauge-filling attack, and the six monsters answer melee with their counters.
void BM_HeadlessBattle30TurnsEveryFamily(benchmark::State& state) {
  platform::setLogEnabled(false);
  vostrel::testing::BattlePlay play;
  play.mode = vostrel::testing::BattlePlay::Mode::HeroScript;
  play.heroSeed = 101;
  play.answerSeed = 202;
  play.acceptVSkills = true;
  play.traceCues = true;
  std::int64_t turns = 0;
  for (auto _ : state) {
    const vostrel::testing::BattleRun run = vostrel::testing::runBattle(
        "every_family_4v6.json", kHeadlessSeed, {}, kHeadlessTurns, play);
    if (!run.loaded) state.SkipWithError("the fixture did not set up");
    if (run.turn < kHeadlessTurns) state.SkipWithError("the battle stopped before turn 30");
    turns += run.turn;
  }
  platform::setLogEnabled(true);
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessBattle30TurnsEveryFamily)->Unit(benchmark::kMillisecond);

}  // namespace
