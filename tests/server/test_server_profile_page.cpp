// The public page of an agency, "/profile.html?id=N": what it shows of the record, and the
// addresses it does not answer.
#include <gtest/gtest.h>

#include <string>

#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using server_peer::SignedPeer;

// A plain GET without signature or session, since the page is public. The query is passed on
// undecoded.
HttpOut page(GameServer& server, std::string query) {
  return server.handle({.method = "GET", .path = "/profile.html", .query = std::move(query), .body = {}});
}

// One server with one account, whose name holds markup so that a test can see it escaped. The
// members are built in the order written: the server needs the folder and clock, and the peer
// needs the server.
class AgencyProfilePage : public ::testing::Test {
 protected:
  AgencyProfilePage() { EXPECT_TRUE(boss.createAccount({{"name", "Kai <b>"}}).answered()); }

  ScratchFolder folder;
  SteppedClock clock;
  GameServer server{testOptions(folder, clock)};
  SignedPeer boss{directSend(server), kKey, clock.peerClock(), 41};
};

TEST_F(AgencyProfilePage, ShowsTheAgencysPublicFactsEscaped) {
  const HttpOut out = page(server, "id=" + std::to_string(boss.id()));
  ASSERT_EQ(out.status, 200);
  EXPECT_EQ(out.contentType, "text/html; charset=utf-8");
  EXPECT_NE(out.body.find("<h1>Kai &lt;b&gt;</h1>"), std::string::npos) << out.body;
  // The page's own markup must not use this tag either, or the check could not tell the name from
  // the page.
  EXPECT_EQ(out.body.find("<b>"), std::string::npos);
  EXPECT_NE(out.body.find("Agent Id: " + std::to_string(boss.id())), std::string::npos);
  EXPECT_NE(out.body.find("allies: 1"), std::string::npos) << "a section's rank";
}

// Besides an unused number, the ids are zero, text, negative, empty, sixteen digits long and a
// broken escape. A bad id is simply not found; here "%zz" gives 404, where "/rd" answers it with
// 400.
TEST_F(AgencyProfilePage, AnIdOfNoAccountOrNoIdIsNotFound) {
  for (const std::string& query : {"id=" + std::to_string(boss.id() + 1000), std::string("id=0"),
                                  std::string("id=abc"), std::string("id=-4"), std::string(""),
                                  std::string("id=1234567890123456"), std::string("id=%zz")}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(page(server, query).status, 404);
  }
}

}  // namespace
}  // namespace vostrel::server::testing
