// The info menu on the Game: its rows in their order (the first three alone during a battle),
// the pages and the login-bonus calendar opened in its place with the menu built again on the
// way back, the scenes it goes to, the store and the game's site, and the pages' faint icons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "info_menu_fixture.hpp"
#include "overlays/frame/back_chain.hpp"
#include "platform/display/image.hpp"
#include "support/stage_text.hpp"
#include "ui/layout.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using overlays::InfoMenuOverlay;
using overlays::kInfoMenuName;
using overlays::WebOverlay;
using platform::Json;

// The tests open the menu through the fixture, tap rows by their labels and then look at what came
// of it: the overlay or scene now shown, the parameters in the journal, and the recorded calls to
// the store and the browser. An overlay opened from a row carries the menu's name and record, from
// which closing a page builds the menu again. The count of completions ties this together: a trip
// to a page and back must leave it at 0, and closing the menu itself must raise it to 1. Tests
// that loop reset or clear what they count where a round must stand alone.
const std::vector<std::string> kBattleRows{"News Center", "Agent Manual", "Suggestions Box"};
const std::vector<std::string> kAllRows{"News Center",       "Agent Manual",
                                        "Suggestions Box",   "Visit the MarketPlace",
                                        "V-Ostrel Web Site", "View Intro",
                                        "credits",           "Login Bonus"};

class InfoMenu : public InfoMenuFixture {
 protected:
  // The picture file of the one faint image behind the overlay's content, as its creation tag
  // names it ("[IMAGERECT:<file> <call point>]"); "" when there is not exactly one.
  static std::string faintIconOf(const overlays::Overlay& overlay) {
    // May hold a null pointer for a faint image without a creation tag, which is why the check
    // below looks at the entry as well as at the count.
    std::vector<const CreationTag*> faint;
    for (std::size_t k = 0; k < overlay.windowView->numChildren(); ++k) {
      const auto* image = dynamic_cast<const platform::Image*>(&overlay.windowView->child(k));
      // The backdrop is told from other pictures by its alpha alone, so another image of the same
      // alpha in this view would make the count 2 and the result "".
      if (image && image->alpha == overlays::kWebBackdropAlpha) faint.push_back(creationTag(*image));
    }
    if (faint.size() != 1 || !faint.front()) return "";
    const std::string& tag = faint.front()->texture;
    // In "[IMAGERECT:info.png ...]" the colon is at index 10, so the name starts at 11 and runs up
    // to the next space.
    const std::size_t from = tag.find(':') + 1;
    return tag.substr(from, tag.find(' ', from) - from);
  }
  std::string iconPath(const std::string& icon) {
    return assets.resolveImage(assets::AssetClass::Icons, icon).path;
  }
};

TEST_F(InfoMenu, ListsItsRowsInOrderAndOnlyTheThreePagesDuringABattle) {
  struct Case {
    const char* name;
    Json data;
    // Refers to the lists at the top of the file instead of copying them, which works because they
    // live as long as the program.
    const std::vector<std::string>& rows;
  };
  const Case cases[] = {{"outside a battle", Json::object(), kAllRows},
                        {"from a battle", Json{{"fromMission", true}}, kBattleRows},
                        {"fromMission false", Json{{"fromMission", false}}, kAllRows}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openMenu(c.data);
    EXPECT_EQ(shownMenu().titleText(), "Info Top");
    ASSERT_EQ(rowLabels(), c.rows);
    // Row k stands where the frame puts a row of slot k + 1, 50 apart.
    const auto& rows = shownMenu().rows();
    // How far the first row stands from slot 1. The later rows must show the same difference to
    // their own slots, so the test checks the spacing without fixing where the list begins.
    const double offset = rows.front().bar->y - ui::getVerticleSlot(1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(c.rows[k]);
      const platform::Text& label = labelOf(*rows[k].bar);
      EXPECT_EQ(label.font(), fonts().calculator);
      EXPECT_EQ(label.fontSize(), 25);
      EXPECT_EQ(label.anchorX, 0) << "left-aligned";
      EXPECT_LT(label.contentBounds().xMin, rows[k].bar->contentBounds().centre().x)
          << "on the row's left";
      EXPECT_EQ(textsIn(*rows[k].bar).size(), 2u) << "the label and the empty right-hand text";
      EXPECT_DOUBLE_EQ(rows[k].bar->y - ui::getVerticleSlot(static_cast<double>(k + 1)), offset);
    }
    closeShown();
    ASSERT_EQ(scenes.overlay(), nullptr);
  }
  // The count runs on over the three cases, each of which opens and closes the menu once.
  EXPECT_EQ(completions, 3) << "the menu hands back nothing more than its closing";
}

TEST_F(InfoMenu, EachPageOpensInPlaceAndClosingBuildsTheMenuAgainFromItsRecord) {
  struct Case {
    const char* row;
    const char* page;
  };
  const Case cases[] = {{"News Center", "newsToday"},
                        {"Agent Manual", "supportManual"},
                        {"Suggestions Box", "supportSuggestions"}};
  for (const bool fromMission : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.row) + (fromMission ? " from a battle" : ""));
      // Six rounds share this counter, so each starts from 0 to make the checks for 0 and then 1
      // hold.
      completions = 0;
      openMenu(Json{{"fromMission", fromMission}});
      tapRow(c.row);
      ASSERT_EQ(overlayName(), c.page);
      ASSERT_NE(page(), nullptr);
      // Taken while the page is still open, since closing it puts the menu in its place.
      const OverlayParamsRef pageRecord = page()->overlayParams();
      EXPECT_EQ(overlays::fromOf(*pageRecord), kInfoMenuName);
      EXPECT_EQ(overlays::fromParamsOf(*pageRecord), record);
      run(kPageLoadedMs);

      closeShown();
      ASSERT_EQ(overlayName(), kInfoMenuName) << "the page went back to the menu";
      ASSERT_NE(menu(), nullptr);
      EXPECT_EQ(shownMenu().overlayParams(), record) << "built from the record it had";
      EXPECT_EQ(rowLabels(), fromMission ? kBattleRows : kAllRows);
      // The page's closing must not answer the menu's opener, who is still waiting for the menu
      // itself; otherwise the close below would answer a second time.
      EXPECT_EQ(completions, 0) << "nobody is answered on the way back";

      closeShown();
      EXPECT_EQ(scenes.overlay(), nullptr);
      EXPECT_EQ(completions, 1) << "Game Settings is answered once, when the menu closes";
    }
  }
}

TEST_F(InfoMenu, ANewsPageThatFailsToLoadClosesBackToItsOpener) {
  // As the home map opens it, and from the menu.
  for (const bool fromMenu : {false, true}) {
    SCOPED_TRACE(fromMenu ? "from the menu" : "from the home map");
    completions = 0;
    if (fromMenu) {
      openMenu();
      tapRow("News Center");
    } else {
      openWith("newsToday", Json::object());
    }
    ASSERT_NE(page(), nullptr);
    ASSERT_NE(page()->page(), nullptr);
    run(kPageLoadedMs);
    // The failure is raised on the desktop view itself. The cast to a reference throws if the page
    // has another kind of view, so a wrong setup cannot pass unnoticed.
    dynamic_cast<platform::device::DesktopWebView&>(*page()->page()->view())
        .simulateFailure(-1, "net::ERR_CONNECTION_REFUSED");
    // The page closes itself only after its own delay, so the wait covers that delay and then the
    // time for the change to settle.
    run(overlays::WebOverlay::kPageCloseDelayMs + kSettledMs);
    pressKey("enter");  // the toolkit's load-error alert
    run(kSettledMs);
    // From the menu, the failed page leads back to the menu with nobody answered yet, and closing
    // that gives the one completion. From the home map there is nothing to go back to, so the
    // completion has already run.
    if (fromMenu) {
      EXPECT_EQ(overlayName(), kInfoMenuName);
      EXPECT_EQ(completions, 0);
      closeShown();
    } else {
      EXPECT_EQ(scenes.overlay(), nullptr);
    }
    EXPECT_EQ(completions, 1) << "the opener's completion ran once";
  }
}

TEST_F(InfoMenu, LoginBonusOpensTheCalendarViewOnlyOnTheDayAfterTheLastCollected) {
  struct Case {
    const char* name;
    std::optional<Json> bonus;
    int accumulation;
  };
  const Json stamp{{"year", 2025}, {"month", 12}, {"day", 20}, {"hour", 19}, {"yday", 353}};
  // Works on a copy of the stamp, so the day of one case does not leak into another, and takes any
  // Json so that a text can stand in for the number.
  auto withDay = [&stamp](Json day) {
    Json bonus = stamp;
    bonus["accumulation"] = std::move(day);
    return bonus;
  };
  // The calendar opens at the last collected day plus one: 4 gives 5, and 7 gives 8 without
  // starting over. With no usable day the result is 2, the same as after day 1.
  const Case cases[] = {
      {"never collected", std::nullopt, 2},
      {"day 1 collected", withDay(1), 2},
      {"day 4 collected", withDay(4), 5},
      {"day 7 collected", withDay(7), 8},
      {"a record without its day", stamp, 2},
      {"a day that is no number", withDay("4"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loginBonusRecord(c.bonus);
    openMenu();
    tapRow("Login Bonus");
    ASSERT_EQ(overlayName(), overlays::kLoginBonusName);
    const OverlayParamsRef calendar = journal.params.at(overlays::kLoginBonusName);
    // The fallback of 0 matches none of the expected days, so a missing value fails here.
    EXPECT_EQ(calendar->data.value("accumulation", 0), c.accumulation);
    EXPECT_EQ(overlays::fromOf(*calendar), kInfoMenuName) << "view-only, with the way back";
    EXPECT_EQ(overlays::fromParamsOf(*calendar), record);
    EXPECT_FALSE(calendar->data.contains("bonus")) << "nothing to collect";
    EXPECT_FALSE(calendar->data.contains("time"));
    linked.hideOverlay();
    run(kSettledMs);
  }
}

TEST_F(InfoMenu, IntroAndCreditsGoToTheirScenes) {
  for (const char* scene : {"intro", "credits"}) {
    SCOPED_TRACE(scene);
    openMenu();
    // One side is made a std::string so that the texts are compared; two char pointers would
    // compare addresses.
    tapRow(scene == std::string("intro") ? "View Intro" : "credits");
    run(kSettledMs);
    EXPECT_EQ(scenes.currentSceneName(), scene);
    EXPECT_EQ(journal.count(std::string(scene) + ".create"), 1);
    EXPECT_EQ(journal.sceneGame.at(scene), &linked) << "through the Game's gotoScene";
    EXPECT_EQ(scenes.overlay(), nullptr) << "the menu went with the scene it stood over";
  }
}

TEST_F(InfoMenu, TheStoreRowOpensTheGamesStorePageAtOnce) {
  openMenu();
  tapRow("Visit the MarketPlace");
  EXPECT_EQ(store.storePages, 1);
  EXPECT_FALSE(ui.dialogs().anyOpen()) << "the store asks nothing first";
  EXPECT_EQ(menu(), &shownMenu());
  EXPECT_EQ(overlayName(), kInfoMenuName) << "the menu stays";
}

TEST_F(InfoMenu, TheSiteRowOpensTheSiteInTheBrowserOnlyOnceThePlayerAgrees) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "cancel");
    // Forgets the address opened in an earlier round, so that the sizes below count this round
    // alone.
    browser.clearRecorded();
    openMenu();
    tapRow("V-Ostrel Web Site");
    ASSERT_TRUE(platform::testing::showsText(rt.stage(), "Go to external site?"));
    EXPECT_TRUE(browser.recorded().empty()) << "nothing before the answer";
    answer(ok);
    ASSERT_EQ(browser.recorded().size(), ok ? 1u : 0u);
    if (ok) {
      const std::string& url = browser.recorded().front();
      // A search backwards from position 0 can match only at the very start, so this asks whether
      // the address begins with the redirect.
      EXPECT_EQ(url.rfind(kRedirect, 0), 0u) << url;
      EXPECT_NE(url.find("&target=top&"), std::string::npos) << url;
    }
    EXPECT_EQ(overlayName(), kInfoMenuName) << "the menu stays";
    closeShown();
  }
  // Not cleared between the rounds, so it speaks for both answers.
  EXPECT_TRUE(store.urls.empty()) << "the site goes to the browser, not the store";
}

TEST_F(InfoMenu, TheNewsPageShowsTheMailIconAndTheMenuAndTheOtherPagesTheInfoIcon) {
  openMenu();
  EXPECT_EQ(faintIconOf(shownMenu()), iconPath("info"));
  closeShown();
  for (const overlays::WebOverlayPage& shown : overlays::kWebOverlayPages) {
    SCOPED_TRACE(std::string(shown.name));
    openWith(std::string(shown.name), Json::object());
    ASSERT_NE(page(), nullptr);
    // newsToday is the one page with the mail icon; any other page in the table is expected to
    // show the menu's own icon.
    EXPECT_EQ(faintIconOf(*page()), iconPath(shown.name == "newsToday" ? "mail" : "info"));
    run(kPageLoadedMs);
    closeShown();
  }
}

}  // namespace
}  // namespace vostrel::testing
