// The mailbox: messages compared whole, `time` included, so that a stored copy is not added
// twice while a message differing only by its arrival time is; server entries without an id
// are skipped; removing an unknown message changes nothing; an update takes the first equal
// message's place; the new-message flag follows the last login, not the reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/kept_save_fields.hpp"
#include "model/mailbox.hpp"

namespace vostrel {
namespace {

using platform::Json;

// The message as the server sends it, without `time`. Appending stamps the time on, so `kHello`
// itself is never equal to its stored copy; that one is `arrivedAt(kHello, 1000)` when the clock
// stood at 1000.
const Json kHello = {{"id", 3}, {"msg", {{"text", "hi"}}}, {"senderId", 7}, {"checked", false}};

// Takes the message by value, so that stamping a time leaves the caller's constant as it was.
Json arrivedAt(Json message, std::int64_t time) {
  message["time"] = time;
  return message;
}

// The mailbox reads the clock and the reported count through callbacks on each use, so a test can
// change `now` or `reported` after the mailbox is built. `mailbox` is declared last because
// members are constructed in that order and it refers to the ones above.
class MailboxTest : public ::testing::Test {
 protected:
  MailboxTest() { kept.restore(Json::object(), false); }

  KeptSaveFields kept;
  std::int64_t now = 1000;
  int reported = 0;
  Mailbox mailbox{{.kept = kept, .now = [this] { return now; }, .newCount = [this] { return reported; }}};
};

TEST_F(MailboxTest, AppendingComparesWholeMessagesTimeIncluded) {
  mailbox.appendMessages(Json::array({kHello}));
  ASSERT_EQ(mailbox.getMessages(), Json::array({arrivedAt(kHello, 1000)}));
  now = 2000;
  struct Case {
    const char* name;
    Json message;
    bool added;
  } cases[] = {
      {"the stored copy, time and all", arrivedAt(kHello, 1000), false},
      {"differs only by time", arrivedAt(kHello, 999), true},
      {"as the server sends it again", kHello, true},
      {"no id", Json{{"msg", {{"text", "x"}}}}, false},
      {"no record", Json("text"), false},
  };
  // The cases share one mailbox, which grows from one message to three. The comparison is made
  // before the time is stamped: the third case is added although the second has just stored the
  // same content with time 2000.
  for (const Case& c : cases) {
    const std::size_t before = mailbox.getMessages().size();
    mailbox.appendMessages(Json::array({c.message}));
    const Json stored = mailbox.getMessages();
    ASSERT_EQ(stored.size(), before + (c.added ? 1 : 0)) << c.name;
    if (c.added) {
      // The arrival time overwrites a time the message brought along: the one sent with 999 is
      // stored with 2000.
      EXPECT_EQ(stored.back().value("time", Json()), 2000) << c.name;
    }
  }
  EXPECT_EQ(kept.get(SaveField::Messages), mailbox.getMessages()) << "saved with the state";
  mailbox.appendMessages(Json());  // nothing at all: no change
  EXPECT_EQ(mailbox.getMessages().size(), 3u);
}

TEST_F(MailboxTest, RemovingTakesTheFirstEqualMessageOnly) {
  mailbox.appendMessages(Json::array({kHello}));
  mailbox.appendMessages(Json::array({kHello}));  // a second copy, same time
  const Json before = mailbox.getMessages();
  // `kHello` lacks the time and the next one carries 5 instead of 1000, so neither equals a stored
  // copy; an empty object and null match nothing either.
  for (const Json& unknown : {kHello, arrivedAt(kHello, 5), Json::object(), Json()}) {
    mailbox.removeMessage(unknown);
    EXPECT_EQ(mailbox.getMessages(), before) << unknown;
  }
  mailbox.removeMessage(arrivedAt(kHello, 1000));
  EXPECT_EQ(mailbox.getMessages(), Json::array({arrivedAt(kHello, 1000)}));
}

TEST_F(MailboxTest, ARestoredMailboxIsKeptAndOneOfAnotherShapeReadsEmpty) {
  kept.restore(Json{{"messages", Json::array({arrivedAt(kHello, 5)})}}, false);
  EXPECT_EQ(mailbox.getMessages(), Json::array({arrivedAt(kHello, 5)}));
  // A field that is not an array is read as an empty list, and the next append starts a fresh one.
  kept.restore(Json{{"messages", "broken"}}, false);
  EXPECT_EQ(mailbox.getMessages(), Json::array());
  mailbox.appendMessages(Json::array({kHello}));
  EXPECT_EQ(mailbox.getMessages().size(), 1u);
}

TEST_F(MailboxTest, AnUpdateReplacesTheFirstEqualMessageInPlaceAndIsSaved) {
  const Json other = {{"id", 4}, {"msg", {{"ally", true}}}, {"senderId", 8}};
  // One call stamps all three with 1000, so the first and the last are equal and tell below
  // whether more than one copy is replaced.
  mailbox.appendMessages(Json::array({kHello, other, kHello}));
  const Json before = mailbox.getMessages();
  Json greeted = before[1];
  greeted["msg"]["text"] = "Greetings";
  greeted["checked"] = true;
  mailbox.updateMessage(before[1], greeted);
  mailbox.updateMessage(other, Json("lost"));  // as fetched, without its time: none equal
  // Saving and restoring through the same field shows that the update reached the kept data, not
  // just a copy held by the mailbox.
  kept.restore(Json{{"messages", kept.saveField(SaveField::Messages)}}, false);
  EXPECT_EQ(mailbox.getMessages(), Json::array({before[0], greeted, before[2]}))
      << "in its place, after a save and a restore";

  Json read = before[0];
  read["checked"] = true;
  mailbox.updateMessage(before[0], read);
  EXPECT_EQ(mailbox.getMessages(), Json::array({read, greeted, before[2]})) << "the first copy only";
}

TEST_F(MailboxTest, NewMessagesFollowTheLastLogin) {
  EXPECT_FALSE(mailbox.hasNewMessages()) << "before the first login";
  reported = 2;
  mailbox.appendMessages(Json::array({kHello}));
  EXPECT_TRUE(mailbox.hasNewMessages()) << "reading does not clear it";
  reported = 0;
  // The message is still stored, yet the flag is down: it depends on the reported count alone.
  EXPECT_FALSE(mailbox.hasNewMessages());
}

}  // namespace
}  // namespace vostrel
