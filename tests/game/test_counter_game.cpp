// The counter game as the battle opens it: the intro, the crossing, the one tap and the one
// answer, in both modes, over the fake battle on the stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "counter_game_fixture.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class CounterGame : public CounterGameFixture {
 protected:
  // The newest shown on the stage of the kind, if any.
  template <class Shown>
  Shown* onStage() {
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      if (auto* shown = dynamic_cast<Shown*>(&rt.stage().child(i))) return shown;
    }
    return findIn<Shown>(liveCounter().view());
  }
  template <class Shown>
  static Shown* findIn(platform::Group& group) {
    for (std::size_t i = group.numChildren(); i-- > 0;) {
      if (auto* shown = dynamic_cast<Shown*>(&group.child(i))) return shown;
    }
    return nullptr;
  }
  void touchStory(fx::StoryGroup& story) {
    for (const platform::TouchPhase phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
      story.touch.emit(platform::TouchEvent{phase, kFinger, 240, 160, 240, 160, rt.now(), &story});
    }
  }

  std::ptrdiff_t count(const std::vector<std::string>& lines, const std::string& words) {
    return std::ranges::count_if(lines, [&](const std::string& line) {
      return line.find(words) != std::string::npos;
    });
  }
};

// No tap: the portrait crosses and the no-tap value answers, with no duel.
TEST_F(CounterGame, NoTapAnswersTheNoTapValueOfTheMode) {
  for (const auto& [action, expected] : {std::pair{attackAction(100), "weak"},
                                          std::pair{defenceAction(100), "fail"}}) {
    SCOPED_TRACE(expected);
    answers.clear();
    completions = 0;
    openArmed(action);
    runUntilAnswered();
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(answered(), (Json{{"blockRatio", expected}, {"counterRatio", 0}}));
    settle();
  }
}

struct TapCase {
  const char* label;
  bool defence;
  double markerX;
  Json blockRatio;
  int counterRatio = 0;
};

class CounterGameTap : public CounterGame, public ::testing::WithParamInterface<TapCase> {};

// With K 100 the marker's place at the tap decides the record (each worked by hand from the
// rules: d from the icon at 68 or 425, then the share rounded to a multiple of 5).
TEST_P(CounterGameTap, TheMarkersPlaceAtTheTapDecides) {
  const TapCase& c = GetParam();
  openArmed(c.defence ? defenceAction(100) : attackAction(100));
  tapWithTheMarkerAt(c.markerX);
  runUntilAnswered();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered(), (Json{{"blockRatio", c.blockRatio}, {"counterRatio", c.counterRatio}}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, CounterGameTap,
    ::testing::Values(
        TapCase{"defenceHalfwayBlocksAQuarter", true, 68 + 51.5, 0.25},
        TapCase{"defenceAtTheReachBlocksTheLeast", true, 68 + 100, 0.05},
        TapCase{"defenceBeyondTheReachIsTooEarly", true, 68 + 100.5, 0},
        TapCase{"defenceJustOutsideThePerfectBlocksHalf", true, 68 + 4.5, 0.5},
        TapCase{"defencePastTheIconStillScores", true, 40, 0.4},
        // Untapped at danger 0 the computer pushes once a second: 50 - 5 x 2.
        TapCase{"defencePerfectGoesToTheDuel", true, 68 + 4, 0.9, 40},
        TapCase{"defenceAtTheLimitLineIsLate", true, 34, "fail"},
        TapCase{"defenceBeyondTheFarEdgeIsSpent", true, -1, "fail"},
        TapCase{"attackAtTheReachPiercesTheLeast", false, 425 - 100, -0.05},
        TapCase{"attackBeyondTheReachIsTooEarly", false, 425 - 101, 0},
        TapCase{"attackJustOutsideThePerfectPiercesMost", false, 425 - 10.5, -0.25},
        TapCase{"attackPerfectIsCritical", false, 425 - 10, "critical"},
        TapCase{"attackPastTheIconStillScores", false, 440, -0.25},
        TapCase{"attackAtTheLimitIsWeak", false, 451, "weak"},
        TapCase{"attackBeyondTheFarEdgeIsSpent", false, 481, "weak"}),
    [](const ::testing::TestParamInfo<TapCase>& shown) { return std::string(shown.param.label); });

// A scoring defence tap holds the portrait where it is; a scoring attack tap lets it run on.
TEST_F(CounterGame, OnlyAScoringDefenceTapStopsTheCrossing) {
  for (const bool defence : {true, false}) {
    SCOPED_TRACE(defence ? "defence" : "attack");
    answers.clear();
    completions = 0;
    openArmed(defence ? defenceAction(100, 2000) : attackAction(100, 2000));
    tapWithTheMarkerAt(defence ? 68 + 50 : 425 - 50);
    const double x = liveCounter().cutin().portrait()->x;
    run(10 * kFrameMs);
    if (defence) {
      EXPECT_DOUBLE_EQ(liveCounter().cutin().portrait()->x, x);
    } else {
      EXPECT_GT(liveCounter().cutin().portrait()->x, x);
    }
    runUntilAnswered();
    EXPECT_EQ(completions, 1);
    settle();
  }
}

// The one tap is taken once: a second touch, even on the icon, changes nothing and logs
// nothing; touches before the crossing starts do nothing at all.
TEST_F(CounterGame, OneTapOnlyAndNoneBeforeTheCrossing) {
  platform::testing::LogCapture info("INFO");
  counterTutorialsSeen();
  openCounterGame(attackAction(100));
  tapTheScreen();  // the intro is still sliding
  EXPECT_EQ(count(info.lines, "shieldBreak touch!"), 0);
  runUntilArmed();
  tapWithTheMarkerAt(425 - 101);
  tapWithTheMarkerAt(425);
  EXPECT_EQ(count(info.lines, "shieldBreak touch!"), 1);
  runUntilAnswered();
  EXPECT_EQ(answered(), (Json{{"blockRatio", 0}, {"counterRatio", 0}}));
}

// A defender out of combat cannot defend: every touch is refused and the play ends "fail".
TEST_F(CounterGame, AnOutOfCombatDefenderFailsWhateverItTaps) {
  platform::testing::LogCapture info("INFO");
  heroUnit().answers.isOutOfCombat = true;
  openArmed(defenceAction(100));
  tapWithTheMarkerAt(68);
  tapWithTheMarkerAt(68 + 50);
  EXPECT_EQ(count(info.lines, "counterGame touch!"), 0);
  runUntilAnswered();
  EXPECT_EQ(answered(), (Json{{"blockRatio", "fail"}, {"counterRatio", 0}}));
}

// The crossing runs 1000 + speedK + SLOW ms; the first tutorial of a mode slows it to 3000.
TEST_F(CounterGame, TheCrossingTakesSpeedKAndSlow) {
  counterTutorialsSeen();
  openCounterGame(attackAction(100, 700), 300);
  runUntilArmed();
  EXPECT_DOUBLE_EQ(play().crossing().durationMs, 2000);
}

// Until the player first scores in defence, the intro ends in the narration and then the arrow
// at the icon; only once both are dismissed does the slow crossing start.
TEST_F(CounterGame, TheFirstDefenceTutorialWaitsForTheNarrationAndTheArrow) {
  openCounterGame(defenceAction(100));
  run(kStoryInMs);
  fx::StoryGroup* story = onStage<fx::StoryGroup>();
  ASSERT_NE(story, nullptr) << "the defender tells the narration";
  EXPECT_FALSE(play().armed());
  touchStory(*story);
  run(kStoryInMs);
  fx::ArrowGroup* arrow = onStage<fx::ArrowGroup>();
  ASSERT_NE(arrow, nullptr) << "the arrow points at the icon";
  EXPECT_FALSE(play().armed());
  tapTheScreen();
  run(kStoryInMs);
  ASSERT_TRUE(play().armed());
  EXPECT_EQ(play().crossing(), (overlays::CounterCrossing{400, 3000, overlays::CrossingEase::SineIn}));
  EXPECT_TRUE(game.needsTutorial("rules:counter:01")) << "set only by a scoring tap";
}

// What the game cannot play closes at once with {0, 0}, saying so.
TEST_F(CounterGame, AnAttackItCannotPlayClosesAtOnceWithNothing) {
  const Json unknownTarget = {{"source", kCounterHero}, {"target", 99}, {"speedK", 0}, {"attackK", 100}};
  for (const Json& action : {unknownTarget, Json::object(), Json("attack")}) {
    SCOPED_TRACE(action.dump());
    platform::testing::LogCapture warn("WARN");
    answers.clear();
    completions = 0;
    openCounterGame(action);
    run(kCloseLimitMs);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(answered(), (Json{{"blockRatio", 0}, {"counterRatio", 0}}));
    EXPECT_EQ(count(warn.lines, "missionCountergame"), 1);
  }
}

// A missing or non-numeric speedK or factor counts as 0, with a warning: the least reach and
// the plain crossing.
TEST_F(CounterGame, BadNumbersCountAsZeroWithAWarning) {
  platform::testing::LogCapture warn("WARN");
  counterTutorialsSeen();
  openCounterGame({{"source", kCounterHero}, {"target", kCounterEnemy}, {"speedK", "fast"}, {"attackK", nullptr}});
  runUntilArmed();
  EXPECT_EQ(play().factor(), 35);
  EXPECT_DOUBLE_EQ(play().crossing().durationMs, 1000);
  EXPECT_EQ(count(warn.lines, "speedK"), 1);
  EXPECT_EQ(count(warn.lines, "attackK"), 1);
}

}  // namespace
}  // namespace vostrel::testing
