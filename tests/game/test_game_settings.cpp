// Game Settings: the volumes its sliders set on release, the defaults its first opening
// stores, the language choice, the Celsius switch, the secret-code stamp, the battle form and
// the first-visit narration, and the screens it opens in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "game_settings_fixture.hpp"
#include "model/user_settings.hpp"
#include "overlays/settings/settings_rules.hpp"
#include "platform/widgets/switch.hpp"

namespace vostrel::testing {
namespace {

// A slider position on the 0 to 100 scale and the volume, 0 to 1, that a release there should
// give.
struct SliderCase {
  int value;
  double volume;
};

// Derives from the plain gtest fixture because the rounding rule is a free function: no screen,
// Game or loop is needed to check it.
class GameSettingsSliderVolume : public ::testing::TestWithParam<SliderCase> {};

TEST_P(GameSettingsSliderVolume, RoundsUpToTenths) {
  EXPECT_DOUBLE_EQ(overlays::sliderVolume(GetParam().value), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Releases, GameSettingsSliderVolume,
                         ::testing::Values(SliderCase{0, 0}, SliderCase{1, 0.1},
                                           SliderCase{55, 0.6}, SliderCase{91, 1},
                                           SliderCase{100, 1}));

// The constructor sets up the player before any test body opens the screen. Tests that need
// another country or a cleaned Shed call player again themselves.
class GameSettingsScreen : public GameSettingsFixture {
 protected:
  GameSettingsScreen() { player("Boss"); }
  // Looks the screen up afresh at every call and throws when it is gone, which gtest reports as a
  // failure of that test instead of a null dereference. Don't keep the reference across a step
  // that closes or reopens the screen.
  overlays::GameSettingsOverlay& shown() {
    overlays::GameSettingsOverlay* screen = gameSettings();
    if (!screen) throw std::runtime_error("Game Settings is not on screen");
    return *screen;
  }
  // Counts over the whole test, since nothing here clears systemEvents. Each test gets a new
  // fixture, so the count starts from zero.
  int reboots() const { return static_cast<int>(std::count(systemEvents.begin(), systemEvents.end(), "reboot")); }
  // The run after the tap lets an overlay change or alert finish, so the next line can check what
  // is on screen.
  void tapAndSettle(const platform::DisplayObject& object) {
    tap(object);
    run(kSettledMs);
  }
};

// Follows one drag in two halves, finger still down and then lifted, to separate what the slider
// shows from what is stored and sent to the audio.
TEST_F(GameSettingsScreen, AReleasedSliderSetsTheAudioAndTheSettingMovingAloneNothing) {
  open(overlays::kGameSettingsName);
  tellAway();
  // Drops the calls recorded while the screen opened, so that the checks below count the slider's
  // own calls.
  audio.clear();
  platform::Slider& sfx = *shown().sfx();
  // The last argument keeps the finger down: the slider reads 55 while the setting is still the
  // 0.7 stored at opening.
  slide(sfx, 20, 55, false);
  EXPECT_EQ(sfx.value(), 55);
  EXPECT_EQ(settings.getSetting(user_setting::kSoundVolume, Json()), Json(0.7));
  EXPECT_TRUE(audio.calls().empty()) << "moving changes nothing";
  // Lifts the finger where the drag left it. Local x is measured from the slider's middle, so
  // position 55 of 100 lies 0.05 of the width to the right. Another point could move the value
  // before the release is handled.
  const platform::Point lifted = sfx.localToContent(platform::Point{0.05 * sfx.width(), 0});
  rt.injectTouch(1, platform::TouchPhase::Ended, lifted.x, lifted.y);
  rt.stepFrames();
  EXPECT_EQ(settings.getSetting(user_setting::kSoundVolume, Json()), Json(0.6));
  EXPECT_DOUBLE_EQ(audio.getSoundVolume(), 0.6);
  ASSERT_EQ(audio.calls().size(), 1u);
  EXPECT_EQ(audio.calls()[0].op, "setSoundVolume");

  slide(*shown().music(), 30, 91);
  EXPECT_EQ(settings.getSetting(user_setting::kMusicVolume, Json()), Json(1.0));
  EXPECT_DOUBLE_EQ(audio.getMusicVolume(), 1);
  EXPECT_DOUBLE_EQ(audio.getSoundVolume(), 0.6) << "each slider its own volume";
}

// The lowest position above zero must not round down to silence, even when the finger is lifted
// where it went down.
TEST_F(GameSettingsScreen, AReleaseAtOneSetsATenth) {
  open(overlays::kGameSettingsName);
  tellAway();
  slide(*shown().sfx(), 1, 1);
  EXPECT_EQ(settings.getSetting(user_setting::kSoundVolume, Json()), Json(0.1));
  EXPECT_DOUBLE_EQ(audio.getSoundVolume(), 0.1);
}

struct CountryCase {
  const char* country;
  bool celsius;
};

// Built on GameSettingsFixture directly because the country has to be set before the first
// opening, which is when the defaults are stored.
class GameSettingsFirstOpening : public GameSettingsFixture,
                                 public ::testing::WithParamInterface<CountryCase> {};

// Checks the stored settings and the widgets together: the audio's 0.7 and 0.3 must be saved as
// they are and appear as slider positions 70 and 30.
TEST_P(GameSettingsFirstOpening, StoresTheUnitsByCountryAndTheAudiosVolumes) {
  player("Boss", false, GetParam().country);
  open(overlays::kGameSettingsName);
  const Json unset("unset");  // what a key not stored yet would answer
  EXPECT_EQ(settings.getSetting(user_setting::kCelsius, unset), Json(GetParam().celsius));
  EXPECT_EQ(settings.getSetting(user_setting::kSoundVolume, unset), Json(0.7));
  EXPECT_EQ(settings.getSetting(user_setting::kMusicVolume, unset), Json(0.3));
  EXPECT_EQ(gameSettings()->celsius()->isOn(), GetParam().celsius);
  EXPECT_EQ(gameSettings()->sfx()->value(), 70);
  EXPECT_EQ(gameSettings()->music()->value(), 30);
}

// An empty country stands for one that is not known, and it gets Celsius.
INSTANTIATE_TEST_SUITE_P(Countries, GameSettingsFirstOpening,
                         ::testing::Values(CountryCase{"US", false}, CountryCase{"JP", true},
                                           CountryCase{"", true}),
                         [](const ::testing::TestParamInfo<CountryCase>& shown) {
                           // A gtest parameter name may not be empty, so the case without a
                           // country needs a name of its own.
                           return std::string(*shown.param.country ? shown.param.country : "Unknown");
                         });

// The constructor's player starts with Celsius on, so the first tap stores false and the second
// brings true back.
TEST_F(GameSettingsScreen, TheCelsiusSwitchStoresItsStateOnRelease) {
  open(overlays::kGameSettingsName);
  tellAway();
  audio.clear();
  tapAndSettle(*shown().celsius());
  EXPECT_EQ(settings.getSetting(user_setting::kCelsius, Json()), Json(false));
  EXPECT_EQ(audio.count("playClick"), 1);
  tapAndSettle(*shown().celsius());
  EXPECT_EQ(settings.getSetting(user_setting::kCelsius, Json()), Json(true));
}

TEST_F(GameSettingsScreen, OutsideABattleTheNarrationRunsOnceAndTheSocialIconShows) {
  open(overlays::kGameSettingsName);
  EXPECT_NE(shown().social(), nullptr);
  std::vector<std::string> expected;
  for (const char* key :
       {"settingsTop:10", "settingsTop:30", "settingsTop:40", "settingsTop:50", "settingsTop:60"})
    expected.push_back(L(key));
  // Compares the whole list, so a missing, extra or reordered line of narration fails.
  EXPECT_EQ(tellAway(), expected);

  tapAndSettle(*shown().infoIcon());
  ASSERT_EQ(overlayName(), "supportTop");
  EXPECT_EQ(journal.params.at("supportTop")->data.value("fromMission", Json()), Json(false));
  reopen(overlays::kGameSettingsName);
  ASSERT_NE(gameSettings(), nullptr);
  EXPECT_TRUE(tellAway().empty()) << "once per account";
}

TEST_F(GameSettingsScreen, FromABattleNoSocialIconNoNarrationAndTheBattleFormIsPassedOn) {
  // Set before opening so that the stamp can be used further down. In a release build with the
  // Shed not cleaned up, the tap would raise an alert and the code screen would not open.
  developerBuild = true;
  open(overlays::kGameSettingsName, {{"fromMission", true}});
  EXPECT_EQ(shown().social(), nullptr);
  EXPECT_TRUE(tellAway().empty());
  EXPECT_TRUE(settings.needsTutorial(overlays::GameSettingsOverlay::kTutorialFlag))
      << "kept for a visit outside a battle";

  tapAndSettle(*shown().infoIcon());
  ASSERT_EQ(overlayName(), "supportTop");
  EXPECT_EQ(journal.params.at("supportTop")->data.value("fromMission", Json()), Json(true));

  // The support screen has taken the place of Game Settings, so it is opened again, with the
  // battle flag given anew.
  reopen(overlays::kGameSettingsName, {{"fromMission", true}});
  tapAndSettle(*shown().stamp());
  ASSERT_NE(secretCode(), nullptr);
  EXPECT_EQ(secretCode()->overlayParams()->data.value("fromMission", Json()), Json(true));
  // The code screen goes back to the battle form.
  pressKey("back");
  run(kSettledMs);
  ASSERT_NE(gameSettings(), nullptr);
  // The missing social icon shows that fromMission survived the trip to the code screen and back.
  EXPECT_EQ(shown().social(), nullptr);
}

TEST_F(GameSettingsScreen, WithOneLanguageTheChoiceIsAnAlertAndChangesNothing) {
  open(overlays::kGameSettingsName);
  tellAway();
  EXPECT_EQ(shown().languageName()->text(), L("en")) << "the code's text: the language's name";
  tapAndSettle(*shown().languageName());
  ASSERT_TRUE(asks(L("Choose Language")));
  EXPECT_TRUE(shows(L("en"))) << "the one button names the language";
  audio.clear();
  ok();
  EXPECT_EQ(audio.count("playButtonPressClick"), 1);
  EXPECT_TRUE(savedLanguages.empty());
  EXPECT_EQ(reboots(), 0);
  EXPECT_NE(gameSettings(), nullptr);
}

// The languages are set before opening. With two on offer, the alert's OK button stands for the
// second and Cancel for the first, so ok() here picks "ja".
TEST_F(GameSettingsScreen, AnotherLanguageIsStoredAndTheGameReboots) {
  languages = {"en", "ja"};
  open(overlays::kGameSettingsName);
  tellAway();
  tapAndSettle(*shown().languageName());
  ASSERT_TRUE(asks(L("Choose Language")));
  ok();  // the second option
  EXPECT_EQ(savedLanguages, std::vector<std::string>{"ja"});
  EXPECT_EQ(reboots(), 1);
}

TEST_F(GameSettingsScreen, ChoosingTheLanguageInUseStoresNothing) {
  languages = {"en", "ja"};
  open(overlays::kGameSettingsName);
  tellAway();
  tapAndSettle(*shown().languageName());
  ASSERT_TRUE(asks(L("Choose Language")));
  cancel();  // the first option: the language in use
  EXPECT_TRUE(savedLanguages.empty());
  EXPECT_EQ(reboots(), 0);
}

TEST_F(GameSettingsScreen, TheStampInAReleaseBuildWaitsForTheShed) {
  open(overlays::kGameSettingsName);
  tellAway();
  EXPECT_FALSE(shown().stampOpen());
  EXPECT_EQ(shown().rebootLabel(), nullptr) << "a developer's label";
  tapAndSettle(*shown().stamp());
  ASSERT_TRUE(asks(L("Clean up the Shed first")));
  ok();
  EXPECT_NE(gameSettings(), nullptr) << "nothing opens";

  // The second argument marks the Shed as cleaned up. The screen is reopened before the stamp is
  // checked again.
  player("Boss", true);
  reopen(overlays::kGameSettingsName);
  EXPECT_TRUE(shown().stampOpen());
  tapAndSettle(*shown().stamp());
  ASSERT_NE(secretCode(), nullptr);
  EXPECT_EQ(secretCode()->overlayParams()->data.value("fromMission", Json()), Json(false));
}

TEST_F(GameSettingsScreen, ADeveloperBuildOpensTheStampAndReboots) {
  developerBuild = true;
  open(overlays::kGameSettingsName);
  tellAway();
  EXPECT_TRUE(shown().stampOpen());
  ASSERT_NE(shown().rebootLabel(), nullptr);
  EXPECT_EQ(shown().rebootLabel()->text(), "[reboot]");
  tapAndSettle(*shown().rebootLabel());
  EXPECT_EQ(reboots(), 1);
}

TEST_F(GameSettingsScreen, ThePenOpensPlayerNameAndANewNameShowsOnReturn) {
  open(overlays::kGameSettingsName);
  tellAway();
  EXPECT_EQ(shown().playerName()->text(), "Boss");
  EXPECT_TRUE(shows("Agent Id: 7"));
  tapAndSettle(*shown().pen());
  ASSERT_NE(playerName(), nullptr);
  // The server's reply is arranged before the name is submitted, so it is ready when the request
  // goes out.
  answer("user", "updateName", Json(true));
  clearField();
  type("Chief");
  submit();
  ASSERT_TRUE(asks(L("Is %(name)s ok?\n(Your DUVI DARU ranking will be reset)", Json{{"name", "Chief"}})));
  ok();
  run(kSettledMs);
  ASSERT_NE(gameSettings(), nullptr) << "back to Game Settings";
  EXPECT_EQ(shown().playerName()->text(), "Chief");
  // Going to the name screen and back replaces overlays within one chain, so the completion of
  // whoever opened Game Settings must not have run yet.
  EXPECT_EQ(completions, 0) << "the chain goes on";
}

}  // namespace
}  // namespace vostrel::testing
