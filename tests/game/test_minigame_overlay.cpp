// The mini-game as the attack menu opens it: the field is built, play starts after the intro,
// the finger takes spheres, and the end of play answers the opener once with the play's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defines_core.hpp"
#include "minigame_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class MinigameField : public MinigameFixture {};

TEST_F(MinigameField, PlayStartsAfterTheIntroAndNotBefore) {
  openMinigame();
  ASSERT_NE(minigame(), nullptr);
  EXPECT_FALSE(playing());
  EXPECT_EQ(play().spheres().size(), 6u);
  runUntilPlaying();
  EXPECT_TRUE(game.toucherOff());
}

TEST_F(MinigameField, TouchesBeforePlayAreIgnored) {
  openMinigame();
  drag(strokeAcross(0));
  EXPECT_TRUE(play().path().empty());
  EXPECT_TRUE(play().touchOrder().empty());
}

TEST_F(MinigameField, AStrokeOverASphereAndALiftAnswerWithItsPoints) {
  openAndPlay();
  const int kind = play().spheres().at(0).spec.id;
  drag(strokeAcross(0));
  ASSERT_EQ(play().touchOrder().size(), 1u);
  fingerUp({10, 10});
  runPastTheClose();  // the lift came before the closing took touches
  ASSERT_EQ(completions, 1);
  const Json& record = answers.at(0).at(0);
  EXPECT_FALSE(record.value("isMiss", true));
  EXPECT_EQ(record["touchResults"].value(std::to_string(kind), 0), 10);
  EXPECT_EQ(record.value("teamSync", 0), 1);
  EXPECT_EQ(minigame(), nullptr);
  EXPECT_FALSE(game.toucherOff());
}

// The three boost cues of taken spheres, each sounding from the sphere's side of the field; only
// the touch cue is pitched, by the chain it makes.
TEST_F(MinigameField, EachTakeSoundsItsCueFromTheSpheresSide) {
  using C::BOOSTS::KINDS::ATTACK;
  using C::BOOSTS::KINDS::SPEED;
  boosts({{ATTACK, 3}, {SPEED, 1}});
  heroUnit().answers.attackSkills = {
      {.id = 1, .name = "Swift Strike", .description = "", .rank = 1, .combo = {ATTACK, ATTACK}}};
  openAndPlay();
  std::vector<std::size_t> attacks;
  for (std::size_t i = 0; i < play().spheres().size(); ++i) {
    if (play().spheres()[i].spec.id == ATTACK) attacks.push_back(i);
  }
  ASSERT_EQ(attacks.size(), 3u);
  struct Expected {
    const char* cue;
    double pitch;
  };
  // A start is neither good nor great; the second completes the combo; the third moves no row.
  const std::vector<Expected> expected = {
      {"playBoostMiss", 1}, {"playBoostGreat", 1}, {"playBoostMiss", 1}};
  for (std::size_t k = 0; k < attacks.size(); ++k) {
    SCOPED_TRACE(k);
    const overlays::FieldPoint at = play().spheres()[attacks[k]].at;
    const std::size_t before = audio.played().size();
    play().touchSphere(attacks[k]);
    run(kStepMs);  // the frame draws and sounds what the play reported
    ASSERT_EQ(audio.played().size(), before + 1);
    const dorvex::PlayedCue& cue = audio.played().back();
    EXPECT_EQ(cue.cue, expected[k].cue);
    EXPECT_DOUBLE_EQ(cue.pitch, expected[k].pitch);
    EXPECT_DOUBLE_EQ(cue.pan, (at.x - 240) / 220);
  }
}

TEST_F(MinigameField, ATouchCueIsPitchedByTheChain) {
  using C::BOOSTS::KINDS::ATTACK;
  using C::BOOSTS::KINDS::SPEED;
  boosts({{ATTACK, 2}, {SPEED, 1}});
  heroUnit().answers.attackSkills = {{.id = 1, .name = "Swift Strike", .description = "",
                                      .rank = 1, .combo = {ATTACK, ATTACK, SPEED}}};
  openAndPlay();
  for (std::size_t i = 0; i < play().spheres().size(); ++i) {
    if (play().spheres()[i].spec.id == ATTACK) play().touchSphere(i);
  }
  run(kStepMs);
  ASSERT_GE(audio.played().size(), 2u);
  EXPECT_EQ(audio.played().back().cue, "playBoostTouch");
  EXPECT_DOUBLE_EQ(audio.played().back().pitch, 1 + 2.0 / 16);
}

}  // namespace
}  // namespace vostrel::testing
