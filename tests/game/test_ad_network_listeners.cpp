// The ad networks' listeners: a network initialised twice (the game's video network and the
// video-ad test window's) tells every listener it was given, so the game keeps hearing its
// videos; and an interstitial, which the desktop only logs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "services/ad_network.hpp"
#include "services/desktop_ad_network.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::dorvex {
namespace {

using Heard = std::vector<std::string>;

// One network kind, and how its "adStart" of "vungle" comes about.
struct NetworkCase {
  // The label a failure carries through SCOPED_TRACE, since both cases share the same checks.
  const char* name;
  // Runs after every init and sees the network only through its base type, so each case brings its
  // own way of causing the event.
  std::function<void(platform::Runtime&, AdNetwork&)> start;
  // Builds a fresh network per case, so listeners cannot pile up from one case to the next.
  std::function<std::unique_ptr<AdNetwork>(platform::Runtime&)> make;
};

TEST(AdNetworkListeners, ASecondInitOfANetworkAddsItsListenerAndEveryOneHearsItsEvents) {
  const NetworkCase cases[] = {
      {"recording",
       [](platform::Runtime&, AdNetwork& network) {
         // The cast holds because this case's make builds a RecordingAdNetwork; start and make of
         // a case must stay paired.
         static_cast<RecordingAdNetwork&>(network).raise("vungle", ad_event::kStart);
       },
       [](platform::Runtime&) { return std::make_unique<RecordingAdNetwork>(); }},
      {"desktop",
       [](platform::Runtime& runtime, AdNetwork& network) {
         // The provider is named before show, so the ad belongs to "vungle", and the single frame
         // below is all the time the start gets to be heard.
         network.setCurrentProvider("vungle");
         network.show(AdType::Incentivized, {});
         runtime.stepFrames(1);
       },
       [](platform::Runtime& runtime) { return std::make_unique<DesktopAdNetwork>(runtime); }},
  };
  for (const NetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the network, so the runtime is destroyed after the network that was made
    // with it.
    platform::Runtime runtime{platform::testing::logicOnly()};
    std::unique_ptr<AdNetwork> network = c.make(runtime);
    Heard heard;
    // The two "vungle" inits carry different keys, so a new key must neither replace the first
    // listener nor keep the second out.
    network->init("vungle", Secret("0a0e0e1bf0ebcc78b360225a"),
                  [&](const AdEvent& e) { heard.push_back("game " + e.type); });
    network->init("admob", Secret("ca-app-pub-1/2"),
                  [&](const AdEvent& e) { heard.push_back("banner " + e.type); });
    network->init("vungle", Secret("002a39135172518e9df966a8"),
                  [&](const AdEvent& e) { heard.push_back("window " + e.type); });
    c.start(runtime, *network);
    // The exact list checks three things: both "vungle" listeners hear the start once, in the
    // order of their inits, and the "admob" one stays silent.
    EXPECT_EQ(heard, (Heard{"game adStart", "window adStart"}));
  }
}

TEST(AdNetworkListeners, AnInterstitialOnTheDesktopIsLoggedAndDrawsNothing) {
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::testing::LogCapture logged{"INFO"};
  DesktopAdNetwork network{runtime};
  Heard heard;
  network.init("vungle", Secret("002a39135172518e9df966a8"),
               [&](const AdEvent& e) { heard.push_back(e.type); });
  network.setCurrentProvider("vungle");
  network.show(AdType::Interstitial, {});
  // One frame more than the incentivized ad needs above, so a late event or drawing would still be
  // seen.
  runtime.stepFrames(2);
  EXPECT_EQ(runtime.stage().numChildren(), 0u);
  EXPECT_EQ(network.video(), nullptr);
  EXPECT_TRUE(heard.empty());
  // Fatal, because the next line indexes the first captured line.
  ASSERT_EQ(logged.lines.size(), 1u);
  EXPECT_NE(logged.lines[0].find("interstitial"), std::string::npos);
}

TEST(AdNetworkListeners, TheRecordingNetworkNamesEachKindItShows) {
  RecordingAdNetwork network;
  // Neither init nor a provider is needed here: show alone is recorded, in the order of the calls.
  for (const AdType type : {AdType::Banner, AdType::Incentivized, AdType::Interstitial}) {
    network.show(type, {});
  }
  EXPECT_EQ(network.calls,
            (std::vector<std::string>{"show banner", "show incentivized", "show interstitial"}));
}

}  // namespace
}  // namespace vostrel::dorvex
