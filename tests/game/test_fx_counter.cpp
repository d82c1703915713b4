// The number roller on the stepped clock: the values it writes for a range and a time, that
// the caller hears of the end only after the last one, and that a text taken away silences it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/counter.hpp"
#include "platform/display/text.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::fx {
namespace {

class FxCounter : public ::testing::Test, protected testing::EffectsRig {
 protected:
  platform::Text& newText() { return layer.add<platform::Text>(platform::TextOptions{}); }
  // Runs frames up to `ms` after the test's start.
  void runTo(double ms) { runtime.advance(ms - runtime.now()); }
};

TEST_F(FxCounter, WritesEvenStepsRoundedUpEndingOnTheFinalValue) {
  struct Case {
    double time, initial, final;
    std::size_t steps;
    std::vector<double> first;  // the values of the first steps
  };
  const std::vector<Case> cases = {
      {100, 0, 1000, 4, {250, 500, 750, 1000}},
      {100, 100, 0, 4, {75, 50, 25, 0}},
      {1000, 0, 34, 34, {1, 2, 3}},
      {1001, 0, 60, 60, {1, 2, 3}},
      {2000, 0, 100, 60, {2, 4, 5, 7}},  // 1.67 rounds up to 2, 3.33 to 4
      {0, 5, 9, 1, {9}},
      {45, 0, 10, 2, {5, 10}},  // 1.5 steps of 30 ms: two
  };
  for (const Case& c : cases) {
    platform::Text& text = newText();
    std::vector<double> written;
    std::vector<double> seenAtEnd;
    int completed = 0;
    counter(effects, {.text = text,
                      .initial = c.initial,
                      .final = c.final,
                      .time = c.time,
                      .format =
                          [&](double v) {
                            written.push_back(v);
                            return "#" + std::to_string(static_cast<int>(v));
                          },
                      .onComplete =
                          [&] {
                            ++completed;
                            seenAtEnd = written;
                            EXPECT_EQ(text.text(), "#" + std::to_string(static_cast<int>(c.final)));
                          }});
    runtime.advance(static_cast<double>(c.steps) * 1000.0 / 30 + 100);  // at most one step a frame
    ASSERT_EQ(written.size(), c.steps) << "time " << c.time;
    EXPECT_EQ(std::vector<double>(written.begin(), written.begin() + c.first.size()), c.first)
        << "time " << c.time;
    EXPECT_DOUBLE_EQ(written.back(), c.final);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seenAtEnd, written) << "onComplete comes after the last write";
    text.removeSelf();
  }
}

TEST_F(FxCounter, TakesItsTimeWhenTheStepsAreNoShorterThanAFrame) {
  platform::Text& text = newText();
  int completed = 0;
  counter(effects, {.text = text, .final = 60, .onComplete = [&] { ++completed; }});
  EXPECT_EQ(text.text(), "");  // the first step comes a step's time later
  runTo(1000 + 10);
  EXPECT_EQ(text.text(), "30");
  EXPECT_EQ(completed, 0);
  runTo(2000 + 40);
  EXPECT_EQ(text.text(), "60");  // without a format, the number as it is
  EXPECT_EQ(completed, 1);
}

TEST_F(FxCounter, FallsSilentOnceItsTextIsGone) {
  platform::Text& text = newText();
  int writes = 0, completed = 0;
  counter(effects, {.text = text,
                    .final = 100,
                    .time = 100,
                    .format =
                        [&](double) {
                          ++writes;
                          return std::string("x");
                        },
                    .onComplete = [&] { ++completed; }});
  runtime.stepFrames(2);
  const int before = writes;
  EXPECT_GT(before, 0);
  text.removeSelf();
  runtime.advance(1000);
  EXPECT_EQ(writes, before);
  EXPECT_EQ(completed, 0);

  counter(effects, {.text = platform::Ref<platform::Text>(), .onComplete = [&] { ++completed; }});
  runtime.advance(3000);
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace vostrel::fx
