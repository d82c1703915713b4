// Assertions with their location and stack, the protected call, the stack helpers and clamp.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/patches_assert.hpp"
#include "util/patches_math.hpp"
#include "support/capture.hpp"

namespace vostrel {
namespace {

using platform::testing::ErrorCapture;
using platform::testing::LogCapture;

// Four kinds of condition count as holding here: a non-null pointer, a non-zero int, a unique_ptr
// that owns something and an optional with a value.
TEST(PatchesAssert, AHoldingConditionPassesThroughAsItCame) {
  int value = 7;
  int* pointer = &value;
  EXPECT_EQ(assertThat(pointer), &value);
  EXPECT_EQ(&assertThat(value), &value);  // an lvalue comes back as itself
  // A unique_ptr cannot be copied, so this builds only while the helper hands a temporary on as an
  // rvalue. The int then lives in owned, past the end of this statement.
  const auto owned = assertThat(std::make_unique<int>(3), "No asset:");
  EXPECT_EQ(*owned, 3);
  EXPECT_EQ(assertThat(std::optional<int>(4)).value(), 4);
}

TEST(PatchesAssert, AFailureSaysWhatWhereAndTheStack) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* firstLine;
  };
  // Captured by reference by the lambdas below, which set it as they run, so it holds the line of
  // the case that ran last.
  int line = 0;
  const std::vector<Case> cases = {
      {"default message",
       [&] {
         // The assertion has to stay directly under this assignment. A line put between them would
         // make the expected number miss the real one.
         line = __LINE__ + 1;
         assertThat(false);
       },
       "assert()"},
      {"own message",
       [&] {
         line = __LINE__ + 1;
         assertThat(nullptr, "No asset: hero");
       },
       "No asset: hero"},
      {"empty optional",
       [&] {
         line = __LINE__ + 1;
         assertThat(std::optional<int>(), "DUPE KEY: id");
       },
       "DUPE KEY: id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.fail();
      ADD_FAILURE() << "no AssertionError";
    } catch (const AssertionError& e) {
      const std::string text = e.what();
      // what() opens with the message, and the text up to the first newline is compared, so the
      // location and the stack may follow it freely.
      EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
      // The asserting line, not the helper's own.
      EXPECT_NE(text.find("test_patches_assert.cpp:" + std::to_string(line)), std::string::npos)
          << text;
      EXPECT_NE(text.find("stack traceback:"), std::string::npos) << text;
    }
  }
}

TEST(PatchesAssert, PrintStackLogsTheStackAsDebug) {
  // The braces build an initializer_list, so both helpers need the same type. The capture is made
  // anew for each, which keeps its count to one call.
  for (const auto& print : {printStack, printTrace}) {
    LogCapture log;
    print();
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 tries a match at the start of the text alone, so a result of 0 means
    // the line has this prefix.
    EXPECT_EQ(log.lines[0].rfind("DEBUG stack traceback:\n\t", 0), 0u) << log.lines[0];
  }
}

TEST(PatchesProtectedCall, LogsFailuresAndNeverReportsThemAsUnhandled) {
  struct Case {
    const char* name;
    std::function<int()> fn;
    std::optional<int> result;
    const char* logged;  // in the one ERROR line; null: nothing logged
  };
  const std::vector<Case> cases = {
      {"value", [] { return 5; }, 5, nullptr},
      {"no function", {}, std::nullopt, nullptr},
      {"std exception", []() -> int { throw std::runtime_error("bad table row"); }, std::nullopt,
       "pcall error\tbad table row\tstack traceback:"},
      {"assertion", [] { return *assertThat(static_cast<int*>(nullptr), "No asset:"); },
       std::nullopt, "pcall error\tNo asset:\n"},
      {"anything else", []() -> int { throw 42; }, std::nullopt, "pcall error\tunknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both captures stand before the call and are renewed per case, so a failure logged in one
    // case cannot count in the next.
    ErrorCapture unhandled;
    LogCapture log("ERROR");
    // The optional is empty both for a missing function and for one that threw; the logged line
    // tells the two apart.
    EXPECT_EQ(protectedCall(c.fn), c.result);
    if (c.logged) {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].rfind(c.logged, 0), 0u) << log.lines[0];
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_TRUE(unhandled.errors.empty());
  }
}

TEST(PatchesProtectedCall, PassesArgumentsAndTellsWhetherAVoidCallRan) {
  int sum = 0;
  // A void callable has no value to return, so the result is a bool: true once it ran. The
  // arguments after it are passed on, 2 + 3 giving 5.
  EXPECT_TRUE(protectedCall([&](int a, int b) { sum = a + b; }, 2, 3));
  EXPECT_EQ(sum, 5);
  void (*none)() = nullptr;
  // A null function pointer is not called; the answer is the same false that a throwing call
  // gives.
  EXPECT_FALSE(protectedCall(none));
  LogCapture log;
  EXPECT_FALSE(protectedCall([] { throw std::logic_error("x"); }));
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(PatchesClamp, LowerBoundFirst) {
  struct Case {
    double x, min, max, expected;
  };
  for (const Case& c : std::vector<Case>{{5, 1, 10, 5},
                                         {0, 1, 10, 1},
                                         {11, 1, 10, 10},
                                         {1, 1, 10, 1},
                                         {10, 1, 10, 10},
                                         {5, 10, 1, 10},  // crossed bounds: the lower one wins
                                         {-3, 10, 1, 10},
                                         {0.5, 0, 1, 0.5}}) {
    // Exact comparison of doubles holds because the result is one of the three inputs, with no
    // arithmetic on it.
    EXPECT_EQ(clamp(c.x, c.min, c.max), c.expected) << c.x << " in " << c.min << ".." << c.max;
  }
}

}  // namespace
}  // namespace vostrel
