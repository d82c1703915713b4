// How a visit to the home map begins: from the title, which has just logged in, no second
// login; from a battle exactly one; a login that has lapsed while the player idles is renewed
// with the hub locked until the reply; and the rating prompt, once ever, after the mission that
// earns it.
#include <gtest/gtest.h>

#include <string>

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "home_hub_fixture.hpp"

namespace vostrel::app::testing {
namespace {

constexpr double kSlowReplyMs = 3000;
constexpr const char* kRatingFlag = "menu:rate:01";

class HomeEntry : public HomeHubFixture {
 protected:
  int logins() const { return rig.sentCount("user", "sync"); }
};

TEST_F(HomeEntry, FromTheTitleTheHubSendsNoLoginOfItsOwn) {
  EXPECT_EQ(logins(), 1) << "the title's";
  EXPECT_TRUE(game().loggedIn());
}

TEST_F(HomeEntry, FromABattleTheHubLogsInOnce) {
  const int before = logins();
  ASSERT_TRUE(homeFromABattle());
  ASSERT_TRUE(waitForTheBand());
  EXPECT_EQ(logins(), before + 1);
  EXPECT_TRUE(nothingOpened());
}

TEST_F(HomeEntry, ALapsedLoginIsRenewedWithTheHubLockedUntilTheReply) {
  rig.answer("user", "sync", platform::Json::object(), kSlowReplyMs);
  const int before = logins();
  // The rig's device clock stands still, so the lapse is the Game's word for it.
  game().loggedIn(false);
  ASSERT_TRUE(runUntil([&] { return logins() > before; }));
  EXPECT_EQ(logins(), before + 1);
  EXPECT_FALSE(hub()->state().navReady);
  tap("settings");
  EXPECT_EQ(overlayName(), "") << "locked while the login is away";
  ASSERT_TRUE(runUntil([this] { return hub()->state().navReady; }));
  EXPECT_TRUE(game().loggedIn());
  EXPECT_EQ(logins(), before + 1);
  rig.run(kShieldGoneMs);
  tap("settings");
  EXPECT_EQ(overlayName(), "settingsTop");
}

TEST_F(HomeEntry, TheRatingPromptComesOnceEver) {
  clearMissions({C::MISSIONS::ADAM_2_1});
  game().setTutorial(kRatingFlag, false);
  ASSERT_TRUE(homeFromABattle());
  EXPECT_EQ(tellAway(), (std::vector<std::string>{L("menu:40"), L("menu:50"), L("menu:60"),
                                                   L("menu:70")}));
  ASSERT_TRUE(runUntil([this] { return rig.root.ui().dialogs().anyOpen(); }));
  EXPECT_TRUE(shows(L("menu:80")));
  EXPECT_TRUE(hub()->chain()->state().isTutorial) << "the chain waits for the answer";
  rig.pressBack();  // the first option: later
  rig.run(kOverlayOpenMs);
  EXPECT_TRUE(shows(L("menu:110")));
  EXPECT_TRUE(hub()->chain()->state().isTutorial);
  rig.pressEnter();
  rig.run(kOverlayOpenMs);
  EXPECT_FALSE(hub()->chain()->state().isTutorial);
  EXPECT_FALSE(game().needsTutorial(kRatingFlag));

  ASSERT_TRUE(homeFromABattle());
  ASSERT_TRUE(waitForTheBand());
  EXPECT_EQ(story(), nullptr);
  EXPECT_TRUE(nothingOpened());
}

}  // namespace
}  // namespace vostrel::app::testing
