// One AI decision on a 9x5 board with ten units (four heroes, five monsters, an explosive
// barrel), two fires and a trap: a monster with movement 4 takes its move area, then the AI
// is built and decides (cell scores, candidates, the draw and the simulated mini-game).
#include <benchmark/benchmark.h>

#include "../tests/game/ai_fixture.hpp"

namespace {

using namespace vostrel;
using namespace vostrel::testing;
namespace Kinds = C::BOARD_EFFECTS::KINDS;

const std::vector<std::string> kTenUnits{
    "H...E...H", ".E.....E.", "..n.E....", "H.......H", ".....E...",
};

struct Scene {
  explicit Scene(int profile) : world(kTenUnits) {
    unit = &world.at(5, 3);
    for (Character* u : world.mission.units) {
      if (u->isNeutral()) {
        u->state().statusEffects.set(battle::Status::Explosive, {});
        objects.push_back(u);
      } else if (u != unit) {
        (u->isHero() ? enemies : allies).push_back(u);
        u->state().aiInfo.id = C::AI::TYPES::VARMINT;
      }
    }
    unit->state().aiInfo.id = profile;
    unit->state().stats["movement"] = 4;
    unit->state().stats["range"] = 2;
    unit->state().skillInfo = {{"1", {{"id", 5001}, {"rank", 1}}}, {"2", {{"id", 5002}, {"rank", 1}}}};
    BoardEffectSpec fire;
    fire.effectsKind = Kinds::FIRE;
    world.mission.lay(fire, 4, 4);
    world.mission.lay(fire, 6, 2);
    BoardEffectSpec trap;
    trap.effectsKind = Kinds::TRAP;
    trap.team = C::TEAM::ENEMY;
    world.mission.lay(trap, 5, 4);
  }

  AiBattle world;
  Character* unit = nullptr;
  std::vector<Character*> objects, allies, enemies;
};

void decide(benchmark::State& state, int profile) {
  Scene scene(profile);
  for (auto _ : state) {
    const std::vector<Cell> area = scene.world.board.board().characterGetMoveArea(*scene.unit);
    battle::AI ai(scene.world.aiWorld(), *scene.unit);
    benchmark::DoNotOptimize(ai.getAction(scene.objects, scene.allies, scene.enemies, area));
  }
}

void BM_AiDecisionTenUnits(benchmark::State& state) { decide(state, C::AI::TYPES::VARMINT); }
void BM_AiDecisionTenUnitsLongRange(benchmark::State& state) {
  decide(state, C::AI::TYPES::LONGRANGEMOVE);
}

}  // namespace

BENCHMARK(BM_AiDecisionTenUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AiDecisionTenUnitsLongRange)->Unit(benchmark::kMicrosecond);
