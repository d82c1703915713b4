// The mini-game as the attack menu opens it: the field is built, play starts after the intro,
// the finger takes spheres, and the end of play answers the opener once with the play's record.
#include <gtest/gtest.h>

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
  run(1000);
  ASSERT_EQ(completions, 1);
  const Json& record = answers.at(0).at(0);
  EXPECT_FALSE(record.value("isMiss", true));
  EXPECT_EQ(record["touchResults"].value(std::to_string(kind), 0), 10);
  EXPECT_EQ(record.value("teamSync", 0), 1);
  EXPECT_EQ(minigame(), nullptr);
  EXPECT_FALSE(game.toucherOff());
}

}  // namespace
}  // namespace vostrel::testing
