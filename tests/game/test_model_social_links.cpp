// The links that leave the game and the share: every opener but the banner's asks first and
// logs click, then open or cancel; the social networks' apps give way to the browser; a share
// without a service asks which, and one the platform cannot show ends in its notice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/info.hpp"
#include "model/share_message.hpp"
#include "model/social_links.hpp"
#include "pelkora/client_rig.hpp"
#include "support/capture.hpp"
#include "support/fixed_platform.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using platform::device::PlatformFacts;
using platform::device::RunEnvironment;

PlatformFacts facts(std::string name, RunEnvironment environment) {
  PlatformFacts f;
  f.platformName = std::move(name);
  f.environment = environment;
  return f;
}

class SocialLinks : public GameNavigationFixture {
 protected:
  SocialLinks() { client.init(pelkora::testing::gameOptions("127.0.0.1", "8080")); }

  // Bundles the fixture's own recorders with the build info of the caller's choice. A test can
  // thus change the platform or the switches per call and still read the results from the same
  // analytics and browser.
  OutsideLinkUses uses(const BuildInfo& info) {
    return {.ui = ui, .analytics = analytics, .client = client, .urls = browser, .info = info};
  }
  // Keeps the flow events only, in the order logged, with their mark cut off:
  // "design:flow:link:wiki:US:click" comes back as "link:wiki:US:click". Events of other kinds are
  // dropped, so they cannot upset the exact comparisons.
  std::vector<std::string> flows() const {
    std::vector<std::string> out;
    for (const std::string& name : analytics.names()) {
      const std::string mark = "design:flow:";
      if (name.starts_with(mark)) out.push_back(name.substr(mark.size()));
    }
    return out;
  }
  // Answers the open dialog by key and lets its closing finish. The assertion leaves this helper
  // alone: with no dialog open no key is pressed, the failure is recorded and the calling test
  // runs on.
  void answer(bool ok) {
    ASSERT_TRUE(ui.dialogs().anyOpen());
    pressKey(ok ? "enter" : "back");
    settle();
  }

  // Declared before settings because members are built in this order: the capture must already be
  // in place when Settings::load runs.
  platform::testing::LogCapture quietSettings;
  // Given no files and no environment entries, so the outcome does not hang on the machine that
  // runs the tests.
  const Settings settings = Settings::load({.files = {}, .env = {}});
  // The three platforms differ in one fact at a time: android from desktop by name, simulator from
  // desktop by environment.
  const FixedPlatform desktop{facts("linux", RunEnvironment::Device)};
  const FixedPlatform android{facts("Android", RunEnvironment::Device)};
  const FixedPlatform simulator{facts("linux", RunEnvironment::Simulator)};
  // Must stay below desktop and settings, which it is built from.
  const BuildInfo release = makeInfo(true, InfoSources(desktop, settings));
  // Names ending in .test are reserved and belong to no real site; each host differs, so an
  // address shows which one was used.
  const LinkHosts hosts{.wiki = "wiki.test", .facebook = "fb.test", .twitter = "tw.test"};
};

// The Game's own openers go through the opener its geo part was given.
TEST_F(SocialLinks, TheGameOpensThroughTheOpenerItWasGiven) {
  GameUses given = gameUses(noTables);
  // The pointers are set before the Game is built from these uses. They lead to fixture members,
  // which outlive the local Game.
  given.geo.urls = &browser;
  given.social.info = &release;
  Game linked{given};
  linked.openWebSite("https://page.test/agents", "agents");
  answer(true);
  EXPECT_EQ(browser.recorded(), std::vector<std::string>{"https://page.test/agents"});
}

// Runs each opener twice, cancel first and then OK, and checks the browser both before and after
// the answer, so an opener that skips the question fails even if its log is right.
TEST_F(SocialLinks, EachOpenerAsksFirstAndACancelOpensNothing) {
  struct Case {
    const char* name;
    // Takes the uses as an argument so that the table holds no bundle of its own; the encyclopedia
    // case alone captures the fixture, for its hosts.
    std::function<void(const OutsideLinkUses&)> open;
    std::string flow;
    // A start is enough for the redirects, whose query follows the "?". The encyclopedia case also
    // shows the escaping: "New York" becomes "New%20York".
    std::string opened;  // the start of the address opened on OK
  } cases[] = {
      {"maker's page", [](const OutsideLinkUses& u) { openDorvexTop(u, "news"); }, "link:dorvex",
       "http://127.0.0.1:8080/rd?"},
      {"support", [](const OutsideLinkUses& u) { openSupport(u, std::nullopt); }, "link:support",
       "http://127.0.0.1:8080/rd?"},
      {"events", [](const OutsideLinkUses& u) { openEventsPage(u, "maintenance"); }, "link:events",
       "http://127.0.0.1:8080/rd?"},
      {"encyclopedia", [this](const OutsideLinkUses& u) { openWiki(u, hosts, "New York", "US"); },
       "link:wiki:US", "https://wiki.test/wiki/New%20York"},
      {"any address", [](const OutsideLinkUses& u) { openWebSite(u, "https://x.test/p", "myqr"); },
       "link:web:myqr", "https://x.test/p"},
  };
  for (const Case& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ok ? " OK" : " cancel"));
      // Both recorders start each round empty; otherwise the OK round would find four flow events,
      // two of them from the cancel round, instead of two.
      analytics.clear();
      browser.clearRecorded();
      c.open(uses(release));
      EXPECT_TRUE(browser.recorded().empty()) << "nothing before the answer";
      answer(ok);
      // For the encyclopedia the pair is "link:wiki:US:click", then "link:wiki:US:cancel" or
      // "link:wiki:US:open".
      EXPECT_EQ(flows(), (std::vector<std::string>{c.flow + ":click", c.flow + (ok ? ":open" : ":cancel")}));
      // Asserted rather than expected, because the next step reads the first element.
      ASSERT_EQ(browser.recorded().size(), ok ? 1u : 0u);
      if (ok) {
        EXPECT_TRUE(browser.recorded()[0].starts_with(c.opened)) << browser.recorded()[0];
      }
    }
  }
  browser.clearRecorded();
  openDorvexTop(uses(release), "news");
  answer(true);
  // The parameters are searched for one by one, so their order in the query is free.
  EXPECT_NE(browser.recorded().at(0).find("target=dorvex"), std::string::npos);
  EXPECT_NE(browser.recorded().at(0).find("section=news"), std::string::npos);
}

TEST_F(SocialLinks, TheBannerOpensAtOnce) {
  openTopBanner(uses(release), 1234);
  // There is no answer() in this test: the click and the open are both logged before the call
  // returns.
  EXPECT_FALSE(ui.dialogs().anyOpen());
  EXPECT_EQ(flows(), (std::vector<std::string>{"link:banner:top:click", "link:banner:top:open"}));
  ASSERT_EQ(browser.recorded().size(), 1u);
  EXPECT_NE(browser.recorded()[0].find("target=bannerJump"), std::string::npos);
  // The number passed in travels in the query as the time parameter.
  EXPECT_NE(browser.recorded()[0].find("time=1234"), std::string::npos);
}

TEST_F(SocialLinks, TheNetworksPagesOpenInTheBrowserWhenTheirAppsCannot) {
  // Without a page named, the address falls back on the build's own fbPageId; the Twitter call
  // names its user and gets that page.
  openFacebook(uses(release), hosts, std::nullopt);
  openTwitterUser(uses(release), hosts, std::string("someone"));
  // The "open" event comes before "browser": the attempt is logged first and the fallback after
  // it, three events for each network.
  EXPECT_EQ(flows(), (std::vector<std::string>{
                         "link:faceboom:feed:click", "link:faceboom:feed:open",
                         "link:faceboom:feed:browser", "link:twitter:feed:click",
                         "link:twitter:feed:open", "link:twitter:feed:browser"}));
  EXPECT_EQ(browser.recorded(), (std::vector<std::string>{"https://fb.test/" + release.social.fbPageId,
                                                          "https://tw.test/someone"}));

  BuildInfo noSocial = makeInfo(false, InfoSources(desktop, settings));
  // with() hands back the changed switches, so the result has to be assigned for both to take
  // effect.
  noSocial.switches = noSocial.switches.with("dev", true).with("devNoSocial", true);
  analytics.clear();
  openFacebook(uses(noSocial), hosts, std::nullopt);
  EXPECT_TRUE(ui.dialogs().anyOpen()) << "the note";
  // With social links switched off not even the click is logged; the dialog is a note and not the
  // usual question.
  EXPECT_TRUE(flows().empty());
  // The browser's record was not cleared, so two means that nothing was added to the two pages
  // above.
  EXPECT_EQ(browser.recorded().size(), 2u);
}

TEST_F(SocialLinks, AShareWithoutAServiceAsksAndAMissingServiceIsNotAvailable) {
  std::vector<std::string> asked;
  // The answer counts from 1: 1 is "facebook", 2 "twitter" and 3 "cancel".
  int pick = 2;  // "twitter"
  // Stands in for the question and answers before it returns, so the flows can be checked straight
  // after share().
  const ShareSelect select = [&](const std::string& text, const std::vector<std::string>& options,
                                 std::function<void(int)> answerWith) {
    asked.push_back(text);
    EXPECT_EQ(options, (std::vector<std::string>{"facebook", "twitter", "cancel"}));
    answerWith(pick);
  };
  // Empty means not yet told, which has to be kept apart from told false.
  std::optional<bool> sent;
  const auto share = [&] {
    shareMessage(uses(release), hosts, select,
                 {.message = "hi", .tag = "t1", .onComplete = [&](bool s, const std::string&) {
                    sent = s;
                  }});
  };
  share();
  EXPECT_EQ(asked, std::vector<std::string>{"Which media?"});
  EXPECT_EQ(flows(), (std::vector<std::string>{"link:share:t1:win:click",
                                               "link:share:t1:win:notavailable:twitter"}));
  // Tests whether the optional is empty, not the value in it: a false that had already arrived
  // would fail here. The comparison after the notice closes does need a value.
  EXPECT_FALSE(sent) << "told when the notice closes";
  answer(true);
  EXPECT_EQ(sent, false);
  EXPECT_TRUE(browser.recorded().empty());

  analytics.clear();
  // Emptied so that the false left by the first share cannot pass for the second one's answer.
  sent.reset();
  pick = 3;
  share();
  EXPECT_EQ(flows(), (std::vector<std::string>{"link:share:t1:win:click", "link:share:t1:win:cancel"}));
  // A cancel shows no notice, so the answer is there without a key press.
  EXPECT_EQ(sent, false);
}

TEST_F(SocialLinks, AndroidSharesThroughTheWebPagesAndTheSimulatorNotAtAll) {
  const BuildInfo onAndroid = makeInfo(true, InfoSources(android, settings));
  std::optional<bool> sent;
  // Both shares below name their service, so a question would be an error; this fails the test if
  // it is asked.
  const ShareSelect never = [](const std::string&, const std::vector<std::string>&,
                               std::function<void(int)>) { ADD_FAILURE() << "no question"; };
  shareMessage(uses(onAndroid), hosts, never,
               {.message = "Join me", .url = "https://game.test/p", .tag = "isFollowTwitter",
                .service = "twitter", .onComplete = [&](bool s, const std::string&) { sent = s; }});
  // The share counts as sent once the page is handed to the browser; no dialog has to be answered.
  EXPECT_EQ(sent, true);
  EXPECT_EQ(flows(), (std::vector<std::string>{"link:share:isFollowTwitter:android:click",
                                               "link:share:isFollowTwitter:os:twitter"}));
  ASSERT_EQ(browser.recorded().size(), 1u);
  const std::string intent = browser.recorded()[0];
  EXPECT_TRUE(intent.starts_with("https://tw.test/intent/tweet?")) << intent;
  // The tweet's parts are looked up separately; the message is percent-encoded, so "Join me" reads
  // "Join%20me".
  EXPECT_NE(intent.find("hashtags=VOstrel"), std::string::npos);
  EXPECT_NE(intent.find("text=Join%20me"), std::string::npos);

  const BuildInfo onSimulator = makeInfo(true, InfoSources(simulator, settings));
  std::optional<std::string> reason;
  shareMessage(uses(onSimulator), hosts, never,
               {.message = "x", .tag = "t", .service = "facebook",
                .onComplete = [&](bool, const std::string& r) { reason = r; }});
  // The simulator's refusal is a notice too, and the reason is read after it closes.
  answer(true);
  EXPECT_EQ(reason, "not available on simulator");
  // Still the one page from the Android share: the simulator opened none.
  EXPECT_EQ(browser.recorded().size(), 1u);
}

}  // namespace
}  // namespace vostrel::testing
