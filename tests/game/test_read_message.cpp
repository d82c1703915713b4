// Read Message: which buttons a message gets by its sender; Delete, which asks and removes the
// message locally alone; Accept, which records the ally, or tells the refusal or failure and
// keeps the message; Report, confirmed, then told; Reply, which opens Send Message for the
// sender and comes back; and the gift's pop-up, shown once on leaving and not before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/i18n.hpp"
#include "mail_fixture.hpp"
#include "overlays/mail/mail_reward_popup.hpp"
#include "util/util_format.hpp"

namespace vostrel::testing {
namespace {

using View = overlays::MailViewOverlay;

// The kind is read from the reward's fields, and None means that no pop-up is shown. A reward that
// is not an object must also end there instead of throwing.
TEST(ReadMessageGift, EachRewardGetsItsPopUpAndACharacterOrAKeyNone) {
  using Kind = overlays::MailGiftKind;
  struct Case {
    const char* name;
    Json reward;
    Kind kind;
  } cases[] = {
      {"cash", Json{{"cash", 300}}, Kind::Cash},
      {"boost", Json{{"entryBoost", 2}, {"duration", 60000}}, Kind::Boost},
      {"item", Json{{"item", {{"id", 101}}}}, Kind::Item},
      {"character", Json{{"character", {{"charId", 20}}}}, Kind::None},
      {"key", Json{{"key", "3"}}, Kind::None},
      {"nothing", Json::object(), Kind::None},
      {"no record", Json(5), Kind::None},
  };
  for (const Case& c : cases) EXPECT_EQ(overlays::mailGiftKind(c.reward), c.kind) << c.name;
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", 1}}), "boost-attack");
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", 7}}), "boost-poison");
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", 8}}), std::nullopt);
  // A number in quotes is not converted, so it gets no icon.
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", "1"}}), std::nullopt);
  // Narrowed to 32 bits these would land on attack (1) and poison (7).
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", 4294967297LL}}), std::nullopt);
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", 18446744073709551615ULL}}), std::nullopt);
  // This is 7 - 4294967296, so its low 32 bits alone read as 7. The range has to be checked at
  // full width, before any narrowing.
  EXPECT_EQ(overlays::mailBoostIcon(Json{{"entryBoost", -4294967289LL}}), std::nullopt);
}

// The tests watch two things of the shared fixture: mail, the local store, and sent, the requests
// that went out. Some open the view directly with a message; those that need the stored copy or
// the way back go through read().
class ReadMessageScreen : public MailFixture {
 protected:
  // The request is already checked, unlike the gift letters further down, whose opening is
  // answered by clearMessage. A sender id of 0 makes a request that nobody can be answered for.
  static Json allyRequest(std::int64_t senderId = 9) {
    return Json{{"id", 5},
                {"msg", {{"ally", true}, {"text", L(overlays::kPlaceholderGreeting)}}},
                {"senderName", "Vipers"},
                {"senderId", senderId},
                {"checked", true}};
  }
  // The message is taken by value, so the caller's letter stays as it was. Passing the id as Json
  // allows one of the wrong type, such as the text "9".
  static Json withSender(Json message, Json senderId) {
    message["senderId"] = std::move(senderId);
    return message;
  }
  // Stored, then read from the Mail Box as the player reaches it.
  void read(const Json& message) {
    // The server's list is set to empty before the box opens, so the row tapped comes from the
    // local store. The tap takes the first row, which is the message appended last; a test that
    // stores others must do so before calling this. A failed ASSERT here ends only this helper,
    // not the test that called it.
    answer("user", "getMessages", Json{{"msgs", Json::array()}});
    mail.appendMessages(Json::array({message}));
    openBoxLaidOut();
    tap(*mailBox()->rows()[0].bar);
    ASSERT_TRUE(reaches(overlays::kMailViewName));
  }
  // This returns a copy of the first message, so the store must not be empty when it is called.
  Json stored() const { return mail.getMessages()[0]; }
  void tapAnswer() {
    ASSERT_NE(readMessage()->answerButton(), nullptr);
    tap(*readMessage()->answerButton());
    run(kSettledMs);
  }
  // The gift's count-up on the stage, read once it has rolled.
  bool showsCashCount(double amount) {
    // The amount appears in full only when the count has finished, hence twice the usual wait. It
    // also makes a false result mean that nothing came up in that time, not that it was read too
    // early.
    run(kSettledMs * 2);
    return shows(util::formatCash(amount));
  }
};

// Answer and Report come and go together, and Delete is there in every case. The sender id must be
// a number above zero: 0, -4 and the text "9" leave Delete alone, and the ally flag does not make
// up for a missing sender.
TEST_F(ReadMessageScreen, OnlyAPositiveSenderIdGetsAnswerAndReport) {
  struct Case {
    const char* name;
    Json message;
    const char* answerLabel;  // null: Delete alone
  } cases[] = {
      {"the game's own mail", letter(1, "hi", 0), nullptr},
      {"a negative id", letter(1, "hi", -4), nullptr},
      {"an id as text", withSender(letter(1, "hi"), "9"), nullptr},
      {"another agency", letter(1, "hi", 9), View::kReplyText},
      {"an alliance request", allyRequest(), View::kAcceptText},
      {"an alliance request without sender", allyRequest(0), nullptr},
  };
  for (const Case& c : cases) {
    Json read = c.message;
    read["checked"] = true;
    open(overlays::kMailViewName, Json{{"message", read}});
    ASSERT_NE(readMessage(), nullptr) << c.name;
    ASSERT_NE(readMessage()->deleteButton(), nullptr) << c.name;
    if (c.answerLabel) {
      ASSERT_NE(readMessage()->answerButton(), nullptr) << c.name;
      EXPECT_TRUE(shows(L(c.answerLabel))) << c.name;
      EXPECT_NE(readMessage()->reportLabel(), nullptr) << c.name;
    } else {
      EXPECT_EQ(readMessage()->answerButton(), nullptr) << c.name;
      EXPECT_EQ(readMessage()->reportLabel(), nullptr) << c.name;
    }
    // Each view is closed and given time to go, so the next case cannot find the buttons of the
    // one before.
    close();
    run(kSettledMs);
  }
}

TEST_F(ReadMessageScreen, TheBoxShowsTheTextOrTheAllianceRequest) {
  open(overlays::kMailViewName, Json{{"message", letter(1, "See you at noon.")}});
  EXPECT_EQ(readMessage()->textBox()->text(), "See you at noon.");
  EXPECT_TRUE(shows(L(View::kFromText, Json{{"senderName", "Rival"}})));
  close();
  run(kSettledMs);
  open(overlays::kMailViewName, Json{{"message", allyRequest()}});
  // The request has a text of its own in the message, the placeholder greeting, but the box must
  // show the alliance wording in its place.
  EXPECT_EQ(readMessage()->textBox()->text(), L(View::kAllyText));
}

TEST_F(ReadMessageScreen, DeleteAsksAndRemovesTheMessageWithoutARequest) {
  // A second message is stored first, so the test can tell removing one message from emptying the
  // box.
  Json kept = letter(2, "keep me");
  kept["checked"] = true;
  mail.appendMessages(Json::array({kept}));
  Json gone = letter(1, "delete me");
  gone["checked"] = true;
  read(gone);
  // Counted only once the message is open, so that requests made by the box or by opening do not
  // blur the check at the end.
  const std::size_t requests = sent.size();
  tap(*readMessage()->deleteButton());
  ASSERT_TRUE(asks(L(View::kDeleteAsk)));
  cancel();
  EXPECT_EQ(mail.getMessages().size(), 2u) << "Cancel keeps it";
  tap(*readMessage()->deleteButton());
  ASSERT_TRUE(asks(L(View::kDeleteAsk)));
  ok();
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  ASSERT_EQ(mail.getMessages().size(), 1u);
  EXPECT_EQ(mail.getMessages()[0]["id"], 2);
  EXPECT_EQ(sent.size(), requests) << "deleting is local";
}

// The server's answer is set before the tap that asks for it. Success is read from the store: the
// sender's id 9 counts as an ally and the list is empty.
TEST_F(ReadMessageScreen, AcceptRecordsTheAllyAndRemovesTheMessage) {
  answer("user", "acceptAllyRequest", Json{{"id", 9}, {"name", "Vipers"}});
  read(allyRequest());
  tapAnswer();
  EXPECT_EQ(lastPayload("user", "acceptAllyRequest"), (Json{{"otherId", 9}}));
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  EXPECT_TRUE(mail.isAlly(9));
  EXPECT_EQ(mail.getMessages(), Json::array());
}

// An error text from the server is looked up as a translation key and shown, while an empty result
// and a broken server share one general text.
TEST_F(ReadMessageScreen, ARefusedOrFailedAcceptIsToldAndTheMessageStays) {
  struct Case {
    const char* name;
    std::function<void()> server;
    std::string told;
  } cases[] = {
      {"refused with a key",
       [this] { answer("user", "acceptAllyRequest", Json{{"error", "No alliance request"}}); },
       L("No alliance request")},
      {"no result", [this] { refuse("user", "acceptAllyRequest"); }, L(View::kAcceptFailedText)},
      {"the server down", [this] { breakDown("user", "acceptAllyRequest"); },
       L(View::kAcceptFailedText)},
  };
  // All the cases run on one open view, so Accept must work again after each failure. The server
  // is set up by a stored function because its reply has to change between the taps, not when the
  // table is built.
  read(allyRequest());
  for (const Case& c : cases) {
    c.server();
    tapAnswer();
    EXPECT_TRUE(asks(c.told)) << c.name;
    ok();
    EXPECT_EQ(overlayName(), overlays::kMailViewName) << c.name;
    EXPECT_EQ(mail.getMessages().size(), 1u) << c.name;
    EXPECT_FALSE(mail.isAlly(9)) << c.name;
  }
}

TEST_F(ReadMessageScreen, AConfirmedReportSendsTheSenderAndMessageAndRemovesItOnceTold) {
  answer("user", "reportMessage", Json(true));
  Json message = letter(1, "spam");
  message["checked"] = true;
  read(message);
  tap(*readMessage()->reportLabel());
  ASSERT_TRUE(asks(L(View::kReportAsk)));
  cancel();
  EXPECT_EQ(sentCount("user", "reportMessage"), 0) << "Cancel sends nothing";
  tap(*readMessage()->reportLabel());
  ASSERT_TRUE(asks(L(View::kReportAsk)));
  ok();
  // The report carries the whole stored message, not just its text. This comparison has to stand
  // before the next ok(), because closing that alert removes the message and stored() would have
  // nothing to read.
  EXPECT_EQ(lastPayload("user", "reportMessage"), (Json{{"otherId", 9}, {"msg", stored()}}));
  ASSERT_TRUE(asks(L(View::kReportedText)));
  EXPECT_EQ(mail.getMessages().size(), 1u) << "until the alert is closed";
  ok();
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  EXPECT_EQ(mail.getMessages(), Json::array());
}

// The question and the alert come as in a successful report, but with the failure text, and
// closing the alert leaves the player on the message with nothing removed.
TEST_F(ReadMessageScreen, AFailedReportIsToldAndTheMessageStays) {
  refuse("user", "reportMessage");
  Json message = letter(1, "spam");
  message["checked"] = true;
  read(message);
  tap(*readMessage()->reportLabel());
  ASSERT_TRUE(asks(L(View::kReportAsk)));
  ok();
  ASSERT_TRUE(asks(L(View::kReportFailedText)));
  ok();
  EXPECT_EQ(overlayName(), overlays::kMailViewName);
  EXPECT_EQ(mail.getMessages().size(), 1u);
}

TEST_F(ReadMessageScreen, ReplyWritesToTheSenderAndComesBackHere) {
  Json message = letter(1, "write back", 9, "Vipers");
  message["checked"] = true;
  read(message);
  tapAnswer();
  ASSERT_TRUE(reaches(overlays::kMailSendName));
  // Send Message gets its receiver from the message's senderName and senderId, renamed to name and
  // id.
  EXPECT_EQ(sendMessage()->overlayParams()->data["other"], (Json{{"name", "Vipers"}, {"id", 9}}));
  EXPECT_TRUE(shows(L(overlays::MailSendOverlay::kToText, Json{{"name", "Vipers"}})));
  // The screens unwind one at a time: the first close returns to the same message, the second to
  // the Mail Box.
  close();
  ASSERT_TRUE(reaches(overlays::kMailViewName));
  EXPECT_EQ(readMessage()->textBox()->text(), "write back");
  close();
  ASSERT_TRUE(reaches(overlays::kMailTopName));
}

// Booking and showing are separate steps. Opening adds the 300 from the clearMessage answer to the
// store, and leaving only shows it, so the cash must still be 300 and not 600 after the count.
TEST_F(ReadMessageScreen, TheCashGiftCountsUpOnlyOnLeavingAndOnlyOnce) {
  Json gift = letter(1, "a gift", 0);
  gift["msg"]["reward"] = {{"cash", 300}};
  answer("user", "clearMessage", Json{{"reward", {{"cash", 300}}}});
  read(gift);
  EXPECT_EQ(mail.getCash(), 300) << "booked on opening";
  EXPECT_FALSE(showsCashCount(300)) << "not shown while reading";
  close();
  EXPECT_TRUE(showsCashCount(300));
  EXPECT_EQ(mail.getCash(), 300) << "the pop-up books nothing";
}

TEST_F(ReadMessageScreen, AGiftShownOnTheWayToReplyIsNotShownAgainOnTheWayBack) {
  // The sender has to be above zero here, as a gift from sender 0 would have no Reply button to
  // leave by.
  Json gift = letter(1, "a gift", 9);
  gift["msg"]["reward"] = {{"cash", 300}};
  answer("user", "clearMessage", Json{{"reward", {{"cash", 300}}}});
  read(gift);
  tapAnswer();
  ASSERT_TRUE(reaches(overlays::kMailSendName));
  EXPECT_TRUE(showsCashCount(300)) << "leaving for Send Message";
  // The tap closes the pop-up. Its amount must be gone before going on, or the last check would
  // find the old count and not a second one.
  tapAt(rt.screenBounds().centre());
  run(kSettledMs);
  ASSERT_FALSE(shows(util::formatCash(300)));
  close();
  ASSERT_TRUE(reaches(overlays::kMailViewName));
  // The reward is taken out of the view's own parameters once it has been shown. The view reopens
  // with those parameters, so a reward left in them would bring the pop-up back on the next close.
  EXPECT_FALSE(readMessage()->overlayParams()->data.contains("reward"));
  close();
  EXPECT_FALSE(showsCashCount(300));
}

}  // namespace
}  // namespace vostrel::testing
