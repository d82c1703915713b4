// Send Message: the byte cap with its counter, an empty text that asks nothing, the question
// and the spinner that follows it at once, a failure that keeps the text for another try, and
// a success that closes the screen, back to its opener.
#include <gtest/gtest.h>

#include <string>

#include "core/i18n.hpp"
#include "mail_fixture.hpp"
#include "ui/spinner.hpp"

namespace vostrel::testing {
namespace {

using Send = overlays::MailSendOverlay;

class SendMessageScreen : public MailFixture {
 protected:
  SendMessageScreen() { answer("user", "getMessages", Json{{"msgs", Json::array()}}); }
  // From Read Message's Reply, as the player reaches it.
  void openFromReadMessage() {
    Json message = letter(1, "write back", 9, "Vipers");
    message["checked"] = true;
    open(overlays::kMailViewName, Json{{"message", message}});
    tap(*readMessage()->answerButton());
    ASSERT_TRUE(reaches(overlays::kMailSendName));
  }
  ui::TextEntry& entry() { return *sendMessage()->entry(); }
  std::string counter() { return sendMessage()->counter()->text(); }
  // Typed into the field from empty and handed over with the enter key.
  void write(const std::string& text) {
    entry().focus();
    type(text);
    submit();
  }
};

TEST_F(SendMessageScreen, TypingPastTheCapKeepsWholeCharactersAndTheCounterNeverPassesIt) {
  open(overlays::kMailSendName, Json{{"other", {{"id", 9}, {"name", "Vipers"}}}});
  EXPECT_EQ(counter(), "  0/128");
  entry().focus();
  type("hello");
  EXPECT_EQ(counter(), "  5/128");
  type(std::string(122, 'a'));
  EXPECT_EQ(counter(), "127/128");
  type("\xE3\x82\xA2");  // three bytes: one too many
  EXPECT_EQ(entry().text().size(), 127u) << "left out whole";
  EXPECT_EQ(counter(), "127/128");
  type("zz");
  EXPECT_EQ(entry().text(), "hello" + std::string(122, 'a') + "z");
  EXPECT_EQ(counter(), "128/128");
}

TEST_F(SendMessageScreen, AnEmptyTextAsksNothingAndSendsNothing) {
  open(overlays::kMailSendName, Json{{"other", {{"id", 9}, {"name", "Vipers"}}}});
  write("");
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(sentCount("user", "sendMessage"), 0);
  EXPECT_FALSE(entry().isHandling()) << "ready for the next hand-over";
}

TEST_F(SendMessageScreen, CancelKeepsTheTextAndSendsNothing) {
  open(overlays::kMailSendName, Json{{"other", {{"id", 9}, {"name", "Vipers"}}}});
  write("maybe later");
  ASSERT_TRUE(asks(L(Send::kConfirmText)));
  EXPECT_FALSE(entry().isShown()) << "the field hides under the question";
  cancel();
  EXPECT_EQ(sentCount("user", "sendMessage"), 0);
  EXPECT_EQ(entry().text(), "maybe later");
  EXPECT_TRUE(entry().isShown());
  EXPECT_FALSE(entry().isHandling());
}

TEST_F(SendMessageScreen, OkShowsTheSpinnerAtOnceAndAFailureKeepsTheTextForAnotherTry) {
  replies["/user/sendMessage"] =
      platform::FakeReply{.body = platform::encodeJson(Json::object()), .delayMs = 500};
  open(overlays::kMailSendName, Json{{"other", {{"id", 9}, {"name", "Vipers"}}}});
  write("are you there?");
  ASSERT_TRUE(asks(L(Send::kConfirmText)));
  pressKey("enter");
  rt.stepFrames();
  EXPECT_TRUE(ui.isShowShield(ui::kSpinnerShield)) << "before the server's spinner would";
  ASSERT_TRUE(asks(L(Send::kFailedText)));
  ok();
  EXPECT_FALSE(ui.isShowShield(ui::kSpinnerShield)) << "gone with the answer";
  EXPECT_EQ(entry().text(), "are you there?");
  EXPECT_EQ(overlayName(), overlays::kMailSendName);

  answer("user", "sendMessage", Json(true));
  entry().focus();
  submit();
  ASSERT_TRUE(asks(L(Send::kConfirmText))) << "the same text handed over again";
  ok();
  EXPECT_TRUE(asks(L(Send::kSentText)));
  EXPECT_EQ(sentCount("user", "sendMessage"), 2);
}

TEST_F(SendMessageScreen, ASentTextGoesToTheAddresseeAndTheScreenGoesBackToItsOpener) {
  answer("user", "sendMessage", Json(true));
  openFromReadMessage();
  write("On my way.");
  ASSERT_TRUE(asks(L(Send::kConfirmText)));
  ok();
  EXPECT_EQ(lastPayload("user", "sendMessage"), (Json{{"otherId", 9}, {"msg", "On my way."}}));
  ASSERT_TRUE(asks(L(Send::kSentText)));
  EXPECT_EQ(overlayName(), overlays::kMailSendName) << "until the alert is closed";
  ok();
  EXPECT_TRUE(reaches(overlays::kMailViewName));
}

}  // namespace
}  // namespace vostrel::testing
