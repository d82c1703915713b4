// How play in the attack mini-game ends, as the overlay plays it out: the record each end
// answers with, the rows of skills not activated dimming, the closing steps (the first lift
// from 100 ms on, or by themselves after 3 s unless a finger holds them), doCancel, and the two
// once-only story bits.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/defines_core.hpp"
#include "fx/story_bit.hpp"
#include "minigame_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;

class MinigameEnd : public MinigameFixture {
 protected:
  // Frames until the closing steps take touches.
  void runUntilTouchesTaken() { run(overlays::kTouchesTakenAfterMs + kStepMs); }
  // A blade's red flash takes every touch for about 400 ms.
  void runPastTheRedFlash() { run(kRedFlashMs); }

  // The story bit on the stage, if one is shown.
  fx::StoryGroup* story() {
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      if (auto* shown = dynamic_cast<fx::StoryGroup*>(&rt.stage().child(i))) return shown;
    }
    return nullptr;
  }
  // The player's tap on the story bit once it has come in, which dismisses its one line.
  void tapStory() {
    run(kStoryInMs);
    fx::StoryGroup* shown = story();
    ASSERT_NE(shown, nullptr);
    for (const platform::TouchPhase phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
      shown->touch.emit(platform::TouchEvent{phase, kFinger, kCentreX, kCentreY, kCentreX,
                                             kCentreY, rt.now(), shown});
    }
    run(kStoryGoneMs);
  }
  const Json& record() const { return answers.at(0).at(0); }

  static constexpr double kCentreX = 240, kCentreY = 160;
  static constexpr double kRedFlashMs = 500;
  static constexpr double kStoryInMs = 1000, kStoryGoneMs = 1000;
  static constexpr platform::TouchId kFinger = 1;
  static constexpr int kFullSeconds = 5;
};

struct EndCase {
  const char* label;
  std::size_t spheres;  // of the attack, all of kind attack
  std::size_t taken;
  // How play ends once `taken` are: nothing (the take of the last ends it), a lift, the
  // clock running out, or a blade.
  enum class Then { Nothing, Lift, TimeUp, Blade } then;
  bool isMiss, isTimesUp, isExcellent;
  std::optional<int> teamSync;  // none: the record holds no teamSync
  int touchScore;
};

class MinigameEndRecord : public MinigameEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MinigameEndRecord, EachEndAnswersWithItsFlagsAndTeamSync) {
  const EndCase& c = GetParam();
  boosts({{ATTACK, static_cast<int>(c.spheres)}});
  heroUnit().answers.minigameTime = kFullSeconds;
  if (c.then == EndCase::Then::Blade) targetUnit().answers.dangerRating = 1;
  openAndPlay();
  takeFirst(c.taken);
  switch (c.then) {
    case EndCase::Then::Nothing: break;
    case EndCase::Then::Lift: tapAside(); break;
    case EndCase::Then::TimeUp: runTheClockOut(); break;
    case EndCase::Then::Blade: strokeIntoTheBlade(); break;
  }
  ASSERT_FALSE(playing()) << "play has ended";
  EXPECT_EQ(completions, 0) << "the results wait for the closing";
  runPastTheClose();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(record().value("isMiss", !c.isMiss), c.isMiss);
  EXPECT_EQ(record().value("isTimesUp", !c.isTimesUp), c.isTimesUp);
  EXPECT_EQ(record().value("isExcellent", !c.isExcellent), c.isExcellent);
  if (c.teamSync) {
    EXPECT_EQ(record().value("teamSync", -1), *c.teamSync);
  } else {
    EXPECT_FALSE(record().contains("teamSync")) << record().dump();
  }
  EXPECT_EQ(record().value("touchScore", -1), c.touchScore);
  if (c.isTimesUp) {
    EXPECT_EQ(record().value("remainTime", -1), 0);
  }
}

// Chain points of one kind taken in a row: 10, 15, 20, ...
constexpr int kChainOfTwo = 10 + 15, kChainOfThree = kChainOfTwo + 20;
constexpr int kChainOfFive = kChainOfThree + 25 + 30;

INSTANTIATE_TEST_SUITE_P(
    Ends, MinigameEndRecord,
    ::testing::Values(
        EndCase{"TimeUpWithNothingTaken", 3, 0, EndCase::Then::TimeUp, true, true, false, {}, 0},
        EndCase{"BladeAfterThree", 4, 3, EndCase::Then::Blade, true, false, false, {}, kChainOfThree},
        EndCase{"LiftAfterThree", 4, 3, EndCase::Then::Lift, false, false, false, 3, kChainOfThree},
        EndCase{"TimeUpAfterTwo", 4, 2, EndCase::Then::TimeUp, false, true, false, 2, kChainOfTwo},
        EndCase{"ExcellentWithFive", 5, 5, EndCase::Then::Nothing, false, false, true, 10, kChainOfFive}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.label); });

TEST_F(MinigameEnd, NoClockModeKeepsTheFullTimeAsTheTimeLeft) {
  boosts({{ATTACK, 2}});
  heroUnit().answers.minigameTime = kFullSeconds;
  openAndPlay(true);
  run(kFullSeconds * 1000 + 500);
  ASSERT_TRUE(playing()) << "no clock runs out";
  takeFirst(1);
  tapAside();
  runPastTheClose();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(record().value("remainTime", 0), kFullSeconds * 1000);
}

// The rows of skills not activated dim once play has ended; after a blade the combos are gone
// and no row dims.
TEST_F(MinigameEnd, TheRowsOfSkillsNotActivatedDim) {
  const auto rowAlphas = [this] {
    std::vector<double> alphas;
    for (const overlays::FieldSkillRow& row : liveMinigame().field().skillRows()) {
      alphas.push_back(row.group ? row.group->alpha : -1);
    }
    return alphas;
  };
  const std::vector<overlays::AttackSkillView> skills = {
      {.id = 1, .name = "Twin Strike", .description = "", .rank = 1, .combo = {ATTACK, ATTACK}},
      {.id = 2, .name = "Guard Break", .description = "", .rank = 1, .combo = {DEFENSE}}};
  struct Row {
    const char* label;
    bool blade;
    std::vector<double> alphas;
  };
  for (const Row& row : {Row{"lift after the first skill", false, {1, 0.3}},
                         Row{"blade after the first skill", true, {1, 1}}}) {
    SCOPED_TRACE(row.label);
    heroUnit().answers.attackSkills = skills;
    boosts({{ATTACK, 3}});
    targetUnit().answers.dangerRating = row.blade ? 1 : 0;
    openAndPlay();
    takeFirst(2);  // the first skill's combo
    ASSERT_EQ(play().skillCombos().used().size(), 1u);
    if (row.blade) {
      strokeIntoTheBlade();
    } else {
      tapAside();
    }
    ASSERT_FALSE(playing());
    EXPECT_EQ(rowAlphas(), row.alphas);
    runPastTheClose();
  }
  EXPECT_EQ(completions, 2);
}

// --- the closing steps, on the stepped clock

class MinigameEndClosing : public MinigameEnd {
 protected:
  // Play ended by a blade, so no lift of the finger that played comes after it.
  void endByABlade() {
    boosts({{ATTACK, 2}});
    targetUnit().answers.dangerRating = 1;
    openAndPlay();
    takeFirst(1);
    strokeIntoTheBlade();
    ASSERT_FALSE(playing());
    ASSERT_TRUE(liveMinigame().closing().begun());
  }
};

TEST_F(MinigameEndClosing, WithoutATouchTheResultsCloseByThemselvesAfterThreeSeconds) {
  endByABlade();
  run(overlays::kClosesByItselfAfterMs - kStepMs);
  ASSERT_NE(minigame(), nullptr);
  EXPECT_FALSE(liveMinigame().closing().closed());
  run(kStepMs);
  EXPECT_EQ(minigame(), nullptr) << "closing";
  run(kAnswerFadeMs);
  EXPECT_EQ(completions, 1);
}

TEST_F(MinigameEndClosing, AFingerMovedAfterTheEndHoldsTheResultsUntilItIsLifted) {
  endByABlade();
  runPastTheRedFlash();
  fingerDown({100, 100});
  fingerMove({120, 100});
  run(2 * overlays::kClosesByItselfAfterMs);
  EXPECT_EQ(completions, 0) << "held open";
  ASSERT_NE(minigame(), nullptr);
  EXPECT_TRUE(liveMinigame().closing().holding());
  fingerUp({120, 100});
  run(kAnswerFadeMs);
  EXPECT_EQ(completions, 1);
}

TEST_F(MinigameEndClosing, ALiftBeforeTheClosingTakesTouchesDoesNothing) {
  endByABlade();
  tapAside();
  EXPECT_FALSE(liveMinigame().closing().closed());
  runUntilTouchesTaken();
  EXPECT_FALSE(liveMinigame().closing().closed()) << "that lift is gone";
  runPastTheClose();
  EXPECT_EQ(completions, 1) << "the timer closes them";
}

TEST_F(MinigameEndClosing, DoCancelClosesOnceAndTheLateTimerDeliversNothingMore) {
  endByABlade();
  liveMinigame().doCancel();
  EXPECT_FALSE(liveMinigame().closing().closed()) << "before 100 ms it is no lift either";
  runUntilTouchesTaken();
  liveMinigame().doCancel();
  ASSERT_TRUE(liveMinigame().closing().closed());
  liveMinigame().doCancel();
  run(2 * overlays::kClosesByItselfAfterMs);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(record().value("isMiss", false));
}

// The record is taken at the closing: the values play ended with.
TEST_F(MinigameEndClosing, TheRecordIsThePlaysAtTheClose) {
  endByABlade();
  const Json atTheEnd = play().record();
  runPastTheRedFlash();
  tapAside();
  run(kAnswerFadeMs);
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(record(), atTheEnd);
}

// --- the once-only story bits

TEST_F(MinigameEnd, TheFirstPlaysStoryBitShowsOnceAndTheClosingWaitsForIt) {
  game.setTutorial("rules:attack:02", true);
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "first play" : "second play");
    const int before = completions;
    boosts({{ATTACK, 2}});
    openAndPlay();
    takeFirst(1);
    tapAside();
    if (first) {
      ASSERT_NE(story(), nullptr) << "missionMinigame:10 is told";
      run(2 * overlays::kClosesByItselfAfterMs);
      EXPECT_EQ(completions, before) << "the closing steps wait for the story";
      EXPECT_FALSE(liveMinigame().closing().begun());
      tapStory();
      EXPECT_TRUE(liveMinigame().closing().begun());
    } else {
      EXPECT_EQ(story(), nullptr);
    }
    runPastTheClose();
    EXPECT_EQ(completions, before + 1);
  }
  EXPECT_FALSE(game.needsTutorial("rules:minigame:10"));
}

TEST_F(MinigameEnd, TheExcellentStoryBitComesOnlyAfterAnExcellentOnceTheLeaderSkillIsSeen) {
  struct Row {
    const char* label;
    std::size_t taken;  // of two
    bool shown;
  };
  game.setTutorial("rules:attack:02", true);
  game.setTutorial("rules:minigame:10", true);
  game.setTutorial("mission:leaderSkill:01", true);
  for (const Row& row : {Row{"a lift after one", 1, false}, Row{"Excellent", 2, true},
                         Row{"Excellent again", 2, false}}) {
    SCOPED_TRACE(row.label);
    boosts({{ATTACK, 2}});
    openAndPlay();
    takeFirst(row.taken);
    if (row.taken < 2) tapAside();
    ASSERT_FALSE(playing());
    EXPECT_EQ(story() != nullptr, row.shown);
    if (story()) tapStory();
    runPastTheClose();
  }
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(game.needsTutorial("rules:minigame:20"));
}

TEST_F(MinigameEnd, NoStoryBitBeforeTheirTutorialsHaveBeenSeen) {
  boosts({{ATTACK, 1}});
  openAndPlay();
  takeFirst(1);  // Excellent
  ASSERT_FALSE(playing());
  EXPECT_EQ(story(), nullptr);
  EXPECT_TRUE(liveMinigame().closing().begun());
  EXPECT_TRUE(game.needsTutorial("rules:minigame:10"));
  EXPECT_TRUE(game.needsTutorial("rules:minigame:20"));
}

}  // namespace
}  // namespace vostrel::testing
