// Frames of the mission result's running sequence, drawn at scale 2, against the 33.3 ms a
// frame has at 30 fps: from the health count at W through the experience phase, the bars and
// level-up, the items coming in and the skill points flying, over the flickering title, cash
// row and Perfect banner. The screen is the game's own, as the composition root registers it.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "bench_overlays.hpp"
#include "model/character_base.hpp"
#include "model/game.hpp"
#include "overlays/battle/mission_result/mission_result_overlay.hpp"
#include "platform/json.hpp"
#include "screen_frames.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using platform::Json;
using vostrel::app::testing::ScreenRig;

constexpr int kHeroes[] = {10, 20, 30};
constexpr int kRevealFrames = 300;
// Frames are timed from W, ten iterations of ten frames: 3.3 s of the sequence.
constexpr int kFramesTimed = 10;
constexpr int kIterations = 10;

Json benchRecord() {
  Json team = Json::array();
  Json xp = Json::object(), boosts = Json::object(), before = Json::object(),
       points = Json::object();
  for (const int charId : kHeroes) {
    const std::string key = std::to_string(charId);
    team.push_back({{"charId", charId}, {"isGuest", false}, {"_isKO", charId == kHeroes[2]}});
    xp[key] = 400;
    boosts[key] = 1.54;
    before[key] = 0;
    points[key] = 3;
  }
  Json items = Json::array();
  for (int id = 1; id <= 3; ++id) {
    items.push_back({{"id", id}, {"rarity", id}, {"image", id}, {"name", "Item"},
                     {"description", "An item"}, {"rarityColor", "cyan"}});
  }
  return Json{{"rewards",
               {{"cash", 1500},
                {"hpRatioXPBonus", 2},
                {"hpCurrent", 900},
                {"xp", xp},
                {"xpBoosts", boosts},
                {"xpBefore", before},
                {"skillPoints", points},
                {"items", items}}},
              {"mission", Json::object()},
              {"team", team},
              {"failure", false}};
}

void BM_MissionResultFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.start();
  for (const int charId : kHeroes) {
    CharacterBase hero;
    hero.charId = charId;
    hero.xp = 400;
    rig.game().updateCharacter(hero);
  }
  rig.settle();
  bench::revealOverlay(rig, overlays::kMissionResultName, benchRecord());
  // Frame by frame until it is built: the timeline counts from there.
  const auto shown = [&rig] {
    return dynamic_cast<overlays::MissionResultOverlay*>(rig.root.scenes().overlay());
  };
  for (int frame = 0; frame < kRevealFrames && !shown(); ++frame) rig.runtime.stepFrames();
  overlays::MissionResultOverlay* result = shown();
  if (!result || !result->plan() || result->rowCount() != std::size(kHeroes)) {
    state.SkipWithError("the mission result did not show its three heroes");
    return;
  }
  rig.run(result->plan()->schedule.healthAt);
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_MissionResultFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kIterations);

}  // namespace
