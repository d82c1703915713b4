#pragma once
// The Game with a game server and the desktop's web views, and the page overlays registered,
// on a loop of a frame a millisecond. The server's clock follows loop time, so the address an
// overlay builds names the loop second it was built in. Nothing leaves the process: the
// browser only records what it is asked to open, and the client's transport never answers.
// Built withServer = false, the Game has no game-server client.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "services/analytics.hpp"
#include "services/audio.hpp"
#include "model/game.hpp"
#include "services/game_keys.hpp"
#include "overlays/frame/base_web.hpp"
#include "overlays/web_overlays.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/alerts.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/device/web_view.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "core/random.hpp"
#include "nav/safe_scenes.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"
#include "test_game_navigation_fixture.hpp"
#include "ui/ui.hpp"

namespace vostrel::testing {

inline constexpr std::int64_t kServerStartSeconds = 1766258616;

class OverlayBaseWebFixture : public GameNavigationFixture {
 protected:
  explicit OverlayBaseWebFixture(bool withServer = true)
      : GameNavigationFixture([this, withServer](GameServices& s) {
          s.client = withServer ? &client : nullptr;
          s.urls = &browser;
        }) {
    overlays::registerWebOverlays(scenes);
    pelkora::ClientOptions server;
    server.host = "game.example.com";
    server.port = "20020";
    server.meta = {{"os", "Android"}, {"lang", "en"}, {"client", "vostrel-3"}};
    client.init(std::move(server));
    ui.setWebPages(
        ui::WebPageSetup{views, browser,
                         ui::WebAllowList(ui::WebSite{
                             .host = "game.example.com", .serverSsl = false, .serverPort = 20020}),
                         false});
  }

  // Shows the overlay and waits until it is built, its page requested and not yet reported.
  overlays::WebOverlay& open(const std::string& name,
                             platform::Json data = platform::Json::object()) {
    OverlayParamsRef params = makeOverlayParams(std::move(data));
    params->onComplete = [this](const OverlayResult&) { ++completions; };
    game.showOverlay(name, params);
    while (!onScreen()) rt.stepFrames(1);
    return *onScreen();
  }
  // Shows it and lets the page report, fade in and call back.
  overlays::WebOverlay& openLoaded(const std::string& name) {
    overlays::WebOverlay& overlay = open(name);
    run(1200);
    EXPECT_FALSE(overlay.isOpening);
    return overlay;
  }
  overlays::WebOverlay* onScreen() const {
    return dynamic_cast<overlays::WebOverlay*>(scenes.overlay());
  }
  static platform::device::DesktopWebView& viewOf(const ui::WebPage& page) {
    return dynamic_cast<platform::device::DesktopWebView&>(*page.view());
  }

  platform::device::DesktopUrlOpener browser{platform::device::UrlOpenMode::Record};
  platform::device::DesktopWebViews views{rt, browser};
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
  int completions = 0;
};

}  // namespace vostrel::testing
