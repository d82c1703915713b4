// One frame of the battle HUD alone at scale 2: the order strip's banner, shade and window, the
// side menu zoomed out with its column shown and the status panel's group, each frame's tweens
// stepped and the whole stage drawn. Units (strip icons, a shown panel) need a battle and are
// left to the scene's own frame benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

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

class HudBenchHost final : public vostrel::battle::SideMenuHost,
                           public vostrel::battle::OrderStripHost,
                           public vostrel::battle::StatusPanelHost {
 public:
  void cameraZoomOut() override {}
  void cameraZoomInOnCurrent() override {}
  void unfadeTokens() override {}
  void switchFadeTokens() override {}
  void restartZoomTimer() override {}
  bool isInspecting() const override { return false; }
  void hideStatus(vostrel::Completion slidOut) override { slidOut(); }
  void closeInspection() override {}
  bool canQuit() const override { return true; }
  void retireMission() override {}
  void openSettings() override {}
  void renderMissionInfo(vostrel::Completion closed) override { closed(); }
  bool isDeveloperBuild() const override { return false; }
  void select(const std::string&, const std::vector<std::string>&,
              vostrel::BasicCompletion<int> picked) override {
    picked(1);
  }
  void forceResult(bool) override {}
  void skipWaitingHero() override {}
  int wave() const override { return 1; }
  int waveLast() const override { return 3; }
  const platform::Json& objectives() const override { return goals_; }
  bool isPvP() const override { return false; }
  void updateWaveIcon(int) override {}
  void fadeTokens(vostrel::battle::Character*) override {}
  bool isMenuFocusing() const override { return false; }
  void menuZoomIn() override {}
  void showStatus(vostrel::battle::Character&, vostrel::Completion slidIn) override { slidIn(); }
  void showPhaseBanner(const char*, vostrel::Completion closed) override { closed(); }
  bool isInstanceShield() override { return false; }
  void zoomIn(vostrel::battle::Character*) override {}
  vostrel::battle::Character* currentCharacter() const override { return nullptr; }

 private:
  platform::Json goals_ = platform::Json::array();
};

void BM_BattleHudFrameScale2(benchmark::State& state) {
  const bool logging = platform::logEnabled();
  platform::setLogEnabled(false);
  const auto root =
      std::filesystem::temp_directory_path() / ("vostrel-bench-hud-" + std::to_string(::getpid()));
  {
    const platform::Folders folders = platform::Folders::underRoot(root / "data", root / "resource");
    platform::TextureCache textures;
    vostrel::assets::AssetManager assets{
        folders, textures,
        {.placeholderScale = 2, .packageRoots = {vostrel::fx_sheets::generatedFxRoot()}}};
    platform::Runtime runtime{platform::testing::logicOnly()};
    platform::device::DesktopAlerts alerts{runtime};
    vostrel::dorvex::NullAudio audio;
    vostrel::Random random{7};
    vostrel::GameKeys keys{runtime.events()};
    vostrel::ui::Ui ui{vostrel::ui::Services{runtime, assets, alerts, random, audio, keys}};
    HudBenchHost host;
    vostrel::ManualScheduler scheduler;
    const platform::Bounds screen = runtime.screenBounds();

    platform::Group& hudLayer = runtime.stage().add<platform::Group>();
    auto strip = vostrel::battle::drawOrderList(
        ui, runtime.tweens(), hudLayer, host, scheduler,
        {.visible = screen, .icon = [&assets](vostrel::battle::Character&, platform::Group& g) {
           assets.newImage(g, vostrel::assets::AssetClass::Base, "unit", 40, 40);
         }});
    auto menu = vostrel::battle::drawMenu(assets, runtime.tweens(), hudLayer, host,
                                          {.visible = screen});
    auto status = vostrel::battle::drawStatus(ui, runtime.tweens(), runtime.stage(), host,
                                              {.visible = screen});
    menu.control->zoomOut();
    runtime.advance(400);

    platform::Canvas canvas(480, 320, 2);
    platform::Renderer renderer;
    double renderMs = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      runtime.advance(kFrameMs);
      renderer.render(runtime.stage(), canvas);
      benchmark::DoNotOptimize(canvas.pixels());
      renderMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["frame_ms"] = renderMs / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(root);
  platform::setLogEnabled(logging);
}
BENCHMARK(BM_BattleHudFrameScale2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
