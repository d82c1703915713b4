// The Mail Box: the brief, date, icon and sender rules of a row; the count against the
// capacity and the fetch it allows; one fetch per opening; the rows' rhythm, which holds the
// close button and the full-inbox alert back and which leaving stops; the greeting written into
// the stored list; a tap that marks a message read and books its gift, or fails and books
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "mail_fixture.hpp"

namespace vostrel::testing {
namespace {

using Box = overlays::MailTopOverlay;

// The limit counts bytes, not characters, and the dots are added even to a short or empty text.
// After 39 letters a three-byte character would end on byte 42, so it is dropped whole and 39
// bytes remain. After 37 letters it ends exactly on byte 40 and stays, and the "z" behind it is
// cut.
TEST(MailBoxRules, TheBriefKeepsWholeCharactersWithinFortyBytes) {
  const std::string forty(40, 'a');
  const std::string kana = "\xE3\x82\xA2";  // three bytes
  struct Case {
    const char* name;
    std::string text;
    std::string brief;
  } cases[] = {
      {"short", "hi", "hi..."},
      {"empty", "", "..."},
      {"exactly forty bytes", forty, forty + "..."},
      {"one byte over", forty + "b", forty + "..."},
      {"a character across byte 40", std::string(39, 'a') + kana, std::string(39, 'a') + "..."},
      {"a character ending on byte 40", std::string(37, 'a') + kana + "z",
       std::string(37, 'a') + kana + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(overlays::mailBrief(c.text), c.brief) << c.name;
}

// Every sender id that is not a whole number above zero reads as 0, the same as a missing one. The
// type counts too: the text "7" is no id, while the decimal 7.0 is.
TEST(MailBoxRules, OnlyAPositiveWholeSenderIdCounts) {
  struct Case {
    const char* name;
    Json id;
    std::int64_t counted;
  } cases[] = {
      {"a whole number", 7, 7},       {"a whole number as a decimal", 7.0, 7},
      {"zero", 0, 0},                 {"negative", -3, 0},
      {"a fraction", 2.5, 0},         {"a text", "7", 0},
      {"null", Json(), 0},            {"a record", Json{{"id", 7}}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlays::mailSenderId(Json{{"senderId", c.id}}), c.counted) << c.name;
  }
  EXPECT_EQ(overlays::mailSenderId(Json::object()), 0) << "no sender";
}

// The kind is decided before the read flag, which is why the request and the gift keep their icons
// although both are marked as checked. The flag has to be a real true: the number 1 still shows as
// unread.
TEST(MailBoxRules, TheIconTellsTheKindThenWhetherItWasRead) {
  struct Case {
    const char* name;
    Json message;
    const char* icon;
  } cases[] = {
      {"alliance request", Json{{"msg", {{"ally", true}}}, {"checked", true}}, "allies"},
      {"gift", Json{{"msg", {{"reward", {{"cash", 5}}}}}, {"checked", true}}, "shed"},
      {"read", Json{{"msg", {{"text", "x"}}}, {"checked", true}}, "mail-open"},
      {"unread", Json{{"msg", {{"text", "x"}}}, {"checked", false}}, "mail"},
      {"never told", Json{{"msg", {{"text", "x"}}}}, "mail"},
      {"checked is no flag", Json{{"msg", {{"text", "x"}}}, {"checked", 1}}, "mail"},
  };
  for (const Case& c : cases) EXPECT_EQ(overlays::mailIcon(c.message), c.icon) << c.name;
}

// No value means that the message already has a text and needs no change; an empty text is enough
// for that. Otherwise the whole message comes back with the greeting in msg.text. Other fields of
// a record are kept, while content that is no record, such as "x", is replaced by a new one.
TEST(MailBoxRules, AMessageWithoutATextIsGreeted) {
  const std::string hello = "hello";
  struct Case {
    const char* name;
    Json message;
    std::optional<Json> greeted;
  } cases[] = {
      {"a text", Json{{"msg", {{"text", "hi"}}}}, std::nullopt},
      {"an empty text is a text", Json{{"msg", {{"text", ""}}}}, std::nullopt},
      {"no text", Json{{"msg", {{"ally", true}}}}, Json{{"msg", {{"ally", true}, {"text", hello}}}}},
      {"a number", Json{{"msg", {{"text", 5}}}}, Json{{"msg", {{"text", hello}}}}},
      {"content that is no record", Json{{"msg", "x"}}, Json{{"msg", {{"text", hello}}}}},
      {"no content", Json{{"id", 1}}, Json{{"id", 1}, {"msg", {{"text", hello}}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(overlays::withGreeting(c.message, hello), c.greeted) << c.name;
}

// Months and days carry no leading zero, and the count is padded to three places so that the
// counter keeps its width.
TEST(MailBoxRules, DatesAndTheCounterReadAsShown) {
  EXPECT_EQ(overlays::mailDate({.year = 2026, .month = 3, .day = 7}), "2026-3-7");
  EXPECT_EQ(overlays::mailDate({.year = 2025, .month = 12, .day = 31}), "2025-12-31");
  EXPECT_EQ(overlays::mailCounter(0), "  0/128");
  EXPECT_EQ(overlays::mailCounter(7), "  7/128");
  EXPECT_EQ(overlays::mailCounter(128), "128/128");
}

// 9007199254740992 is 2 to the power 53, up to which every whole number has a double of its own.
// Converting a double outside the 64-bit range is undefined in C++, so 1e300 must give no time
// instead of being cast. The largest unsigned number would turn into -1 as a signed one, and it is
// refused too. Fractions are cut, not rounded: .75 is dropped.
TEST(MailBoxRules, AnArrivalTimeIsOneADoubleHoldsWhole) {
  struct Case {
    const char* name;
    Json time;
    std::optional<std::int64_t> read;
  } cases[] = {
      {"milliseconds", 1766258616250, 1766258616250},
      {"a fraction cut off", 1766258616250.75, 1766258616250},
      {"the largest whole double", 9007199254740992.0, 9007199254740992},
      {"before 1970", -86400000, -86400000},
      {"beyond any 64-bit time", 1e300, std::nullopt},
      {"far below", -1e300, std::nullopt},
      {"unsigned past the signed range", 18446744073709551615ULL, std::nullopt},
      {"the lowest 64-bit number", std::numeric_limits<std::int64_t>::min(), std::nullopt},
      {"a text", "1766258616250", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlays::mailTime(Json{{"time", c.time}}), c.read) << c.name;
  }
  EXPECT_EQ(overlays::mailTime(Json::object()), std::nullopt) << "no time";
}

TEST(MailBoxRules, AFetchBringsAListAndAReadMessageAGiftRecord) {
  const Json list = Json::array({Json{{"id", "m1"}}});
  // Stops the test on a null pointer, because the next line reads through it.
  ASSERT_NE(overlays::fetchedMessages(Json{{"msgs", list}}), nullptr);
  EXPECT_EQ(*overlays::fetchedMessages(Json{{"msgs", list}}), list);
  // A null result means that the fetch failed. An answer must be a record whose "msgs" is a list;
  // a record or a text in its place does not count.
  for (const Json& failed : {Json(), Json::array(), Json{{"msgs", Json::object()}},
                             Json{{"msgs", "m1"}}, Json{{"error", "maintenance"}}}) {
    EXPECT_EQ(overlays::fetchedMessages(failed), nullptr) << failed.dump();
  }
  EXPECT_EQ(overlays::clearedMailReward(Json{{"reward", {{"cash", 5}}}}), (Json{{"cash", 5}}));
  // A reward must itself be a record, so null, a list and a bare number all give no reward.
  for (const Json& none : {Json(), Json{{"reward", nullptr}}, Json{{"reward", Json::array()}},
                           Json{{"reward", 5}}, Json::array()}) {
    EXPECT_EQ(overlays::clearedMailReward(none), std::nullopt) << none.dump();
  }
}

// Cans an empty list of new mail for every test, so a test that says nothing about the server
// still gets a valid answer. Tests that need new letters or a failure replace it before they open
// the box, because the opening is what triggers the fetch.
class MailBoxScreen : public MailFixture {
 protected:
  MailBoxScreen() { answer("user", "getMessages", Json{{"msgs", Json::array()}}); }
  std::string countText() { return mailBox()->countLabel()->text(); }
  bool countIsRed() {
    return mailBox()->countLabel()->fillColor() == hexColor(colors::red);
  }
  // Both checks are needed, since another dialog, such as the one for a failed fetch, may be the
  // open one.
  bool fullAlertOpen() { return dialogOpen() && shows(L(Box::kInboxFullText)); }
};

TEST_F(MailBoxScreen, NoMailShowsZeroAndTheCloseButtonWorksAtOnce) {
  openBox();
  EXPECT_EQ(sentCount("user", "getMessages"), 1);
  // The whole payload is compared, so an added or missing field would show up here.
  EXPECT_EQ(lastPayload("user", "getMessages"), (Json{{"clearAll", true}}));
  EXPECT_EQ(countText(), "[0 / 100]");
  EXPECT_FALSE(countIsRed());
  EXPECT_TRUE(mailBox()->rows().empty());
  EXPECT_FALSE(mailBox()->isOpening) << "as soon as the list is laid out";
  // isOpening falls as soon as there are no rows to wait for, while the scene change may still be
  // running. The test lets that finish before it closes the box.
  ASSERT_TRUE(runUntil([this] { return scenes.idle(); }));
  close();
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
}

TEST_F(MailBoxScreen, AHundredStoredStillFetchAndMoreTurnTheCountRedWithTheAlertAfterTheRows) {
  // A hundred is the limit itself, not past it, so the fetch still runs and its two letters bring
  // the count to 102.
  store(100);
  answer("user", "getMessages", Json{{"msgs", Json::array({letter(501, "new a"), letter(502, "new b")})}});
  // Rows come 50 ms apart, so steps of 10 ms are fine enough to stop between the last row and the
  // alert that follows it.
  runStepMs = 10;
  openBox();
  EXPECT_EQ(sentCount("user", "getMessages"), 1);
  EXPECT_EQ(countText(), "[102 / 100]");
  EXPECT_TRUE(countIsRed());
  EXPECT_EQ(mailBox()->rows().front().message["id"], 502) << "newest first";
  // Stops right at the last row, the one moment at which all rows are there but the alert and the
  // close button are still held back.
  ASSERT_TRUE(runUntil([this] { return mailBox()->rows().size() == 102; }));
  EXPECT_FALSE(fullAlertOpen()) << "the alert follows the last row";
  EXPECT_TRUE(mailBox()->isOpening);
  ASSERT_TRUE(runUntil([this] { return fullAlertOpen(); }));
  EXPECT_FALSE(mailBox()->isOpening);
}

TEST_F(MailBoxScreen, MoreThanAHundredStoredFetchNothing) {
  // One more than the limit, so no request is sent and the count shows the stored letters alone.
  store(101);
  openBoxLaidOut();
  EXPECT_EQ(sentCount("user", "getMessages"), 0);
  EXPECT_EQ(countText(), "[101 / 100]");
  EXPECT_TRUE(countIsRed());
  EXPECT_TRUE(asks(L(Box::kInboxFullText)));
}

TEST_F(MailBoxScreen, TheRowsComeOneEveryFiftyMillisecondsAndHoldTheCloseButtonTillTheEnd) {
  store(3);
  // Steps of 1 ms keep the time measurements below within their tolerance of 2 ms.
  runStepMs = 1;
  openBox();
  const double start = rt.now();
  // Rows are due at 0, 50 and 100 ms after opening, and the lay-out ends one more interval later,
  // at 150 ms. Ids run from old to new, so the first row shows id 3 and the last one id 1.
  ASSERT_EQ(mailBox()->rows().size(), 1u) << "the first row at once";
  EXPECT_EQ(mailBox()->rows()[0].message["id"], 3) << "newest first";
  EXPECT_LT(mailBox()->rows()[0].bar->alpha, 0.5) << "fading in";
  ASSERT_TRUE(runUntil([this] { return mailBox()->rows().size() == 2; }));
  EXPECT_NEAR(rt.now() - start, 50, 2);
  ASSERT_TRUE(runUntil([this] { return mailBox()->rows().size() == 3; }));
  EXPECT_NEAR(rt.now() - start, 100, 2);
  EXPECT_EQ(mailBox()->rows()[2].message["id"], 1);
  // The third row came about 100 ms after the first, which is just when the first row's fade ends.
  // A few more milliseconds take the check clear of that edge.
  run(5);
  EXPECT_DOUBLE_EQ(mailBox()->rows()[0].bar->alpha, 1) << "in after 100 ms";
  EXPECT_TRUE(mailBox()->isOpening);
  // A request to close during the lay-out has no effect, and it is not remembered either: the box
  // is closed by a second request further down.
  mailBox()->done();
  EXPECT_FALSE(mailBox()->isClosing()) << "closing waits for the lay-out";
  ASSERT_TRUE(runUntil([this] { return !mailBox()->isOpening; }));
  EXPECT_NEAR(rt.now() - start, 150, 2);
  ASSERT_TRUE(runUntil([this] { return scenes.idle(); }));
  close();
  run(kSettledMs);
  EXPECT_EQ(overlayName(), "");
}

TEST_F(MailBoxScreen, ARowShowsTheDateSenderAndBriefOrTheAllianceRequest) {
  // The second message has no text, but its row must show the alliance request and not the
  // greeting that stands in for a missing text.
  mail.appendMessages(Json::array(
      {letter(1, "Meet at the docks at dawn, bring the case and the forged papers."),
       Json{{"id", 2}, {"msg", {{"ally", true}}}, {"senderName", "Vipers"}, {"senderId", 4}}}));
  openBoxLaidOut();
  // Both messages are stored in the same call, so the date of the first one is expected in both
  // rows.
  const std::string date = overlays::mailDate(mail.getTimeAsTable(mail.getMessages()[0]["time"].get<std::int64_t>()));
  ASSERT_EQ(mailBox()->rows().size(), 2u);
  EXPECT_EQ(mailBox()->rows()[0].text->text(),
            "[" + date + "] Vipers:\n Wants to form an alliance");
  // The brief ends after 40 bytes, in the middle of the word "case". The newer message is row 0,
  // so this first letter is row 1.
  EXPECT_EQ(mailBox()->rows()[1].text->text(),
            "[" + date + "] Rival\n Meet at the docks at dawn, bring the cas...");
}

TEST_F(MailBoxScreen, AMessageWithoutTimeShowsNoDate) {
  mail.appendMessages(Json::array({letter(1, "old")}));
  // The time is spoiled after the letter has been stored, by handing updateMessage the stored
  // record together with its replacement. A text is not a usable time, and the brackets stay
  // empty.
  Json undated = mail.getMessages()[0];
  undated["time"] = "yesterday";
  mail.updateMessage(mail.getMessages()[0], undated);
  openBoxLaidOut();
  EXPECT_EQ(mailBox()->rows()[0].text->text(), "[] Rival\n old...");
}

TEST_F(MailBoxScreen, AReadMessageHasAHalfTransparentIcon) {
  Json read = letter(1, "seen");
  read["checked"] = true;
  mail.appendMessages(Json::array({read, letter(2, "unseen")}));
  openBoxLaidOut();
  // The read letter is the older one and so stands in the second row.
  EXPECT_DOUBLE_EQ(mailBox()->rows()[1].icon->alpha, Box::kReadIconAlpha);
  EXPECT_DOUBLE_EQ(mailBox()->rows()[0].icon->alpha, 1);
}

TEST_F(MailBoxScreen, MessagesWithoutTextAreGreetedInTheStoredListInPlace) {
  // The letter with a number for its text stands between two good ones, so a greeting that was
  // appended or moved instead of written in place would change the order checked below.
  mail.appendMessages(Json::array({letter(1, "first"),
                                   Json{{"id", 2}, {"msg", {{"text", 12}}}, {"senderId", 0}},
                                   letter(3, "third")}));
  // The fetched message has a reward but no text, which shows that fetched letters are greeted as
  // well as stored ones.
  answer("user", "getMessages",
         Json{{"msgs", Json::array({Json{{"id", 4}, {"msg", {{"reward", {{"cash", 10}}}}}}})}});
  openBoxLaidOut();
  const Json stored = mail.getMessages();
  ASSERT_EQ(stored.size(), 4u);
  const std::string greeting = L(overlays::kPlaceholderGreeting);
  EXPECT_EQ(stored[0]["msg"]["text"], "first");
  EXPECT_EQ(stored[1]["msg"]["text"], greeting) << "a stored one, in its place";
  EXPECT_EQ(stored[2]["msg"]["text"], "third");
  EXPECT_EQ(stored[3]["msg"]["text"], greeting) << "a fetched one";
  EXPECT_EQ(stored[3]["msg"]["reward"], (Json{{"cash", 10}})) << "the rest stays";
  // The stored list runs from oldest to newest and the rows the other way round, so row 0 is the
  // fetched message with the greeting's brief.
  EXPECT_NE(mailBox()->rows()[0].text->text().find(overlays::mailBrief(greeting)), std::string::npos);
}

TEST_F(MailBoxScreen, AReturnFromReadMessageDoesNotFetchButANewOpeningDoes) {
  // Marked as read beforehand, so that the tap opens the message without asking the server to
  // clear it.
  Json read = letter(1, "seen");
  read["checked"] = true;
  mail.appendMessages(Json::array({read}));
  openBoxLaidOut();
  ASSERT_EQ(sentCount("user", "getMessages"), 1);
  tap(*mailBox()->rows()[0].bar);
  ASSERT_TRUE(reaches(overlays::kMailViewName));
  EXPECT_EQ(sentCount("user", "clearMessage"), 0) << "read already";
  close();
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  // The box is built again on the way back, but the fetch already succeeded in this opening and is
  // not repeated.
  EXPECT_EQ(sentCount("user", "getMessages"), 1);
  // The rows are laid out anew after the return, and closing has to wait for them again.
  ASSERT_TRUE(runUntil([this] { return !mailBox()->isOpening; }));
  close();
  run(kSettledMs);
  ASSERT_EQ(overlayName(), "");
  openBox();
  EXPECT_EQ(sentCount("user", "getMessages"), 2) << "another opening from the home map";
}

TEST_F(MailBoxScreen, AFailedFetchShowsTheStoredListAndIsTriedAgainAtTheNextBuilding) {
  Json read = letter(1, "seen");
  read["checked"] = true;
  mail.appendMessages(Json::array({read}));
  // The refusal replaces the empty list canned by the fixture.
  refuse("user", "getMessages");
  openBox();
  EXPECT_TRUE(asks(L(Box::kFetchFailedText)));
  EXPECT_EQ(mailBox()->rows().size(), 1u);
  EXPECT_EQ(countText(), "[1 / 100]");
  ok();
  tap(*mailBox()->rows()[0].bar);
  ASSERT_TRUE(reaches(overlays::kMailViewName));
  // The new answer must be canned before the message is closed, because the return builds the box
  // again and fetches at once.
  answer("user", "getMessages", Json{{"msgs", Json::array({letter(2, "late")})}});
  close();
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  // The return does fetch here, unlike after a successful fetch: a failed one does not use up the
  // opening's fetch.
  EXPECT_EQ(sentCount("user", "getMessages"), 2);
  EXPECT_EQ(mail.getMessages().size(), 2u);
  EXPECT_FALSE(dialogOpen());
}

TEST_F(MailBoxScreen, LeavingForTheNewsDuringTheLayOutStopsTheRowsAndTheAlert) {
  // Past the limit, so the full-inbox alert is certain to be due if the box is left alone.
  store(101);
  openBox();
  // The alert is due 100 ms after the hundredth row: within the way out to the news page.
  runStepMs = 1;
  // At the hundredth row one more row and the alert are still to come, so leaving now has to stop
  // both.
  ASSERT_TRUE(runUntil([this] { return mailBox()->rows().size() == 100; }));
  tap(*mailBox()->newsLabel());
  ASSERT_TRUE(reaches(kNews));
  // Runs on well past the time at which the alert was due, since a timer left running would show
  // itself here.
  run(kSettledMs);
  EXPECT_FALSE(dialogOpen()) << "no full-inbox alert after leaving";
  ASSERT_NE(journal.params[kNews], nullptr);
  EXPECT_EQ(journal.params[kNews]->fromParams->data.value("alreadyOpen", false), false)
      << "nothing was fetched with more than a hundred stored";
}

TEST_F(MailBoxScreen, AnUnreadMessageIsMarkedReadAndItsGiftBookedBeforeReadMessageOpens) {
  Json gift = letter(1, "for you");
  // The message promises 1 and the server pays 300, so the cash tells which of the two was booked.
  gift["msg"]["reward"] = {{"cash", 1}};
  mail.appendMessages(Json::array({gift}));
  answer("user", "clearMessage", Json{{"reward", {{"cash", 300}}}});
  openBoxLaidOut();
  // Read back from the store, because the request must carry the record as stored and not as the
  // test wrote it.
  const Json stored = mail.getMessages()[0];
  const std::int64_t cash = mail.getCash();
  tap(*mailBox()->rows()[0].bar);
  ASSERT_TRUE(reaches(overlays::kMailViewName));
  EXPECT_EQ(lastPayload("user", "clearMessage"), (Json{{"msg", stored}})) << "the stored record";
  EXPECT_EQ(mail.getCash(), cash + 300) << "the server's reward, not the message's";
  Json read = stored;
  read["checked"] = true;
  // The whole list is compared: the read flag is the one change to the record, and no second copy
  // of it appears.
  EXPECT_EQ(mail.getMessages(), Json::array({read}));
  const Json& data = readMessage()->overlayParams()->data;
  EXPECT_EQ(data["message"], read);
  EXPECT_EQ(data["reward"], (Json{{"cash", 300}}));
}

TEST_F(MailBoxScreen, AFailedReadingLeavesTheMessageUnreadAndBooksNothing) {
  mail.appendMessages(Json::array({letter(1, "for you")}));
  // The opening's own fetch still succeeds; the refusal concerns the request that marks a message
  // as read.
  refuse("user", "clearMessage");
  openBoxLaidOut();
  const Json stored = mail.getMessages();
  const std::int64_t cash = mail.getCash();
  tap(*mailBox()->rows()[0].bar);
  // The message opens in spite of the refusal. What it is given is the unread record without any
  // reward, so no gift can be shown that was not booked.
  ASSERT_TRUE(reaches(overlays::kMailViewName));
  EXPECT_EQ(sentCount("user", "clearMessage"), 1);
  EXPECT_EQ(mail.getMessages(), stored);
  EXPECT_EQ(mail.getCash(), cash);
  const Json& data = readMessage()->overlayParams()->data;
  EXPECT_EQ(data["message"], stored[0]);
  EXPECT_FALSE(data.contains("reward"));
}

TEST_F(MailBoxScreen, TheFirstVisitTellsTheMailNarration) {
  // Clears the flag before the box opens, which makes this opening the first visit; the opening
  // then sets it again.
  mail.setTutorial(Box::kTutorialFlag, false);
  openBoxLaidOut();
  EXPECT_TRUE(mail.isTutorialDone(Box::kTutorialFlag));
  ASSERT_NE(story(), nullptr);
  EXPECT_EQ(sentCount("user", "getMessages"), 1) << "the fetch goes on beneath it";
}

}  // namespace
}  // namespace vostrel::testing
