/*
 * Runs GN against two backends. The scripted one records unlocks and holds their answers until a
 * test runs the stored callbacks, and the desktop one keeps its completed list in a temporary
 * folder. The fixture hands GN the achievement rows through init before each test body. Tests then
 * set flags on the backend, call GN, and release the held answers one by one to see when GN
 * reports completion. Login, player and list requests on the scripted backend answer inside the
 * call, so unlocks are the one asynchronous step.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "services/desktop_game_network.hpp"
#include "services/game_network.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

// A network whose answers wait until the test gives them.
struct ScriptedNetwork final : GameNetworkBackend {
  // Tests set this directly to be connected without a login. login() overwrites it with loginOk,
  // so a refused login also leaves it false.
  bool isConnected = false;
  bool loginOk = true;
  int logins = 0;
  Json completedOnNetwork = Json::array();
  std::vector<std::string> unlocked;
  std::vector<std::function<void()>> pendingUnlocks;

  void login(std::function<void(bool)> done) override {
    ++logins;
    isConnected = loginOk;
    done(loginOk);
  }
  void logout() override { isConnected = false; }
  bool connected() const override { return isConnected; }
  void loadLocalPlayer(std::function<void(std::optional<Json>)> done) override {
    done(Json{{"playerID", "p-1"}, {"alias", "Nina"}});
  }
  void loadAchievements(std::function<void(std::optional<Json>)> done) override {
    done(completedOnNetwork);
  }
  // Both vectors grow together, so pendingUnlocks[i] answers unlocked[i] until a test clears one
  // of them.
  void unlock(const std::string& identifier, std::function<void()> done) override {
    unlocked.push_back(identifier);
    pendingUnlocks.push_back(std::move(done));
  }
  void reset(std::function<void(bool)> done) override { done(true); }
  void showAchievements(std::function<void()> closed) override { closed(); }
};

// A null googlePlay leaves the key out altogether: entry(1005, nullptr) has only "ios.1005", which
// gives the tests a row that can't be pushed under a Google Play id.
Json entry(int id, const char* googlePlay) {
  Json platforms = Json{{"iOS", "ios." + std::to_string(id)}};
  if (googlePlay) platforms["GooglePlay"] = googlePlay;
  return Json{{"id", id}, {"platforms", platforms}};
}

Json specs() {
  return Json::array({entry(1001, "gp1"), entry(1002, "gp2"), entry(1003, "gp3"),
                      entry(1004, "gp4"), entry(1005, nullptr)});
}

Json unlocked(bool flag) { return Json{{"unlocked", flag}, {"reward", false}, {"count", 1}}; }

struct NetworkFixture : ::testing::Test {
  // Declared before gn, which refers to it, so it is built first and destroyed last.
  ScriptedNetwork network;
  std::vector<std::string> alerts;
  // The alert closes at once, so a GN call that shows one can finish within the same call.
  GN gn{GameNetworkUses{.backend = network,
                        .alert =
                            [this](const std::string& text, std::function<void()> closed) {
                              alerts.push_back(text);
                              closed();
                            }}};
  // A fatal failure here makes gtest skip the test body, so no test runs on a GN without its rows.
  void SetUp() override { ASSERT_TRUE(gn.init(specs(), {})); }
};

TEST_F(NetworkFixture, TheSyncPushesOnlyLocalUnlocksTheNetworkLacks) {
  network.completedOnNetwork =
      Json::array({Json{{"identifier", "gp2"}, {"isCompleted", true}},
                   Json{{"identifier", "gp3"}, {"isCompleted", false}}});
  // 1001 is absent from the network and 1003 is listed there but not completed, so both go out.
  // 1002 is already completed, 1004 is locked, 1005 has no Google Play id, 7777 has no row, and
  // isLoggedIn is a plain flag instead of an achievement.
  const Json mine = {{"1001", unlocked(true)}, {"1002", unlocked(true)},  {"1003", unlocked(true)},
                     {"1004", unlocked(false)}, {"1005", unlocked(true)}, {"7777", unlocked(true)},
                     {"isLoggedIn", true}};
  int completions = 0;
  std::optional<Json> player;
  gn.login(mine, [&](const std::optional<Json>& p) {
    ++completions;
    player = p;
  });
  EXPECT_EQ(network.unlocked, (std::vector<std::string>{"gp1", "gp3"}));
  // The login callback waits for every push: none, then one answer leaves it silent, and the
  // second answer runs it once.
  EXPECT_EQ(completions, 0);
  network.pendingUnlocks[0]();
  EXPECT_EQ(completions, 0);
  network.pendingUnlocks[1]();
  ASSERT_EQ(completions, 1);
  ASSERT_TRUE(player);
  EXPECT_EQ((*player)["playerID"], "p-1");
  EXPECT_EQ(gn.getPlayerName(), "Nina");
}

TEST_F(NetworkFixture, ThreePushesCompleteAfterTheThirdAnswer) {
  network.isConnected = true;
  const Json mine = {{"1001", unlocked(true)}, {"1002", unlocked(true)}, {"1003", unlocked(true)}};
  bool done = false;
  gn.syncGameNetwork(mine, [&] { done = true; });
  ASSERT_EQ(network.pendingUnlocks.size(), 3u);
  network.pendingUnlocks[0]();
  network.pendingUnlocks[1]();
  EXPECT_FALSE(done);
  network.pendingUnlocks[2]();
  EXPECT_TRUE(done);

  bool empty = false;
  // With nothing to push there is no answer to wait for, so completion has to come inside the
  // call.
  gn.syncGameNetwork(Json{{"1004", unlocked(false)}}, [&] { empty = true; });
  EXPECT_TRUE(empty);
}

TEST_F(NetworkFixture, ALoginWhileLoggedInReturnsTheCachedPlayerWithoutAPush) {
  gn.login(Json::object());
  ASSERT_EQ(network.logins, 1);
  std::optional<Json> player;
  // 1001 is unlocked and missing on the network, so an empty unlocked list proves that this second
  // login skipped the sync.
  gn.login(Json{{"1001", unlocked(true)}}, [&](const std::optional<Json>& p) { player = p; });
  EXPECT_EQ(network.logins, 1);
  EXPECT_TRUE(network.unlocked.empty());
  ASSERT_TRUE(player);
  EXPECT_EQ((*player)["alias"], "Nina");
}

TEST_F(NetworkFixture, ARefusedLoginAlertsAndCompletesWithNothing) {
  network.loginOk = false;
  bool called = false;
  // Starts filled, so that finding it empty afterwards shows the callback really passed nothing.
  std::optional<Json> player = Json::object();
  gn.login(Json::object(), [&](const std::optional<Json>& p) {
    called = true;
    player = p;
  });
  EXPECT_TRUE(called);
  EXPECT_FALSE(player);
  EXPECT_EQ(alerts, std::vector<std::string>{"Can't Login Game Network"});
  EXPECT_FALSE(gn.getPlayerId());
}

TEST_F(NetworkFixture, UnlockAnswers) {
  struct Case {
    const char* name;
    bool connected;
    Json id;
    std::optional<bool> answer;  // nothing: waits for the network
  };
  // Ids come as numbers and as text. 1001 is a good row, so its false answer comes from being
  // logged out alone.
  const Case cases[] = {{"logged out", false, 1001, false},
                        {"a row without an id here", true, 1005, false},
                        {"an unknown row", true, "9999", false},
                        {"a text id", true, "1002", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.isConnected = c.connected;
    // Drops earlier answers so that the size check below counts this case's push alone.
    network.pendingUnlocks.clear();
    std::optional<bool> answer;
    gn.unlockAchievement(c.id, 100, [&](bool reported) { answer = reported; });
    // For the text id both sides are empty here: the callback has not run yet, and it reports true
    // only after the held answer is released.
    EXPECT_EQ(answer, c.answer);
    if (!c.answer) {
      ASSERT_EQ(network.pendingUnlocks.size(), 1u);
      network.pendingUnlocks[0]();
      EXPECT_EQ(answer, true);
    }
  }
}

TEST_F(NetworkFixture, ThereAreNoLeaderboards) {
  int closed = 0;
  // Logged out, both screens alert and still run their closed callback. Once connected,
  // leaderboards alert with another text and close too, which makes three.
  gn.showLeaderboards([&] { ++closed; });
  gn.showAchievements([&] { ++closed; });
  network.isConnected = true;
  gn.showLeaderboards([&] { ++closed; });
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(alerts, (std::vector<std::string>{"Not logged in to Game Network",
                                               "Not logged in to Game Network",
                                               "No active leaderboards at this time"}));
}

TEST(GameNetworkSkipped, SkippingAchievementsLeavesTheNetworkAlone) {
  ScriptedNetwork network;
  GN gn(GameNetworkUses{.backend = network, .skipAchievement = true});
  EXPECT_FALSE(gn.init(specs(), {.login = true}));
  EXPECT_EQ(network.logins, 0);
  network.isConnected = true;
  bool answered = false;
  // The callback stays silent here, unlike the logged-out case, which answers false.
  gn.unlockAchievement(1001, 100, [&](bool) { answered = true; });
  EXPECT_FALSE(answered);
  EXPECT_TRUE(network.unlocked.empty());
}

class DesktopNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and each test
    // gets a folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "vostrel-gn-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  platform::Folders folders() const { return platform::Folders::underRoot(root_, root_); }
  std::filesystem::path root_;
};

TEST_F(DesktopNetworkTest, AfterALoginTheFileHoldsTheGamesUnlocks) {
  const Json mine = {{"1001", unlocked(true)}, {"1002", unlocked(false)},
                     {"1003", unlocked(true)}};
  {
    // The inner scope destroys this network before the second one opens the same folder, so what
    // the second finds must come from the file.
    DesktopGameNetwork network(folders(), {.deviceId = "dev-42"});
    GN gn(GameNetworkUses{.backend = network});
    gn.init(specs(), {.login = true, .achievementsData = mine});
    EXPECT_TRUE(gn.isLoggedIn());
    EXPECT_EQ(gn.getPlayerId(), "desktop:dev-42");
    EXPECT_EQ(network.completed(), Json::array({"gp1", "gp3"}));
  }
  // A later run finds them there and pushes only what is new.
  DesktopGameNetwork again(folders(), {.deviceId = "dev-42"});
  GN gn(GameNetworkUses{.backend = again});
  gn.init(specs(), {});
  bool done = false;
  // 1001 is already in the file, so only gp2 is added, behind the two older entries.
  gn.login(Json{{"1001", unlocked(true)}, {"1002", unlocked(true)}},
           [&](const std::optional<Json>&) { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(again.completed(), Json::array({"gp1", "gp3", "gp2"}));
  gn.devResetAchievements([](bool ok) { EXPECT_TRUE(ok); });
  EXPECT_EQ(again.completed(), Json::array());
}

TEST_F(DesktopNetworkTest, TheSettingRefusesTheLogin) {
  DesktopGameNetwork network(folders(), {.deviceId = "dev-42", .refuseLogin = true});
  GN gn(GameNetworkUses{.backend = network});
  gn.init(specs(), {});
  std::optional<Json> player = Json::object();
  gn.login(Json::object(), [&](const std::optional<Json>& p) { player = p; });
  EXPECT_FALSE(player);
  EXPECT_FALSE(gn.isLoggedIn());
  std::optional<bool> answer;
  // A refused login counts as logged out: the unlock answers false at once.
  gn.unlockAchievement(1001, 100, [&](bool reported) { answer = reported; });
  EXPECT_EQ(answer, false);
}

}  // namespace
}  // namespace vostrel::dorvex
