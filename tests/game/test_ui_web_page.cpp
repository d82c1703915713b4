// Web pages on the stepped clock with the desktop's web-view stand-in: loading and fading in,
// load errors, handing outside addresses to the browser, the time limit on a page that never
// answers, and closing or backing out while it loads.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/url_opener.hpp"
#include "platform/device/web_view.hpp"
#include "test_ui_dialog_fixture.hpp"
#include "ui/web_page.hpp"

namespace vostrel::ui {
namespace {

using platform::device::DesktopWebView;

constexpr const char* kNews = "https://game.example.com/rd?target=news&time=1";
// Its host is not the one on the allow list, which makes it an outside address.
constexpr const char* kOutside = "https://evil.example/offer?token=1";
constexpr double kOriginX = 240;

// Searches the object and everything below it, depth first, for a text equal to the whole string.
// Alerts keep their wording somewhere inside nested groups, so looking at the stage's direct
// children would not do.
bool showsText(const platform::DisplayObject& object, std::string_view text) {
  if (const auto* t = dynamic_cast<const platform::Text*>(&object)) return t->text() == text;
  if (const auto* g = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t i = 0; i < g->numChildren(); ++i) {
      if (showsText(g->child(i), text)) return true;
    }
  }
  return false;
}

class UiWebPage : public testing::UiFixture {
 protected:
  // Every test starts with the setup that asks before leaving; those about Android switch it
  // before opening a page.
  UiWebPage() { useDevice(false); }

  void useDevice(bool android) {
    ui.setWebPages(WebPageSetup{views, browser,
                                WebAllowList(WebSite{.host = "game.example.com",
                                                     .serverSsl = false,
                                                     .serverPort = 20020}),
                                android});
  }
  WebPage& open(const std::string& url, std::function<void()> onDone = {}) {
    // Only the default callback counts into dones, so a test that passes its own sees dones stay
    // at 0.
    if (!onDone) onDone = [this] { ++dones; };
    return ui.loadPage(url, kOriginX, 163, 448, 212, [this] { ++loads; }, std::move(onDone));
  }
  static DesktopWebView& viewOf(const WebPage& page) {
    // The page must still exist. Casting to a reference throws if the view is not the desktop one,
    // so a wrong setup fails loudly.
    return dynamic_cast<DesktopWebView&>(*page.view());
  }
  // A page whose view will never report anything.
  WebPage& openSilent() {
    WebPage& page = open(kNews);
    // The view makes its first report when a frame runs, so stopping it before any step keeps it
    // silent.
    viewOf(page).stop();
    return page;
  }
  bool shows(std::string_view text) { return showsText(rt.stage(), text); }
  // Ends what a case left open, so the next one starts clean.
  void reset(platform::Ref<WebPage> page) {
    // An open alert is answered first, so that it does not stay up into the next case.
    if (ui.isShowShield(kAlertShield)) press("enter");
    if (WebPage* p = page.get()) p->close();
    // Lets fades and pending handovers finish before the counters and the record are cleared; late
    // callbacks would otherwise count for the next case.
    rt.advance(1500);
    loads = dones = overlayDone = 0;
    browser.clearRecorded();
  }

  // Declared before views, which is built with it, as members are made in the order of
  // declaration.
  platform::device::DesktopUrlOpener browser{platform::device::UrlOpenMode::Record};
  platform::device::DesktopWebViews views{rt, browser};
  int loads = 0;
  int dones = 0;
};

TEST_F(UiWebPage, AnAllowedPageFadesInAfterEachReportAndThenCallsBack) {
  WebPage& page = open(kNews);
  platform::Ref<WebPage> ref = page;
  EXPECT_EQ(page.alpha, 0);
  EXPECT_FALSE(page.isVisible);  // the caller shows it
  EXPECT_EQ(page.x, kOriginX + 1000);
  EXPECT_TRUE(ui.isShowShield(kSpinnerShield));

  rt.stepFrames(1);  // the view reports the address
  // The delays are measured from the report and not from loadPage, so the time of the first frame
  // is taken out.
  const double reported = rt.now();
  rt.advance(700);
  EXPECT_EQ(page.alpha, 0);
  // The spinner is gone by now, but the load callback waits until the page has faded in.
  EXPECT_EQ(loads, 0);
  EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
  rt.advance(reported + 1100 - rt.now());
  EXPECT_EQ(page.alpha, 1);
  EXPECT_EQ(loads, 1);

  // A link within the allowed host goes through the same steps again, so loads counts it a second
  // time.
  viewOf(page).simulateLink("https://game.example.com/en-news/today");
  rt.advance(1100);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(dones, 0);
  EXPECT_FALSE(page.willStop());
  EXPECT_TRUE(browser.recorded().empty());
  EXPECT_TRUE(ref);
}

TEST_F(UiWebPage, AnOutsideAddressGoesToTheBrowserAskingFirstExceptOnAndroid) {
  struct Case {
    bool android;
    const char* answer;  // the key that answers "Go to external site?"; none on Android
    bool handedOver;
    double delay;  // ms from the answer (or the report) to the browser
  };
  // Android hands over without asking. Elsewhere "enter" agrees and the browser opens after a
  // longer wait, while "back" refuses and leaves the page as it was.
  for (const Case c : {Case{true, nullptr, true, 500}, Case{false, "enter", true, 1000},
                       Case{false, "back", false, 0}}) {
    SCOPED_TRACE(c.answer ? c.answer : "android");
    useDevice(c.android);
    WebPage& page = open(kNews);
    platform::Ref<WebPage> ref = page;
    // Long enough for the first page to be shown, so the link is followed from a loaded page.
    rt.advance(1200);
    ASSERT_EQ(loads, 1);

    viewOf(page).simulateLink(kOutside);
    rt.stepFrames(1);
    EXPECT_EQ(viewOf(page).url(), kNews);  // stopped: the outside page never loads here
    if (c.android) {
      EXPECT_EQ(alerts.openCount(), 0u);
    } else {
      EXPECT_EQ(alerts.openCount(), 1u);
      EXPECT_TRUE(shows("Go to external site?"));
      EXPECT_EQ(dones, 0);
      press(c.answer);
      // The key is used up by the alert and must not reach the overlay behind it.
      EXPECT_EQ(overlayDone, 0);
    }
    EXPECT_EQ(dones, c.handedOver ? 1 : 0);
    EXPECT_EQ(page.willStop(), c.handedOver);
    if (c.handedOver) {
      // Looks 100 ms before and 100 ms after the expected moment: for a delay of 500 that is at
      // 400 and at 600.
      rt.advance(c.delay - 100);
      EXPECT_TRUE(browser.recorded().empty());
      rt.advance(200);
      EXPECT_EQ(browser.recorded(), std::vector<std::string>{kOutside});
    } else {
      rt.advance(2000);  // the stopped page stays where it is
      EXPECT_TRUE(browser.recorded().empty());
      EXPECT_TRUE(ref);
      EXPECT_EQ(page.alpha, 1);
    }
    EXPECT_EQ(loads, 1);
    reset(ref);
  }
}

TEST_F(UiWebPage, TheBrowserStillOpensWhenTheCallerClosesThePageAtOnce) {
  useDevice(true);
  platform::Ref<WebPage> ref;
  // The callback holds the Ref by reference because the page does not exist until open() returns.
  // It runs in a later frame, when ref has been set.
  ref = open(kOutside, [&ref] { ref->close(); });
  rt.advance(400);
  EXPECT_FALSE(ref);  // closed and gone
  // The page is already gone while the handover is still waiting, so that wait cannot depend on
  // the page.
  EXPECT_TRUE(browser.recorded().empty());
  rt.advance(200);
  EXPECT_EQ(browser.recorded(), std::vector<std::string>{kOutside});
  EXPECT_FALSE(ui.isShowShield(kSpinnerShield));  // a refused address hides it too
}

TEST_F(UiWebPage, ALoadErrorGivesThePageUpWithAnAlert) {
  struct Case {
    bool android;
    const char* message;
    bool givesUp;
  };
  // The last two cases differ only in the message, so the message decides whether the page is
  // given up; the code passed is -1 in every case.
  for (const Case c : {Case{true, "NSURLErrorDomain -1001", true},
                       Case{true, "net::ERR_CONNECTION_REFUSED", true},
                       Case{false, "net::ERR_CONNECTION_REFUSED", true},
                       Case{false, "NSURLErrorDomain -999", false}}) {
    SCOPED_TRACE(c.message);
    useDevice(c.android);
    WebPage& page = open(kNews);
    platform::Ref<WebPage> ref = page;
    // Gives the view time for its own report, so the failure comes second.
    rt.stepFrames(2);
    viewOf(page).simulateFailure(-1, c.message);
    rt.stepFrames(1);
    EXPECT_EQ(dones, c.givesUp ? 1 : 0);
    EXPECT_EQ(page.willStop(), c.givesUp);
    EXPECT_EQ(ui.isShowShield(kAlertShield), c.givesUp);
    EXPECT_EQ(shows("There was a network problem"), c.givesUp);
    reset(ref);
  }
}

TEST_F(UiWebPage, ReportsAfterWillStopChangeNothing) {
  WebPage& page = open(kNews);
  platform::Ref<WebPage> ref = page;
  rt.advance(1200);
  // From here an error, an outside link and an allowed link each arrive in turn, and none of them
  // may alert, hand over or call back. The single load comes from before.
  page.setWillStop();
  viewOf(page).simulateFailure(-1, "net::ERR_FAILED");
  rt.stepFrames(2);
  viewOf(page).simulateLink(kOutside);
  rt.stepFrames(2);
  viewOf(page).simulateLink("https://game.example.com/en-news");
  rt.advance(1200);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(dones, 0);
  EXPECT_EQ(alerts.openCount(), 0u);
  EXPECT_FALSE(ui.isShowShield(kAlertShield));
  EXPECT_TRUE(browser.recorded().empty());
  EXPECT_TRUE(ref);
}

TEST_F(UiWebPage, APageThatNeverAnswersClosesWithTheLoadErrorAfterTheTimeLimit) {
  platform::Ref<WebPage> ref = openSilent();
  rt.advance(kLoadTimeoutMs - 100);
  EXPECT_EQ(dones, 0);
  EXPECT_TRUE(ui.isShowShield(kSpinnerShield));
  EXPECT_FALSE(ui.isShowShield(kAlertShield));

  // Passes the limit by 100 ms: the caller is told and the alert is up, while the page itself
  // still needs its fade-out.
  rt.advance(200);
  EXPECT_EQ(dones, 1);
  EXPECT_TRUE(ui.isShowShield(kAlertShield));
  EXPECT_TRUE(shows("There was a network problem"));
  rt.advance(600);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
  press("enter");  // answers the alert
  rt.advance(400);
  // A page that closes itself must also give back its hold on the back key.
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_EQ(overlayDone, 0);
}

TEST_F(UiWebPage, APageThatAnsweredHasNoTimeLimit) {
  platform::Ref<WebPage> ref = open(kNews);
  // The first report ends the limit, so running well past it changes nothing.
  rt.advance(kLoadTimeoutMs + 1000);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(dones, 0);
  EXPECT_FALSE(ui.isShowShield(kAlertShield));
  EXPECT_TRUE(ref);
}

TEST_F(UiWebPage, TheBackKeyGivesUpALoadingPageAndReachesTheOverlayOnceItShows) {
  struct Case {
    const char* when;
    bool silent;  // the view never reports
    double wait;  // ms after loadPage
    int dones;
    int overlayDone;
  };
  // What counts is whether the page has been shown, not whether it has answered: at 300 ms the
  // address is already allowed, yet the back key still gives the page up.
  for (const Case c : {Case{"before any report", true, 500, 1, 0},
                       Case{"after an allowed report, before the fade-in", false, 300, 1, 0},
                       Case{"once shown", false, 1200, 0, 1}}) {
    SCOPED_TRACE(c.when);
    platform::Ref<WebPage> ref = c.silent ? openSilent() : open(kNews);
    rt.advance(c.wait);
    // The key is taken in all three cases; the counters below tell by whom.
    EXPECT_TRUE(press("back"));
    EXPECT_EQ(dones, c.dones);
    EXPECT_EQ(overlayDone, c.overlayDone);
    rt.advance(1200);
    EXPECT_EQ(static_cast<bool>(ref), c.dones == 0);  // given up: it closed itself
    EXPECT_EQ(loads, c.dones == 0 ? 1 : 0);
    EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
    // Giving up by key is the user's choice and raises no alert, unlike the time limit.
    EXPECT_FALSE(ui.isShowShield(kAlertShield));
    EXPECT_FALSE(keys.hasBackTrap());
    reset(ref);
  }
}

TEST_F(UiWebPage, CloseWorksAtAnyMoment) {
  struct Case {
    const char* when;
    double wait;  // ms after loadPage
    int loads;
  };
  // The moments cover each stage of loading. Closing at 900 ms, during the fade-in, must also drop
  // the load callback that would have followed it.
  for (const Case c : {Case{"before any report", 0, 0}, Case{"before the fade-in", 300, 0},
                       Case{"during the fade-in", 900, 0}, Case{"once shown", 1200, 1}}) {
    SCOPED_TRACE(c.when);
    platform::Ref<WebPage> ref = open(kNews);
    rt.advance(c.wait);
    int closed = 0;
    ref->close([&closed] { ++closed; });
    // The page can still be reached here because close() only starts the fade-out. The outside
    // link must neither ask nor open the browser.
    viewOf(*ref).simulateLink(kOutside);  // the page still tries to go somewhere as it fades
    rt.advance(200);
    EXPECT_TRUE(ref);  // fading out
    EXPECT_EQ(closed, 0);
    rt.advance(100);
    EXPECT_FALSE(ref);
    EXPECT_EQ(closed, 1);

    // Runs past the time limit to show that closing ended it: no alert, no onDone and no second
    // closing callback.
    rt.advance(kLoadTimeoutMs);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(dones, 0);
    EXPECT_FALSE(ui.isShowShield(kSpinnerShield));
    EXPECT_FALSE(ui.isShowShield(kAlertShield));
    EXPECT_FALSE(keys.hasBackTrap());
    EXPECT_EQ(alerts.openCount(), 0u);
    EXPECT_TRUE(browser.recorded().empty());
    reset(ref);
  }
}

TEST_F(UiWebPage, FailingCallbacksOfTheCallerAreIgnored) {
  // Collects errors that escape to the runtime; it has to stay empty although both callbacks
  // throw.
  platform::testing::ErrorCapture errors;
  useDevice(true);
  platform::Ref<WebPage> ref = open(kOutside, [] { throw std::runtime_error("onDone broke"); });
  rt.advance(600);
  EXPECT_EQ(browser.recorded(), std::vector<std::string>{kOutside});
  // The page is still there, since the failing onDone did not close it. The fade-out must finish
  // and free the page even though this callback throws too.
  ref->close([] { throw std::runtime_error("onComplete broke"); });
  rt.advance(300);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(errors.errors.empty());
}

}  // namespace
}  // namespace vostrel::ui
