// The Duvi Daru menu on the Game: its three rows, the ranking row that does nothing, the team
// confirmation in its ghost-team mode and the help page, each coming back here when closed, and
// the stored ghost team landing the player on this menu again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "mission_lists_fixture.hpp"
#include "served_client_fixture.hpp"
#include "overlays/frame/base_web.hpp"
#include "overlays/mission_lists/duvi_daru_menu.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "overlays/web_overlays.hpp"
#include "pelkora/client_rig.hpp"
#include "platform/device/web_view.hpp"
#include "platform/display/text.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "ui/layout.hpp"

namespace vostrel::testing {
namespace {

using overlays::DuviDaruMenuOverlay;
using overlays::kDuviDaruMenuName;
using platform::Json;

constexpr int kLeader = 10;
constexpr int kSecond = 20;
constexpr std::int64_t kAccountId = 7;
constexpr const char* kAccountUuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";

class DuviDaruMenu : public MissionListsFixture {
 protected:
  DuviDaruMenu() {
    registerMenuOver(agency);
    // The help page is a page of the site; without a server's address it shows a blank one.
    ui.setWebPages(ui::WebPageSetup{views, browser, ui::WebAllowList(ui::WebSite{}), false});
  }
  // The pages leave while their web views are still here.
  ~DuviDaruMenu() override {
    run(overlays::WebOverlay::kPageCloseDelayMs + kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // The menu and the web pages, shown by `on`.
  void registerMenuOver(Game& on) {
    registerMore([this, &on](nav::ScreenRegistry& more) {
      overlays::registerDuviDaruMenu(more, {.context = overlayContext(on)});
      overlays::registerWebOverlays(more, overlayContext(on));
    });
  }

  // As the home map's Duvi Daru bar opens it.
  void openMenu() { openOverlay(kDuviDaruMenuName); }

  DuviDaruMenuOverlay* menu() const { return dynamic_cast<DuviDaruMenuOverlay*>(scenes.overlay()); }
  DuviDaruMenuOverlay& shownMenu() const {
    DuviDaruMenuOverlay* shown = menu();
    if (!shown) throw std::runtime_error("no Duvi Daru menu on screen");
    return *shown;
  }
  // A tap on the close button of the overlay on screen.
  void closeShown() {
    auto* shown = dynamic_cast<overlays::Overlay*>(scenes.overlay());
    if (!shown || !shown->closeButton()) throw std::runtime_error("nothing to close on screen");
    tap(*shown->closeButton());
    // A page is taken away a while after its overlay closes.
    const bool page = dynamic_cast<overlays::WebOverlay*>(shown) != nullptr;
    run(page ? overlays::WebOverlay::kPageCloseDelayMs + kSettledMs : kSettledMs);
  }
  platform::Group& row(std::size_t index) const { return *shownMenu().rows().at(index); }
  void tapRow(std::size_t index) {
    tapAt(row(index).contentBounds().centre());
    run(kSettledMs);
  }
  // The label of a row: its one text.
  const platform::Text& labelOf(std::size_t index) const {
    const std::vector<std::string> words = textsUnder(row(index));
    if (words.size() != 1) throw std::runtime_error("a row holds one label");
    return *textUnder(row(index), words.front());
  }

  platform::device::DesktopWebViews views{rt, browser};  // the help page's
};

TEST_F(DuviDaruMenu, ListsItsThreeRowsAtSlotsOneToThree) {
  struct Expected {
    const char* words;
    std::uint32_t colour;
  };
  const std::vector<Expected> expected{{"Assign Ghost Team Members", colors::white},
                                       {"What are the Duvi Daru?", colors::white},
                                       {"Duvi Daru Ranking [Coming Soon!]", colors::purpleWhite}};
  openMenu();
  EXPECT_EQ(shownMenu().titleText(), "Duvi Daru");
  ASSERT_EQ(shownMenu().rows().size(), expected.size());
  // Row k stands where the frame puts a row of slot k + 1.
  const double offset =
      shownMenu().makeScrollButton(std::nullopt, ui::getVerticleSlot(1), nullptr, nullptr).y -
      ui::getVerticleSlot(1);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(expected[k].words);
    const platform::Text& label = labelOf(k);
    EXPECT_EQ(label.text(), expected[k].words);
    EXPECT_EQ(label.font(), fonts().calculator);
    EXPECT_EQ(label.fontSize(), 25);
    EXPECT_EQ(label.fillColor(), hexColor(expected[k].colour));
    EXPECT_EQ(label.anchorX, 0) << "left-aligned";
    EXPECT_DOUBLE_EQ(row(k).y - ui::getVerticleSlot(static_cast<double>(k + 1)), offset);
  }
}

TEST_F(DuviDaruMenu, TheRankingRowDoesNothing) {
  openMenu();
  DuviDaruMenuOverlay* before = menu();
  const std::vector<std::string> texts = shownTexts();
  tapRow(2);
  run(kSettledMs);
  EXPECT_EQ(menu(), before) << "the same showing stays";
  EXPECT_EQ(overlayName(), kDuviDaruMenuName);
  EXPECT_FALSE(ui.dialogs().anyOpen());
  EXPECT_EQ(shownTexts(), texts) << "no message came";
  EXPECT_EQ(textsUnder(rt.stage()).size(), texts.size()) << "nothing came over the menu";
  EXPECT_EQ(completions, 0);
}

TEST_F(DuviDaruMenu, AssigningTheGhostTeamOpensTheConfirmationInGhostModeAndComesBack) {
  openMenu();
  tapRow(0);
  ASSERT_EQ(overlayName(), overlays::kTeamConfirmName);
  EXPECT_EQ(shownRecord().value("editGhostTeam", false), true);
  EXPECT_FALSE(shownRecord().contains("mission"));
  ASSERT_TRUE(live().editsGhostTeam());
  ASSERT_TRUE(live().ready());

  tap(*live().cancelButton());
  run(kSettledMs);
  EXPECT_EQ(overlayName(), kDuviDaruMenuName);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(shownMenu().rows().size(), 3u);
  EXPECT_EQ(completions, 0) << "the menu answers nobody on its way back";
}

TEST_F(DuviDaruMenu, TheHelpRowOpensTheTurfWarsPageAndClosingComesBack) {
  openMenu();
  tapRow(1);
  ASSERT_EQ(overlayName(), DuviDaruMenuOverlay::kHelpName);
  const Json shown = shownRecord();
  Json own = Json::object();
  for (const auto& [key, value] : shown.items()) {
    // The frame's own fields: the way back and the name shown.
    const bool frames = key == "from" || key == "overlayName" || key.starts_with('_');
    if (!frames) own[key] = value;
  }
  EXPECT_TRUE(own.empty()) << "the page gets no parameters: " << own.dump();

  closeShown();
  EXPECT_EQ(overlayName(), kDuviDaruMenuName);
  EXPECT_EQ(completions, 0);
}

TEST_F(DuviDaruMenu, ClosingGoesBackToTheOpenerOnce) {
  openMenu();
  tapRow(1);
  closeShown();
  closeShown();
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(completions, 1);
}

// The same menu over a Game whose server answers "user" "updateGhostTeam".
class DuviDaruMenuServed : public DuviDaruMenu {
 protected:
  DuviDaruMenuServed() {
    pelkora::ClientOptions options = pelkora::testing::gameOptions("127.0.0.1", "8080");
    options.id = kAccountId;  // requests go out only for an account
    options.uuid = kAccountUuid;
    served.init(std::move(options));
    transport->setResponder(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          if (r.url.find("/user/updateGhostTeam?") == std::string::npos) return std::nullopt;
          ++ghostTeamRequests;
          return platform::FakeReply{.body = platform::encodeJson(Json{{"result", stored}})};
        });
    pumping = rt.services.add([this](double now) { servedHttp.update(now); });
    registerMenuOver(ghostGame);
    registerMore([this](nav::ScreenRegistry& more) {
      overlays::registerTeamConfirm(more, {.context = overlayContext(ghostGame), .kit = &kit});
    });
    ghostGame.setTutorial(kFirstVisitTutorial, true);
    for (const int charId : {kLeader, kSecond}) {
      CharacterBase agent;
      agent.charId = charId;
      ghostGame.updateCharacter(agent);
    }
    ghostGame.setGhostTeam({kLeader, 0, 0, 0});
  }
  // The screens leave while this Game is still here.
  ~DuviDaruMenuServed() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
    rt.services.remove(pumping);  // the frames the fixtures below still run find no client
  }

  void openServedMenu() {
    record = makeOverlayParams();
    record->game = &ghostGame;
    record->onComplete = [this](const OverlayResult&) { ++completions; };
    ghostGame.showOverlay(kDuviDaruMenuName, record);
    for (int frame = 0; frame < kOpenFrames && !menu(); ++frame) rt.stepFrames();
    run(kSettledMs);
  }

  Json stored = Json{{"team", Json::array({kSecond, kLeader, 0, 0})}};
  int ghostTeamRequests = 0;
  platform::ListenerId pumping{};
  platform::FakeTransport* transport = new platform::FakeTransport();
  platform::Http servedHttp{std::unique_ptr<platform::HttpTransport>(transport)};
  pelkora::Client served{pelkora::ClientContext{.http = servedHttp,
                                                .timers = rt.timers(),
                                                .events = rt.events(),
                                                .clock = clock,
                                                .random = requestIds,
                                                .deviceId = "test-device",
                                                .urls = &browser}};
  Game ghostGame{servedBy(gameUses(tables), served, spec)};
};

TEST_F(DuviDaruMenuServed, OnceTheGhostTeamIsStoredThePlayerIsBackOnTheMenu) {
  openServedMenu();
  ASSERT_NE(menu(), nullptr);
  tapRow(0);
  ASSERT_EQ(overlayName(), overlays::kTeamConfirmName);
  ASSERT_TRUE(live().ready());

  tap(*live().goButton());
  for (int waited = 0; waited < kOpenFrames && overlayName() != kDuviDaruMenuName; ++waited)
    rt.stepFrames();
  run(kSettledMs);
  EXPECT_EQ(ghostTeamRequests, 1);
  EXPECT_EQ(ghostGame.getGhostTeam().front()->charId, kSecond) << "the server's team is kept";
  ASSERT_EQ(overlayName(), kDuviDaruMenuName);
  EXPECT_EQ(shownMenu().rows().size(), 3u);
  EXPECT_EQ(completions, 0);

  closeShown();
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace vostrel::testing
