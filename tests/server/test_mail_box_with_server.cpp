// The mail screens against the local game server, reached from the home map's mail icon: a
// gift booked on both sides when its message is opened and counted up when Read Message is
// left, with the next sync changing nothing; a reading the server refuses, which books nothing;
// an alliance request accepted or refused; a report; and a reply that reaches the other
// account's mailbox.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/i18n.hpp"
#include "overlays/mail/mail_rules.hpp"
#include "overlays/mail/mail_send_overlay.hpp"
#include "overlays/mail/mail_top_overlay.hpp"
#include "overlays/mail/mail_view_overlay.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "server_peer/signed_peer.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"
#include "util/util_format.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using View = overlays::MailViewOverlay;
namespace rig = server::testing;

// Limit on one wait, in milliseconds of the rig's own time: runUntil adds up the steps it runs and
// reads no wall clock.
constexpr double kLimitMs = 20000;
// Long enough for the cash pop-up to reach its final amount. The gift test runs the same span once
// while reading and once after leaving, so the missing amount in the first check cannot be put
// down to too short a wait.
constexpr double kPopUpRolledMs = 3000;
constexpr const char* kGiftTutorial = "agency:top:01";  // its achievement pays 500 by mail
// Must equal what the achievement behind kGiftTutorial pays, since both the booked cash and the
// amount on screen are checked against it.
constexpr std::int64_t kGiftCash = 500;

// Drives the real mail screens by taps on one rig, while a second account speaks to the same
// server by plain requests. Helpers that assert return void and leave only themselves on failure,
// so the tests wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class MailBoxServed : public ::testing::Test {
 protected:
  MailBoxServed() {
    rig.start();
    rig.settle();
    // Set before the Mail Box is first opened, so every test meets it with this flag already up.
    rig.game().setTutorial(overlays::MailTopOverlay::kTutorialFlag, true);
  }

  // Tests the condition before the first step, so one that already holds costs no time, and once
  // more after the last step. The condition may run many times and should only look, not act.
  bool runUntil(const std::function<bool()>& reached) {
    for (double waited = 0; !reached() && waited < kLimitMs; waited += ScreenRig::kStepMs) {
      rig.run(ScreenRig::kStepMs);
    }
    return reached();
  }
  // Empty when no overlay is shown, so it can be compared with a name without a null check.
  std::string overlayName() {
    return rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : std::string();
  }
  ::testing::AssertionResult reaches(const std::string& name) {
    // The name alone is not enough: the scenes must be idle too, and the rig is then settled, so
    // the caller can tap or read the new screen at once.
    if (runUntil([&] { return overlayName() == name && rig.root.scenes().idle(); })) {
      rig.settle();
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "shown: \"" << overlayName() << "\", not " << name;
  }
  // Null when no overlay or a different one is shown. The tests ask again after each change of
  // screen instead of keeping the pointer, which would not outlast its overlay.
  overlays::MailTopOverlay* mailBox() {
    return dynamic_cast<overlays::MailTopOverlay*>(rig.root.scenes().overlay());
  }
  overlays::MailViewOverlay* readMessage() {
    return dynamic_cast<overlays::MailViewOverlay*>(rig.root.scenes().overlay());
  }
  overlays::MailSendOverlay* sendMessage() {
    return dynamic_cast<overlays::MailSendOverlay*>(rig.root.scenes().overlay());
  }
  bool dialogOpen() { return rig.root.ui().dialogs().anyOpen(); }
  bool shows(const std::string& words) {
    // Compares the whole text, not a part of it, and only for texts within the screen's bounds.
    for (const platform::Text* text : textsOnScreen(rig.runtime.stage(), rig.runtime.screenBounds())) {
      if (text->text() == words) return true;
    }
    return false;
  }

  // The home map's mail icon tapped, until the Mail Box has laid its rows out.
  void openFromTheHomeMap() {
    // Looked up on each poll, as the scene may not be there yet; the first condition below guards
    // the others against null.
    const auto home = [&] {
      return dynamic_cast<scenes::HomeMapScene*>(rig.root.scenes().findScene(scenes::kMenuScene));
    };
    // After a sync the home map takes its controls back once the network shield is down.
    ASSERT_TRUE(runUntil([&] {
      return home() && home()->state().enabled() && !rig.root.scenes().overlay() &&
             rig.root.scenes().idle() && !dialogOpen();
    })) << "the home map stands";
    rig.settle();
    const platform::DisplayObject* icon = home()->part("mail");
    ASSERT_NE(icon, nullptr);
    rig.tap(*icon);
    // The overlay exists before its rows can be relied on, so the wait goes on until isOpening has
    // dropped.
    ASSERT_TRUE(runUntil([&] { return mailBox() && !mailBox()->isOpening && rig.root.scenes().idle(); }))
        << "the Mail Box did not lay out; shown: \"" << overlayName() << "\", a dialog: " << dialogOpen();
  }
  // The first row tapped, until Read Message stands.
  void readTheFirst() {
    // Checked first because the next line takes row 0 without a bounds check.
    ASSERT_FALSE(mailBox()->rows().empty());
    rig.tap(*mailBox()->rows()[0].bar);
    ASSERT_TRUE(reaches(overlays::kMailViewName));
  }
  void closeTheScreen() {
    auto* shown = dynamic_cast<overlays::Overlay*>(rig.root.scenes().overlay());
    ASSERT_NE(shown, nullptr);
    // Taps only, without waiting for the screen to go: in the gift test the pop-up comes between
    // this tap and the Mail Box.
    rig.tap(*shown->closeButton());
  }
  // Another account on the same server.
  void anotherPlayer() {
    ASSERT_TRUE(other.createAccount({{"name", "Vipers"}}).answered());
  }
  // Gives the whole reply; the tests look for its "result" member to tell that the server accepted
  // the request.
  Json otherRequest(const std::string& action, const Json& payload) {
    return other.request("user", action, payload).reply;
  }

  // Declared before the peer, which is built from this rig's server and clock: members are
  // initialised in this order and destroyed in reverse.
  ServedScreenRig rig;
  // Before "::" only namespaces and types are looked up, so rig:: still means the alias
  // server::testing, while rig. is the member above.
  server_peer::SignedPeer other{rig::directSend(rig.gameServer), rig::kKey,
                                rig.serverClock.peerClock(), 71};
};

TEST_F(MailBoxServed, AGiftIsBookedOnOpeningCountedUpOnLeavingAndTheSyncAgrees) {
  rig.game().doOnceTutorial(kGiftTutorial);
  ASSERT_TRUE(rig.sync());
  ASSERT_EQ(rig.gameServer.mailOf(rig.game().getPlayerId().first).size(), 1u) << "mailed";
  // Taken after the sync and before the message is opened, so the difference checked later is the
  // gift alone.
  const std::int64_t cash = rig.game().getCash();
  ASSERT_NO_FATAL_FAILURE(openFromTheHomeMap());
  ASSERT_EQ(mailBox()->rows().size(), 1u);
  EXPECT_EQ(mailBox()->rows()[0].icon->alpha, 1) << "unread";
  ASSERT_NO_FATAL_FAILURE(readTheFirst());
  EXPECT_EQ(rig.game().getCash(), cash + kGiftCash) << "booked on opening";
  EXPECT_EQ(rig.serverRecord()["credits"]["cash"], cash + kGiftCash);
  EXPECT_EQ(rig.game().getMessages()[0].value("checked", false), true);
  rig.run(kPopUpRolledMs);
  EXPECT_FALSE(shows(util::formatCash(static_cast<double>(kGiftCash)))) << "not while reading";
  ASSERT_NO_FATAL_FAILURE(closeTheScreen());
  rig.run(kPopUpRolledMs);
  EXPECT_TRUE(shows(util::formatCash(static_cast<double>(kGiftCash)))) << "counted up on leaving";
  const platform::Point centre = rig.runtime.screenBounds().centre();
  // Dismisses the rolled-up pop-up; only then is the Mail Box expected back.
  rig.tap(centre.x, centre.y);
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  // A gift booked on one side only, or twice, would show up here as a difference.
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.game().getCash(), cash + kGiftCash);
}

TEST_F(MailBoxServed, AReadingTheServerRefusesLeavesItUnreadAndBooksNothing) {
  // A message the server does not hold (deleted there, or from another device).
  rig.game().appendMessages(Json::array({Json{{"id", 999},
                                               {"msg", {{"text", "lost"}, {"reward", {{"cash", 50}}}}},
                                               {"senderName", "V-Ostrel"},
                                               {"senderId", 0},
                                               {"checked", false}}}));
  // A copy of the whole list made before the reading, so the comparison below covers the unread
  // mark and the reward as well as the message's presence.
  const Json stored = rig.game().getMessages();
  const std::int64_t cash = rig.game().getCash();
  ASSERT_NO_FATAL_FAILURE(openFromTheHomeMap());
  ASSERT_NO_FATAL_FAILURE(readTheFirst());
  // The request did go out, and once: the unchanged state comes from the server's refusal, not
  // from a reading that was never sent.
  EXPECT_EQ(rig.received("user", "clearMessage").size(), 1u);
  EXPECT_EQ(rig.game().getMessages(), stored) << "still unread";
  EXPECT_EQ(rig.game().getCash(), cash);
  EXPECT_FALSE(readMessage()->overlayParams()->data.contains("reward"));
  EXPECT_EQ(readMessage()->answerButton(), nullptr) << "sender 0: Delete alone";
  EXPECT_EQ(readMessage()->reportLabel(), nullptr);
}

TEST_F(MailBoxServed, AnAcceptedAllianceIsRecordedAndItsMessageGone) {
  ASSERT_NO_FATAL_FAILURE(anotherPlayer());
  ASSERT_EQ(otherRequest("sendAllyRequest", {{"otherId", rig.game().getPlayerId().first}})["result"],
            Json::object());
  ASSERT_NO_FATAL_FAILURE(openFromTheHomeMap());
  ASSERT_NO_FATAL_FAILURE(readTheFirst());
  ASSERT_TRUE(tapText(rig, L(View::kAcceptText)));
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  EXPECT_TRUE(rig.game().isAlly(other.id()));
  EXPECT_EQ(rig.game().getMessages(), Json::array());
  // JSON object keys are strings, so the numeric id is converted for the lookup.
  EXPECT_TRUE(rig.serverRecord()["allies"].contains(std::to_string(other.id())));
}

TEST_F(MailBoxServed, AnAllianceTheServerRefusesIsToldAndItsMessageKept) {
  ASSERT_NO_FATAL_FAILURE(anotherPlayer());
  // Read already, and never asked for on the server: no request is pending.
  rig.game().appendMessages(Json::array({Json{{"id", 998},
                                               {"msg", {{"ally", true}}},
                                               {"senderName", "Vipers"},
                                               {"senderId", other.id()},
                                               {"checked", true}}}));
  ASSERT_NO_FATAL_FAILURE(openFromTheHomeMap());
  ASSERT_NO_FATAL_FAILURE(readTheFirst());
  ASSERT_TRUE(tapText(rig, L(View::kAcceptText)));
  EXPECT_TRUE(runUntil([&] { return dialogOpen() && shows(L("No alliance request")); }))
      << "the server's key, looked up";
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  rig.settle();
  // The answered dialog leaves Read Message standing, where an accepted request returns to the
  // Mail Box.
  EXPECT_EQ(overlayName(), overlays::kMailViewName);
  EXPECT_EQ(rig.game().getMessages().size(), 1u);
  EXPECT_FALSE(rig.game().isAlly(other.id()));
}

TEST_F(MailBoxServed, AReportIsToldAndItsMessageGone) {
  ASSERT_NO_FATAL_FAILURE(anotherPlayer());
  ASSERT_TRUE(otherRequest("sendMessage", {{"otherId", rig.game().getPlayerId().first},
                                           {"msg", "buy cheap cash at ..."}})
                  .contains("result"));
  ASSERT_NO_FATAL_FAILURE(openFromTheHomeMap());
  ASSERT_NO_FATAL_FAILURE(readTheFirst());
  ASSERT_NE(readMessage()->reportLabel(), nullptr);
  rig.tap(*readMessage()->reportLabel());
  rig.settle();
  // Answers the question put before the report is sent; the second OK below closes the notice that
  // follows it.
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  // Waits for the notice's own words, since an open dialog alone could still be the first one.
  ASSERT_TRUE(runUntil([&] { return dialogOpen() && shows(L(View::kReportedText)); }));
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  ASSERT_TRUE(reaches(overlays::kMailTopName));
  EXPECT_EQ(rig.game().getMessages(), Json::array());
  EXPECT_EQ(rig.received("user", "reportMessage").size(), 1u);
}

TEST_F(MailBoxServed, AReplyReachesTheOtherAccountsNextFetch) {
  ASSERT_NO_FATAL_FAILURE(anotherPlayer());
  ASSERT_TRUE(otherRequest("sendMessage", {{"otherId", rig.game().getPlayerId().first},
                                           {"msg", "Shall we team up?"}})
                  .contains("result"));
  ASSERT_NO_FATAL_FAILURE(openFromTheHomeMap());
  ASSERT_NO_FATAL_FAILURE(readTheFirst());
  ASSERT_TRUE(tapText(rig, L(View::kReplyText)));
  ASSERT_TRUE(reaches(overlays::kMailSendName));
  ui::TextEntry& entry = *sendMessage()->entry();
  // Focus comes first so that the text event reaches this entry; Enter then leads to the dialog
  // answered below.
  entry.focus();
  rig.runtime.events().textInput.emit(platform::TextInputEvent{"Gladly."});
  rig.pressEnter();
  rig.settle();
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  ASSERT_TRUE(runUntil([&] { return dialogOpen() && shows(L(overlays::MailSendOverlay::kSentText)); }));
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  ASSERT_TRUE(reaches(overlays::kMailViewName)) << "back to Read Message";

  // Asked for by the peer directly, so the reply is seen as the server holds it for the other
  // account, not as the sender's game shows it.
  const Json fetched = otherRequest("getMessages", {{"clearAll", true}})["result"]["msgs"];
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0]["msg"]["text"], "Gladly.");
  EXPECT_EQ(fetched[0]["senderId"], rig.game().getPlayerId().first);
}

}  // namespace
}  // namespace vostrel::app::testing
