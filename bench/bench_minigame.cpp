// A frame of the attack mini-game at its busiest, drawn at scale 2 with the play's step, against
// the 33.3 ms a frame has at 30 fps: 20 spheres pulsing, 5 blades spinning, a 300-point finger
// path with its spark, and 13 spheres taken (39 blinking "+" texts). The field is the game's own
// overlay over the composition root, against a fake battle whose hero brings five boosts of
// each kind and whose target, of danger 6, brings five blades.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "battle/view/action_menu_params.hpp"
#include "model/game.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "bench_overlays.hpp"
#include "screen_frames.hpp"
#include "support/fake_mission_view.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace vostrel;
using vostrel::app::testing::ScreenRig;
using vostrel::testing::FakeMissionView;

constexpr const char* kBenchMinigame = "benchMinigame";
constexpr int kHero = 1, kTarget = 2;
constexpr int kBoostsPerKind = 5;
constexpr int kDanger = 6;
constexpr std::size_t kBlades = 5;  // at most five, whatever the danger
constexpr int kLongPlaySeconds = 3600;  // the clock runs, and never runs out here
constexpr double kDriftOverMs = 8000;    // the blades have stopped drifting
constexpr std::size_t kTaken = 13;
constexpr std::size_t kPathPoints = 300;
constexpr double kGridStep = 11;  // over the 10 a point must move to be recorded
constexpr double kClearance = 6;  // kept between the path and any circle
constexpr double kPictureHalf = 32;  // a sphere's picture is 60 across
constexpr int kFramesTimed = 30;

std::unique_ptr<overlays::MissionView> benchBattle() {
  auto battle = std::make_unique<FakeMissionView>();
  vostrel::testing::FakeUnitAnswers hero{.id = kHero, .isHero = true, .isPlayer = true,
                                .hp = 100, .hpMax = 100, .minigameTime = kLongPlaySeconds};
  for (int kind = 1; kind <= 4; ++kind) hero.extra.totalBoosts[kind] = kBoostsPerKind;
  battle->addUnit(hero);
  battle->addUnit({.id = kTarget, .dangerRating = kDanger, .isEnemy = true, .hp = 100, .hpMax = 100});
  return battle;
}

// Whether the segment from `from` to `to` keeps clear of every sphere not taken and every blade,
// and `to` off every untaken sphere's picture (a finger over one takes it).
bool clear(const overlays::MinigamePlay& play, overlays::FieldPoint from, overlays::FieldPoint to) {
  auto clearOf = [&](overlays::FieldPoint centre, double radius) {
    const double r = radius + kClearance;
    return squaredDistance(to, centre) > r * r && !overlays::touchesEdge(from, to, centre, r);
  };
  auto offPicture = [&](overlays::FieldPoint centre) {
    return std::abs(to.x - centre.x) > kPictureHalf || std::abs(to.y - centre.y) > kPictureHalf;
  };
  for (const overlays::FieldSphere& sphere : play.spheres()) {
    if (sphere.taken) continue;
    if (!offPicture(sphere.at) || !clearOf(sphere.at, overlays::kSphereRadius)) return false;
  }
  for (std::size_t i = 0; i < play.blades().size(); ++i) {
    if (!clearOf(play.blades().place(i), play.blades().radius(i))) return false;
  }
  return true;
}

// Up to `count` points sweeping the field row by row, each segment clear of every circle.
std::vector<overlays::FieldPoint> clearPath(const overlays::MinigamePlay& play, std::size_t count) {
  std::vector<overlays::FieldPoint> path;
  for (double y = kGridStep; y < 320 && path.size() < count; y += kGridStep) {
    for (double x = kGridStep; x < 480 && path.size() < count; x += kGridStep) {
      const overlays::FieldPoint at{x, y};
      if (path.empty() || clear(play, path.back(), at)) path.push_back(at);
    }
  }
  return path;
}

void BM_MinigameFrame(benchmark::State& state) {
  const bench::QuietLogs quiet;
  ScreenRig rig{bench::drawingAtScale2(), {}};
  rig.start();
  app::CompositionRoot& root = rig.root;
  const overlays::OverlayContext context = bench::rootOverlayContext(rig);
  root.scenes().registerScene(kBenchMinigame, [context] {
    return std::make_unique<overlays::MinigameOverlay>(
        overlays::MinigameUses{.context = context, .view = [](Game&) { return benchBattle(); }});
  });
  platform::Json params;
  battle::ActionMenuParams{.character = kHero, .target = kTarget}.writeTo(params);
  bench::revealOverlay(rig, kBenchMinigame, std::move(params));
  rig.run(kDriftOverMs);

  auto* field = dynamic_cast<overlays::MinigameOverlay*>(root.scenes().overlay());
  overlays::MinigamePlay* play = field ? field->play() : nullptr;
  if (!play || !play->playing() || play->blades().size() != kBlades) {
    state.SkipWithError("the field did not open with its spheres and blades");
    return;
  }
  // The spheres are taken as a finger on their pictures takes them (the next frame draws what
  // the play reports); a lift would end play, so the path is drawn by one finger after.
  for (std::size_t k = 0; k < kTaken; ++k) play->touchSphere(k);
  rig.runtime.stepFrames();
  const std::vector<overlays::FieldPoint> path = clearPath(*play, kPathPoints);
  rig.runtime.injectTouch(1, platform::TouchPhase::Began, path.front().x, path.front().y);
  for (std::size_t k = 1; k < path.size(); ++k) {
    rig.runtime.stepFrames();
    rig.runtime.injectTouch(1, platform::TouchPhase::Moved, path[k].x, path[k].y);
  }
  rig.runtime.stepFrames();
  if (!play->playing() || play->path().size() < kPathPoints) {
    state.SkipWithError("the path ended play or fell short");
    return;
  }
  bench::timeFrames(state, rig.runtime, kFramesTimed);
}
BENCHMARK(BM_MinigameFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
