// The four screens that stand in for ones never built: how each unframed one closes (and what
// it leaves behind), and the video-ad test window, which initialises its network when made and
// asks for an interstitial only once it has gone, without taking the game's videos with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/stubs/stub_overlays.hpp"
#include "services/ad_listener.hpp"
#include "services/ad_network.hpp"
#include "services/desktop_ad_network.hpp"
#include "support/golden.hpp"
#include "support/stage_text.hpp"
#include "test_game_navigation_fixture.hpp"
#include "ui/dialog_panel.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using platform::TouchPhase;

// Time given to each opening and closing; the checks after it expect the change to be complete.
constexpr double kShownMs = 1500;
constexpr const char* kTestAppId = "00aa11bb22cc33dd44ee55ff";
// Well away from the centre, where the weather's alert has its panel.
constexpr platform::Point kCorner{20, 300};

class PlaceholderOverlays : public GameNavigationFixture {
 protected:
  PlaceholderOverlays() { install({.network = &network, .appId = Secret(kTestAppId)}); }
  // The screens hold a pointer to the network, a member of this class that is destroyed before the
  // base fixture. So the scenes are emptied here, after any closing still under way has had time
  // to finish.
  ~PlaceholderOverlays() override {
    run(kShownMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  // The constructor calls this once; a test calls it again before show to open the window with
  // another network or without an app id.
  void install(overlays::VungleUses vungle) {
    nav::ScreenRegistry screens;
    overlays::registerStubOverlays(
        screens, overlays::StubOverlayUses{
                     .context = {game, ui, effects, assets, random, keyboard, browser, client},
                     .vungle = vungle});
    screens.installInto(scenes);
  }

  void show(const std::string& name) {
    // Each completion adds an entry, so the length of results also tells whether an overlay
    // completed more than once.
    game.showOverlay(name, OverlayCompletion([this](const OverlayResult& r) {
                       results.push_back(r.values);
                     }));
    run(kShownMs);
    // A failed ASSERT returns from show alone; the calling test carries on.
    ASSERT_EQ(overlayOnScreen(), name);
  }
  // Steps a frame after each touch so that its effects begin before the next one.
  void touchAt(TouchPhase phase, platform::Point at = kCorner) {
    rt.injectTouch(1, phase, at.x, at.y);
    rt.stepFrames();
  }
  // The null check comes first, as there may be no overlay to name.
  bool open(const std::string& name) const { return scenes.overlay() && overlayOnScreen() == name; }
  // The alert of the weather stand-in, its panel at the centre.
  void tapTheAlert() {
    const platform::Point centre = rt.screenBounds().centre();
    touchAt(TouchPhase::Began, centre);
    touchAt(TouchPhase::Ended, centre);
  }

  // Collects the warnings from construction on, so a test can look for a line or prove that one is
  // absent.
  platform::testing::LogCapture warnings{"WARN"};
  dorvex::RecordingAdNetwork network;
  std::vector<Json> results;
};

// How a stand-in without a frame is closed, and what is true once it has gone.
struct ClosingCase {
  const char* name;
  // Takes the base fixture because the parameterised one is declared further down and itself needs
  // this type. The table casts back to reach its accessors, which is valid since every TEST_P body
  // here runs on that class.
  std::function<void(PlaceholderOverlays&)> beforeTheTouch;  // none: nothing
  bool keysLeaveItOpen;         // the weather's alert takes them as its tap
  bool closesOnTheFirstMoment;  // a finger put down closes it; else only lifting it does
  int dimensionCues;            // played by the closing touch
  std::function<void(PlaceholderOverlays&)> afterwards;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class PlaceholderOverlaysClosing : public PlaceholderOverlays,
                                   public ::testing::WithParamInterface<ClosingCase> {
 public:
  // Reach for the fixture's members from the table.
  dorvex::RecordingAds& recordedAds() { return ads; }
  dorvex::RecordingAudio& recordedAudio() { return audio; }
  ui::Ui& toolkit() { return ui; }
};

// Each case goes through the same steps: open, prepare, try the keys, put a finger down, lift it.
// The flags of the case say at which step the screen must go.
TEST_P(PlaceholderOverlaysClosing, ByItsOwnTouchOnceAndWithNothingHandedOn) {
  const ClosingCase& c = GetParam();
  show(c.name);
  if (c.beforeTheTouch) c.beforeTheTouch(*this);
  // Drops the sounds of opening, so the count below covers only the keys and the touch.
  audio.clear();
  if (c.keysLeaveItOpen) {
    for (const char* key : {"back", "enter"}) pressKey(key);
    run(kShownMs);
    ASSERT_TRUE(open(c.name)) << "the keys leave it open";
  }

  touchAt(TouchPhase::Began);
  run(kShownMs);
  // A finger put down closes missionConditions at once; the other two must still be open here.
  EXPECT_EQ(open(c.name), !c.closesOnTheFirstMoment);
  // Sent even when the screen has already gone, to show that the lift does not complete it a
  // second time.
  touchAt(TouchPhase::Ended);
  run(kShownMs);
  EXPECT_FALSE(open(c.name));
  EXPECT_EQ(audio.count("playDimension"), c.dimensionCues);
  // Exactly one completion, carrying an empty array.
  EXPECT_EQ(results, std::vector<Json>{Json::array()});
  if (c.afterwards) c.afterwards(*this);
}

// The last argument names each test after its case, so a case name may hold only letters, digits
// and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Stubs, PlaceholderOverlaysClosing,
    ::testing::Values(
        // The alert's shield stands over the screen; without it a touch reaches the screen.
        ClosingCase{"menuWeather",
                    [](PlaceholderOverlays& f) {
                      // With time 0 the shield should be out of the way before the first touch.
                      static_cast<PlaceholderOverlaysClosing&>(f).toolkit().hideShield(
                          {.name = std::string(ui::kAlertShield), .time = 0});
                    },
                    false, false, 1,
                    [](PlaceholderOverlays& f) {
                      auto& calls = static_cast<PlaceholderOverlaysClosing&>(f).recordedAds().calls();
                      EXPECT_EQ(std::ranges::count(calls, std::string("hide")), 1);
                    }},
        ClosingCase{"missionConditions", {}, true, true, 0, {}},
        ClosingCase{"missionDetail", {}, true, false, 0,
                    [](PlaceholderOverlays& f) {
                      auto& heard = static_cast<PlaceholderOverlaysClosing&>(f).recordedAudio();
                      EXPECT_FALSE(heard.musicMuffled()) << "the music is back at its volume";
                    }}),
    [](const ::testing::TestParamInfo<ClosingCase>& param) { return std::string(param.param.name); });

TEST_F(PlaceholderOverlays, TheWeatherStandInClosesOnTheAlertsTapAndHidesTheBanner) {
  show(overlays::kMenuWeatherName);
  EXPECT_TRUE(ui.dialogs().anyOpen());
  EXPECT_TRUE(platform::testing::showsText(rt.stage(), overlays::MenuWeatherOverlay::kTodoText));
  // The tap lands on the alert at the centre and must close both the alert and the screen beneath
  // it.
  tapTheAlert();
  run(kShownMs);
  EXPECT_FALSE(open(overlays::kMenuWeatherName));
  EXPECT_FALSE(ui.dialogs().anyOpen());
  EXPECT_EQ(results, std::vector<Json>{Json::array()});
  // Compares the whole list, so any further call to the ads, on opening or closing, fails here.
  EXPECT_EQ(ads.calls(), std::vector<std::string>{"hide"});
}

TEST_F(PlaceholderOverlays, TheMissionDetailMufflesTheMusicOnlyWhileOpen) {
  show(overlays::kMissionDetailName);
  EXPECT_TRUE(audio.musicMuffled());
  // Read while muffled and compared after closing: muffling must leave the reported volume as it
  // was.
  const double volume = audio.getMusicVolume();
  touchAt(TouchPhase::Began);
  touchAt(TouchPhase::Ended);
  run(kShownMs);
  EXPECT_FALSE(audio.musicMuffled());
  EXPECT_DOUBLE_EQ(audio.getMusicVolume(), volume);
}

TEST_F(PlaceholderOverlays, TheMissionConditionsTypeTheirLineAndBlinkThePrompt) {
  show(overlays::kMissionConditionsName);
  // Looks at a single moment, kShownMs after opening, when all three texts must be on the stage.
  EXPECT_TRUE(platform::testing::showsText(rt.stage(), overlays::MissionConditionsOverlay::kValidText));
  EXPECT_TRUE(platform::testing::showsText(rt.stage(), overlays::MissionConditionsOverlay::kClockText));
  EXPECT_TRUE(platform::testing::showsText(rt.stage(), overlays::MissionConditionsOverlay::kTouchText));
}

TEST_F(PlaceholderOverlays, TheMissionConditionsAsDrawn) {
  show(overlays::kMissionConditionsName);
  // Draws the stage as it stands kShownMs after opening. The screen types and blinks, so another
  // waiting time may give another picture.
  rt.renderer().render(rt.stage(), rt.canvas());
  EXPECT_TRUE(platform::testing::matchesGolden(rt.canvas(), "screens/missionConditions.png"));
}

TEST_F(PlaceholderOverlays, TheVideoAdWindowInitialisesItsNetworkAndAsksForAnAdOnlyOnceGone) {
  show(overlays::kVungleName);
  auto* window = dynamic_cast<overlays::Overlay*>(scenes.overlay());
  ASSERT_NE(window, nullptr) << "built on the overlay frame";
  EXPECT_EQ(window->titleText(), "Vungle");
  // Opening alone initialises the network and requests nothing.
  EXPECT_EQ(network.calls, std::vector<std::string>{"init vungle"});
  EXPECT_EQ(network.ids.at("vungle"), Secret(kTestAppId));
  // The exact lists of calls below would show any request this event set off.
  network.raise("vungle", "adEnd");  // its listener ignores it

  ASSERT_NE(window->closeButton(), nullptr);
  // Taken before the touch, while the window and its button still exist.
  const platform::Point button = window->closeButton()->contentBounds().centre();
  touchAt(TouchPhase::Began, button);
  touchAt(TouchPhase::Ended, button);
  // Only two frames have passed since the finger went down, so the window is still closing.
  EXPECT_EQ(network.calls, std::vector<std::string>{"init vungle"}) << "nothing while it closes";
  run(kShownMs);
  EXPECT_FALSE(open(overlays::kVungleName));
  // Order matters: the network is made current before the interstitial is asked for.
  EXPECT_EQ(network.calls,
            (std::vector<std::string>{"init vungle", "current vungle", "show interstitial"}));
  EXPECT_EQ(results, std::vector<Json>{Json::array()});
}

TEST_F(PlaceholderOverlays, WithoutItsAppIdTheVideoAdWindowInitialisesNothingAndSaysSo) {
  // Replaces the constructor's setup, leaving the app id at its default.
  install({.network = &network});
  show(overlays::kVungleName);
  EXPECT_TRUE(network.calls.empty());
  // The warning must name the missing setting, so that whoever reads the log knows what to supply.
  EXPECT_TRUE(std::ranges::any_of(warnings.lines, [](const std::string& line) {
    return line.find("vungleTestAppId") != std::string::npos;
  }));
  // The value of the id must not reach the warnings.
  EXPECT_TRUE(std::ranges::none_of(warnings.lines, [](const std::string& line) {
    return line.find(kTestAppId) != std::string::npos;
  }));
}

TEST_F(PlaceholderOverlays, AfterTheVideoAdWindowTheGamesVideoStillCompletes) {
  dorvex::DesktopAdNetwork desktop{rt};
  dorvex::RecordingAnalytics heard;
  dorvex::DesktopAds videos{desktop, {.bannerY = 320}};
  videos.init({.listener = dorvex::gameAdListener(videos, heard)});
  // The window gets the same network object that already serves the game's videos, so its own init
  // could disturb their listener.
  install({.network = &desktop, .appId = Secret(kTestAppId)});
  show(overlays::kVungleName);
  // Closes the window from the game's side, without its button.
  game.hideOverlay();
  run(kShownMs);
  ASSERT_FALSE(open(overlays::kVungleName));

  std::vector<bool> answers;
  videos.playVideo([&](bool watched) { answers.push_back(watched); });
  // Half a second beyond the length of the video, leaving time for its end to be reported.
  run(dorvex::DesktopAdNetwork::kVideoMs + 500);
  // One answer only, and it says the video was watched.
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace vostrel::testing
