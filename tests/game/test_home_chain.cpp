// The home map's chain over the running game: a first visit after the tutorial runs the name,
// the news, the login bonus and the H.Q. tutorial on successive passes; a queued coupon link
// opens its overlay and the chain goes on; the guided tutorials come back on each visit until
// the player has gone where they point; an opponent is offered as an ally unless already one;
// due earnings are collected once; and the H.Q. arrow as it shows over the hub.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "home_hub_fixture.hpp"
#include "overlays/allies/find_agents_overlay.hpp"
#include "protocol/earnings.hpp"
#include "scenes/home_map/home_readings.hpp"
#include "support/time_zone.hpp"
#include "util/util_format.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr std::int64_t kOpponent = 77;
constexpr double kStoryBarAbove = 60;

std::vector<std::string> localized(std::initializer_list<const char*> keys) {
  std::vector<std::string> texts;
  for (const char* key : keys) texts.push_back(L(key));
  return texts;
}

class HomeChainFirstVisit : public HomeHubFixture {
 protected:
  HomeChainFirstVisit() : HomeHubFixture(ScreenRig::Arrival::FirstTime) {}
};

TEST_F(HomeChainFirstVisit, NameNewsBonusThenTheHqTutorialWithItsArrow) {
  // Read before the calendar opens: it collects the bonus as it opens, and the answer lets the
  // request's network shield go.
  const LoginBonusDue due = game().checkLoginBonus();
  ASSERT_TRUE(due.bonus.has_value());
  Json paid = protocol::stampFields(due.stamp);
  paid["accumulation"] = due.streak;
  rig.answer("user", "collectLoginBonus", Json{{"earnings", paid}});
  ASSERT_TRUE(waitForOverlay("settingsName"));
  EXPECT_EQ(overlayRecord().value("isTutorial", Json()), Json(true));
  EXPECT_EQ(tellAway(), localized({"setName:10", "setName:20"})) << "the agent asks for the name";
  closeOverlay();

  ASSERT_TRUE(waitForOverlay("newsToday"));
  closeOverlay();
  EXPECT_FALSE(game().needSeeNews());

  ASSERT_TRUE(waitForOverlay("loginBonus"));
  const Json record = overlayRecord();
  EXPECT_EQ(record.value("bonus", Json()), *due.bonus);
  EXPECT_EQ(record.value("accumulation", Json()), Json(due.streak));
  EXPECT_EQ(record.value("time", Json()), protocol::stampFields(due.stamp));
  closeOverlay();

  EXPECT_EQ(tellAway(), localized({"menu:120", "menu:130"}));
  ASSERT_TRUE(runUntil([this] { return arrow() != nullptr; }));
  rig.run(kTapFadeMs);
  EXPECT_TRUE(shows(L("menu:140")));
  EXPECT_FALSE(hub()->state().navReady) << "the hub waits for the arrow";
  // Only a touch at the H.Q. icon takes the arrow away.
  const platform::Point centre = rig.runtime.screenBounds().centre();
  rig.tap(centre.x, centre.y);
  rig.run(kTapFadeMs);
  ASSERT_NE(arrow(), nullptr);
  rig.tap(*hub()->part("base"));
  rig.run(kTapFadeMs);
  EXPECT_EQ(arrow(), nullptr);
  EXPECT_TRUE(hub()->state().navReady);
  EXPECT_TRUE(nothingOpened());
  EXPECT_TRUE(game().needsTutorial("menu:story:01")) << "the H.Q. overlay sets it";

  // Before the H.Q. has been visited the Assignments bar only tells where to go.
  tap("story");
  EXPECT_TRUE(shows(L("menu:10")));
  EXPECT_EQ(overlayName(), "");
}

class HomeChain : public HomeHubFixture {};

TEST_F(HomeChain, AQueuedCouponLinkOpensItsOverlayAndTheChainGoesOnAfterIt) {
  game().addTask({{"type", "url"}, {"data", {{"api", "coupon"}, {"data", "SPRING24"}}}});
  game().setTutorial("menu:story:01", false);
  ASSERT_TRUE(waitForOverlay("supportCoupon"));
  EXPECT_EQ(overlayRecord().value("couponId", Json()), Json("SPRING24"));
  closeOverlay();
  EXPECT_EQ(game().countTasks(), 0);
  EXPECT_EQ(tellAway(), localized({"menu:120", "menu:130"}));
  EXPECT_TRUE(runUntil([this] { return arrow() != nullptr; }));
}

struct GuideCase {
  const char* name;
  std::vector<std::pair<const char*, bool>> flags;  // set before the visit
  std::vector<const char*> lines;
  const char* arrowKey;
  const char* flag;  // unset until the player goes there
  bool atTheHq;      // the arrow's point: the H.Q. icon, else the story bar
};

class HomeChainGuides : public HomeHubFixture, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(HomeChainGuides, ComeBackOnTheNextVisitWhileTheirFlagStaysUnset) {
  const GuideCase& c = GetParam();
  for (const auto& [flag, value] : c.flags) game().setTutorial(flag, value);
  std::vector<std::string> expected;
  for (const char* key : c.lines) expected.push_back(L(key));
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    if (visit > 1) {
      ASSERT_TRUE(homeFromABattle());
    }
    EXPECT_EQ(tellAway(), expected);
    ASSERT_TRUE(runUntil([this] { return arrow() != nullptr; }));
    rig.run(kTapFadeMs);
    EXPECT_TRUE(shows(L(c.arrowKey)));
    const platform::Point centre = rig.runtime.screenBounds().centre();
    if (c.atTheHq) {
      rig.tap(*hub()->part("base"));
    } else {
      rig.tap(centre.x, centre.y - kStoryBarAbove);
    }
    rig.run(kTapFadeMs);
    EXPECT_EQ(arrow(), nullptr);
    EXPECT_TRUE(runUntil([this] { return hub()->state().navReady; }));
    EXPECT_TRUE(game().needsTutorial(c.flag));
  }
}

INSTANTIATE_TEST_SUITE_P(
    , HomeChainGuides,
    ::testing::Values(
        GuideCase{"hq", {{"menu:story:01", false}}, {"menu:120", "menu:130"}, "menu:140",
                  "menu:story:01", true},
        GuideCase{"dispatch",
                  {{"agency:top:01", true}, {"menu:story:02", false}},
                  {"menu:150"},
                  "menu:160",
                  "menu:story:02",
                  false}),
    [](const ::testing::TestParamInfo<GuideCase>& tried) { return std::string(tried.param.name); });

class HomeChainAllyOffer : public HomeHubFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HomeChainAllyOffer, OpensAlliesAddUnlessAlreadyAnAllyAndForgetsTheId) {
  const bool alreadyAlly = GetParam();
  if (alreadyAlly) game().addAlly({{"id", kOpponent}});
  ASSERT_EQ(game().isAlly(kOpponent), alreadyAlly);
  ASSERT_TRUE(homeFromTheTitle(Json{{"agentId", kOpponent}}));
  ASSERT_TRUE(runUntil([this] { return hub() && hub()->chain() && !hub()->chain()->state().agentId; }));
  if (alreadyAlly) {
    rig.run(kOverlayOpenMs);
    EXPECT_TRUE(nothingOpened());
    EXPECT_TRUE(hub()->state().navReady);
    return;
  }
  ASSERT_TRUE(waitForOverlay("alliesAdd"));
  // The search takes the id out of its record and into its field.
  const auto* search = dynamic_cast<const overlays::FindAgentsOverlay*>(scenes().overlay());
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->entry()->text(), std::to_string(kOpponent));
  closeOverlay();
  rig.run(kOverlayOpenMs);
  EXPECT_TRUE(nothingOpened()) << "offered once";
}

INSTANTIATE_TEST_SUITE_P(, HomeChainAllyOffer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& tried) {
                           return tried.param ? "AlreadyAnAlly" : "AStranger";
                         });

class HomeChainEarnings : public HomeHubFixture {};

TEST_F(HomeChainEarnings, DueEarningsAreCollectedOnceAndTheCashLabelFollows) {
  clearMissions({C::MISSIONS::OPEN_EARNING});
  setInPlayer(Json::json_pointer("/characters"), {{"10", {{"xp", 0}}}, {"20", {{"xp", 5000}}}});
  ASSERT_EQ(game().checkEarnings().earnings, 0) << "collected at the account's making";
  // A collection an hour and more ago: the record is gone.
  setInPlayer(Json::json_pointer("/stats/earnings"), Json());
  const std::int64_t owed = game().checkEarnings().earnings;
  ASSERT_GT(owed, 0);
  Json paid = protocol::stampFields(game().checkEarnings().stamp);
  paid["cash"] = owed;
  rig.answer("user", "collectEarnings", {{"earnings", paid}});
  const std::int64_t before = game().getCash();
  ASSERT_TRUE(runUntil([this] { return rig.root.ui().dialogs().anyOpen(); }));
  EXPECT_TRUE(shows(L("menu:250", Json{{"cash", util::formatCash(static_cast<double>(owed))}})));
  rig.pressEnter();
  rig.run(kOverlayOpenMs);
  EXPECT_FALSE(hub()->state().navReady) << "the cash waits for a tap";
  const platform::Point centre = rig.runtime.screenBounds().centre();
  rig.tap(centre.x, centre.y);
  ASSERT_TRUE(runUntil([this] { return hub()->state().navReady; }));
  EXPECT_EQ(game().getCash(), before + owed);
  EXPECT_TRUE(shows(scenes::home::cashText(game().getCash())));
  EXPECT_FALSE(hub()->chain()->state().collectEarnings);
  rig.run(kShieldGoneMs);
  EXPECT_EQ(rig.sentCount("user", "collectEarnings"), 1) << "nothing due after it";
}

class HomeChainGolden : public HomeHubFixture {
 protected:
  HomeChainGolden() : HomeHubFixture({{"VOSTREL_DEV_TIME", "1766275500000"}}) {}
  vostrel::testing::TimeZone tokyo{"JST-9"};
};

TEST_F(HomeChainGolden, TheHqArrowOverTheHub) {
  game().setTutorial("menu:story:01", false);
  ASSERT_EQ(tellAway().size(), 2U);
  ASSERT_TRUE(runUntil([this] { return arrow() != nullptr; }));
  rig.run(kShieldGoneMs);
  EXPECT_TRUE(rig.matchesGolden("home_hub_hq_arrow.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
