// The desktop web view: reports of requests, loads and failures, stopping, and the browser button.
#include <gtest/gtest.h>

#include "platform/device/web_view.hpp"
#include "platform/runtime.hpp"

namespace platform::device {
namespace {

// Turns an event into one line of text, so a test can compare order, kind and content in a single
// vector. Link requests get their own prefix; the final "?" is reached only by a type outside the
// three cases.
std::string describe(const WebViewEvent& e) {
  switch (e.type) {
    case WebEventType::Request: return std::string(e.kind == WebRequestKind::Link ? "link " : "request ") + e.url;
    case WebEventType::Loaded: return "loaded " + e.url;
    case WebEventType::Error: return "error " + std::to_string(e.errorCode) + " " + e.url + " " + e.errorMessage;
  }
  return "?";
}

// Members are initialised in the order they are declared, and that order matters: the views need
// the runtime and the opener, and the view is created from the views on the runtime's stage.
class WebViewTest : public ::testing::Test {
 protected:
  // Static because it is called from a member initialiser, before the fixture is fully built.
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.render = false;
    return o;
  }
  void SetUp() override {
    view.urlEvents.add([this](const WebViewEvent& e) { events.push_back(describe(e)); });
  }
  Runtime rt{options()};
  DesktopUrlOpener opener{UrlOpenMode::Record};
  DesktopWebViews views{rt, opener};
  DesktopWebView& view = views.create(rt.stage(), 240, 160, 300, 200);
  std::vector<std::string> events;
};

TEST_F(WebViewTest, ARequestIsReportedThenLoadedFromTheLoop) {
  view.request("https://example.com/rd?to=news");
  // The request only marks the view as loading. Both events come from the next frame, so a
  // listener added right after the call would still hear them.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(view.loading());
  rt.stepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"request https://example.com/rd?to=news",
                                              "loaded https://example.com/rd?to=news"}));
  EXPECT_EQ(view.url(), "https://example.com/rd?to=news");
  EXPECT_FALSE(view.loading());
  EXPECT_NE(view.statusText().find("Loaded"), std::string::npos);
}

TEST_F(WebViewTest, AListenerThatStopsAnOffSiteLinkKeepsThePage) {
  view.urlEvents.add([this](const WebViewEvent& e) {
    // rfind with position 0 can match only at the start, so this tests for the prefix. Stopping
    // during the request event cancels the load: no "loaded" follows and the address stays as it
    // was.
    if (e.type == WebEventType::Request && e.url.rfind("https://example.com/", 0) != 0) view.stop();
  });
  view.request("https://example.com/en-news");
  rt.stepFrames(1);
  view.simulateLink("https://elsewhere.example.org/");
  rt.stepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"request https://example.com/en-news", "loaded https://example.com/en-news",
                                              "link https://elsewhere.example.org/"}));
  EXPECT_EQ(view.url(), "https://example.com/en-news");
}

TEST_F(WebViewTest, AFailureIsReportedForTheLoadInProgress) {
  view.request("https://example.com/a");
  // The failure comes before any frame has run and takes the place of the queued events, so
  // neither "request" nor "loaded" appears, even after two frames.
  view.simulateFailure(-1009, "The Internet connection appears to be offline.");
  rt.stepFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{
                        "error -1009 https://example.com/a The Internet connection appears to be offline."}));
  EXPECT_FALSE(view.loading());
}

TEST_F(WebViewTest, TheBrowserButtonOpensTheShownPage) {
  // The point is taken once and used again after the load, so the button must keep its place.
  const Point button = view.browserButtonCentre();
  rt.injectTouch(1, TouchPhase::Began, button.x, button.y);
  rt.injectTouch(1, TouchPhase::Ended, button.x, button.y);
  EXPECT_TRUE(opener.recorded().empty());  // no page yet
  view.request("https://example.com/profile.html?id=12345");
  rt.stepFrames(1);
  rt.injectTouch(1, TouchPhase::Began, button.x, button.y);
  rt.injectTouch(1, TouchPhase::Ended, button.x, button.y);
  EXPECT_EQ(opener.recorded(), std::vector<std::string>{"https://example.com/profile.html?id=12345"});
}

TEST_F(WebViewTest, ARemovedViewReportsNothing) {
  view.request("https://example.com/a");
  view.removeSelf();
  // The load was still pending at the removal and must be dropped. Only the event list is read
  // afterwards, since the view may already be released.
  rt.stepFrames(2);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform::device
