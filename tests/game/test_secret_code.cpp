// The secret code: which codes go to the server, how the confirmation shows them, the trade-in's
// success and failure, the deep link's opening and closing, and the follow row with its arrow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "fx/arrow.hpp"
#include "game_settings_fixture.hpp"
#include "overlays/settings/settings_rules.hpp"

namespace vostrel::testing {
namespace {

using Screen = overlays::SecretCodeOverlay;
// One character of three bytes in UTF-8, used to reach the byte limit in the middle of a
// character.
const std::string kKanji = "\xE5\x90\x8D";

TEST(SecretCodeRule, CapitalsOnlyTheAsciiLetters) {
  EXPECT_EQ(overlays::couponShownAs("abc123"), "ABC123");
  EXPECT_EQ(overlays::couponShownAs("Spring_2026-x"), "SPRING_2026-X");
  // Both bytes of each é have to pass through unchanged; only the "t" between them is a letter to
  // capitalise.
  EXPECT_EQ(overlays::couponShownAs("\xC3\xA9t\xC3\xA9"), "\xC3\xA9T\xC3\xA9") << "é stays";
  EXPECT_FALSE(overlays::isCouponLongEnough("abcde"));
  EXPECT_TRUE(overlays::isCouponLongEnough("abcdef"));
}

class SecretCodeScreen : public GameSettingsFixture {
 protected:
  SecretCodeScreen() { player("Boss", true); }
  // Built from the screen's own text key, so the tests follow a change of wording. `shown` is the
  // code as displayed, in capitals.
  std::string confirmation(const std::string& shown) const {
    return L(Screen::kConfirmText, Json{{"id", shown}});
  }
  // Typed into the field from empty and handed over with the enter key.
  void enter(const std::string& code) {
    // Focus comes first, then clearing. A refused code stays in the field, so without clearing,
    // "abcdef" entered after "abcde" would be handed over as "abcdeabcdef".
    entry().focus();
    clearField();
    type(code);
    submit();
  }
  // Finds the first arrow anywhere on the stage, or nullptr. A group already marked as removed
  // does not count, even if the walk still meets it. The cast only undoes the const that the walk
  // adds.
  fx::ArrowGroup* arrow() {
    for (const platform::DisplayObject* object : allUnder(rt.stage())) {
      if (const auto* shown = dynamic_cast<const fx::ArrowGroup*>(object); shown && !shown->removed())
        return const_cast<fx::ArrowGroup*>(shown);
    }
    return nullptr;
  }
  // Lists `root` itself and then everything below it, each parent before its children. The
  // pointers own nothing and hold only while the tree stays as it is.
  static std::vector<const platform::DisplayObject*> allUnder(const platform::DisplayObject& root) {
    std::vector<const platform::DisplayObject*> found{&root};
    if (const auto* group = dynamic_cast<const platform::Group*>(&root)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        for (const platform::DisplayObject* inner : allUnder(group->child(k))) found.push_back(inner);
      }
    }
    return found;
  }
};

TEST_F(SecretCodeScreen, FiveBytesDoNothingSixAreAsked) {
  open(overlays::kSecretCodeName);
  enter("abcde");
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(entry().text(), "abcde") << "the field keeps its text";
  EXPECT_FALSE(entry().isHandling());
  enter("abcdef");
  EXPECT_TRUE(asks(confirmation("ABCDEF")));
  EXPECT_FALSE(entry().isShown()) << "the field hides under the question";
  EXPECT_EQ(sentCount("user", "collectCoupon"), 0);
}

TEST_F(SecretCodeScreen, ALowerCaseCodeIsConfirmedInCapitalsAndSentAsTyped) {
  // The reply has to be in place before ok() sends the request.
  answer("user", "collectCoupon", Json{{"reward", {{"cash", 100}}}});
  open(overlays::kSecretCodeName);
  enter("abc123");
  ASSERT_TRUE(asks(confirmation("ABC123")));
  ok();
  EXPECT_EQ(sentCount("user", "collectCoupon"), 1);
  // The capitals are for display only: the question showed "ABC123", the request carries "abc123".
  EXPECT_EQ(lastPayload("user", "collectCoupon").value("coupon", Json()), Json("abc123"));
  ASSERT_TRUE(asks(L(Screen::kUnlockedText)));
  EXPECT_EQ(settings.getCash(), 100) << "granted by the trade-in";
  EXPECT_EQ(entry().text(), "");
  ok();
  EXPECT_TRUE(entry().isShown());
  EXPECT_NE(secretCode(), nullptr) << "ready for the next code";

  // Replaces the first reply. Were the old reward still granted, the cash below would be 200
  // instead of 100.
  answer("user", "collectCoupon", Json::object());
  enter("second");
  ASSERT_TRUE(asks(confirmation("SECOND")));
  ok();
  EXPECT_TRUE(asks(L(Screen::kUnlockedText))) << "a reply without rewards is a success";
  EXPECT_EQ(settings.getCash(), 100);
}

TEST_F(SecretCodeScreen, AnUnknownCodeAlertsAndStaysInTheField) {
  // Not the same as the empty object in the test above: that one counts as a success, a reply
  // without a result as a failure.
  answerWithoutResult("user", "collectCoupon");
  open(overlays::kSecretCodeName);
  enter("NOSUCH");
  ASSERT_TRUE(asks(confirmation("NOSUCH")));
  ok();
  ASSERT_TRUE(asks(L(Screen::kFailedText)));
  ok();
  EXPECT_EQ(entry().text(), "NOSUCH");
  EXPECT_TRUE(entry().isShown());
  EXPECT_FALSE(entry().isHandling());
}

TEST_F(SecretCodeScreen, CancelShowsTheFieldAgainWithTheCode) {
  open(overlays::kSecretCodeName);
  enter("abcdef");
  ASSERT_TRUE(asks(confirmation("ABCDEF")));
  cancel();
  EXPECT_TRUE(entry().isShown());
  EXPECT_EQ(entry().text(), "abcdef");
  EXPECT_EQ(sentCount("user", "collectCoupon"), 0);
}

// The 14 letters leave two bytes free. The three-byte character would make 17 and is left out
// whole; of "OPQ" the first two letters fit and the "Q" is dropped.
TEST_F(SecretCodeScreen, TypingPastSixteenBytesKeepsWholeCharacters) {
  open(overlays::kSecretCodeName);
  entry().focus();
  type("ABCDEFGHIJKLMN");
  type(kKanji);
  EXPECT_EQ(entry().text(), "ABCDEFGHIJKLMN");
  type("OPQ");
  EXPECT_EQ(entry().text(), "ABCDEFGHIJKLMNOP");
}

// Filling the field from the link neither asks nor sends. The task stays open until the screen is
// closed, and closing completes it even though no code was traded in.
TEST_F(SecretCodeScreen, ADeepLinkFillsTheFieldWithTheKeyboardUpAndClosingCompletesIt) {
  open(overlays::kSecretCodeName, {{"couponId", "SPRING24"}});
  EXPECT_EQ(entry().text(), "SPRING24");
  EXPECT_TRUE(entry().hasFocus());
  EXPECT_EQ(completions, 0);
  tap(*secretCode()->closeButton());
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(completions, 1) << "the link's task is complete";
  EXPECT_EQ(sentCount("user", "collectCoupon"), 0) << "closing sends nothing";
}

TEST_F(SecretCodeScreen, ADeepLinkCodePastSixteenBytesIsCutAsAnEdit) {
  // 15 letters and three bytes make 18. The one byte left cannot hold the character, so the cut
  // falls at 15, not at 16.
  open(overlays::kSecretCodeName, {{"couponId", "ABCDEFGHIJKLMNO" + kKanji}});
  EXPECT_EQ(entry().text(), "ABCDEFGHIJKLMNO");
}

// Without a code in the link the screen opens with no focus; a tap on the label gives it.
TEST_F(SecretCodeScreen, EnterGivesTheKeyboard) {
  open(overlays::kSecretCodeName);
  EXPECT_FALSE(entry().hasFocus());
  tap(*entry().enterLabel());
  EXPECT_TRUE(entry().hasFocus());
}

TEST_F(SecretCodeScreen, WithTheTestOffNeitherFollowRowNorArrow) {
  open(overlays::kSecretCodeName);
  EXPECT_EQ(secretCode()->followRow(), nullptr) << "off in a release build by default";
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_TRUE(settings.needsTutorial(Screen::kTutorialFlag));
}

TEST_F(SecretCodeScreen, WithTheTestOnTheRowLeadsToTheMicroblogAndTheArrowPointsOnce) {
  // Switched on before the screen opens, so that the screen is built with the row.
  abTests.update({{"hash", "h"}, {"tests", {{"showCouponTwitter", true}}}});
  open(overlays::kSecretCodeName);
  ASSERT_NE(secretCode()->followRow(), nullptr);
  EXPECT_TRUE(shows(L(Screen::kFollowText)));
  ASSERT_NE(arrow(), nullptr);
  EXPECT_TRUE(shows(L(Screen::kTutorialText)));
  // Showing the arrow uses up the tutorial flag, which is what limits it to one time.
  EXPECT_FALSE(settings.needsTutorial(Screen::kTutorialFlag));
}

TEST_F(SecretCodeScreen, FromABattleTheArrowNeverShows) {
  // Brings the row without any A/B test, so the missing arrow is due to `fromMission` and not to a
  // missing row. The tutorial flag stays unspent.
  developerBuild = true;  // the row's default
  open(overlays::kSecretCodeName, {{"fromMission", true}});
  ASSERT_NE(secretCode()->followRow(), nullptr);
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_TRUE(settings.needsTutorial(Screen::kTutorialFlag));
}

}  // namespace
}  // namespace vostrel::testing
