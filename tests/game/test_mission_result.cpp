// The mission result on the stepped clock: its one timeline from the build (the cash count, the
// stamps, the health count at W, the experience phase at H, the bars and items a second later,
// the end), what it shows and books after a win, a perfect clear and a failure, the heroes'
// levels and bars, the recruit's alert, and how a tap closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "mission_result_fixture.hpp"
#include "platform/display/color.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kHero = 10;
constexpr int kOtherHero = 20;
constexpr int kRecruit = 40;
constexpr const char* kNextMission = "story.main.1-2";

// Just before and just after a mark: a frame is a millisecond, the margins cover a frame's slack.
constexpr double kBefore = -10;
constexpr double kAfterward = 10;
// Past the position refresh's reads (and its retries when location is off) and the fade.
constexpr double kRefreshedMs = 15000;

Json battleRecord(Json rewards, Json team, bool failure = false, Json mission = Json::object()) {
  return Json{{"rewards", std::move(rewards)},
              {"mission", std::move(mission)},
              {"team", std::move(team)},
              {"failure", failure}};
}

// What a win of heroes 10 and 20 earned: `cash`, a health factor of 1.5, and two skill points
// for hero 10.
Json wonRewards(std::int64_t cash, Json items = Json::array()) {
  return Json{{"cash", cash},
              {"hpRatioXPBonus", 1.5},
              {"hpCurrent", 300},
              {"xp", {{"10", 120}, {"20", 80}}},
              {"xpBoosts", {{"10", 1.54}, {"20", 0.5}}},
              {"xpBefore", {{"10", 0}, {"20", 0}}},
              {"skillPoints", {{"10", 2}}},
              {"items", std::move(items)}};
}

class MissionResult : public MissionResultFixture {
 protected:
  MissionResult() {
    own(kHero, 120);
    own(kOtherHero, 80);
  }
  // Opens after a win of both heroes, the second knocked out when told.
  void openWon(std::int64_t cash, Json items = Json::array(), bool secondKO = true) {
    openResult(battleRecord(wonRewards(cash, std::move(items)),
                            {member(kHero), member(kOtherHero, secondKO)}));
  }
  void runToEnd() { at(live().plan()->schedule.endAt + kAfterward); }
  // The channel the one loop of that cue played on, and whether it has been stopped.
  std::optional<platform::Channel> loopOf(const std::string& cue) const {
    for (const dorvex::PlayedCue& played : audio.played()) {
      if (played.cue == cue && played.loops == -1) return played.channel;
    }
    return std::nullopt;
  }
  bool stopped(platform::Channel channel) const {
    const dorvex::AudioCall call{"stop", std::to_string(channel.number)};
    return std::ranges::find(audio.calls(), call) != audio.calls().end();
  }
};

TEST_F(MissionResult, TheTimelineRunsFromTheBuild) {
  openWon(500, {item(1), item(2), item(3)});
  const overlays::ResultSchedule& marks = live().plan()->schedule;
  ASSERT_EQ(marks.cashCountAt, 1800);
  ASSERT_EQ(marks.endAt, 7300);

  // The cash counts at 1800 over 250 ms, its cue at once and 500 ms later.
  at(1800 + kBefore);
  EXPECT_EQ(live().cashText(), "$0");
  EXPECT_EQ(audio.count("playCash"), 0);
  at(1800 + kAfterward);
  EXPECT_EQ(audio.count("playCash"), 1);
  at(1800 + 250 + kAfterward);
  EXPECT_EQ(live().cashText(), "$500");
  at(2300 + kAfterward);
  EXPECT_EQ(audio.count("playCash"), 2);

  // W = 3300: the health count and its beep loop, which H = 4300 stops.
  at(3300 + kBefore);
  EXPECT_EQ(audio.count("playBeep1"), 0);
  EXPECT_EQ(live().healthPanel()->text(), "Health Bonus: +0% XP");
  at(3300 + kAfterward);
  const std::optional<platform::Channel> beep = loopOf("playBeep1");
  ASSERT_TRUE(beep);
  at(4300 + kBefore);
  EXPECT_FALSE(stopped(*beep));
  EXPECT_EQ(audio.count("playBeep2"), 0);
  at(4300 + kAfterward);
  EXPECT_EQ(live().healthPanel()->text(), "Health Bonus: +150% XP");
  EXPECT_TRUE(stopped(*beep));
  EXPECT_EQ(audio.count("playBeep2"), 2) << "one loop per hero at H";

  // The knocked-out hero's stamp: its mark 3100, in from 5600, its cue at 5850.
  EXPECT_EQ(row(0).stampAlpha(), std::nullopt);
  at(5600 + kBefore);
  EXPECT_EQ(row(1).stampAlpha(), 0);
  at(5600 + 100);
  EXPECT_GT(row(1).stampAlpha().value_or(0), 0);
  at(5850 + kBefore);
  EXPECT_EQ(audio.count("playBoostMiss"), 0);
  at(5850 + kAfterward);
  EXPECT_EQ(audio.count("playBoostMiss"), 1);

  // The items phase began at 5300 and booked the three items then.
  ASSERT_NE(live().items(), nullptr);
  EXPECT_EQ(live().items()->count(), 3U);
  EXPECT_EQ(itemsHeld(), 3U);

  at(7300 + kBefore);
  EXPECT_FALSE(live().isDone());
  EXPECT_EQ(live().tapSign(), nullptr);
  at(7300 + kAfterward);
  EXPECT_TRUE(live().isDone());
  EXPECT_NE(live().tapSign(), nullptr);
}

TEST_F(MissionResult, TheItemsComeAndAreBookedOnlyAtTheirPhase) {
  openWon(500, {item(1), item(2), item(3)});
  at(5300 + kBefore);
  EXPECT_EQ(live().items(), nullptr);
  EXPECT_EQ(itemsHeld(), 0U);
  at(5300 + kAfterward);
  ASSERT_NE(live().items(), nullptr);
  EXPECT_EQ(itemsHeld(), 3U);
}

// A win without cash counts nothing: the health count takes the first mark, and each stamp
// moves it 200 ms on.
TEST_F(MissionResult, AWinWithoutCashCountsNothing) {
  struct Case {
    const char* name;
    bool secondKO;
    double w;
  };
  for (const Case& c : {Case{"no hero knocked out", false, 1800}, Case{"one knocked out", true, 2000}}) {
    SCOPED_TRACE(c.name);
    audio.clear();
    openWon(0, Json::array(), c.secondKO);
    at(c.w + kBefore);
    EXPECT_FALSE(loopOf("playBeep1"));
    at(c.w + kAfterward);
    EXPECT_TRUE(loopOf("playBeep1")) << "the health count starts at W";
    runToEnd();
    EXPECT_EQ(live().cashText(), "$0");
    EXPECT_EQ(audio.count("playCash"), 0);
    EXPECT_EQ(live().plan()->schedule.endAt, c.w + 1000 + 1500) << "no items: 1500 ms after H";
    EXPECT_TRUE(live().isDone());
    tapAside();
    run(kClosedMs);
    ASSERT_EQ(result(), nullptr);
  }
}

// The tripler triples the credit, booked before anything moves; the label shows what was earned.
TEST_F(MissionResult, TheTriplerCreditsThreeTimesAtTheBuild) {
  heroes.setPlayer({{"credits", {{"cash", 200}, {"featureCashTripler", true}}}});
  own(kHero, 120);
  own(kOtherHero, 80);
  openWon(1000);
  EXPECT_EQ(heroes.getCash(), 3200);
  EXPECT_EQ(live().cashText(), "$0");
  at(3000);
  EXPECT_EQ(live().cashText(), "$1,000");
  runToEnd();
  EXPECT_EQ(heroes.getCash(), 3200) << "credited once";
}

// The bar moves within the level reached at H + 1000; a level gained, however many, fills it
// once, bursts once and shows the new level straight away (the short form at the top).
TEST_F(MissionResult, TheBarShowsTheLevelReached) {
  struct Case {
    const char* name;
    std::int64_t before, stored;
    const char* labelBefore;
    const char* labelAfter;
    int levelUps;
    double endRatio;
    std::int64_t storedAfter;
  };
  const Case cases[] = {
      {"within a level", 110, 150, "Level: 2", "Level: 2", 0, 0.5, 150},
      {"two levels gained", 150, 420, "Level: 2", "Level:  5", 1, 0.2, 420},
      {"up to the top level", levelStart(99) + 50, levelStart(100) + 150, "Level: 99",
       "Level: Max", 1, 0, levelStart(100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.clear();
    own(kHero, c.stored);
    openResult(battleRecord(Json{{"cash", 0},
                                 {"hpRatioXPBonus", 1},
                                 {"hpCurrent", 100},
                                 {"xp", {{"10", c.stored - c.before}}},
                                 {"xpBefore", {{"10", c.before}}}},
                            {member(kHero)}));
    EXPECT_EQ(storedXp(kHero), c.storedAfter) << "experience capped at the top level's start";
    EXPECT_EQ(row(0).levelText(), c.labelBefore);
    const double bars = live().plan()->schedule.barsAt;
    const double startRatio = row(0).barRatio();
    at(bars + 470);
    if (c.levelUps > 0) {
      EXPECT_GT(row(0).barRatio(), 0.9) << "the fill before the level-up";
    }
    at(bars + 490);
    EXPECT_EQ(row(0).levelText(), c.labelBefore);
    at(bars + 510);
    EXPECT_EQ(row(0).levelText(), c.labelAfter);
    if (c.levelUps > 0) {
      EXPECT_LT(row(0).barRatio(), 0.01) << "dropped to empty";
    }
    // The refill after a level-up may outlast the sequence: wait for it.
    at(bars + 1100);
    EXPECT_NEAR(row(0).barRatio(), std::max(c.endRatio, 0.01 / 60), 1e-6);
    EXPECT_EQ(row(0).levelUpsShown(), c.levelUps);
    EXPECT_EQ(audio.count("playBoostPerfect"), c.levelUps);
    if (c.levelUps == 0) {
      EXPECT_LT(startRatio, row(0).barRatio());
    }
    tapAside();
    run(kClosedMs);
    ASSERT_EQ(result(), nullptr);
  }
}

// A perfect clear shows its banner from the start, fills the bar and runs the flourish at H.
TEST_F(MissionResult, APerfectClearHasItsBannerAndFlourish) {
  struct Case {
    double factor;
    bool banner;
    double barRatio;
    const char* textAtEnd;
    int flourishCues;
  };
  for (const Case& c : {Case{2, true, 1, "Health Bonus: +200% XP", 1},
                        Case{1.5, false, 0.5, "Health Bonus: +150% XP", 0}}) {
    SCOPED_TRACE(c.factor);
    audio.clear();
    openResult(battleRecord(Json{{"cash", 0}, {"hpRatioXPBonus", c.factor}, {"hpCurrent", 400}},
                            {member(kHero)}));
    EXPECT_EQ(live().healthPanel()->banner() != nullptr, c.banner);
    const overlays::ResultSchedule& marks = live().plan()->schedule;
    at(marks.heroesAt + kBefore);
    EXPECT_EQ(audio.count("playBoostGreat"), 0);
    at(marks.heroesAt + kAfterward);
    EXPECT_NEAR(live().healthPanel()->barRatio(), c.barRatio, 1e-6);
    at(marks.heroesAt + 330);
    if (c.banner) {
      EXPECT_GT(live().healthPanel()->banner()->xScale, 1) << "swelling";
    }
    at(marks.heroesAt + 600);
    EXPECT_EQ(audio.count("playBoostGreat"), c.flourishCues);
    EXPECT_EQ(live().healthPanel()->text(), c.textAtEnd);
    runToEnd();
    if (c.banner) {
      EXPECT_EQ(live().healthPanel()->banner()->xScale, 1) << "settled back";
    }
    tapAside();
    run(kClosedMs);
    ASSERT_EQ(result(), nullptr);
  }
}

// A factor of 1.1 shows 110 %, as the battle applied it, not the 111 a bare ceiling gives.
TEST_F(MissionResult, AFactorOfOnePointOneShowsOneHundredAndTen) {
  openResult(battleRecord(Json{{"cash", 0},
                               {"hpRatioXPBonus", 1.1},
                               {"hpCurrent", 250},
                               {"xp", {{"10", 50}}},
                               {"xpBoosts", {{"10", 1.1}}}},
                          {member(kHero)}));
  ASSERT_EQ(live().plan()->trainingBonus, 0);
  EXPECT_EQ(row(0).multiplierText(), "x0%");
  runToEnd();
  EXPECT_EQ(live().healthPanel()->text(), "Health Bonus: +110% XP");
  EXPECT_EQ(row(0).multiplierText(), "x110%");
  EXPECT_EQ(row(0).xpText(), "50");
}

TEST_F(MissionResult, AFailureShowsHalfOnEveryHeroAndNothingEarned) {
  openResult(battleRecord(Json{{"cash", 0},
                               {"hpRatioXPBonus", 0},
                               {"hpCurrent", 0},
                               {"xp", {{"10", 40}, {"20", 30}}},
                               {"xpBoosts", {{"10", 0.5}, {"20", 0.5}}},
                               {"skillPoints", Json::object()},
                               {"items", Json::array()}},
                          {member(kHero), member(kOtherHero, true)}, true));
  EXPECT_EQ(live().titleColor(), hexColor(colors::red));
  EXPECT_EQ(live().cashText(), "$0");
  EXPECT_EQ(live().cashColor(), hexColor(colors::grey));
  EXPECT_DOUBLE_EQ(live().cashAlpha(), 0.5);
  ASSERT_EQ(live().rowCount(), 2U);
  for (std::size_t hero = 0; hero < 2; ++hero) {
    EXPECT_TRUE(row(hero).stampAlpha().has_value()) << hero;
    EXPECT_EQ(row(hero).multiplierColor(), hexColor(colors::red)) << hero;
    EXPECT_EQ(row(hero).skillIconCount(), 0U) << hero;
  }
  EXPECT_FALSE(row(0).greyed()) << "only a knocked-out hero is grey";
  EXPECT_TRUE(row(1).greyed());
  at(1600);
  EXPECT_EQ(live().titleText(), "MISSION FAILED");
  // Both stamps (1800, 2000) before W = 2200; no beep loop while the count runs at 0 HP.
  at(2200 + 500);
  EXPECT_EQ(live().healthPanel()->text(), "Health Bonus: +0% XP");
  runToEnd();
  EXPECT_EQ(live().healthPanel()->text(), "Health Bonus: +0% XP");
  EXPECT_LT(live().healthPanel()->barRatio(), 0.01);
  for (std::size_t hero = 0; hero < 2; ++hero) EXPECT_EQ(row(hero).multiplierText(), "x50%");
  EXPECT_FALSE(loopOf("playBeep1"));
  EXPECT_EQ(audio.count("playCash"), 0);
  at(2000 + 2750 + kAfterward);
  EXPECT_EQ(audio.count("playBoostMiss"), 2) << "the last stamp's cue comes after the end";
  ASSERT_NE(live().items(), nullptr);
  EXPECT_EQ(live().items()->count(), 0U);
  EXPECT_EQ(itemsHeld(), 0U);
}

// Without a forced next mission the close refreshes the position first, and closes whatever the
// refresh answers, a failed one too.
TEST_F(MissionResult, TheCloseGoesThroughThePositionRefresh) {
  for (const bool available : {false, true}) {
    SCOPED_TRACE(available ? "a fix" : "location off");
    answers.clear();
    location.setAvailable(available);
    openResult(battleRecord(Json{{"cash", 0}, {"hpRatioXPBonus", 0}, {"hpCurrent", 0}},
                            {member(kHero)}, true));
    runToEnd();
    ASSERT_TRUE(live().isDone());
    EXPECT_FALSE(heroes.getLastGeoPosition().lat);
    tapAside();
    EXPECT_FALSE(live().isDone()) << "the tap cleared it";
    run(kRefreshedMs);
    EXPECT_EQ(result(), nullptr);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], Json::array({false}));
    EXPECT_EQ(heroes.getLastGeoPosition().lat.has_value(), available) << "the position was read";
  }
}

// A forced next mission closes at once with it, without reading the position.
TEST_F(MissionResult, AForcedNextMissionClosesAtOnce) {
  openResult(battleRecord(wonRewards(0), {member(kHero)}, false,
                          Json{{"forceNextMission", kNextMission}}));
  runToEnd();
  tapAside();
  run(kClosedMs);
  EXPECT_EQ(result(), nullptr);
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_EQ(answers[0], Json::array({kNextMission}));
  EXPECT_FALSE(heroes.getLastGeoPosition().lat) << "no position refresh";
}

// Nothing closes the screen before its sequence has ended: not a tap, not the back key, not
// doCancel; afterwards one tap, or doCancel, closes it and the opener hears once.
TEST_F(MissionResult, OnlyATapAfterTheSequenceCloses) {
  openWon(500);
  at(3000);
  tapAside();
  live().doCancel();
  pressKey("back");
  at(live().plan()->schedule.endAt + kBefore);
  tapAside();
  pressKey("back");
  EXPECT_FALSE(live().isDone());
  runToEnd();
  ASSERT_TRUE(live().isDone()) << "the early taps did not spend the close";
  pressKey("back");
  run(kClosedMs);
  ASSERT_NE(result(), nullptr) << "the back key does nothing";
  live().doCancel();
  tapAside();  // during the fade: the screen has already answered
  run(kRefreshedMs);
  EXPECT_EQ(result(), nullptr);
  EXPECT_EQ(completions, 1);
}

// The recruit is stored at the build; at the end its alert comes with the tap sign, and while
// it is up only a tap on it counts, closing it alone.
TEST_F(MissionResult, ARecruitIsWelcomedAtTheEnd) {
  const Json recruit{{"charId", kRecruit}, {"xp", 0},    {"sp", 0},
                     {"skillRanks", {0, 0, 0, 0, 0}}, {"slots", 0}, {"items", Json::array()}};
  Json rewards = wonRewards(0);
  rewards["character"] = recruit;
  openResult(battleRecord(rewards, {member(kHero), {{"charId", kRecruit}, {"isGuest", true}}}));
  EXPECT_TRUE(heroes.getCharacter(kRecruit).has_value()) << "stored at the build";
  EXPECT_EQ(live().rowCount(), 2U) << "the recruited guest is shown";
  at(live().plan()->schedule.endAt + kBefore);
  EXPECT_EQ(live().recruitAlert(), nullptr);
  runToEnd();
  ASSERT_NE(live().recruitAlert(), nullptr);
  EXPECT_NE(live().tapSign(), nullptr);
  EXPECT_EQ(textsUnder(*live().recruitAlert()).front(), "Name:40 has joined your agency");

  tapAside();  // beside the alert
  run(kClosedMs);
  ASSERT_NE(result(), nullptr);
  ASSERT_TRUE(live().alertUp());
  tap(*live().recruitAlert());
  run(kClosedMs);
  ASSERT_NE(result(), nullptr) << "the alert's tap closes only the alert";
  EXPECT_FALSE(live().alertUp());
  EXPECT_EQ(completions, 0);
  tapAside();
  run(kRefreshedMs);
  EXPECT_EQ(result(), nullptr);
  EXPECT_EQ(completions, 1);
}

// A finger on an item shows its tool tip until it lifts; the item's touch never closes the
// screen.
TEST_F(MissionResult, AnItemsToolTipNeverClosesTheScreen) {
  openWon(0, {item(7)});
  runToEnd();
  const platform::Group& shown = *live().items()->item(0);
  touchDown(shown);
  EXPECT_TRUE(live().items()->toolTipShown());
  touchUp(shown);
  EXPECT_FALSE(live().items()->toolTipShown());
  run(kClosedMs);
  EXPECT_NE(result(), nullptr);
  EXPECT_TRUE(live().isDone());
}

// Left, the screen asks for the banner ad under its name.
TEST_F(MissionResult, LeavingShowsTheBannerAd) {
  heroes.updateMissionsProgress("story.main.1-1", true, false);  // no ads in the tutorial
  openWon(0);
  runToEnd();
  tapAside();
  run(kRefreshedMs);
  ASSERT_EQ(result(), nullptr);
  EXPECT_EQ(ads.calls(), std::vector<std::string>{"showBanner missionResult"});
}

}  // namespace
}  // namespace vostrel::testing
