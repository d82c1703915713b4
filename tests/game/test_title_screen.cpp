// The title on screen: a returning player with a deep link waiting goes straight to the home
// map; the start button takes a new player to the intro a quarter second after the press, and
// a returning one, who sees "Valid Agent ID" typed meanwhile, home at the release; a second
// finger on the button changes nothing; the social-login icon shows for an unbound player only
// and takes taps once it has faded in; the tilt moves the map and the logo; the internet note
// shows above the disclaimer whatever the screen's height; and the connected title as a picture.
#include <gtest/gtest.h>

#include <string>

#include "core/storage.hpp"
#include "platform/lifetime.hpp"
#include "services/fb.hpp"
#include "support/runtime_options.hpp"
#include "test_title_fixture.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using platform::TouchPhase;

constexpr double kPressWaitMs = 250;
constexpr double kTypedMs = 1500;  // the line opened and typed whole

// Trailing blanks are the typer's padding.
std::string typed(const platform::Text& text) {
  std::string shown = text.text();
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

class TitleScreen : public TitleFixture {};

TEST_F(TitleScreen, WithTheIntroDoneAndATaskWaitingItSkipsStraightToTheHomeMap) {
  rig.answer("user", "sync", Json::object(), 2000);  // the title stands a while first
  rig.AppRootRig::start();
  rig.game().addTask({{"type", "url"}, {"data", {{"api", "match"}, {"data", ""}}}});
  ASSERT_TRUE(runUntil([this] { return title() && titleMusicPlays(); })) << "the title's music";
  bool buttons = false;
  ASSERT_TRUE(runUntil([&] {
    if (rig.root.ui().dialogs().anyOpen()) rig.pressEnter();
    if (title()) buttons = buttons || title()->startButton() || title()->socialButton();
    return sceneName() == "menu";
  }));
  EXPECT_FALSE(buttons);
  EXPECT_EQ(reported("skiptop"), 1);
  EXPECT_FALSE(sceneData().contains("fromTop")) << sceneData().dump();
  rig.settle();
  EXPECT_FALSE(titleMusicPlays());
}

struct NewPlayerPress {
  const char* name;
  bool lifted;  // the finger lifted before the wait is over
};

class TitleScreenNewPlayer : public TitleFixture, public ::testing::WithParamInterface<NewPlayerPress> {};

TEST_P(TitleScreenNewPlayer, ThePressGoesToTheIntroAQuarterSecondLaterAndTypesNothing) {
  rig.introDone = false;
  connect();
  touch(TouchPhase::Began);
  if (GetParam().lifted) touch(TouchPhase::Ended);
  rig.run(kPressWaitMs - 70);
  EXPECT_FALSE(sceneShield()) << "not yet";
  rig.run(100);
  EXPECT_TRUE(sceneShield()) << "the change of scene has begun";
  EXPECT_EQ(button()->typedLine(), nullptr);
  EXPECT_FALSE(shows(scenes::title::kValidAgentId));
  ASSERT_TRUE(runUntil([this] { return sceneName() == "intro"; }));
  EXPECT_EQ(sceneData(), Json::object()) << "no options";
}

INSTANTIATE_TEST_SUITE_P(Fingers, TitleScreenNewPlayer,
                         ::testing::Values(NewPlayerPress{"held", false}, NewPlayerPress{"lifted", true}),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(TitleScreen, AReturningPlayersPressTypesTheAgentLineAndTheReleaseGoesHome) {
  connect();
  ASSERT_TRUE(titleMusicPlays());
  touch(TouchPhase::Began);
  rig.run(kTypedMs);
  ASSERT_NE(button()->typedLine(), nullptr);
  EXPECT_EQ(typed(*button()->typedLine()), scenes::title::kValidAgentId);
  EXPECT_FALSE(sceneShield()) << "held: the title stays";
  EXPECT_EQ(sceneName(), "top");

  touch(TouchPhase::Ended);
  EXPECT_TRUE(sceneShield());
  ASSERT_TRUE(runUntil([this] { return sceneName() == "menu"; }));
  EXPECT_EQ(sceneData(), (Json{{"fromTop", true}}));
  rig.settle();
  EXPECT_FALSE(titleMusicPlays());
}

// Texts under `object` that show the agent line (typed whole).
int agentLines(const platform::DisplayObject& object) {
  int n = 0;
  if (const auto* text = dynamic_cast<const platform::Text*>(&object)) n += typed(*text) == scenes::title::kValidAgentId;
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) n += agentLines(group->child(k));
  }
  return n;
}

// A second finger down and up on the button while the first is on it changes nothing.
TEST_F(TitleScreen, OnlyTheFirstPressAndTheFirstReleaseCount) {
  connect();
  touch(TouchPhase::Began);
  touch(TouchPhase::Began, kSecondFinger);
  rig.run(kTypedMs);
  EXPECT_EQ(agentLines(button()->group()), 2) << "one line, in its two layers";
  touch(TouchPhase::Ended);
  touch(TouchPhase::Ended, kSecondFinger);
  ASSERT_TRUE(runUntil([this] { return sceneName() == "menu"; }));
  rig.settle();
  EXPECT_EQ(reported("flow:start:scene:menu"), 1);
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
}

TEST_F(TitleScreen, ABoundProfileGetsNoSocialButton) {
  rig.AppRootRig::start();
  ASSERT_TRUE(rig.root.storage().save(dorvex::FB::kProfileKey, Json{{"id", "1"}, {"first_name", "Ann"}}).ok());
  rig.logIn();
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(title()->socialButton(), nullptr);
}

TEST_F(TitleScreen, TheSocialIconTakesTapsOnceItHasFadedIn) {
  connect();
  scenes::title::SocialButton* social = title()->socialButton();
  ASSERT_NE(social, nullptr);
  EXPECT_TRUE(social->icon().touch.empty());
  rig.run(scenes::title::SocialButton::kFadeInMs / 2);
  EXPECT_TRUE(social->icon().touch.empty()) << "still fading in";
  rig.run(scenes::title::SocialButton::kFadeInMs);
  EXPECT_TRUE(social->touchable());
  EXPECT_FALSE(social->icon().touch.empty());
}

TEST_F(TitleScreen, LeavingBeforeTheSocialIconHasFadedInNeverMakesItTouchable) {
  connect();
  const platform::Ref<platform::DisplayObject> icon = &title()->socialButton()->icon();
  rig.game().gotoScene("menu");
  bool touchable = false;
  for (double ran = 0; ran < 2 * scenes::title::SocialButton::kFadeInMs; ran += AppRootRig::kStepMs) {
    if (icon) touchable = touchable || !icon->touch.empty();
    rig.run(AppRootRig::kStepMs);
  }
  EXPECT_FALSE(touchable);
  EXPECT_EQ(sceneName(), "menu");
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
}

struct TiltCase {
  const char* name;
  double xGravity, yGravity;
  double mapRight, mapDown;    // from the centre
  double logoRight, logoDown;  // from the centre
};

class TitleScreenTilt : public TitleFixture, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TitleScreenTilt, TheMapAndTheLogoFollowTheReading) {
  connect();
  const TiltCase& c = GetParam();
  rig.tilt(c.xGravity, c.yGravity, 0);
  const platform::Point centre = rig.runtime.screenBounds().centre();
  const platform::Group& map = title()->picture()->backdrop().map();
  const platform::Group& logo = title()->picture()->logo().group();
  EXPECT_NEAR(map.x - centre.x, c.mapRight, 1e-9);
  EXPECT_NEAR(map.y - centre.y, c.mapDown, 1e-9);
  EXPECT_NEAR(logo.x - centre.x, c.logoRight, 1e-9);
  EXPECT_NEAR(logo.y - centre.y, c.logoDown, 1e-9);
}

// ud follows the x gravity and lr the y gravity, each clamped and shaped by sin(v × 90°).
INSTANTIATE_TEST_SUITE_P(
    Readings, TitleScreenTilt,
    ::testing::Values(TiltCase{"level", 0, 0, 0, 0, 0, -20},
                      TiltCase{"xFull", 1, 0, 0, 10, 0, -40},
                      TiltCase{"yNegativeBeyond", 0, -1.5, -20, 0, 10, -20},
                      TiltCase{"yThird", 0, 1.0 / 3, 10, 0, -5, -20}),
    [](const auto& shown) { return std::string(shown.param.name); });

struct ScreenHeight {
  const char* name;
  int height;
};

class TitleScreenNote : public TitleFixture, public ::testing::WithParamInterface<ScreenHeight> {
 protected:
  static platform::RuntimeOptions options() {
    platform::RuntimeOptions o = platform::testing::logicOnly();
    o.contentHeight = GetParam().height;
    return o;
  }
  TitleScreenNote() : TitleFixture(options()) {}
};

// Once placed 510 (435 on a tall screen) below the top of a screen 320 high, out of sight.
TEST_P(TitleScreenNote, TheInternetNoteShowsJustAboveTheDisclaimer) {
  connect();
  const platform::Bounds screen = rig.runtime.screenBounds();
  const platform::Text& note = strip().internetNote();
  const platform::Bounds shown = note.contentBounds();
  const platform::Bounds disclaimer = strip().disclaimer().contentBounds();
  EXPECT_EQ(note.text(), scenes::title::kInternetNote);
  EXPECT_GE(shown.yMin, screen.yMin);
  EXPECT_LE(shown.yMax, disclaimer.yMin) << "above the disclaimer, clear of it";
  EXPECT_NEAR(note.y, disclaimer.yMin - scenes::title::SystemStrip::kNoteAboveDisclaimer, 1e-9);
  EXPECT_LE(disclaimer.yMax, screen.yMax);
  EXPECT_GE(shown.xMin, screen.xMin);
  EXPECT_LE(shown.xMax, screen.xMax);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleScreenNote,
                         ::testing::Values(ScreenHeight{"normal", 320}, ScreenHeight{"tall", 400}),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(TitleScreen, GoldenConnectedWithBothButtons) {
  connect();
  ASSERT_NE(title()->socialButton(), nullptr);
  rig.run(3000);
  EXPECT_TRUE(rig.matchesGolden("title_connected.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
