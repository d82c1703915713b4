// The login bonus screen's collection against the local game server: the day's cash counted up
// and added once on both sides, the day stamped only after the count, the screen locked
// meanwhile; a streak run to day 7 and back to day 1; a missed day that starts again at day 1;
// and a refused collection, given up or tried again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "login_bonus_screen.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kCash = 500;
constexpr double kCollectLimitMs = 10000;
constexpr double kMidCountMs = 1500;  // the calendar's delay and part of the count
constexpr double kGreetingWaitMs = 2000;

class LoginBonusServed : public ::testing::Test {
 protected:
  void startWith(Json seed) {
    rig.seed = std::move(seed);
    rig.start();
    rig.settle();
  }
  // The next day on the server, and the game's clock with it.
  void nextDay(int days = 1) {
    rig.serverClock.step(kMsPerDay * days);
    ASSERT_TRUE(rig.sync());
    rig.settle();
  }
  // Today's bonus collected by the Game alone, as if the screen had run (the day's news holds
  // the home map's chain meanwhile).
  void collectWithoutTheScreen() {
    const LoginBonusDue due = rig.game().checkLoginBonus();
    ASSERT_TRUE(due.bonus.has_value());
    std::optional<std::string> err;
    rig.game().collectLoginBonus(*due.bonus, due.streak, due.stamp,
                                 [&err](const std::string& e) { err = e; });
    ASSERT_TRUE(bonus.runUntil([&err] { return err.has_value(); }, kCollectLimitMs));
    ASSERT_EQ(err, std::string());
    ASSERT_TRUE(rig.sync());  // the cash the server booked
  }
  std::int64_t serverCash() { return rig.serverRecord()["credits"]["cash"].get<std::int64_t>(); }
  // The home map's chain goes on over the new day: the day's news, closed, then the calendar.
  bool openedByTheHomeMap() {
    return bonus.runUntil([this] {
      const std::string shown = rig.root.scenes().overlay() ? rig.root.scenes().overlayName() : "";
      if (!shown.empty() && shown != overlays::kLoginBonusOverlayName && rig.root.scenes().idle())
        rig.game().hideOverlay();
      return bonus.screen() != nullptr && rig.root.scenes().idle();
    });
  }
  // The greetings heard out, then the back key.
  void closeTheScreen() {
    while (bonus.nextGreeting(kGreetingWaitMs)) {
    }
    rig.pressBack();
    ASSERT_TRUE(bonus.runUntil([this] { return bonus.screen() == nullptr; }));
    rig.settle();
  }

  ServedScreenRig rig;
  LoginBonusScreen bonus{rig};
};

TEST_F(LoginBonusServed, AfterAMissedDayDay1IsCountedThenStampedWhileTheScreenStaysLocked) {
  startWith(Json{{"cash", kCash}});
  nextDay(2);
  ASSERT_EQ(rig.game().checkLoginBonus().streak, 1) << "a missed day starts the run again";
  ASSERT_TRUE(openedByTheHomeMap());
  ASSERT_TRUE(bonus.collected());
  EXPECT_EQ(bonus.screen()->days().size(), 7u);
  EXPECT_EQ(bonus.stampedDays(), std::vector<int>{}) << "nothing stamped before the effect";
  EXPECT_EQ(rig.game().getCash(), kCash) << "nothing added before the effect";

  // While the pop-up counts, then while it waits for its tap, neither closes the screen.
  rig.run(kMidCountMs);
  rig.tap(*bonus.screen()->closeButton());
  rig.pressBack();
  ASSERT_NE(bonus.screen(), nullptr);
  rig.run(LoginBonusScreen::kCountedMs);
  rig.pressBack();
  ASSERT_NE(bonus.screen(), nullptr);
  EXPECT_EQ(bonus.stampedDays(), std::vector<int>{}) << "the pop-up still waits";
  rig.tap(*bonus.screen()->closeButton());  // the tap the pop-up waits for
  ASSERT_TRUE(bonus.stamped());
  EXPECT_EQ(bonus.stampedDays(), std::vector<int>{1});
  EXPECT_FALSE(bonus.screen()->isOpening);

  EXPECT_EQ(rig.game().getCash(), kCash + 1000);
  EXPECT_EQ(serverCash(), kCash + 1000);
  EXPECT_EQ(rig.received("user", "collectLoginBonus").size(), 1u);
  EXPECT_EQ((*rig.game().getLoginBonus())["accumulation"], 1);
  closeTheScreen();
  rig.run(kGreetingWaitMs);
  EXPECT_EQ(bonus.screen(), nullptr) << "once a visit";
  EXPECT_EQ(rig.received("user", "collectLoginBonus").size(), 1u);
  rig.expectASyncChangesNothing();
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(LoginBonusServed, Day7StampsTheSixDaysBeforeCountsItsCashGreetsWithCThenDay1Returns) {
  startWith(Json{{"cash", kCash}, {"characters", {{"20", {{"xp", 0}}}}}});
  for (int day = 2; day <= 6; ++day) {
    nextDay();
    collectWithoutTheScreen();
  }
  nextDay();
  ASSERT_EQ(rig.game().checkLoginBonus().streak, 7);
  const std::int64_t before = rig.game().getCash();
  ASSERT_TRUE(openedByTheHomeMap());
  ASSERT_TRUE(bonus.collected());
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  bonus.tapThePopUpAway();
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(rig.game().getCash(), before + 15000);
  EXPECT_EQ(serverCash(), before + 15000);
  // The agent is drawn from those the player owns, the starting agents among them.
  ASSERT_TRUE(bonus.screen()->greetingAgent().has_value());
  const int agent = *bonus.screen()->greetingAgent();
  EXPECT_EQ(bonus.nextGreeting(), L(overlays::getLoginBonusSerif(agent, 7)));
  EXPECT_EQ(bonus.nextGreeting(LoginBonusScreen::kCountedMs), std::nullopt) << "once";
  closeTheScreen();
  rig.expectASyncChangesNothing();

  nextDay();
  EXPECT_EQ(rig.game().checkLoginBonus().streak, 1) << "after the table's last day";
}

TEST_F(LoginBonusServed, ARefusedCollectionCancelledClosesWithNothingAndRetriedGoesOnAsAFirst) {
  startWith(Json{{"cash", kCash}});
  // Today's bonus is collected already: the server refuses a second one.
  const Json opened{{"bonus", {{"cash", 2000}}},
                    {"accumulation", 2},
                    {"time", protocol::stampFields(rig.game().checkLoginBonus().stamp)}};
  bonus.open(opened);
  ASSERT_TRUE(bonus.runUntil([this] { return openDialogWindow(rig) != nullptr; }));
  EXPECT_TRUE(bonus.screen()->days().empty()) << "no calendar";
  ASSERT_TRUE(answerDialog(rig, "Cancel"));
  ASSERT_TRUE(bonus.runUntil([this] { return bonus.screen() == nullptr; }));
  rig.settle();
  EXPECT_EQ(bonus.completions, 1);
  EXPECT_EQ(rig.game().getCash(), kCash);
  EXPECT_EQ(serverCash(), kCash);

  bonus.open(opened);
  ASSERT_TRUE(bonus.runUntil([this] { return openDialogWindow(rig) != nullptr; }));
  EXPECT_TRUE(platform::testing::showsText(*openDialogWindow(rig),
                                          L(overlays::LoginBonusOverlay::kRetryText)));
  rig.serverClock.step(kMsPerDay);  // now the server pays day 2
  ASSERT_TRUE(answerDialog(rig, "OK"));
  ASSERT_TRUE(bonus.collected());
  EXPECT_EQ(bonus.stampedDays(), std::vector<int>{1});
  bonus.tapThePopUpAway();
  EXPECT_EQ(bonus.stampedDays(), (std::vector<int>{1, 2}));
  EXPECT_EQ(rig.game().getCash(), kCash + 2000);
  EXPECT_EQ(serverCash(), kCash + 2000);
  closeTheScreen();
  EXPECT_EQ(bonus.completions, 2);
}

}  // namespace
}  // namespace vostrel::app::testing
