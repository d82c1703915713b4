// The battle grid's refresh, run after every move, arrival and removal of a token: a 9x5
// board with 8 units and 20 board effects, a hero in focus with range 3 and its move area
// open. The rules alone, then with the view restyling every cell.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "../tests/game/grid_fixture.hpp"
#include "assets/asset_manager.hpp"
#include "battle/view/grid_view.hpp"
#include "platform/display/group.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/tween.hpp"

namespace {

using vostrel::Cell;
using vostrel::testing::GridWorld;
namespace Kind = vostrel::C::BOARD_EFFECTS::KINDS;

const std::vector<std::string> kBusyGrid{
    "E.s.#..E.",
    ".H.f.O.s.",
    "s.S..#.E.",
    ".F.t....s",
    "E..s..O.H",
};

// Eleven effects are drawn on the board; nine decorations make twenty.
void fill(GridWorld& world) {
  const Cell decorations[] = {{1, 2}, {2, 3}, {4, 3}, {5, 4}, {6, 5}, {7, 2}, {8, 4}, {9, 1}, {5, 2}};
  for (const Cell& c : decorations) world.effect(c.x, c.y, {.kind = Kind::DECO, .floor = true});
  world.grid.setFocus(world.focusUnit);
  const auto from = *world.focusUnit->getCell();
  for (vostrel::GridCell& cell : world.grid.cells())
    if (!cell.character && vostrel::manhattanDistance(from.x, from.y, cell.i, cell.j) <= 3)
      cell.isClosed = false;
}

void BM_UpdateGridRules(benchmark::State& state) {
  GridWorld world(kBusyGrid, {.range = 3});
  fill(world);
  for (auto _ : state) {
    world.fronts.clear();
    world.grid.updateGrid();
    benchmark::DoNotOptimize(world.fronts.data());
  }
}
BENCHMARK(BM_UpdateGridRules)->Unit(benchmark::kMicrosecond);

class ViewRoot {
 public:
  ViewRoot()
      : root_(std::filesystem::temp_directory_path() /
              ("vostrel-bench-grid-" + std::to_string(::getpid()))),
        folders_(platform::Folders::underRoot(root_ / "data", root_ / "resource")) {}
  ~ViewRoot() { std::filesystem::remove_all(root_); }
  const platform::Folders& folders() const { return folders_; }

 private:
  std::filesystem::path root_;
  platform::Folders folders_;
};

// Every other refresh the focus changes side, so each cell's look changes and its tweens start.
void BM_UpdateGridWithRestyle(benchmark::State& state) {
  ViewRoot root;
  vostrel::assets::PictureCache pictureCache;
  vostrel::assets::AssetManager assets{root.folders(), pictureCache};
  platform::Tweens tweens;
  platform::Stage stage;
  GridWorld world(kBusyGrid, {.range = 3});
  fill(world);
  vostrel::battle::GridView view{world.grid, assets, tweens, stage};
  vostrel::GridUnit* enemy = world.grid.getCharacterAtPosition(8, 3);
  const bool alternate = state.range(0) != 0;
  const bool logging = platform::logEnabled();
  platform::setLogEnabled(false);  // a focus logs a warning; the terminal is not the grid's cost
  double now = 0;
  std::size_t n = 0;
  for (auto _ : state) {
    if (alternate) world.grid.setFocus(++n % 2 ? enemy : world.focusUnit);
    world.fronts.clear();
    world.grid.updateGrid();
    now += 33;
    tweens.update(now);  // a frame passes between refreshes
  }
  platform::setLogEnabled(logging);
}
BENCHMARK(BM_UpdateGridWithRestyle)->Arg(0)->Arg(1)->ArgName("focusChanges")->Unit(benchmark::kMicrosecond);

}  // namespace
