// The battle's set-up read from a mission state, and the unit lists units and their AI ask
// for many times a turn, on a full 9x5 board.
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/game/unit_fixture.hpp"
#include "battle/control/mission_intake.hpp"
#include "battle/control/roster_queries.hpp"

namespace {

using platform::Json;
using vostrel::testing::UnitWorld;

// Five rows of nine characters, the same 9x5 size that fullMission declares. Keep the rows equally
// long when editing.
const std::vector<std::string> kBusyBoard{
    "H..E.c..E",
    ".F.cS..E.",
    "n...H..E.",
    "E.E.F...n",
    "..c.EE.EH",
};

Json fullMission() {
  Json effects = Json::array(), placed = Json::array(), wave = Json::array();
  for (int i = 1; i <= 9; ++i) {
    // The remainder cycles subKind through 2, 3, 4, 1 as i grows: i = 4 gives 1 and i = 9 gives 2.
    // Effects, placed units and wave units fill rows 1, 3 and 5, so no two of these lists share a
    // cell.
    effects.push_back({{"effectsKind", 1}, {"subKind", 1 + i % 4}, {"i", i}, {"j", 1}});
    placed.push_back({{"charId", 20001}, {"i", i}, {"j", 3}});
    wave.push_back({{"charId", 10010}, {"team", 20}, {"i", i}, {"j", 5}});
  }
  Json triggers = Json::object();
  for (int t = 1; t <= 20; ++t) triggers[std::to_string(t)] = {{"once", true}};
  return Json{{"sid", "story.main.4-1"},
              {"terrainWidth", 9},
              {"terrainHeight", 5},
              {"startArea", "side"},
              {"objectives", Json::array({{{"type", 1}}})},
              {"triggers", triggers},
              {"tokens",
               {{"effects", effects},
                {"placed", placed},
                {"characters", Json::array({{{"id", 1}, {"charId", 10}}, {{"id", 2}, {"charId", 10}},
                                            {{"id", 3}, {"charId", 10}}, {{"id", 4}, {"charId", 10}}})},
                {"waves", Json::array({wave, wave, wave})}}}};
}

void BM_MissionIntake(benchmark::State& state) {
  // Built once ahead of the loop, so the timing leaves out the making of the JSON and each pass
  // reads the same unchanged input.
  const Json missionState{{"sid", "story.main.4-1"},
                          {"mission", fullMission()},
                          {"team", Json::array({{{"charId", 10}}, {{"charId", 10}}, {{"charId", 10}},
                                                {{"charId", 10}}})}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(vostrel::battle::processMissionState(missionState, Json(), {}));
  }
}
BENCHMARK(BM_MissionIntake)->Unit(benchmark::kMicrosecond);

void BM_AllyAndEnemyLists(benchmark::State& state) {
  UnitWorld world(kBusyBoard);
  std::vector<vostrel::battle::Character*> units;
  // These are borrowed pointers: world owns the units and has to outlive both this list and its
  // use through roster.
  for (const auto& unit : world.owned) units.push_back(unit.get());
  const Json team = Json::array({{{"id", 1}}, {{"id", 5}}});
  const vostrel::battle::RosterQueries roster(units, team);
  // One iteration asks for both lists, so the reported time is for the pair; building the world
  // and the roster is not counted.
  for (auto _ : state) {
    benchmark::DoNotOptimize(roster.getAllyCharacters(*world.mover));
    benchmark::DoNotOptimize(roster.getEnemyCharacters(*world.mover));
  }
}
BENCHMARK(BM_AllyAndEnemyLists)->Unit(benchmark::kMicrosecond);

}  // namespace
