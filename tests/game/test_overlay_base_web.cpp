// The page overlays on the stepped clock: the address each opens, the page filling the window
// once it loads, closing before and after it loads, the browser icon, the agent id, and the
// page's clean-up when the overlay closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_overlay_base_web_fixture.hpp"

namespace vostrel::testing {
namespace {

using overlays::WebOverlay;

constexpr const char* kServer = "http://game.example.com:20020";
constexpr const char* kOutside = "https://elsewhere.example/offer";

// Splits the query after the prefix at each '&' into a set, so callers compare the pairs without
// depending on their order: with a prefix ending in "/rd?", "/rd?id=0&os=Android" gives {"id=0",
// "os=Android"}. The text stays percent-encoded.
std::set<std::string> pairsOf(const std::string& url, const std::string& prefix) {
  // rfind with position 0 can match only at the very start, so this is a "begins with" check. It
  // is not fatal: the split below still runs after a mismatch.
  EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
  std::set<std::string> pairs;
  std::istringstream in(url.substr(prefix.size()));
  for (std::string pair; std::getline(in, pair, '&');) pairs.insert(pair);
  return pairs;
}

class OverlayBaseWeb : public OverlayBaseWebFixture {
 protected:
  bool alertShown() const { return ui.isShowShield(ui::kAlertShield); }
  // Loaded: the page shown over the window's area, and the overlay free to close.
  static void expectShownInPlace(const WebOverlay& overlay, const ui::WebPage& page) {
    // While isOpening is true the overlay still counts as loading, so this is what tells a
    // finished load from a page that merely became visible.
    EXPECT_FALSE(overlay.isOpening);
    EXPECT_TRUE(page.isVisible);
    EXPECT_EQ(page.alpha, 1);
    EXPECT_EQ(page.x, overlay.originX);
    EXPECT_EQ(page.y, overlay.originY + 3);
  }
  // Lets a close run out: the fade, the completion, the page's close delay and its fade.
  void settle() { run(WebOverlay::kPageCloseDelayMs + 1000); }
};

TEST_F(OverlayBaseWeb, EachSitePageGoesThroughTheRedirectWithItsTargetAndTheMomentItWasBuilt) {
  for (const overlays::WebOverlayPage& page : overlays::kWebOverlayPages) {
    // A page without a target does not go through the redirect and is left out here; the agency
    // info has a test of its own below.
    if (page.target.empty()) continue;
    SCOPED_TRACE(std::string(page.name));
    WebOverlay& overlay = open(std::string(page.name));
    // Read straight after open(), before the clock is stepped again, so it must equal the moment
    // written into the address.
    const std::string time = std::to_string(game.getTime());
    // Both sides are compared in encoded form: "%24n" is "$n" and "vostrel%2d3" is "vostrel-3". A
    // change in the case of the hex digits would therefore fail here too.
    EXPECT_EQ(pairsOf(overlay.url(), std::string(kServer) + "/rd?"),
              (std::set<std::string>{"id=0", "os=Android", "lang=en", "client=vostrel%2d3",
                                     "%24n=" + time, "target=" + std::string(page.target),
                                     "time=" + time}));
    EXPECT_EQ(viewOf(*overlay.page()).url(), "");  // requested, reported next frame
    rt.stepFrames(1);
    EXPECT_EQ(viewOf(*overlay.page()).url(), overlay.url());
    EXPECT_EQ(overlay.titleText(), std::string(page.titleKey));
    run(1200);
    overlay.done();
    settle();
    // Fatal, because the next round opens another overlay and needs this one gone.
    ASSERT_EQ(scenes.overlay(), nullptr);
  }
  // One completion for each page that has a target. The test without a server goes through the
  // whole table and counts 7, so one page was skipped here.
  EXPECT_EQ(completions, 6);
}

TEST_F(OverlayBaseWeb, TheAgencyInfoShowsTheProfileOfTheAgencyInItsParams) {
  struct Case {
    platform::Json data;
    const char* url;
  };
  // The number 12.0 counts as whole and is written as 12, without a decimal part. The string
  // "5&x=1" is not a number at all, so it falls back to id=0 and adds no x parameter to the
  // address.
  const Case cases[] = {
      {{{"charId", 5}}, "http://game.example.com:20020/profile.html?id=5"},
      {{{"charId", 12.0}}, "http://game.example.com:20020/profile.html?id=12"},
      // Without a whole number the player's own; here without an account, 0.
      {{{"charId", "5&x=1"}}, "http://game.example.com:20020/profile.html?id=0"},
      {platform::Json::object(), "http://game.example.com:20020/profile.html?id=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebOverlay& overlay = open("alliesInfo", c.data);
    EXPECT_EQ(overlay.url(), c.url);
    EXPECT_EQ(overlay.titleText(), "Agency Info");
    run(1200);
    EXPECT_FALSE(overlay.isOpening);  // the profile page is one the game shows
    overlay.done();
    settle();
  }
}

class OverlayBaseWebWithoutServer : public OverlayBaseWebFixture {
 protected:
  // The false passed to the base is what leaves this fixture without a game server; the tests
  // otherwise use the same helpers.
  OverlayBaseWebWithoutServer() : OverlayBaseWebFixture(false) {}
};

TEST_F(OverlayBaseWebWithoutServer, EveryPageOverlayShowsABlankPageThatClosesAsUsual) {
  for (const overlays::WebOverlayPage& page : overlays::kWebOverlayPages) {
    SCOPED_TRACE(std::string(page.name));
    // Made anew in each round and before open(), so the count below covers the warnings of this
    // page alone.
    platform::testing::LogCapture warnings{"WARN"};
    WebOverlay& overlay = open(std::string(page.name));
    EXPECT_EQ(std::count_if(warnings.lines.begin(), warnings.lines.end(),
                            [](const std::string& line) {
                              return line.find("no game server") != std::string::npos;
                            }),
              1);
    rt.stepFrames(1);
    EXPECT_EQ(viewOf(*overlay.page()).url(), "about:blank");
    run(1200);
    EXPECT_FALSE(overlay.isOpening);
    EXPECT_EQ(alerts.openCount(), 0u);  // nothing is offered to the browser
    overlay.done();
    // The same time as settle() in OverlayBaseWeb, written out because this fixture derives from
    // the common base and does not have that method.
    run(WebOverlay::kPageCloseDelayMs + 1000);
    ASSERT_EQ(scenes.overlay(), nullptr);
  }
  EXPECT_TRUE(browser.recorded().empty());
  // No page is skipped here, not even the one without a target, so the count is that of the whole
  // table.
  EXPECT_EQ(completions, 7);
}

TEST_F(OverlayBaseWeb, TheLoadedPageFillsTheWindowAreaBesideTheIconAndTheAgentId) {
  WebOverlay& overlay = open("newsToday");
  ui::WebPage& page = *overlay.page();
  // The overlay opens with its page hidden and isOpening set; both change only once the page has
  // loaded, which the second half of the test checks after 1200 ms.
  EXPECT_TRUE(overlay.isOpening);
  EXPECT_FALSE(page.isVisible);
  EXPECT_EQ(viewOf(page).width(), 448);
  EXPECT_EQ(viewOf(page).height(), 212);
  ASSERT_NE(overlay.agentIdLabel(), nullptr);
  EXPECT_EQ(overlay.agentIdLabel()->text(), "Agent Id: 0");  // no account yet

  run(1200);
  expectShownInPlace(overlay, page);
  // The icon sits inside groups, so its origin is converted to content coordinates before the
  // comparison. It lies 15 units in from the window's right and top edges: 225 - 15 = 210 to the
  // right of the window's origin and 150 - 15 = 135 above it.
  const platform::Point icon = overlay.browserIcon()->localToContent({0, 0});
  EXPECT_EQ(icon.x, overlay.originX + 225 - 15);
  EXPECT_EQ(icon.y, overlay.originY - 150 + 15);
}

TEST_F(OverlayBaseWeb, TheAgentIdIsTheAccountsOnceThereIsOne) {
  // The label reads the player record, the page's address the client: the start-up gives the
  // client the record's account.
  game.updatePlayer({{"account", {{"id", 4711}}}});
  client.setOption("id", 4711);
  WebOverlay& overlay = open("supportHelp");
  EXPECT_EQ(overlay.agentIdLabel()->text(), "Agent Id: 4711");
  // The set holds whole pairs, so "id=47110" would not count as a match.
  EXPECT_EQ(pairsOf(overlay.url(), std::string(kServer) + "/rd?").count("id=4711"), 1u);
}

TEST_F(OverlayBaseWeb, ASecondRedirectCallsBackAgainAndChangesNothing) {
  WebOverlay& overlay = openLoaded("newsToday");
  ui::WebPage& page = *overlay.page();
  viewOf(page).simulateLink("http://game.example.com:20020/rd?target=news&step=2");
  // As long as a first load is given in the other tests, so a second fade-in or a close set off by
  // the repeated report would have shown by now.
  run(1200);
  expectShownInPlace(overlay, page);
  EXPECT_EQ(scenes.overlay(), &overlay);
  EXPECT_EQ(completions, 0);
}

struct CloseCase {
  const char* name;
  bool silent;  // the page never reports
  double wait;  // ms after the page was requested
  // Takes OverlayBaseWeb because the parameterised fixture is declared below and itself needs
  // CloseCase; the actions cast down to reach its public helpers.
  std::function<void(OverlayBaseWeb&, WebOverlay&)> act;
  // False for enter, which must leave a loading page alone although it closes a loaded one.
  bool closes;
};

class OverlayBaseWebEarlyClose : public OverlayBaseWeb,
                                 public ::testing::WithParamInterface<CloseCase> {
 public:
  void tapClose(WebOverlay& o) { tapOn(*o.closeButton()); }
  void key(const std::string& k) { pressKey(k); }
};

auto closeButton = [](OverlayBaseWeb& f, WebOverlay& o) {
  static_cast<OverlayBaseWebEarlyClose&>(f).tapClose(o);
};
auto keyPress(const char* k) {
  // Captures the pointer by value, as the parameter is gone when the lambda runs. The keys passed
  // are string literals, which live as long as the program.
  return [k](OverlayBaseWeb& f, WebOverlay&) { static_cast<OverlayBaseWebEarlyClose&>(f).key(k); };
}

// Before the page has loaded: after its first report (the fade-in to come), or before any
// report at all, while the spinner still turns (it lets touches through to the button).
const CloseCase kEarlyCloses[] = {
    {"closeButtonBeforeTheFadeIn", false, 700, closeButton, true},
    {"closeButtonBeforeAnyReport", true, 500, closeButton, true},
    {"backKeyBeforeTheFadeIn", false, 300, keyPress("back"), true},
    {"backKeyBeforeAnyReport", true, 500, keyPress("back"), true},
    {"escapeKeyBeforeAnyReport", true, 500, keyPress("escape"), true},
    {"enterKeyBeforeTheFadeIn", false, 300, keyPress("enter"), false},
    {"enterKeyBeforeAnyReport", true, 500, keyPress("enter"), false},
};

TEST_P(OverlayBaseWebEarlyClose, GivesThePageUpAndClosesExceptOnEnter) {
  const CloseCase& c = GetParam();
  WebOverlay& overlay = open("supportManual");
  // A Ref, because the overlay lets go of the page when it closes while the page itself lives on
  // for a while. It turns false once the page is destroyed, which is checked at the end.
  platform::Ref<ui::WebPage> page = *overlay.page();
  // Stopped before any time runs, so that no report can arrive and the overlay is still waiting
  // for its first one when the action comes.
  if (c.silent) viewOf(*page).stop();
  run(c.wait);
  // Guards the case itself: were the page loaded by now, the test would exercise the ordinary
  // close instead of the early one.
  ASSERT_TRUE(overlay.isOpening);
  c.act(*this, overlay);
  if (!c.closes) {
    run(600);
    EXPECT_TRUE(overlay.isOpening);
    EXPECT_EQ(scenes.overlay(), &overlay);
    // Still the same page, neither given up nor replaced by the key press.
    EXPECT_EQ(overlay.page(), page.get());
    EXPECT_FALSE(overlay.isClosing());
    return;
  }
  // Checked before the clock moves again: the press itself starts the close, ends the opening and
  // hides the page, while the removal comes later.
  EXPECT_TRUE(overlay.isClosing());
  EXPECT_FALSE(overlay.isOpening);
  EXPECT_TRUE(page->willStop());
  EXPECT_FALSE(page->isVisible);
  settle();
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(page);
  EXPECT_FALSE(alertShown());
  // Closing early is not a load failure, so no alert may appear, and neither the back trap nor the
  // spinner may stay behind to block what is shown next.
  EXPECT_EQ(alerts.openCount(), 0u);
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(ui.isShowShield(ui::kSpinnerShield));
}

std::string caseName(const ::testing::TestParamInfo<CloseCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(WhileLoading, OverlayBaseWebEarlyClose, ::testing::ValuesIn(kEarlyCloses),
                         caseName);

TEST_F(OverlayBaseWeb, OnceLoadedTheButtonAndEitherKeyCloseItOnce) {
  struct Case {
    const char* name;
    // Takes the button and not the fixture: these lambdas are written inside the test, so they
    // capture this and can use the protected helpers directly.
    std::function<void(const platform::DisplayObject& closeButton)> act;
  };
  const Case cases[] = {{"close button", [this](const auto& button) { tapOn(button); }},
                        {"back", [this](const auto&) { pressKey("back"); }},
                        {"escape", [this](const auto&) { pressKey("escape"); }},
                        {"enter", [this](const auto&) { pressKey("enter"); }}};
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebOverlay& overlay = openLoaded("supportSuggestions");
    // Looked up once, before the first press, since the second press comes when the overlay is
    // already closing.
    const platform::DisplayObject& button = *overlay.closeButton();
    c.act(button);
    c.act(button);  // a second press in the same frame does nothing more
    EXPECT_TRUE(overlay.isClosing());
    settle();
    EXPECT_EQ(scenes.overlay(), nullptr);
    // Counts over all rounds, 1 to 4, so a press that completed twice would fail in its own round.
    EXPECT_EQ(completions, ++expected);
  }
}

TEST_F(OverlayBaseWeb, ClosingHidesThePageAtOnceAndRemovesItLater) {
  WebOverlay& overlay = openLoaded("supportAcknowledgements");
  platform::Ref<ui::WebPage> page = *overlay.page();
  // The view is followed separately from the page, to see at the end that it is destroyed along
  // with it.
  platform::Ref<platform::device::WebView> view = *page->view();
  overlay.done();
  EXPECT_EQ(overlay.page(), nullptr);  // no longer held
  EXPECT_TRUE(page->willStop());
  EXPECT_FALSE(page->isVisible);
  // Besides being hidden, the page is moved far off: beyond 480 + 448 = 928 across and 320 + 212 =
  // 532 down, 448 by 212 being the size of its view.
  EXPECT_GT(page->x, 480 + 448);
  EXPECT_GT(page->y, 320 + 212);

  // Whatever the page still reports changes nothing: no browser, no alert, no second close.
  viewOf(*page).simulateLink(kOutside);
  run(100);
  viewOf(*page).simulateFailure(-1, "net::ERR_FAILED");
  viewOf(*page).simulateLink("http://game.example.com:20020/rd?target=news");
  // With the 100 ms above this makes the close delay less 100 ms, so the page must still exist,
  // hidden, just before its removal is due.
  run(WebOverlay::kPageCloseDelayMs - 200);
  EXPECT_TRUE(page);
  EXPECT_FALSE(page->isVisible);
  EXPECT_EQ(alerts.openCount(), 0u);
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(completions, 1);

  run(100 + ui::kFadeMs + 50);  // the close delay, then the page's own fade
  EXPECT_FALSE(page);
  EXPECT_FALSE(view);
  // Extra time in which a late reaction to the reports above, such as an alert leading to the
  // browser or a second completion, would show.
  run(2000);
  EXPECT_TRUE(browser.recorded().empty());
  EXPECT_EQ(completions, 1);
}

TEST_F(OverlayBaseWeb, AGivenUpPageClosesTheOverlayWithTheLoadError) {
  struct Case {
    const char* name;
    std::function<void(ui::WebPage&)> fail;
    // Zero when the failure is reported at once; without an answer only the load timeout ends the
    // wait.
    double wait;  // ms from the failure to the overlay closing
  };
  const Case cases[] = {
      {"no answer", [this](ui::WebPage& p) { viewOf(p).stop(); }, ui::kLoadTimeoutMs},
      {"load error",
       [this](ui::WebPage& p) {
         // Lets the page load first, so the error meets an overlay that is already showing it.
         run(1200);
         viewOf(p).simulateFailure(-1, "net::ERR_CONNECTION_REFUSED");
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebOverlay& overlay = open("supportTurfWars");
    platform::Ref<ui::WebPage> page = *overlay.page();
    c.fail(*page);
    if (c.wait > 0) {
      // Stops 100 ms short of the timeout, when nothing may have happened yet. The 200 ms below
      // then end 100 ms past it, which brackets the moment of closing.
      run(c.wait - 100);
      EXPECT_EQ(scenes.overlay(), &overlay);
      EXPECT_FALSE(overlay.isClosing());
    }
    run(200);
    EXPECT_TRUE(overlay.isClosing());
    EXPECT_TRUE(alertShown());
    settle();
    EXPECT_EQ(scenes.overlay(), nullptr);
    EXPECT_FALSE(page);
    // The alert outlives the overlay and has to be answered here, or it would still be up in the
    // next round.
    pressKey("enter");  // answers the alert
    run(500);
    EXPECT_FALSE(alertShown());
  }
  EXPECT_EQ(completions, 2);
}

TEST_F(OverlayBaseWeb, AnOutsideLinkGoesToTheBrowserAndClosesTheOverlay) {
  WebOverlay& overlay = openLoaded("newsToday");
  viewOf(*overlay.page()).simulateLink(kOutside);
  run(10);
  EXPECT_EQ(alerts.openCount(), 1u);  // "Go to external site?"
  // Enter would also close a loaded overlay by itself; the address recorded by the browser below
  // is what shows that the key answered the alert.
  pressKey("enter");
  EXPECT_TRUE(overlay.isClosing());
  settle();
  EXPECT_EQ(scenes.overlay(), nullptr);
  EXPECT_EQ(browser.recorded(), std::vector<std::string>{kOutside});
}

TEST_F(OverlayBaseWeb, TheBrowserIconOpensTheAddressBuiltWithTheOverlayOnceConfirmed) {
  WebOverlay& overlay = open("supportHelp");
  const std::string built = overlay.url();
  const std::int64_t builtAt = game.getTime();
  // Moves the clock on so that an address built again at the tap would carry another time. The
  // link that follows takes the page elsewhere, so the page's current address differs from the
  // built one as well.
  run(5000);
  ASSERT_NE(game.getTime(), builtAt);
  viewOf(*overlay.page()).simulateLink("https://game.example.com/en-help/faq");
  run(1200);

  tapOn(*overlay.browserIcon());
  ASSERT_EQ(alerts.openCount(), 1u);
  // The alert takes the key: back cancels the question and does not close the overlay behind it.
  pressKey("back");  // Cancel
  run(500);
  EXPECT_TRUE(browser.recorded().empty());
  EXPECT_EQ(scenes.overlay(), &overlay);

  tapOn(*overlay.browserIcon());
  ASSERT_EQ(alerts.openCount(), 1u);
  pressKey("enter");  // OK
  run(10);
  EXPECT_EQ(browser.recorded(), std::vector<std::string>{built});
  // The closing "&" makes the whole value match: "time=170" alone would also be found in
  // "time=1700".
  EXPECT_NE(built.find("time=" + std::to_string(builtAt) + "&"), std::string::npos) << built;
  EXPECT_EQ(scenes.overlay(), &overlay);  // the page stays open behind
  EXPECT_TRUE(overlay.page()->isVisible);
  EXPECT_FALSE(overlay.isClosing());
}

TEST_F(OverlayBaseWeb, AnOverlayTakenAwayWithoutDoneTakesItsPageAlong) {
  scenes.registerScene("map", [this] { return std::make_unique<ProbeScene>(journal); });
  WebOverlay& overlay = openLoaded("newsToday");
  platform::Ref<ui::WebPage> page = *overlay.page();
  game.gotoScene("map");
  run(3000);
  // Compares addresses only. The overlay may already be destroyed, so the reference must not be
  // used to call anything on it.
  ASSERT_NE(scenes.overlay(), &overlay);
  // Either state is allowed at this point: the page already gone, or hidden and waiting for its
  // delayed removal. After the close delay below it must be gone.
  EXPECT_TRUE(!page || !page->isVisible);
  run(WebOverlay::kPageCloseDelayMs + 1000);
  EXPECT_FALSE(page);
}

}  // namespace
}  // namespace vostrel::testing
