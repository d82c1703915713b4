#pragma once
// The Game's navigation over tiny test scenes: "home" and "map" as scenes, "settingsTop",
// "shop" and "mail" as overlays. Each scene keeps a journal of its handlers with the loop time,
// and an overlay's record is kept as it was shown, so tests can walk a chain back by hand.
//
// The loop runs a frame a millisecond, so timings read exactly; the scene manager carries out
// a request at its next step, one frame after a call made between frames.
//
// Everything the Game and the screens use is here, made as the app makes it: the game-server
// client (without an address until a test gives it one; its clock follows loop time from
// kServerStartSeconds, and its transport never answers), a browser that only records what it
// is asked to open, game data with no tables (`noData`), the effects and the keyboard focus.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cmath>
#include <cstdint>

#include "assets/asset_manager.hpp"
#include "core/ab_test.hpp"
#include "core/random.hpp"
#include "data/game_tables.hpp"
#include "data/spec_master.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "model/game.hpp"
#include "nav/safe_scenes.hpp"
#include "platform/device/alerts.hpp"
#include "platform/device/notifications.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/display/shapes.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/particles/particles.hpp"
#include "services/ads.hpp"
#include "services/analytics.hpp"
#include "services/recording_audio.hpp"
#include "services/game_keys.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"
#include "ui/ui.hpp"

namespace vostrel::testing {

inline constexpr std::int64_t kServerStartSeconds = 1766258616;
inline constexpr double kClientVersion = 3.7;

struct Journal {
  // "settingsTop.create" -> the loop time of each time it ran.
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, OverlayParamsRef> params;  // each overlay's record at its last showing
  std::map<std::string, Game*> sceneGame;          // what gotoScene handed each scene

  int count(const std::string& event) const {
    const auto it = times.find(event);
    return it == times.end() ? 0 : int(it->second.size());
  }
  double first(const std::string& event) const {
    const auto it = times.find(event);
    return it == times.end() || it->second.empty() ? -1 : it->second.front();
  }
};

// Half of it dark, with a sharp edge a quarter of the way across, away from the placeholder
// art's centred labels.
class ProbeScene : public platform::Scene {
 public:
  static constexpr double kEdgeX = 120;

  explicit ProbeScene(Journal& journal) : journal_(journal) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    note("create");
    if (OverlayParamsRef params = overlayParamsOf(*this)) journal_.params[name()] = params;
    if (!isOverlay()) journal_.sceneGame[name()] = sceneGameOf(*this);
    const platform::Bounds screen = runtime().screenBounds();
    auto& light = view().add<platform::Rect>(screen.width(), screen.height());
    light.x = screen.width() / 2;
    light.y = screen.height() / 2;
    auto& dark = view().add<platform::Rect>(kEdgeX, screen.height());
    dark.setFillColor(platform::Color::black());
    dark.x = kEdgeX / 2;
    dark.y = screen.height() / 2;
  }
  void onEnter(const platform::SceneParams&) override { note("enter"); }
  void onExit() override { note("exit"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const std::string& handler) {
    journal_.times[name() + "." + handler].push_back(runtime().now());
  }
  Journal& journal_;
};

inline platform::RuntimeOptions millisecondFrames() {
  platform::RuntimeOptions options = platform::testing::logicOnly();
  options.framesPerSecond = 1000;
  return options;
}

class GameNavigationFixture : public ::testing::Test {
 protected:
  GameNavigationFixture() : rt(millisecondFrames()) {
    for (const char* name : {"home", "map", "settingsTop", "shop", "mail"}) {
      scenes.registerScene(name, [this] { return std::make_unique<ProbeScene>(journal); });
    }
    rt.events().system.add(
        [this](const platform::SystemEvent& e) { systemEvents.push_back(e.type); });
    game.listen();
    scenes.goTo("home", {.transition = platform::Transition::None});
    settle();
  }

  // Runs frames up to loop time `ms`.
  void runTo(double ms) { rt.advance(ms - rt.now()); }
  void run(double ms) { rt.advance(ms); }
  // Lets every timer, fade and queued request of the navigation run out.
  void settle() { run(3000); }

  // A completion that writes down every result it gets.
  OverlayCompletion recorder(std::vector<platform::Json>& into) {
    return [&into](const OverlayResult& result) { into.push_back(result.values); };
  }
  static OverlayParamsRef recordWith(OverlayCompletion onComplete,
                                     platform::Json data = platform::Json::object()) {
    OverlayParamsRef params = makeOverlayParams(std::move(data));
    params->onComplete = std::move(onComplete);
    return params;
  }
  std::string overlayOnScreen() const { return scenes.overlayName(); }

  void pressKey(const std::string& key) {
    rt.events().dispatchKey(key, platform::KeyPhase::Down);
    rt.events().dispatchKey(key, platform::KeyPhase::Up);
  }
  void tapOn(const platform::DisplayObject& object) {
    const platform::Point p = object.localToContent(platform::Point{0, 0});
    rt.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    rt.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
  }

  // What the Game is made of; another Game may read other game data, or run on Android.
  GameUses gameUses(data::GameTables& tables, bool isAndroid = false) {
    return GameUses{.navigation = {.runtime = rt,
                                   .scenes = scenes,
                                   .safeScenes = safeScenes,
                                   .ui = ui,
                                   .audio = audio,
                                   .assets = assets,
                                   .analytics = analytics,
                                   .isAndroid = isAndroid},
                    .screens = {.runtime = rt, .keys = keys, .particles = particles},
                    .player = {.analytics = analytics,
                               .record = {.tables = tables, .client = client}},
                    .clock = clock,
                    .model = {.clientVersion = kClientVersion,
                              .abTest = abTest,
                              .effects = effects,
                              .cosmetic = random,
                              .ads = ads,
                              .notifications = notifications},
                    .server = {.client = client, .spec = noData}};
  }
  // The toolkit's services, made in this one place.
  ui::Services uiServices() { return ui::Services{rt, assets, alerts, random, audio, keys}; }

  platform::testing::LogCapture quiet{"nothing"};  // placeholder art's WARN lines stay out
  assets::testing::AssetTree tree;
  Journal journal;  // before the scenes, which write to it until they go
  std::vector<std::string> systemEvents;
  platform::Runtime rt;
  platform::SceneManager scenes{rt};
  SafeScenes safeScenes{scenes};
  platform::TextureCache textures;  // the text kits' fonts
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::device::DesktopAlerts alerts{rt};
  dorvex::RecordingAudio audio;
  Random random{7};
  GameKeys keys{rt.events()};
  ui::Ui ui{uiServices()};
  dorvex::RecordingAnalytics analytics;
  platform::device::DesktopUrlOpener browser{platform::device::UrlOpenMode::Record};
  platform::Http http{std::make_unique<platform::FakeTransport>()};
  pelkora::SyncClock clock{[this] {
    return kServerStartSeconds + static_cast<std::int64_t>(std::floor(rt.now() / 1000));
  }};
  Random requestIds{1};
  pelkora::Client client{pelkora::ClientContext{.http = http,
                                                .timers = rt.timers(),
                                                .events = rt.events(),
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device",
                                                .urls = &browser}};
  SpecMaster noData{tree.folders(), {.root = "no-game-data"}};
  data::GameTables noTables{noData};
  fx::SheetPictures pictures{assets};
  fx::Effects effects{rt, fx_sheets::testing::generatedSheets(), pictures, rt.screenBounds()};
  platform::KeyboardFocus keyboard{rt};
  platform::Particles particles;
  AbTest abTest;
  dorvex::RecordingAds ads;
  platform::device::DesktopNotifications notifications{rt};
  Game game{gameUses(noTables)};
};

}  // namespace vostrel::testing
