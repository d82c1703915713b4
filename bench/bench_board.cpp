// The two movement queries the AI runs many times a turn, on a full 9x5 board: 10 units,
// 15 effects, a mover with 6 points.
#include <benchmark/benchmark.h>

#include "../tests/game/board_fixture.hpp"

namespace {

using vostrel::Cell;
using vostrel::PathTarget;
using vostrel::testing::World;

const std::vector<std::string> kBusyBoard{
    "r..E.~.s#",
    ".F.cS..E.",
    "~.#..r.fr",
    "n.E.F.~~.",
    "r.f.EE.sO",
};

void BM_MoveAreaSixPoints(benchmark::State& state) {
  World world(kBusyBoard, {.movement = 6});
  for (auto _ : state) benchmark::DoNotOptimize(world.board().characterGetMoveArea(world.mover()));
}
BENCHMARK(BM_MoveAreaSixPoints)->Unit(benchmark::kMicrosecond);

std::vector<PathTarget> eightTargets(const vostrel::Board& b) {
  return {b.getCharacterAtPosition(4, 1), b.getCharacterAtPosition(8, 2),
          b.getCharacterAtPosition(3, 4), b.getCharacterAtPosition(6, 5),
          Cell{1, 2},  Cell{9, 4},  Cell{7, 3},  Cell{2, 5}};
}

void BM_PathsToEightTargets(benchmark::State& state) {
  World world(kBusyBoard, {.movement = 6});
  const auto& b = world.board();
  const auto targets = eightTargets(b);
  for (auto _ : state)
    benchmark::DoNotOptimize(b.characterGetPathToTargets(world.mover(), targets));
}
BENCHMARK(BM_PathsToEightTargets)->Unit(benchmark::kMicrosecond);

// From an origin the unit's own spot costs 0, the shared flood cannot bound the search, and
// every approach of a blocked target is searched.
void BM_PathsToEightTargetsFromAnOrigin(benchmark::State& state) {
  World world(kBusyBoard, {.movement = 6});
  const auto& b = world.board();
  const auto targets = eightTargets(b);
  for (auto _ : state)
    benchmark::DoNotOptimize(b.characterGetPathToTargets(world.mover(), targets, Cell{6, 2}));
}
BENCHMARK(BM_PathsToEightTargetsFromAnOrigin)->Unit(benchmark::kMicrosecond);

}  // namespace
