// One frame of the battle HUD alone at scale 2: the order strip's banner, shade and window, the
// side menu zoomed out with its column shown and the status panel's group, each frame's tweens
// stepped and the whole stage drawn. Units (strip icons, a shown panel) need a battle and are
// left to the scene's own frame benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "../tests/game/hud_hosts_fixture.hpp"
#include "assets/asset_manager.hpp"
#include "battle/view/order_strip_view.hpp"
#include "battle/view/side_menu_view.hpp"
#include "battle/view/status_panel_view.hpp"
#include "fx/sheets/sheet_store.hpp"
#include "platform/device/alerts.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "services/game_keys.hpp"
#include "services/null_audio.hpp"
#include "support/runtime_options.hpp"
#include "ui/ui.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 30;


void BM_BattleHudFrameScale2(benchmark::State& state) {
  const bool logging = platform::logEnabled();
  platform::setLogEnabled(false);
  // The process id keeps the folders of two runs at the same time apart.
  const auto root =
      std::filesystem::temp_directory_path() / ("vostrel-bench-hud-" + std::to_string(::getpid()));
  {
    // The inner block closes ahead of the clean-up, so the services and the HUD are destroyed
    // while their folder is still there and logging is still off.
    const platform::Folders folders = platform::Folders::underRoot(root / "data", root / "resource");
    vostrel::assets::PictureCache pictureCache;
    vostrel::assets::AssetManager assets{
        folders, pictureCache,
        {.placeholderScale = 2, .packageRoots = {vostrel::fx_sheets::generatedFxRoot()}}};
    platform::Runtime runtime{platform::testing::logicOnly()};
    platform::device::DesktopAlerts alerts{runtime};
    vostrel::dorvex::NullAudio audio;
    vostrel::Random random{7};
    vostrel::GameKeys keys{runtime.events()};
    vostrel::ui::Ui ui{vostrel::ui::Services{runtime, assets, alerts, random, audio, keys}};
    vostrel::testing::QuietHudHosts host;
    vostrel::ManualScheduler scheduler;
    const platform::Bounds screen = runtime.screenBounds();

    platform::Group& hudLayer = runtime.stage().add<platform::Group>();
    // The icon callback holds assets by reference, so assets must outlive the strip. It draws the
    // same 40 by 40 picture whichever unit it is asked for.
    auto strip = vostrel::battle::drawOrderList(
        ui, runtime.tweens(), hudLayer, host, scheduler,
        {.visible = screen, .icon = [&assets](vostrel::battle::Character&, platform::Group& g) {
           assets.newImage(g, vostrel::assets::AssetClass::Base, "unit", 40, 40);
         }});
    auto menu = vostrel::battle::drawMenu(assets, runtime.tweens(), hudLayer, host,
                                          {.visible = screen});
    // Unlike the strip and the menu, the panel is given the stage itself and not the HUD layer.
    auto status = vostrel::battle::drawStatus(ui, runtime.tweens(), runtime.stage(), host,
                                              {.visible = screen});
    menu.control->zoomOut();
    // Gives the zoom a head start of 400 ms, twelve frames' worth, before timing begins.
    runtime.advance(400);

    platform::Canvas canvas(480, 320, 2);
    platform::Renderer renderer;
    // Takes in the runtime's step as well as the drawing, since the clock is read before advance;
    // hence it is reported as frame_ms.
    double renderMs = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      runtime.advance(kFrameMs);
      renderer.render(runtime.stage(), canvas);
      benchmark::DoNotOptimize(canvas.pixels());
      renderMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // The mean per frame: 500 ms summed over 250 frames is reported as 2.
    state.counters["frame_ms"] = renderMs / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(root);
  // Puts back the setting found at the start, which may have been off already.
  platform::setLogEnabled(logging);
}
// The renderer runs on its default threads, so the wall time is reported and not the main thread's
// CPU time.
BENCHMARK(BM_BattleHudFrameScale2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
