// The ads service's rules over the ad networks (no ads, the simulator, the platforms), the
// game's listener answering videos, and the desktop's stand-in banner and video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "services/ad_listener.hpp"
#include "services/ad_network.hpp"
#include "services/ads.hpp"
#include "services/analytics.hpp"
#include "services/desktop_ad_network.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::dorvex {
namespace {

using Calls = std::vector<std::string>;

// All five ids differ, so a test that reads one back can tell which network and which platform it
// was taken for. iads has an iOS id only.
AdKeys testKeys() {
  return {.iads = {.iOS = Secret("com.dorvex.v-ostrel")},
          .admob = {.iOS = Secret("ca-app-pub-1/1"), .Android = Secret("ca-app-pub-1/2")},
          .vungle = {.iOS = Secret("0a0e0e1bf0ebcc78b360225a"),
                     .Android = Secret("f1c9a87272727a12dd5e45fb")}};
}

// The ads service over a network that only records, so nothing answers a video until a test raises
// an event itself. The network is declared before the service that is built on it and so also
// outlives it.
struct Rig {
  explicit Rig(DesktopAdsOptions options, bool noAds = false) : ads(network, options) {
    // This runs in the constructor body, when all three members exist, because the listener is
    // made from both the service and the analytics. It also leaves two init entries in the
    // network's calls before a test begins.
    ads.init({.keys = testKeys(), .debug = true, .noAds = noAds,
              .listener = gameAdListener(ads, analytics)});
  }
  RecordingAdNetwork network;
  RecordingAnalytics analytics;
  DesktopAds ads;
};

// Ads being off is decided before the simulator is: with both set the banner result is AdsOff, not
// NotAvailable. With ads off on a device, hide still reaches the network, while the simulator rows
// never touch it.
TEST(ServicesAds, NoAdsAndTheSimulatorShowNoBannerAndRewardAVideoAtOnce) {
  struct Case {
    const char* name;
    bool simulator;
    bool noAds;
    BannerResult banner;
    Calls networkCalls;  // after showBanner, hide and playVideo
    std::vector<bool> answeredAtOnce;
  };
  const Case cases[] = {
      {"device", false, false, BannerResult::Shown,
       {"current admob", "show banner", "hide", "current vungle", "show incentivized"}, {}},
      {"device, no ads", false, true, BannerResult::AdsOff, {"hide"}, {true}},
      {"simulator", true, false, BannerResult::NotAvailable, {}, {true}},
      {"simulator, no ads", true, true, BannerResult::AdsOff, {}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({.simulator = c.simulator, .bannerY = 320}, c.noAds);
    // Drops the init entries, so the table lists only what the three calls below cause.
    rig.network.calls.clear();
    EXPECT_EQ(rig.ads.isAds(), !c.noAds);
    EXPECT_EQ(rig.ads.showBanner(0, "top"), c.banner);
    rig.ads.hide();
    std::vector<bool> answers;
    // The callback runs inside playVideo when no video is shown, and it gets true, so the player
    // is rewarded without watching. On the device row nobody raises adEnd, so the answers stay
    // empty.
    rig.ads.playVideo([&](bool watched) { answers.push_back(watched); });
    EXPECT_EQ(answers, c.answeredAtOnce);
    EXPECT_EQ(rig.network.calls, c.networkCalls);
    // Only the device row passes options to the network: first the banner's, then the video's. The
    // Android ids are expected because the options leave iOS at its default.
    if (c.banner == BannerResult::Shown) {
      const AdShowOptions& banner = rig.network.shown.at(0);
      EXPECT_EQ(banner.x, 0);
      EXPECT_EQ(banner.y, 320) << "the bottom of the visible screen, whatever the caller said";
      EXPECT_EQ(banner.id, Secret("ca-app-pub-1/2"));
      EXPECT_TRUE(banner.testMode);
      EXPECT_EQ(rig.network.shown.at(1).id, Secret("f1c9a87272727a12dd5e45fb"));
    }
  }
}

// The network is asked only on a device with ads on. The last two rows set available to false and
// still expect true, since playVideo would answer at once there.
TEST(ServicesAds, AVideoIsReadyWhenTheVideoNetworkSaysSoUnlessAdsAreOffOrSimulated) {
  struct Case {
    bool simulator;
    bool noAds;
    bool available;
    bool ready;
  };
  for (const Case c : {Case{false, false, true, true}, Case{false, false, false, false},
                       Case{false, true, false, true}, Case{true, false, false, true}}) {
    Rig rig({.simulator = c.simulator}, c.noAds);
    // Set after init, so the first two rows can differ only if the service asks the network at the
    // time of the call.
    rig.network.available = c.available;
    EXPECT_EQ(rig.ads.isVideoReady(), c.ready)
        << c.simulator << c.noAds << c.available;
  }
}

TEST(ServicesAds, TheBannerNetworkAndTheIdsFollowThePlatform) {
  struct Case {
    bool iOS;
    const char* provider;
    const char* bannerId;
    const char* videoId;
  };
  for (const Case c : {Case{true, "iads", "com.dorvex.v-ostrel", "0a0e0e1bf0ebcc78b360225a"},
                       Case{false, "admob", "ca-app-pub-1/2", "f1c9a87272727a12dd5e45fb"}}) {
    Rig rig({.iOS = c.iOS});
    EXPECT_EQ(rig.ads.getProvider(), c.provider);
    EXPECT_EQ(rig.ads.getBannerId().reveal(), c.bannerId);
    EXPECT_EQ(rig.ads.getVideoId().reveal(), c.videoId);
    // The whole list is compared, so the order counts too: the banner network first, then vungle,
    // and no other banner network.
    EXPECT_EQ(rig.network.calls, (Calls{"init " + std::string(c.provider), "init vungle"}));
    EXPECT_EQ(rig.network.ids.at(c.provider).reveal(), c.bannerId);
    EXPECT_EQ(rig.network.ids.at("vungle").reveal(), c.videoId);
  }
}

// The first init wins as a whole. noAds() is the way to turn ads off later, and it takes effect on
// the next call.
TEST(ServicesAds, ASecondInitChangesNothingAndNoAdsIsForGood) {
  Rig rig({});
  // Were this taken, ads would be off and the keys and listener would be replaced by empty ones.
  rig.ads.init({.noAds = true});
  EXPECT_TRUE(rig.ads.isAds());
  EXPECT_EQ(rig.network.calls.size(), 2u) << "the networks are initialised once";
  rig.ads.noAds();
  EXPECT_FALSE(rig.ads.isAds());
  EXPECT_EQ(rig.ads.showBanner(0, "roulette"), BannerResult::AdsOff);
}

// There is one pending callback, not a queue: the second playVideo replaces the first, whose
// callback is never run. The first adEnd uses up the pending one, so the second adEnd and
// finishedVideo find nothing to answer.
TEST(ServicesAds, TwoVideosBeforeTheEndAnswerOnlyTheSecondAndOnce) {
  Rig rig({});
  std::vector<std::string> answers;
  rig.ads.playVideo([&](bool) { answers.push_back("first"); });
  rig.ads.playVideo([&](bool watched) { answers.push_back(watched ? "second" : "second unwatched"); });
  rig.network.raise("vungle", "adStart");
  EXPECT_TRUE(answers.empty()) << "a start without an error is no answer";
  rig.network.raise("vungle", "adEnd");
  rig.network.raise("vungle", "adEnd");
  rig.ads.finishedVideo(false);
  EXPECT_EQ(answers, std::vector<std::string>{"second"});
  // One entry for each of the three raised events, whether or not it answered a video. The direct
  // finishedVideo call goes past the listener and logs nothing.
  EXPECT_EQ(rig.analytics.names(), (Calls{"design:ads:ok", "design:ads:ok", "design:ads:ok"}));
}

TEST(ServicesAds, AnyNetworkErrorEndsThePendingVideoUnwatched) {
  for (const char* type : {"adStart", "banner", "other"}) {
    Rig rig({});
    std::vector<bool> answers;
    rig.ads.playVideo([&](bool watched) { answers.push_back(watched); });
    // The error comes from the banner network while the video belongs to vungle: neither the
    // provider nor the event type matters once the error flag is set.
    rig.network.raise("admob", type, true);
    EXPECT_EQ(answers, std::vector<bool>{false}) << type;
    EXPECT_EQ(rig.analytics.names(), Calls{"design:ads:error"}) << type;
  }
}

// Runs the service over the desktop network on a stepped runtime. The members are in order of
// need: the network uses the runtime, the service the network, and the listener the service.
class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  DesktopAdNetworkTest() {
    // Notes each event before the game's listener handles it. An error would appear as its type
    // with a suffix, such as "adStart error", so the exact comparisons below also prove that there
    // was none.
    ads.init({.keys = testKeys(), .listener = [this](const AdEvent& e) {
                events.push_back(e.type + (e.isError ? " error" : ""));
                listener(e);
              }});
  }

  platform::Runtime runtime{platform::testing::logicOnly()};
  RecordingAnalytics analytics;
  DesktopAdNetwork network{runtime};
  DesktopAds ads{network, {.bannerY = 320}};
  AdListener listener = gameAdListener(ads, analytics);
  Calls events;
};

// The countdown is read at 5 when the video opens, 4 after one second and 1 after four; the panel
// goes and the reward comes once five have passed.
TEST_F(DesktopAdNetworkTest, AVideoCountsFiveSecondsDownThenRewards) {
  // Something under the panel that would hear a tap.
  auto& under = runtime.stage().add<platform::Rect>(480, 320);
  under.x = 240;
  under.y = 160;
  int tapsUnder = 0;
  // Counts the tap and returns true, as the count is at least 1 by then.
  under.tap.add([&](const platform::TapEvent&) { return ++tapsUnder > 0; });

  std::vector<bool> answers;
  ads.playVideo([&](bool watched) { answers.push_back(watched); });
  ASSERT_NE(network.video(), nullptr);
  EXPECT_EQ(network.countdown(), "5");
  runtime.stepFrames(1);
  EXPECT_EQ(events, Calls{"adStart"});
  runtime.injectTouch(1, platform::TouchPhase::Began, 240, 160);
  runtime.injectTouch(1, platform::TouchPhase::Ended, 240, 160);
  EXPECT_EQ(tapsUnder, 0) << "the panel covers the screen";
  runtime.advance(1000);
  EXPECT_EQ(network.countdown(), "4");
  runtime.advance(3000);
  EXPECT_EQ(network.countdown(), "1");
  EXPECT_TRUE(answers.empty());
  // 1000 + 3000 + 1100 ms makes 5100, just past the five seconds, so the end does not depend on
  // landing on an exact frame.
  runtime.advance(1100);
  EXPECT_EQ(network.video(), nullptr);
  EXPECT_EQ(events, (Calls{"adStart", "adEnd"}));
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// The strip ends at bannerY, 320, and reaches up by kBannerHeight; the 0 passed as the position
// has no effect.
TEST_F(DesktopAdNetworkTest, TheBannerIsAStripAtTheBottomUntilHidden) {
  EXPECT_EQ(ads.showBanner(0, "top"), BannerResult::Shown);
  ASSERT_NE(network.banner(), nullptr);
  const platform::Bounds strip = network.banner()->contentBounds();
  EXPECT_DOUBLE_EQ(strip.yMax, 320);
  EXPECT_DOUBLE_EQ(strip.height(), DesktopAdNetwork::kBannerHeight);
  EXPECT_DOUBLE_EQ(strip.width(), 480);
  ads.showBanner(0, "startMission");
  // The banner is the only thing this test puts on the stage, so a second strip would make the
  // count 2.
  EXPECT_EQ(runtime.stage().numChildren(), 1u) << "one banner at a time";
  ads.hide();
  EXPECT_EQ(network.banner(), nullptr);
}

// Builds its own objects because failVideos has to be given when the network is made.
TEST(DesktopAdNetworkFailing, AForcedFailureAnswersFalseOnceAndShowsNothing) {
  platform::Runtime runtime{platform::testing::logicOnly()};
  RecordingAnalytics analytics;
  DesktopAdNetwork network{runtime, {.failVideos = true}};
  DesktopAds ads{network, {}};
  ads.init({.keys = testKeys(), .listener = gameAdListener(ads, analytics)});
  std::vector<bool> answers;
  ads.playVideo([&](bool watched) { answers.push_back(watched); });
  EXPECT_TRUE(answers.empty()) << "the network answers later, never inside playVideo";
  EXPECT_EQ(network.video(), nullptr);
  // Longer than a whole five-second video, so a second answer or a late adEnd would have arrived
  // by now.
  runtime.advance(6000);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(analytics.names(), Calls{"design:ads:error"});
}

}  // namespace
}  // namespace vostrel::dorvex
