#pragma once
// The info menu over the Game's navigation on the stepped clock (a frame a millisecond): the
// menu and the site's pages registered as the app registers them, and the scenes "intro" and
// "credits" and the calendar "loginBonus" as probes that note how they were shown. Its Game
// opens the outside links of a desktop release: store pages are counted, the browser records
// the addresses, and the game server has an address the pages are allowed to load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/info.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base_web.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/support/info_menu_overlay.hpp"
#include "overlays/web_overlays.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/device/web_view.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "support/fixed_platform.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {

// The device's opener as the Game sees it: store pages counted, addresses kept.
class CountingStore final : public platform::device::UrlOpener {
 public:
  platform::device::OpenUrlStatus openUrl(std::string_view url) override {
    urls.emplace_back(url);
    return platform::device::OpenUrlStatus::Recorded;
  }
  platform::device::OpenUrlStatus openAppStore(const platform::device::AppStorePage&) override {
    ++storePages;
    return platform::device::OpenUrlStatus::Recorded;
  }
  std::vector<std::string> urls;
  int storePages = 0;
};

class InfoMenuFixture : public GameNavigationFixture {
 protected:
  static constexpr const char* kServerHost = "game.example.com";
  static constexpr int kServerPort = 20020;
  static constexpr const char* kRedirect = "http://game.example.com:20020/rd?";
  static constexpr double kSettledMs = 1500;  // an opening, a change of overlay, a dialog
  static constexpr double kPageLoadedMs = 1200;
  static constexpr int kOpenFrames = 5000;

  InfoMenuFixture() {
    pelkora::ClientOptions server;
    server.host = kServerHost;
    server.port = std::to_string(kServerPort);
    client.init(std::move(server));
    ui.setWebPages(ui::WebPageSetup{
        views, browser,
        ui::WebAllowList(
            ui::WebSite{.host = kServerHost, .serverSsl = false, .serverPort = kServerPort}),
        false});
    for (const char* probe : {"intro", "credits", overlays::kLoginBonusName}) {
      scenes.registerScene(probe, [this] { return std::make_unique<ProbeScene>(journal); });
    }
    nav::ScreenRegistry screens;
    overlays::registerInfoMenu(screens, {.context = context()});
    overlays::registerWebOverlays(screens, context());
    screens.installInto(scenes);
  }
  // The screens and the pages leave while this Game is still here.
  ~InfoMenuFixture() override {
    run(overlays::WebOverlay::kPageCloseDelayMs + kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    return {linked, ui, effects, assets, random, keyboard, browser, client};
  }

  // The menu shown as Game Settings shows it, with `data`, until it is on screen and settled.
  void openMenu(platform::Json data = platform::Json::object()) {
    record = openWith(overlays::kInfoMenuName, std::move(data));
  }
  // `name` shown directly with a completion that counts, as the home map opens the news.
  OverlayParamsRef openWith(const std::string& name, platform::Json data) {
    OverlayParamsRef params = makeOverlayParams(std::move(data));
    params->game = &linked;
    params->onComplete = [this](const OverlayResult&) { ++completions; };
    linked.showOverlay(name, params);
    if (!runUntil([&] { return overlayName() == name; })) {
      throw std::runtime_error(name + " did not open");
    }
    run(kSettledMs);
    return params;
  }

  overlays::InfoMenuOverlay* menu() const {
    return dynamic_cast<overlays::InfoMenuOverlay*>(scenes.overlay());
  }
  overlays::InfoMenuOverlay& shownMenu() const {
    overlays::InfoMenuOverlay* shown = menu();
    if (!shown) throw std::runtime_error("no info menu on screen");
    return *shown;
  }
  overlays::WebOverlay* page() const {
    return dynamic_cast<overlays::WebOverlay*>(scenes.overlay());
  }
  std::string overlayName() const { return scenes.overlay() ? scenes.overlayName() : ""; }

  // The labels of the menu's rows, top to bottom, as shown.
  std::vector<std::string> rowLabels() const {
    std::vector<std::string> labels;
    for (const auto& shown : shownMenu().rows()) labels.push_back(labelOf(*shown.bar).text());
    return labels;
  }
  // A row's label: the one text of its bar that reads something.
  static const platform::Text& labelOf(const platform::Group& bar) {
    const platform::Text* found = nullptr;
    for (const platform::Text* text : textsIn(bar)) {
      if (text->text().empty()) continue;
      if (found) throw std::runtime_error("a row shows one label");
      found = text;
    }
    if (!found) throw std::runtime_error("a row without a label");
    return *found;
  }
  static std::vector<const platform::Text*> textsIn(const platform::DisplayObject& object) {
    std::vector<const platform::Text*> texts;
    if (const auto* text = dynamic_cast<const platform::Text*>(&object)) texts.push_back(text);
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        for (const platform::Text* inner : textsIn(group->child(k))) texts.push_back(inner);
      }
    }
    return texts;
  }

  // A tap on the row that reads `label`, the list first scrolled to bring the row as near the
  // window's middle as it goes (rows under the bottom bar are out of the finger's reach), and
  // time for what the tap opens.
  void tapRow(const std::string& label) {
    for (const auto& shown : shownMenu().rows()) {
      if (labelOf(*shown.bar).text() != label) continue;
      platform::ScrollView& list = *shownMenu().scrollView;
      list.scrollTo(platform::Point{0, shown.bar->y - list.height() / 2});
      rt.stepFrames();
      tap(*shown.bar);
      run(kSettledMs);
      return;
    }
    throw std::runtime_error("no row reads " + label);
  }
  // A tap on the close button of the overlay on screen, and time for the way back.
  void closeShown() {
    auto* shown = dynamic_cast<overlays::Overlay*>(scenes.overlay());
    if (!shown || !shown->closeButton()) throw std::runtime_error("nothing to close on screen");
    tap(*shown->closeButton());
    run(overlays::WebOverlay::kPageCloseDelayMs + kSettledMs);
  }
  void tap(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (int frame = 0; frame < kOpenFrames && !reached(); ++frame) rt.stepFrames();
    return reached();
  }
  // The dialog answered with a key, and time for what follows.
  void answer(bool ok) {
    ASSERT_TRUE(ui.dialogs().anyOpen()) << "no dialog to answer";
    pressKey(ok ? "enter" : "back");
    run(kSettledMs);
  }

  // The player's login-bonus record in the stats, or none.
  void loginBonusRecord(const std::optional<platform::Json>& bonus) {
    platform::Json player = linked.getPlayerCopy();
    if (bonus) {
      player["stats"]["loginBonus"] = *bonus;
    } else if (player.contains("stats")) {
      player["stats"].erase("loginBonus");
    }
    linked.setPlayer(player);
  }

  platform::device::DesktopWebViews views{rt, browser};
  platform::testing::LogCapture quietSettings;  // the settings' load logs nothing to the test
  const Settings settings = Settings::load({.files = {}, .env = {}});
  const FixedPlatform desktop{[] {
    platform::device::PlatformFacts facts;
    facts.platformName = "linux";
    facts.environment = platform::device::RunEnvironment::Device;
    return facts;
  }()};
  const BuildInfo release = makeInfo(true, InfoSources(desktop, settings));
  CountingStore store;
  Game linked{[this] {
    GameUses uses = gameUses(noTables);
    uses.geo.urls = &store;
    uses.social.info = &release;
    return uses;
  }()};
  OverlayParamsRef record;
  int completions = 0;
};

}  // namespace vostrel::testing
