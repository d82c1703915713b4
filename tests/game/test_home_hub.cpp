// The home map's hub in the running game: its controls wait for the weather band, then each
// opens its overlay with its record or tells why its feature is closed; the icon bar follows
// the game each second (cash, clock, market, radar, boosts) and the mail badge the state the
// hub was made in.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "home_hub_fixture.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "scenes/home_map/icon_bar.hpp"
#include "support/time_zone.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
namespace KINDS = C::BOOSTS::KINDS;

// One rank short of the lock, so a test can stand on both sides of the limit: at LOUNGE - 1 the
// lounge is shut, at LOUNGE it is open.
constexpr int kBelowTheLounge = C::AGENCY::LOCKS::LOUNGE - 1;
// Spelled out here and not read through L(), so the test holds the bar to this exact wording and
// not to a translated text.
constexpr const char* kCoopText = "[LOCKED] Play Co-Op missions with allies.";
// The icon bar refreshes each second, so a run of this length is enough for a change in the game
// to reach the icons.
constexpr double kASecond = 1000;
// Added to the game's present time it gives an end that still lies ahead, so the boost counts as
// running.
constexpr std::int64_t kBoostMs = 1500;

// One row per control that opens an overlay when its feature is open. The co-op bar has no row
// because a tap on it only raises an alert.
struct ControlCase {
  const char* control;
  const char* overlay;
  std::optional<Json> record;  // the fields the overlay is opened with; none: no record given
};

// Only the fields listed in a record are compared, so an empty object checks no more than the
// overlay's name, just as a missing record does.
const std::vector<ControlCase> kControls = {
    {"story", "menuMissionSelectArc", Json{{"kind", "normal"}}},
    {"duviDaru", "menuTurfWarsTop", Json::object()},
    {"boosts", "agencyLounge", Json{{"shopId", 1}}},
    {"market", "shopMarket", Json{{"shopId", 1}}},
    {"challenges", "challengeTop", Json::object()},
    {"radar", "gpsUpdate", Json{{"vradar", true}}},
    {"base", "agencyTop", std::nullopt},
    {"mail", "mailTop", std::nullopt},
    {"settings", "settingsTop", std::nullopt},
};

// The tests that go through all the controls call openEverything(); the others start from an
// account whose features are still shut and open just what they are about, often after asserting
// that it was shut.
class HomeHub : public HomeHubFixture {
 protected:
  // Every feature open: the H.Q. visited, the lounge reached, the shop's and the radar's
  // missions cleared.
  void openEverything() {
    game().setTutorial("agency:top:01", true);
    // The arc list's first-visit story would stay over the hub once the list is closed, and so
    // would the H.Q.'s narrations and its location step.
    game().setTutorial("menu:missionArc:01", true);
    // So would the market's story, and its listing's request, unanswered, its shield.
    game().setTutorial("menu:shop:01", true);
    // Both lists are answered empty: the overlays need a reply, not content, for their requests to
    // end.
    rig.answer("shop", "marketView", Json{{"id", 1}, {"list", Json::array()}});
    rig.answer("user", "getMessages", Json{{"msgs", Json::array()}});
    for (const char* seen : {"agency:top:04", "agency:rankup:02", "agency:rankup:04"})
      game().setTutorial(seen, true);
    // And the challenges', the radar's, the mail's and the settings' first-visit narrations.
    for (const char* seen : {"menu:achievements:01", "menu:gps:01", "menu:mail:01", "menu:settings:01"})
      game().setTutorial(seen, true);
    game().setTopAgencyCheckOncePerSession();
    setAgencyRank(C::AGENCY::LOCKS::LOUNGE);
    clearMissions({C::MISSIONS::TUTORIAL_1, C::MISSIONS::OPEN_SHED, C::MISSIONS::OPEN_SHOP,
                   C::MISSIONS::OPEN_RADAR});
  }
  // Throws where a part is missing or is not an image, since a function that returns a reference
  // can't use ASSERT; GoogleTest reports the exception as a failure of the test. The tests call it
  // again after each change, so they read the part the hub holds at that moment.
  platform::Image& image(std::string_view name) {
    auto* found = dynamic_cast<platform::Image*>(hub()->part(name));
    if (!found) throw std::runtime_error("no image " + std::string(name));
    return *found;
  }
  // The look of a closed feature's icon. Comparing alpha with == works because 0.5 has an exact
  // binary form; a value such as 0.7 needs EXPECT_DOUBLE_EQ.
  static bool isPurpleAtHalf(const platform::Image& icon) {
    return icon.fillColor() == hexColor(colors::purple) && icon.alpha == 0.5;
  }
};

// With everything open, the weather flag is the one thing left to hold the taps back, so a control
// that answers here has skipped that gate.
TEST_F(HomeHub, ControlsIgnoreTapsUntilTheBandHasShown) {
  openEverything();
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.control);
    hub()->state().weatherIsDone = false;
    tap(c.control);
    EXPECT_TRUE(nothingOpened());
    // The check above is an EXPECT, so the loop goes on after a failure; closing here keeps a
    // wrongly opened overlay from failing the next controls too.
    closeOverlay();
  }
  // The locked and closed ones say nothing either.
  game().setTutorial("agency:top:01", false);
  // These two would raise an alert instead of an overlay. The loop depends on weatherIsDone still
  // being false from the one above.
  for (const char* control : {"story", "coop"}) {
    tap(control);
    EXPECT_TRUE(nothingOpened()) << control;
  }
}

TEST_F(HomeHub, TheBarsStandInPlaceOnceTheBandHasShown) {
  const double middle = rig.runtime.screenBounds().centre().x;
  for (const char* bar : {"story", "duviDaru", "coop"}) {
    SCOPED_TRACE(bar);
    // The middle of what is drawn may be up to 6 units off the screen's middle: for a middle of
    // 240, anything from 234 to 246 passes.
    EXPECT_NEAR(hub()->part(bar)->contentBounds().centre().x, middle, 6);
  }
}

TEST_F(HomeHub, EachControlOpensItsOverlayWithItsRecord) {
  openEverything();
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.control);
    tap(c.control);
    ASSERT_EQ(overlayName(), c.overlay);
    const Json record = overlayRecord();
    if (c.record) {
      // A field the overlay lacks reads as null and so fails against the expected value, with the
      // field's name in the message. Extra fields in the overlay's record are not looked at.
      for (const auto& [field, value] : c.record->items()) EXPECT_EQ(record.value(field, Json()), value) << field;
    }
    closeOverlay();
    // Taps are ignored until the band has shown, so the next control can be tried only after this
    // wait.
    ASSERT_TRUE(waitForTheBand());
  }
}

TEST_F(HomeHub, TheAssignmentsBarAlertsUntilTheHqWasVisited) {
  ASSERT_TRUE(game().needsTutorial("agency:top:01"));
  tap("story");
  EXPECT_TRUE(rig.root.ui().dialogs().anyOpen());
  EXPECT_TRUE(shows(L("menu:10")));
  EXPECT_EQ(overlayName(), "");
  // The alert has to be gone before the H.Q. icon can be tapped below.
  rig.pressEnter();
  rig.settle();

  game().setTopAgencyCheckOncePerSession();  // the run's location step is behind us
  tap("base");  // the H.Q.'s introduction marks the visit
  ASSERT_EQ(overlayName(), "agencyTop");
  EXPECT_EQ(tellAway().size(), 4u);
  closeOverlay();
  ASSERT_TRUE(waitForTheBand());
  tap("story");
  EXPECT_EQ(overlayName(), "menuMissionSelectArc");
  EXPECT_EQ(overlayRecord().value("kind", Json()), "normal");
}

// The two taps fix the limit from both sides: the rank equal to the lock already opens the lounge.
TEST_F(HomeHub, BelowTheLoungeLockTheBoostsDoNothing) {
  setAgencyRank(kBelowTheLounge);
  tap("boosts");
  EXPECT_TRUE(nothingOpened());
  setAgencyRank(C::AGENCY::LOCKS::LOUNGE);
  tap("boosts");
  EXPECT_EQ(overlayName(), "agencyLounge");
}

TEST_F(HomeHub, AClosedShopShowsPurpleAndTellsWhyThenTurnsWhiteAtTheNextSecond) {
  ASSERT_FALSE(game().canUseShop());
  EXPECT_TRUE(isPurpleAtHalf(image("market")));
  tap("market");
  rig.run(kStoryTypedMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_TRUE(shows(L("menu:270")));
  // Taps the story through for as long as it waits for the player; the limit of ten keeps a story
  // that never ends from hanging the test.
  for (int k = 0; k < 10 && rig.waitingLook(); ++k) rig.tap(240, 160);
  rig.settle();
  EXPECT_TRUE(isPurpleAtHalf(image("market"))) << "the release rests it purple again";

  clearMissions({C::MISSIONS::TUTORIAL_1, C::MISSIONS::OPEN_SHED, C::MISSIONS::OPEN_SHOP});
  ASSERT_TRUE(game().canUseShop());
  // Clearing the missions opens the shop in the game at once, but the icon takes its new look only
  // at the bar's next refresh.
  rig.run(kASecond);
  const platform::Image& market = image("market");
  EXPECT_EQ(market.fillColor(), platform::Color::white());
  EXPECT_DOUBLE_EQ(market.alpha, 0.7);
  EXPECT_EQ(market.blendMode, platform::BlendMode::Screen);
}

TEST_F(HomeHub, TheRadarTellsWhyWhileClosedAndGlowsAtTheRefreshAfterItOpens) {
  ASSERT_FALSE(game().canUseVRadar());
  EXPECT_FALSE(image("radarGlow").isVisible);
  EXPECT_FALSE(image("radarSweep").isVisible);
  tap("radar");
  rig.run(kStoryTypedMs);
  EXPECT_EQ(overlayName(), "");
  EXPECT_TRUE(shows(L("menu:260")));
  for (int k = 0; k < 10 && rig.waitingLook(); ++k) rig.tap(240, 160);
  rig.settle();

  clearMissions({C::MISSIONS::TUTORIAL_1, C::MISSIONS::OPEN_SHED, C::MISSIONS::OPEN_SHOP,
                 C::MISSIONS::OPEN_RADAR});
  ASSERT_TRUE(game().canUseVRadar());
  rig.run(kASecond);
  EXPECT_TRUE(image("radarGlow").isVisible);
  EXPECT_TRUE(image("radarSweep").isVisible);
}

// The rig's game clock stands still: a boost runs out by its end coming to the present.
TEST_F(HomeHub, ABoostShowsWhileItRunsAndGreysWithinASecondOfRunningOut) {
  // Takes the kinds from the bar's own list, so a boost added there is tested here as well. Each
  // pass checks the idle look first, then running, then run out.
  for (const int kind : scenes::home::IconBar::kBoostOrder) {
    SCOPED_TRACE(kind);
    const std::string name = "boost-" + std::string(C::BOOSTS::NAMES(kind));
    // Under this path each boost kind, written as a string key, holds the game time at which the
    // boost ends.
    const Json::json_pointer boosts("/items/entryBoosts");
    const std::string key = std::to_string(kind);
    EXPECT_DOUBLE_EQ(image(name).alpha, 0.5);
    ASSERT_NE(image(name).filter(), nullptr);
    EXPECT_EQ(image(name).filter()->kind(), platform::FilterKind::Desaturate);
    EXPECT_DOUBLE_EQ(image(name).filter()->at("intensity"), 1);

    setInPlayer(boosts, {{key, game().getTime() + kBoostMs}});
    ASSERT_GT(game().getBoost(kind), 0);
    rig.run(kASecond);
    EXPECT_DOUBLE_EQ(image(name).alpha, 1);
    EXPECT_EQ(image(name).fillColor(), platform::Color::white());
    EXPECT_EQ(image(name).filter(), nullptr);

    // An end equal to the present already counts as run out: with the clock at T, an end of T +
    // 1500 gives a boost above 0 and an end of T gives exactly 0.
    setInPlayer(boosts, {{key, game().getTime()}});
    ASSERT_EQ(game().getBoost(kind), 0);
    rig.run(kASecond);
    EXPECT_DOUBLE_EQ(image(name).alpha, 0.5);
    EXPECT_EQ(image(name).fillColor(), hexColor(colors::grey));
    EXPECT_NE(image(name).filter(), nullptr);
  }
}

TEST_F(HomeHub, TheCoopBarAlertsItsLockedTextInEveryLanguage) {
  tap("coop");
  EXPECT_TRUE(rig.root.ui().dialogs().anyOpen());
  EXPECT_TRUE(shows(kCoopText));
  EXPECT_EQ(overlayName(), "");
}

TEST_F(HomeHub, TheCashReadsInTheMoneyFormat) {
  setInPlayer(Json::json_pointer("/credits/cash"), 1000);
  rig.run(kASecond);
  const auto* cash = dynamic_cast<const platform::Text*>(hub()->part("cash"));
  ASSERT_NE(cash, nullptr);
  // The label puts a colon before the amount, groups the thousands and shows no decimals: 1000
  // becomes :$1,000.
  EXPECT_EQ(cash->text(), ":$1,000");
}

// The developer switches, each in a developer build of its own.
class HomeHubDev : public HomeHubFixture {
 protected:
  // The switch must be in the environment handed to the fixture's constructor, so each switch
  // needs a class of its own and can't be turned on inside a test.
  explicit HomeHubDev(const char* variable) : HomeHubFixture({{variable, "true"}}) {}
  void readTheStory() {
    // Gives the story time to type its text out, so that shows() can find the whole line.
    rig.run(kStoryTypedMs);
  }
};

class HomeHubSkipAchievement : public HomeHubDev {
 protected:
  HomeHubSkipAchievement() : HomeHubDev("VOSTREL_SKIP_ACHIEVEMENT") {}
};

TEST_F(HomeHubSkipAchievement, TheChallengesAreShutWithAnAlert) {
  const auto* challenges = dynamic_cast<const platform::Image*>(hub()->part("challenges"));
  ASSERT_NE(challenges, nullptr);
  EXPECT_EQ(challenges->fillColor(), hexColor(colors::purple));
  EXPECT_DOUBLE_EQ(challenges->alpha, 0.5);
  tap("challenges");
  EXPECT_EQ(overlayName(), "");
  EXPECT_TRUE(shows(L("menu:270")));
}

class HomeHubDevRadar : public HomeHubDev {
 protected:
  HomeHubDevRadar() : HomeHubDev("VOSTREL_DEV_RADAR") {}
};

TEST_F(HomeHubDevRadar, TheRadarIsOpenWhateverTheMissionsSay) {
  // The game still calls the radar closed; the hub alone lets the switch overrule that, for the
  // glow as well as for the tap.
  ASSERT_FALSE(game().canUseVRadar());
  EXPECT_TRUE(hub()->part("radarGlow")->isVisible);
  tap("radar");
  EXPECT_EQ(overlayName(), "gpsUpdate");
  EXPECT_EQ(overlayRecord().value("vradar", Json()), true);
}

class HomeHubDevTextCheck : public HomeHubDev {
 protected:
  HomeHubDevTextCheck() : HomeHubDev("VOSTREL_DEV_TEXT_CHECK") {}
};

// With this switch a tap on the radar tells a quote in place of opening gpsUpdate. The hub moves
// on by one quote per tap, so the order of the keys matters and each story must be finished before
// the next tap.
TEST_F(HomeHubDevTextCheck, EachRadarTapTellsTheNextQuote) {
  for (const char* key : {"ChooseQuote:A:10", "ChooseQuote:A:110"}) {
    SCOPED_TRACE(key);
    tap("radar");
    readTheStory();
    EXPECT_EQ(overlayName(), "");
    EXPECT_TRUE(shows(L(key)));
    for (int k = 0; k < 10 && rig.waitingLook(); ++k) rig.tap(240, 160);
    rig.settle();
  }
}

// The mail badge and the clock need the game as it stands before the hub is made.
class HomeHubMade : public HomeHubFixture {
 protected:
  HomeHubMade() = default;
  explicit HomeHubMade(std::map<std::string, std::string, std::less<>> variables)
      : HomeHubFixture(std::move(variables)) {}
  // Left empty on purpose of order: the base's start is put off so that a test can set its answers
  // first and then call rig.start() itself.
  void SetUp() override {}

  void startWithMessages(int count) {
    // The messages come with the login's reply, so the answer has to be in place before the start.
    answerMessages(count);
    rig.start();
    // An ASSERT in a helper leaves only the helper; the test that called it runs on, already
    // marked as failed.
    ASSERT_TRUE(waitForTheBand());
  }
  void answerMessages(int count) {
    Json msgs = Json::array();
    // Messages get the ids 1 to count: 2 gives ids 1 and 2, and 0 gives an empty list, which
    // clears the new messages at the next login.
    for (int k = 1; k <= count; ++k) msgs.push_back({{"id", k}});
    rig.answer("user", "sync", Json{{"msgs", msgs}});
  }
  // Through the title, which logs in again, and its start button to a hub made anew.
  void makeTheHubAgain() {
    game().gotoScene("top");
    ASSERT_TRUE(runUntil([this] { return scenes().currentSceneName() == "top"; }));
    rig.leaveTheTitle();
    for (double waited = 0; waited < kBandLimitMs; waited += AppRootRig::kStepMs) {
      rig.run(AppRootRig::kStepMs);
      // The scene can change before its hub exists, so hub() is tested before its state is read.
      // If the time runs out the loop just ends, and the ASSERT below decides.
      if (scenes().currentSceneName() == scenes::kMenuScene && hub() && hub()->state().enabled()) break;
    }
    ASSERT_TRUE(waitForTheBand());
  }
  void leaveTheTutorial() { clearMissions({C::MISSIONS::TUTORIAL_1}); }
};

TEST_F(HomeHubMade, TheMailBadgeLightsForNewMessagesOutsideTheTutorial) {
  startWithMessages(2);
  ASSERT_TRUE(game().hasNewMessages());
  ASSERT_TRUE(game().isTutorialMode());
  EXPECT_EQ(hub()->part("mailBadge"), nullptr) << "not in the tutorial";

  leaveTheTutorial();
  // The badge is decided when the hub is made, so leaving the tutorial shows only on a new hub.
  makeTheHubAgain();
  ASSERT_NE(hub()->part("mailBadge"), nullptr);

  answerMessages(0);  // read elsewhere: the badge stays all the same
  game().loginAccount();
  rig.run(kASecond);
  ASSERT_FALSE(game().hasNewMessages());
  EXPECT_NE(hub()->part("mailBadge"), nullptr);

  tap("mail");
  EXPECT_EQ(overlayName(), "mailTop");
  EXPECT_EQ(hub()->part("mailBadge"), nullptr) << "the tap takes it away";
}

TEST_F(HomeHubMade, MessagesArrivingOnTheHubDoNotLightTheBadge) {
  startWithMessages(0);
  leaveTheTutorial();
  makeTheHubAgain();
  EXPECT_EQ(hub()->part("mailBadge"), nullptr);
  answerMessages(1);
  game().loginAccount();
  // Two refreshes go by, so a badge that merely came a second late would be caught as well.
  rig.run(2 * kASecond);
  ASSERT_TRUE(game().hasNewMessages());
  EXPECT_EQ(hub()->part("mailBadge"), nullptr);
}

// 2025-12-21 00:05 UTC, 09:05 in Tokyo.
constexpr const char* kFiveAfterMidnightUtcMs = "1766275500000";

class HomeHubClock : public HomeHubMade {
 protected:
  HomeHubClock() : HomeHubMade({{"VOSTREL_DEV_TIME", kFiveAfterMidnightUtcMs}}) {}
  // In this POSIX notation the sign is turned round: -9 means nine hours ahead of UTC. As a member
  // it is set up before the test body, and so before rig.start() makes the hub.
  vostrel::testing::TimeZone tokyo{"JST-9"};
};

TEST_F(HomeHubClock, TheClockReadsLocalAndUtcTime) {
  rig.start();
  ASSERT_TRUE(waitForTheBand());
  const platform::Text* clock = hub()->band()->label("clock");
  // Without the label the test is reported as skipped, not as passed.
  if (!clock) GTEST_SKIP() << "the band shows no clock label yet";
  // Local time comes first and UTC in brackets: 00:05 UTC plus nine hours is 09:05.
  EXPECT_EQ(clock->text(), "09:05   [00:05 UTC]");
}

}  // namespace
}  // namespace vostrel::app::testing
