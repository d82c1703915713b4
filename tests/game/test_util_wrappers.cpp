// A function run at most once, and a function that remembers its results.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "util/util_wrappers.hpp"

namespace vostrel::util {
namespace {

TEST(Once, RunsTheFunctionOnTheFirstCallOnly) {
  int runs = 0;
  auto add = once([&runs](int a, int b) {
    ++runs;
    return a + b;
  });
  EXPECT_EQ(add(2, 3), 5);
  // The sum is not kept: the same arguments give nullopt and not 5 again, so a caller has to store
  // what the first call returned.
  EXPECT_EQ(add(2, 3), std::nullopt);
  EXPECT_EQ(add(7, 1), std::nullopt);
  EXPECT_EQ(runs, 1);
}

TEST(Once, CopiesShareTheMark) {
  int runs = 0;
  const auto done = once([&runs] { ++runs; });
  // Each std::function holds its own copy of the wrapper, so the mark has to be shared between
  // copies; with one mark per copy, runs would reach 3.
  std::function<void()> fromTheButton = done, fromTheKey = done;
  fromTheKey();
  fromTheButton();
  done();
  EXPECT_EQ(runs, 1);
}

TEST(Once, AFirstCallThatThrowsIsTheOneCall) {
  int runs = 0;
  auto risky = once([&runs] {
    ++runs;
    throw std::runtime_error("no server");
  });
  EXPECT_THROW(risky(), std::runtime_error);
  // The throw has used up the one call: the second neither runs the function nor throws.
  EXPECT_NO_THROW(risky());
  EXPECT_EQ(runs, 1);
}

TEST(Memoize, KeepsResultsPerArgumentList) {
  int runs = 0;
  auto phase = memoize(std::function<double(int, int)>([&runs](int a, int b) {
    ++runs;
    return a * 100.0 + b;
  }));
  struct Call {
    int a, b;
    double result;
    // Counts up over the rows, so their order matters.
    int runsAfter;
  } calls[] = {
      {1, 23, 123, 1},
      {1, 23, 123, 1},   // kept
      {12, 3, 1203, 2},  // not the entry of (1, 23)
      {1, 23, 123, 2},
      {23, 1, 2301, 3},
  };
  for (const Call& c : calls) {
    EXPECT_EQ(phase(c.a, c.b), c.result) << c.a << "," << c.b;
    EXPECT_EQ(runs, c.runsAfter) << c.a << "," << c.b;
  }
}

TEST(Memoize, TextArgumentsAndFailures) {
  int runs = 0;
  // A plain lambda is accepted as well as a std::function.
  auto joined = memoize([&runs](const std::string& a, const std::string& b) {
    ++runs;
    if (a.empty()) throw std::invalid_argument("empty");
    return a + "|" + b;
  });
  EXPECT_EQ(joined("1", "23"), "1|23");
  EXPECT_EQ(joined("12", "3"), "12|3");
  EXPECT_EQ(joined("1", "23"), "1|23");
  EXPECT_EQ(runs, 2);
  // A call that fails keeps nothing, so the next one runs again.
  EXPECT_THROW(joined("", "x"), std::invalid_argument);
  EXPECT_THROW(joined("", "x"), std::invalid_argument);
  // Two kept results and two failed runs: the count goes up before the throw, so 2 + 2.
  EXPECT_EQ(runs, 4);
}

}  // namespace
}  // namespace vostrel::util
