// The stand-alone test application against the local game server, headless: the first call
// at start, a service change resetting the action and data, a new account stored in its own
// storage and logged in, the busy client's refusal, and the masked replies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_against_server.hpp"
#include "services/server_client/testapp/test_app.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using pelkora::LineRecords;
using pelkora::LineStorage;
using pelkora::TestApp;

// Holds one storage and two records of what the app says, shared by the apps a test makes with
// make(). They are members of the fixture because the app's callbacks write into them for as long
// as it lives.
class TestAppAgainstServer : public GameAgainstServer {
 protected:
  TestAppAgainstServer() {
    // Named and keyed here, so the storage is ready before a test's first make(), whose app may
    // read an account from it.
    storage.init("testAppOne");
    storage.setKey("testAppKey12");
  }
  TestApp make() {
    return TestApp({.client = served,
                    .storage = storage,
                    .alert = [this](const std::string& title, const std::string& text) {
                      // Title and text are joined into one string, so the tests compare whole
                      // entries such as "INFO: logged in".
                      alerts.push_back(title + ": " + text);
                    },
                    .log = [this](const std::string& tag, const std::string& line) {
                      lines.push_back(tag + " " + line);
                    }});
  }

  LineStorage storage{tree.folders(), "0E2B6C1D-7A3F-4B58-9C06-D1E4F7A2B3C5"};
  std::vector<std::string> alerts;
  std::vector<std::string> lines;
};

TEST_F(TestAppAgainstServer, TheFirstCallAndAServiceChangeResetTheActionAndData) {
  TestApp app = make();
  EXPECT_EQ(app.callLabel(), "Call: shop/buy");
  EXPECT_EQ(app.services(), (std::vector<std::string>{"shop", "user", "weather"}));
  app.takeDataText(R"({"x": 1})");
  EXPECT_EQ(app.data(), (Json{{"x", 1}}));
  app.takeDataText("not json");
  EXPECT_EQ(app.data(), (Json{{"x", 1}})) << "the record before it stays";
  EXPECT_TRUE(lines.back().starts_with("ERROR"));

  app.chooseAction("sell");
  EXPECT_EQ(app.callLabel(), "Call: shop/sell");
  EXPECT_EQ(app.data(), Json::object()) << "the action's default";
  app.chooseService("user");
  EXPECT_EQ(app.callLabel(), "Call: user/getMail") << "the service's first action";
  EXPECT_EQ(lines.back(), "INFO set service user getMail");
  // The count is compared, not the last line: logging the same choice again would leave an
  // identical last line and go unseen.
  const std::size_t logged = lines.size();
  app.chooseService("user");
  EXPECT_EQ(lines.size(), logged) << "the same service changes nothing";
}

TEST_F(TestAppAgainstServer, ANewUserIsStoredAndLogsInWithItsSecretsMasked) {
  TestApp app = make();
  app.loginUser();
  EXPECT_EQ(alerts, std::vector<std::string>{"INFO: No account data"});
  app.newUser();
  // The reply comes through the loop, so neither the alert nor the stored account can be checked
  // before this.
  settle();
  EXPECT_EQ(alerts.back(), "INFO: new account: 1");
  EXPECT_EQ(std::get<LineRecords>(storage.load("playerId")).first, 1);
  // The uuid's key carries the player id: id 1 is stored under "playerUuid.1".
  EXPECT_EQ(std::get<LineRecords>(storage.load("playerUuid.1")).first, app.uuid());
  EXPECT_TRUE(gameServer.playerRecord(1).has_value());

  app.loginUser();
  settle();
  EXPECT_EQ(alerts.back(), "INFO: logged in");
  bool sawReply = false;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(app.uuid()), std::string::npos) << "no uuid in the console";
    // Keeps the uuid check from passing on an empty or silent console: at least one line must show
    // a reply's player part.
    sawReply = sawReply || line.find("[\"player\"]") != std::string::npos;
  }
  EXPECT_TRUE(sawReply);

  TestApp again = make();  // a restart reads the stored account
  EXPECT_EQ(again.playerId(), 1);
  EXPECT_EQ(again.uuid(), app.uuid());
}

TEST_F(TestAppAgainstServer, ANewUserWhileARequestWaitsIsRefusedAsBusy) {
  TestApp app = make();
  app.newUser();
  settle();
  // Set after the new account has settled, so the delay holds back the sync request below and not
  // the account's own exchange.
  delayMs = 1000;
  app.chooseService("user");
  app.chooseAction("sync");
  app.request();
  EXPECT_TRUE(app.waiting());
  app.request();  // ignored while waiting
  app.newUser();
  EXPECT_EQ(alerts.back(), "ERROR: connection is busy");
  settle();
  EXPECT_FALSE(app.waiting());
}

}  // namespace
}  // namespace vostrel::testing
