// One frame of a battle in progress through the drawn battle presenter at scale 2: background 1
// under rain with a breeze, the 9x5 grid with ten placeholder units, the whole HUD up (boost
// bar, help line, team-sync bar, the order strip's ten icons, the side menu zoomed out with
// its column, a hero's status panel and block), the timers, tweens and weather particles moved
// on one frame and the whole stage drawn. The pictures are the build's generated placeholders.
// Its night variant draws the ten units as real tokens lit for the dark, one of them walking
// from cell to cell with its path line and dust, and a skill banner over another.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <utility>
#include <unistd.h>

#include "../tests/game/grid_fixture.hpp"
#include "../tests/game/hud_hosts_fixture.hpp"
#include "../tests/game/unit_fixture.hpp"
#include "../tests/game/test_fx_sheet_fixture.hpp"
#include "assets/asset_manager.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "battle/view/unit_walk.hpp"
#include "battle/rules/grading_tables.hpp"
#include "core/defines_core.hpp"
#include "core/random.hpp"
#include "fx/sheet_pictures.hpp"
#include "platform/device/alerts.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/particles/particles.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "services/game_keys.hpp"
#include "services/null_audio.hpp"
#include "ui/ui.hpp"

namespace {

namespace Env = vostrel::C::ENVIRONMENT;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 30;
constexpr int kScale = 2;

const std::vector<std::string> kTenUnits{
    "E.......E", ".H.....E.", "..S....E.", ".F.....E.", "E.......H",
};

platform::RuntimeOptions benchRuntime() {
  platform::RuntimeOptions options;
  options.render = false;  // drawn below, timed apart
  options.scale = kScale;
  return options;
}

// Logging off for the run, and a temporary data root removed after everything built on it.
struct QuietRoot {
  explicit QuietRoot(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))) {
    platform::setLogEnabled(false);
  }
  ~QuietRoot() {
    std::filesystem::remove_all(path);
    platform::setLogEnabled(logging);
  }
  bool logging = platform::logEnabled();
  std::filesystem::path path;
};

// What both frames are drawn with: the build's generated placeholders, one runtime at scale 2,
// the effects, the toolkit and the weather's particles.
struct FrameServices {
  explicit FrameServices(const std::string& name) : root(name) {}
  QuietRoot root;  // first: it outlives the rest
  const platform::Folders folders = platform::Folders::underRoot(root.path / "data", root.path / "resource");
  vostrel::assets::PictureCache pictureCache;
  vostrel::assets::AssetManager assets{
      folders, pictureCache, vostrel::fx_sheets::testing::withGeneratedAtlases({.placeholderScale = kScale})};
  platform::Runtime runtime{benchRuntime()};
  vostrel::fx::SheetPictures pictures{assets};
  vostrel::fx::Effects effects{runtime, vostrel::fx_sheets::testing::generatedSheets(), pictures,
                               runtime.screenBounds()};
  vostrel::dorvex::NullAudio audio;
  platform::device::DesktopAlerts alerts{runtime};
  vostrel::Random cosmetic{3};
  vostrel::GameKeys keys{runtime.events()};
  vostrel::ui::Ui ui{vostrel::ui::Services{runtime, assets, alerts, cosmetic, audio, keys}};
  platform::Particles particles{3};

  // The battle's presenter on these services, drawing on the stage.
  vostrel::battle::BattleDisplayUses presenterUses() {
    return {.effects = effects, .ui = ui, .cosmetic = cosmetic, .parent = runtime.stage(),
            .particles = &particles};
  }

  // One frame: `before` (what the frame's own play asks), the clock and the particles moved on,
  // the stage drawn.
  template <class Before>
  void frame(Before&& before) {
    before();
    runtime.stepFrames(1);
    particles.update(kFrameMs);
  }
  // Times each frame into the counters update_ms, render_ms and frame_ms, drawn on the
  // renderer's default threads or on `threads`.
  template <class Before>
  void timeFrames(benchmark::State& state, Before&& before, int threads = 0) {
    platform::Canvas canvas(480, 320, kScale);
    platform::Renderer renderer(threads);
    double updateMs = 0, renderMs = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      frame(before);
      const auto drawn = Clock::now();
      renderer.render(runtime.stage(), canvas);
      benchmark::DoNotOptimize(canvas.pixels());
      updateMs += std::chrono::duration<double, std::milli>(drawn - start).count();
      renderMs += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateMs / n;
    state.counters["render_ms"] = renderMs / n;
    state.counters["frame_ms"] = (updateMs + renderMs) / n;
  }
};

// `threads` 0 takes the renderer's default; 1 shows the drawing's own cost, which a loaded
// machine hides less than the wall time of the split work.
void battleFrame(benchmark::State& state, int threads) {
  {
    FrameServices services("vostrel-bench-frame-");
    auto& assets = services.assets;
    auto& particles = services.particles;

    vostrel::battle::BattleDisplayPresenter presenter(services.presenterUses());
    vostrel::testing::GridWorld world(kTenUnits);
    presenter.attachBoard(1, world.grid, false);
    presenter.restartWeather({.weather = Env::RAIN, .wind = Env::WINDY, .moon = Env::NEWMOON});
    int id = 1;
    for (const vostrel::GridCell& cell : world.grid.cells()) {
      if (!cell.character) continue;
      platform::Image& unit = assets.newImage(*presenter.layers().tokens, vostrel::assets::AssetClass::Base,
                                              "unit", 60, 90);
      unit.anchorY = 1;
      unit.x = cell.x;
      unit.y = cell.y;
      unit.xScale = unit.yScale = cell.xScale;
      presenter.addToken(id++, unit);
    }
    presenter.setCoverShown(false);
    presenter.setViewShown(true);
    presenter.setBackgroundColor(0x500050);
    for (int kind = 1; kind <= 4; ++kind) presenter.setBoostCounter(kind, {.text = "1"});
    presenter.showHelpLine("* Dash, moves two cells and strikes", {});
    presenter.fadeHud(true, 500, {});
    // The HUD as a hero's turn shows it, with the field view's column out.
    vostrel::testing::UnitWorld units({"H...E", ".H..E"});
    vostrel::battle::Character* turns[] = {&units.at(1, 1), &units.at(5, 1), &units.at(2, 2),
                                           &units.at(5, 2)};
    vostrel::testing::QuietHudHosts hosts;
    hosts.leader = turns[0];
    presenter.teamSyncBarView().refresh(40);
    presenter.drawHud(hosts.hosts());
    std::vector<vostrel::battle::ActOrderEntry> order;
    for (std::size_t k = 0; k < vostrel::battle::kQueueLength; ++k) order.push_back({.character = turns[k % 4]});
    vostrel::battle::HudRules& hud = *presenter.hud();
    hud.order->updateOrder(order, {});
    hud.menu->zoomOut();
    hud.status->showStatus(*turns[0]);
    const auto still = [] {};
    for (int i = 0; i < 150; ++i) services.frame(still);  // five seconds in: the weather steady, the HUD shown
    services.timeFrames(state, still, threads);
    state.counters["tokens"] = id - 1;
    state.counters["living"] = static_cast<double>(particles.liveParticles());
  }
}
void BM_BattleFrame(benchmark::State& state) { battleFrame(state, 0); }
void BM_BattleFrameOneThread(benchmark::State& state) { battleFrame(state, 1); }
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The units of the night frame: a token each, with its walk over the grid.
struct NightUnit {
  vostrel::battle::UnitToken* token = nullptr;
  vostrel::battle::UnitState state;
  std::unique_ptr<vostrel::battle::UnitWalker> walker;
};

void BM_BattleFrameWalkingBannerNight(benchmark::State& state) {
  {
    FrameServices services("vostrel-bench-night-");
    auto& assets = services.assets;
    auto& runtime = services.runtime;
    auto& effects = services.effects;
    auto& cosmetic = services.cosmetic;
    auto& ui = services.ui;

    vostrel::battle::BattleDisplayUses uses = services.presenterUses();
    uses.isDark = [] { return true; };
    vostrel::battle::BattleDisplayPresenter presenter(std::move(uses));
    vostrel::testing::GridWorld world(kTenUnits);
    presenter.attachBoard(1, world.grid, true);
    presenter.restartWeather({.weather = Env::RAIN, .wind = Env::WINDY, .dark = Env::DARK, .moon = Env::NEWMOON});
    const vostrel::battle::TokenLighting night{
        .battleRunning = true, .dark = true, .night = platform::Filter::colorPolynomial(vostrel::nightRow(1))};
    std::vector<std::unique_ptr<NightUnit>> units;
    vostrel::battle::DisplayPresenter unitLooks({.assets = assets, .tweens = runtime.tweens(),
                                                 .timers = runtime.timers(), .cosmetic = cosmetic,
                                                 .effects = &effects, .isDark = [] { return true; },
                                                 .screen = runtime.screenBounds(), .ui = &ui},
                                                *presenter.layers().overlay);
    for (vostrel::GridCell& cell : world.grid.cells()) {
      if (!cell.character) continue;
      auto unit = std::make_unique<NightUnit>();
      auto& token = presenter.layers().tokens->add<vostrel::battle::UnitToken>(
          vostrel::battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                            .timers = runtime.timers(), .cosmetic = cosmetic,
                                            .effects = &effects},
          vostrel::battle::UnitLooks{.charId = 1, .visualId = 1, .playerSide = cell.character->isPlayer()});
      token.render(nullptr, night);
      const auto side = cell.character->isPlayer() ? vostrel::battle::TokenSide::Player
                                                   : vostrel::battle::TokenSide::Enemy;
      unit->token = &token;
      unit->walker = std::make_unique<vostrel::battle::UnitWalker>(
          vostrel::battle::WalkParts{.grid = world.grid, .view = presenter.gridView(),
                                     .tweens = runtime.tweens(), .timers = runtime.timers(),
                                     .claimsCells = false},
          *cell.character, token, unit->state, side, false, vostrel::battle::WalkHooks{});
      unit->walker->place({.i = cell.i, .j = cell.j});
      const int id = static_cast<int>(units.size()) + 1;
      presenter.addToken(id, token);
      unitLooks.addToken(id, token);
      units.push_back(std::move(unit));
    }
    presenter.setCoverShown(false);
    presenter.setViewShown(true);
    presenter.fadeHud(true, 500, {});
    vostrel::testing::UnitWorld hudUnits({"H...E", ".H..E"});
    vostrel::testing::QuietHudHosts hosts;
    hosts.leader = &hudUnits.at(1, 1);
    presenter.drawHud(hosts.hosts());

    // The first hero walks to and fro along row 2, turning up a row on the way; the banner
    // comes again over the second unit as soon as it has gone.
    NightUnit& walking = *units[1];
    const vostrel::Cell from{2, 2}, to{5, 3};
    bool out = true;
    auto walkOn = [&] {
      if (walking.token->isMoving || walking.state.moving) return;
      const vostrel::Cell a = out ? from : to, b = out ? to : from;
      out = !out;
      const std::vector<vostrel::Cell> path{a, {b.x, a.y}, b};
      walking.walker->walk(b, path, path, {});
    };
    bool bannerShown = false;
    auto bannerOn = [&] {
      if (bannerShown) return;
      bannerShown = true;
      unitLooks.displayBanner(1, {.text = "FUMA\nSHURIKEN", .color = "cyan"}, [&bannerShown] { bannerShown = false; });
    };
    const auto play = [&] {
      walkOn();
      bannerOn();
    };
    for (int i = 0; i < 150; ++i) services.frame(play);  // five seconds in: the weather steady, the HUD shown
    services.timeFrames(state, play);
    state.counters["tokens"] = static_cast<double>(units.size());
  }
}
BENCHMARK(BM_BattleFrameWalkingBannerNight)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
