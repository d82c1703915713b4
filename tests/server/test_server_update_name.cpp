// "user" "updateName": a name of at most 16 bytes with a visible character becomes the
// account's name, kept as sent; anything else is an ordinary reply without result and leaves
// the record as it was. A later sync keeps the name.
#include <gtest/gtest.h>

#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

constexpr std::string_view kThreeBytes = "\xE5\x90\x8D";  // one CJK character

// Five copies of the 3-byte character make 15 bytes and six make 18, so the two cases built here
// fall on either side of the 16-byte limit, which counts bytes and not characters.
std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class ServerUpdateName : public ::testing::Test {
 protected:
  // Each test starts with an account already made, so peer.id() names a stored record. EXPECT is
  // used because an ASSERT cannot return from a constructor.
  ServerUpdateName() { EXPECT_TRUE(peer.createAccount().answered()); }

  // Reads the record from the server anew on each call; the account must exist, as the result is
  // dereferenced unchecked.
  Json account() { return (*server.playerRecord(peer.id()))["account"]; }

  // Order matters from here on: the server is built from folder, clock and log, and the peer from
  // the server, so each must be declared after what it uses.
  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  GameServer server{testOptions(folder, clock, log)};
  server_peer::SignedPeer peer{directSend(server), kKey, clock.peerClock(), 21};
};

TEST_F(ServerUpdateName, OnlyANameOfSixteenBytesWithAVisibleCharacterIsTaken) {
  struct Case {
    const char* what;
    Json payload;
    bool taken;
  } cases[] = {
      {"plain", {{"name", "Bob"}}, true},
      {"surrounding blanks kept", {{"name", "  Bob "}}, true},
      {"16 bytes", {{"name", "abcdefghijklmnop"}}, true},
      {"17 bytes", {{"name", "abcdefghijklmnopq"}}, false},
      {"five 3-byte characters", {{"name", repeated(kThreeBytes, 5)}}, true},
      {"six 3-byte characters", {{"name", repeated(kThreeBytes, 6)}}, false},
      {"ideographic space then a letter", {{"name", "\xE3\x80\x80" "a"}}, true},
      {"empty", {{"name", ""}}, false},
      {"blanks only", {{"name", "   "}}, false},
      {"white space only", {{"name", " \t\n\v\f\r"}}, false},
      {"ideographic spaces only", {{"name", "\xE3\x80\x80\xE3\x80\x80"}}, false},
      {"a number", {{"name", 7}}, false},
      {"null", {{"name", nullptr}}, false},
      {"a list", {{"name", Json::array({"Bob"})}}, false},
      {"no name", Json::object(), false},
  };
  // All cases run on one account in turn, so this follows the last name taken: after the 17-byte
  // name is refused, the record must still hold "abcdefghijklmnop".
  std::string current = account().value("name", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const server_peer::PeerOutcome out = peer.request("user", "updateName", c.payload);
    // A refusal must still be an answered request, so this holds for both kinds of case.
    ASSERT_TRUE(out.answered()) << out.status;
    if (c.taken) {
      EXPECT_EQ(out.reply["result"], true);
      current = c.payload["name"].get<std::string>();
    } else {
      EXPECT_FALSE(out.reply.contains("result")) << "a refusal is a reply without result";
    }
    EXPECT_EQ(account()["name"], current);
  }
  EXPECT_TRUE(log.has("updateName of account 1: not a player name, refused"));
}

TEST_F(ServerUpdateName, TheNameIsTheOnlyChangeAndALaterSyncKeepsIt) {
  const Json before = *server.playerRecord(peer.id());
  ASSERT_EQ(peer.request("user", "updateName", {{"name", "Rook"}}).reply["result"], true);
  // The whole earlier record with one field changed, so a side effect elsewhere in it fails the
  // comparison.
  Json expected = before;
  expected["account"]["name"] = "Rook";
  EXPECT_EQ(*server.playerRecord(peer.id()), expected) << "nothing else of the record changes";

  const server_peer::PeerOutcome synced = peer.request("user", "sync", Json::object());
  ASSERT_TRUE(synced.answered());
  EXPECT_EQ(synced.reply["result"]["player"], expected);
  EXPECT_EQ(*server.playerRecord(peer.id()), expected);
}

}  // namespace
}  // namespace vostrel::server::testing
