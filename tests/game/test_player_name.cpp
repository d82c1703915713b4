// Player Name: which names count, the 16-byte cap, the confirmation and the request, the
// refusals and the first-run tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "game_settings_fixture.hpp"
#include "overlays/settings/settings_rules.hpp"

namespace vostrel::testing {
namespace {

// Each of these two characters takes three bytes in UTF-8. That makes the difference between
// counting bytes and counting characters visible, and the space is one that a test for ASCII
// blanks alone would miss.
const std::string kIdeographicSpace = "\xE3\x80\x80";
const std::string kKanji = "\xE5\x90\x8D";

// The label becomes part of the test's name, so it must be unique and hold only letters and
// digits; a space or a dash would be refused by GoogleTest.
struct NameCase {
  const char* label;
  std::string name;
  bool valid;
};

class PlayerNameRule : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameRule, NeedsAVisibleCharacterWithinSixteenBytes) {
  EXPECT_EQ(overlays::isValidPlayerName(GetParam().name), GetParam().valid);
}

// Sixteen and seventeen letters stand on either side of the cap. Blanks count as invisible in both
// their ASCII and ideographic forms, but one visible character makes the whole name valid, and
// blanks around it do no harm.
INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameRule,
    ::testing::Values(NameCase{"Plain", "Boss", true},
                      NameCase{"SixteenBytes", "abcdefghijklmnop", true},
                      NameCase{"SeventeenBytes", "abcdefghijklmnopq", false},
                      NameCase{"Empty", "", false},
                      NameCase{"Blanks", " \t\n\v\f\r", false},
                      NameCase{"SpacesAndIdeographicSpaces", "  " + kIdeographicSpace + " ", false},
                      NameCase{"AnIdeographicSpaceBesideALetter", kIdeographicSpace + "A", true},
                      NameCase{"SurroundingBlanksKept", "  Boss  ", true},
                      NameCase{"OtherScripts", kKanji, true}),
    [](const ::testing::TestParamInfo<NameCase>& shown) { return std::string(shown.param.label); });

class PlayerNameScreen : public GameSettingsFixture {
 protected:
  // Every test starts with "Boss" as the saved name, which is what the field falls back to after a
  // refusal or a cancel.
  PlayerNameScreen() { player("Boss"); }
  // Gives null when the last request carried no name, so a missing field fails the comparison
  // instead of throwing.
  const Json sentName() const { return lastPayload("user", "updateName").value("name", Json()); }
  // Builds the question from the overlay's own text key, so the tests follow a change of wording
  // but still check the name put into it.
  std::string confirmation(const std::string& name) const {
    return L(overlays::PlayerNameOverlay::kConfirmText, Json{{"name", name}});
  }
};

TEST_F(PlayerNameScreen, OpensWithTheNameAndTheKeyboardUp) {
  open(overlays::kPlayerNameName);
  EXPECT_EQ(entry().text(), "Boss");
  EXPECT_TRUE(entry().isShown());
  EXPECT_TRUE(entry().hasFocus());
}

// The blanks around the name must survive each stage: the question, the request and the stored
// setting. The rule only asks for a visible character and nothing is trimmed.
TEST_F(PlayerNameScreen, ANewNameIsConfirmedSentAsTypedAndTheScreenCloses) {
  // The reply is set up before the name is submitted, so that it is ready when the request goes
  // out after the confirmation.
  answer("user", "updateName", Json(true));
  open(overlays::kPlayerNameName);
  clearField();
  type(" Chief" + kIdeographicSpace);
  submit();
  EXPECT_FALSE(entry().hasFocus()) << "the keyboard goes while the name is handled";
  ASSERT_TRUE(asks(confirmation(" Chief" + kIdeographicSpace)));
  ok();
  EXPECT_EQ(sentCount("user", "updateName"), 1);
  EXPECT_EQ(sentName(), Json(" Chief" + kIdeographicSpace));
  EXPECT_EQ(settings.getPlayerName(), " Chief" + kIdeographicSpace);
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(completions, 1);
}

// Fourteen letters and a three-byte character would make 17 bytes, so the character is refused
// whole; cutting it at byte 16 would leave broken UTF-8. The two bytes still free then take "op",
// and "q" would be the seventeenth.
TEST_F(PlayerNameScreen, TypingPastSixteenBytesKeepsWholeCharacters) {
  open(overlays::kPlayerNameName);
  clearField();
  type("abcdefghijklmn");
  type(kKanji);
  EXPECT_EQ(entry().text(), "abcdefghijklmn");
  type("op");
  type("q");
  EXPECT_EQ(entry().text(), "abcdefghijklmnop") << "16 bytes stay whole";
}

TEST_F(PlayerNameScreen, BlanksOnlyAreRefusedBeforeAnythingIsSent) {
  open(overlays::kPlayerNameName);
  clearField();
  // Only five bytes (1 + 3 + 1), so it is the lack of a visible character that gets this name
  // refused, not its length.
  type(" " + kIdeographicSpace + " ");
  submit();
  ASSERT_TRUE(asks(L("Invalid Name")));
  ok();
  EXPECT_EQ(entry().text(), "Boss") << "the last accepted name again";
  EXPECT_TRUE(entry().hasFocus()) << "ready for another try";
  EXPECT_EQ(sentCount("user", "updateName"), 0);
  // The overlay is still open, unlike after an accepted name.
  EXPECT_NE(playerName(), nullptr);
}

TEST_F(PlayerNameScreen, TheUnchangedNameAsksAndSendsNothing) {
  open(overlays::kPlayerNameName);
  submit();
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(sentCount("user", "updateName"), 0);
  EXPECT_NE(playerName(), nullptr);
  // The handling mark must be cleared on this quiet path too, where no dialog or reply comes to
  // end it; otherwise the next name would be blocked.
  EXPECT_FALSE(entry().isHandling()) << "the next name can come";
}

TEST_F(PlayerNameScreen, CancelPutsTheLastNameBack) {
  open(overlays::kPlayerNameName);
  clearField();
  type("Chief");
  submit();
  ASSERT_TRUE(asks(confirmation("Chief")));
  cancel();
  EXPECT_EQ(entry().text(), "Boss");
  EXPECT_EQ(sentCount("user", "updateName"), 0);
  EXPECT_FALSE(entry().isHandling());
}

// Two dialogs follow each other here: the confirmation, and after the failed request the alert.
// The new name may reach neither the field nor the settings, since it counts only once the server
// has accepted it.
TEST_F(PlayerNameScreen, ARefusalAlertsAndKeepsTheOldName) {
  answerWithoutResult("user", "updateName");
  open(overlays::kPlayerNameName);
  clearField();
  type("Chief");
  submit();
  ASSERT_TRUE(asks(confirmation("Chief")));
  ok();
  ASSERT_TRUE(asks(L("Invalid Name")));
  ok();
  EXPECT_EQ(sentCount("user", "updateName"), 1);
  EXPECT_EQ(entry().text(), "Boss");
  EXPECT_EQ(settings.getPlayerName(), "Boss");
  EXPECT_NE(playerName(), nullptr);
}

// The same label does two things. With the keyboard up a tap only ends the typing, and as the name
// is unchanged nothing is asked; without the keyboard a tap closes the screen.
TEST_F(PlayerNameScreen, EnterWithoutTheKeyboardClosesUnchanged) {
  open(overlays::kPlayerNameName);
  tap(*entry().enterLabel());
  run(kSettledMs);
  EXPECT_NE(playerName(), nullptr) << "the first tap only takes the keyboard away";
  EXPECT_FALSE(entry().hasFocus());
  tap(*entry().enterLabel());
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(sentCount("user", "updateName"), 0);
}

TEST_F(PlayerNameScreen, TheTutorialShowsTheFieldOnlyAfterTheAgentAsked) {
  open(overlays::kPlayerNameName, {{"isTutorial", true}});
  EXPECT_FALSE(entry().isShown());
  EXPECT_FALSE(entry().hasFocus());
  // The lines come back in the order they were told, and the field may appear only after the last
  // of them.
  EXPECT_EQ(tellAway(), (std::vector<std::string>{L("setName:10"), L("setName:20")}));
  EXPECT_TRUE(entry().isShown());
  EXPECT_TRUE(entry().hasFocus());
}

TEST_F(PlayerNameScreen, InTheTutorialEnterWithoutFocusLeavesTheOldName) {
  open(overlays::kPlayerNameName, {{"isTutorial", true}});
  tellAway();
  // Taking the focus away directly stands in for the first tap on Enter, so a single tap is enough
  // to close below.
  entry().blur();
  EXPECT_FALSE(dialogOpen()) << "the unchanged name";
  tap(*entry().enterLabel());
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(settings.getPlayerName(), "Boss");
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace vostrel::testing
