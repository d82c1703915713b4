// The counter game as the battle opens it: the intro, the crossing, the one tap and the one
// answer, in both modes, over the fake battle on the stepped clock.
#include <gtest/gtest.h>

#include "counter_game_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class CounterGame : public CounterGameFixture {};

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

}  // namespace
}  // namespace vostrel::testing
