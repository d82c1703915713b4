#pragma once
// The Game with the desktop's web views and the page overlays registered, on a loop of a frame
// a millisecond. The game server has an address, and its clock follows loop time, so the
// address an overlay builds names the loop second it was built in. Nothing leaves the process:
// the browser only records what it is asked to open, and the client's transport never answers.
// Built withServer = false, the game-server client has no address.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base_web.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/web_overlays.hpp"
#include "platform/device/web_view.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {

class OverlayBaseWebFixture : public GameNavigationFixture {
 protected:
  explicit OverlayBaseWebFixture(bool withServer = true) {
    overlays::registerWebOverlays(screens, overlayContext());
    screens.installInto(scenes);
    if (withServer) {
      pelkora::ClientOptions server;
      server.host = "game.example.com";
      server.port = "20020";
      server.meta = {{"os", "Android"}, {"lang", "en"}, {"client", "vostrel-3"}};
      client.init(std::move(server));
    }
    ui.setWebPages(
        ui::WebPageSetup{views, browser,
                         ui::WebAllowList(ui::WebSite{
                             .host = "game.example.com", .serverSsl = false, .serverPort = 20020}),
                         false});
  }

  overlays::OverlayContext overlayContext() {
    return {game, ui, effects, assets, random, keyboard, browser, client};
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

  platform::device::DesktopWebViews views{rt, browser};
  nav::ScreenRegistry screens;
  int completions = 0;
};

}  // namespace vostrel::testing
