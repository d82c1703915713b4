// The log routed into the developer console: each line by the exact text of its tag, in that
// level's colour ("ERROR" also shows the console), and every line handed on unchanged to the
// output that was there before, stderr when there was none. Lines from other threads wait for
// the loop.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dev/console.hpp"
#include "dev/log_router.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::dev {
namespace {

using platform::Color;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// Expected for a tag that matches no level exactly, such as "info" in lower case.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};

// A fixed clock, so that every console line starts with the same "42:09" and whole texts can be
// compared.
std::tm fixedTime() {
  std::tm local{};
  local.tm_min = 42;
  local.tm_sec = 9;
  return local;
}

// The order of the members matters. The capture must be in place when the router takes over the
// output, and members are destroyed in reverse, so the router hands the output back while the
// capture and the console still exist.
class LogRouterTest : public ::testing::Test {
 protected:
  // The newest console line; the console must hold at least one.
  const platform::Text& last() const { return *console.lines().back(); }

  platform::testing::LogCapture before;  // the output the router replaces
  platform::Runtime runtime{platform::testing::logicOnly()};
  Console console{runtime, fixedTime, ConsoleOptions{}};
  LogRouter router{console};
};

TEST_F(LogRouterTest, EachTagGoesToItsLevelAndEveryLineOnUnchanged) {
  struct Case {
    std::string tag, message;
    std::string shown;
    Color color;
    bool showsConsole;
  };
  // The table shows three edges of the text: tabs become blanks in the console, an empty message
  // leaves no blank after its tag, and an empty tag with an empty message leaves just the time and
  // one blank.
  const std::vector<Case> cases = {
      {"SYSTEM", "debug mode on", "42:09  SYSTEM debug mode on", kGreen, false},
      {"INFO", "Scene\ttop\tcreateScene", "42:09  INFO Scene top createScene", kGreen, false},
      {"ERROR", "boom", "42:09  ERROR boom", kRed, true},
      {"WARN", "sort issue", "42:09  WARN sort issue", kYellow, false},
      {"DEBUG", "step", "42:09  DEBUG step", kCyan, false},
      {"info", "lower case", "42:09  info lower case", kWhite, false},
      {"Info", "", "42:09  Info", kWhite, false},
      {"42", "a number first", "42:09  42 a number first", kWhite, false},
      {"", "", "42:09 ", kWhite, false},
  };
  for (const Case& c : cases) {
    // An earlier ERROR line has opened the console, and without hiding it the WARN case after it
    // would find it visible.
    console.hide();
    const long entries = console.numLogEntries();
    platform::log(c.tag, c.message);
    EXPECT_EQ(console.numLogEntries(), entries + 1) << c.tag;
    EXPECT_EQ(last().text(), c.shown) << c.tag;
    EXPECT_EQ(last().fillColor(), c.color) << c.tag;
    EXPECT_EQ(console.visible(), c.showsConsole) << c.tag;
    ASSERT_FALSE(before.lines.empty());
    EXPECT_EQ(before.lines.back(), c.tag + " " + c.message) << "handed on unchanged";
  }
  // Together with the check in the loop this proves that no line is handed on twice.
  EXPECT_EQ(before.lines.size(), cases.size());
}

TEST_F(LogRouterTest, PrintsValuesReachTheConsoleEachAfterABlank) {
  // The first argument is the tag. An empty Json and an empty optional both print as nil, while a
  // filled optional prints its value.
  platform::print("WARN", "sort", 3, platform::Json(), std::optional<int>(), std::optional<int>(7));
  EXPECT_EQ(last().text(), "42:09  WARN sort 3 nil nil 7");
  EXPECT_EQ(before.lines.back(), "WARN sort\t3\tnil\tnil\t7");
}

TEST_F(LogRouterTest, LinesTheConsoleDropsStillGoOn) {
  // At this level even an ERROR line is not written: the count stays at 1, the entry a new console
  // already has.
  console.setLevel(-1);
  platform::log("ERROR", "dropped");
  EXPECT_EQ(console.numLogEntries(), 1);
  EXPECT_TRUE(console.visible()) << "an ERROR line shows the console all the same";
  console.disable();
  platform::log("INFO", "after");
  EXPECT_EQ(console.numLogEntries(), 1);
  EXPECT_EQ(before.lines, (std::vector<std::string>{"ERROR dropped", "INFO after"}));
}

TEST_F(LogRouterTest, ALineFromAnotherThreadWaitsForTheLoop) {
  std::thread worker([] { platform::print("WARN", "from", "a worker"); });
  // Joining first makes sure the worker's line has been passed on completely before the checks
  // read it.
  worker.join();
  EXPECT_EQ(console.numLogEntries(), 1) << "the console is not touched off the loop";
  EXPECT_EQ(before.lines, std::vector<std::string>{"WARN from\ta worker"}) << "passed on at once";
  // Called on the test's own thread, which stands for the loop here; this is the step that writes
  // the waiting line.
  router.drain();
  EXPECT_EQ(console.numLogEntries(), 2);
  EXPECT_EQ(last().text(), "42:09  WARN from a worker");
  router.drain();
  EXPECT_EQ(console.numLogEntries(), 2) << "each waiting line is written once";
}

TEST(LogRouter, TheReplacedSinkComesBackWithTheRouter) {
  platform::testing::LogCapture before;
  platform::Runtime runtime{platform::testing::logicOnly()};
  Console console{runtime, fixedTime, ConsoleOptions{}};
  {
    // The inner block ends the router's life before the second line is logged, while the console
    // lives on to show that it gets nothing more.
    LogRouter router{console};
    platform::log("INFO", "routed");
  }
  platform::log("INFO", "not routed");
  // The entry of a new console and the one routed line.
  EXPECT_EQ(console.numLogEntries(), 2);
  EXPECT_EQ(before.lines, (std::vector<std::string>{"INFO routed", "INFO not routed"}));
}

TEST(LogRouter, WithoutASinkBeforeItLinesGoOnToStderr) {
  // Takes the current sink away and keeps it, so that the router finds none to replace.
  platform::LogSink saved = platform::setLogSink({});
  {
    platform::Runtime runtime{platform::testing::logicOnly()};
    Console console{runtime, fixedTime, ConsoleOptions{}};
    LogRouter router{console};
    ::testing::internal::CaptureStderr();
    platform::print("DEBUG", "to", "stderr");
    const std::string written = ::testing::internal::GetCapturedStderr();
    // On stderr the tag too is followed by a tab, while the console shows blanks throughout.
    EXPECT_EQ(written, "DEBUG\tto\tstderr\n");
    EXPECT_EQ(console.lines().back()->text(), "42:09  DEBUG to stderr");
  }
  // Put back after the block, because the router's end restores the empty sink it found and would
  // overwrite one set earlier.
  platform::setLogSink(std::move(saved));
}

}  // namespace
}  // namespace vostrel::dev
