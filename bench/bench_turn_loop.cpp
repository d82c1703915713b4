// The turn loop's own cost: one committing turn-order call over a full board (ten units and the
// wave token, fourteen predicted actors), and a whole skip-only survival battle of three waves
// stepped from its first turn to its end on the manual scheduler and clock.
#include <benchmark/benchmark.h>

#include "../tests/game/turn_loop_fixture.hpp"

namespace {

using namespace vostrel;
using namespace vostrel::testing;
using Json = platform::Json;

const std::vector<std::string> kTenUnits{
    "H...E...H", ".E.....E.", "..n.E....", "H.......H", ".....E...",
};

void BM_TurnOrderCommit(benchmark::State& state) {
  TurnLoopScene scene(kTenUnits);
  scene.addWaveToken();
  const std::vector<Character*> units = scene.takeCharacters();
  battle::OrderState order;
  for (auto _ : state) {
    battle::ActOrder next = battle::getActOrder(order, units, false, scene.rulesStream);
    benchmark::DoNotOptimize(next.queue.data());
    order = std::move(next.state);
  }
}
BENCHMARK(BM_TurnOrderCommit);

Json enemyAt(int i, int j) {
  return {{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", i}, {"j", j}};
}

void BM_SkipOnlySurvivalBattle(benchmark::State& state) {
  platform::setLogEnabled(false);
  std::int64_t turns = 0;
  for (auto _ : state) {
    TurnLoopScene scene(kTenUnits, 3);
    scene.addWaveToken();
    for (Character* unit : scene.world.mission.units) {
      if (!unit->isWave()) unit->state().stats["speed"] = 60;  // several turns between waves
    }
    scene.state.waves = Json::array({Json::array(), Json::array({enemyAt(6, 1), enemyAt(3, 5)}),
                                     Json::array({enemyAt(7, 5), enemyAt(2, 2)})});
    scene.state.endRules.objectives = {objective(C::MISSION::SURVIVAL, 3)};
    scene.state.endRules.waveLast = 3;
    battle::TurnLoop loop(scene);
    loop.updateTurn(true);
    scene.run(loop);
    if (!loop.ended()) state.SkipWithError("the battle did not end");
    turns += static_cast<std::int64_t>(scene.state.playLog.size());
  }
  platform::setLogEnabled(true);
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns),
                                               benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkipOnlySurvivalBattle)->Unit(benchmark::kMillisecond);

}  // namespace
