// The developer console: each line stamped with the local minutes and seconds and its values
// after a blank, one paragraph, cut when too long; the levels and their colours; the "L"
// button; the view that keeps the last lines; and a console switched off for good.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "dev/console.hpp"
#include "platform/json.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::dev {
namespace {

using platform::Color;
using platform::Json;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};

// The value-initialised struct leaves the date fields at zero, so a test sets just the clock. The
// fixture's 21, 7, 5 shows up in the lines as "07:05": minutes and seconds, without the hour.
std::tm localTime(int hours, int minutes, int seconds) {
  std::tm local{};
  local.tm_hour = hours;
  local.tm_min = minutes;
  local.tm_sec = seconds;
  return local;
}

// Member order matters here. The console calls its clock while it is being made, so the time it
// reads and the runtime it is given must both be constructed before it; on the way out it is
// destroyed ahead of them.
class DevConsole : public ::testing::Test {
 protected:
  // Needs at least one kept line, as it dereferences the newest one. In this fixture the start
  // line provides it from the outset.
  const platform::Text& last() const { return *console.lines().back(); }
  // Turns the button's own origin into stage coordinates, so a tap still lands if the button is
  // placed elsewhere. Press and release share one id and one point; a second tap takes a new id.
  void tapButton(platform::TouchId id) {
    const platform::Point at = console.activator()->localToContent({0, 0});
    runtime.injectTouch(id, platform::TouchPhase::Began, at.x, at.y);
    runtime.injectTouch(id, platform::TouchPhase::Ended, at.x, at.y);
  }

  std::tm now = localTime(21, 7, 5);  // before the console, which logs as it is made
  platform::Runtime runtime{platform::testing::logicOnly()};
  Console console{runtime, [this] { return now; }, ConsoleOptions{}};
};

TEST_F(DevConsole, StartsHiddenWithItsStartLineAndItsButtonAtTheTopCentre) {
  // The start line passes through the ordinary log, so the count begins at 1 rather than 0, and
  // later totals must include it.
  EXPECT_EQ(console.numLogEntries(), 1);
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_EQ(last().text(), "07:05  start");
  EXPECT_EQ(last().fillColor(), kGreen);
  EXPECT_EQ(last().fontSize(), 8);
  EXPECT_FALSE(console.visible());
  EXPECT_FALSE(console.scrollView()->isVisible);
  EXPECT_EQ(console.scrollView()->width(), 480);
  EXPECT_EQ(console.scrollView()->height(), 320);
  // The default place is half of the 480 wide view: 480 / 2 = 240.
  EXPECT_EQ(console.activator()->x, 240);
  EXPECT_EQ(console.activator()->y, 20);
  EXPECT_EQ(console.totalHeight(), last().height());
}

TEST_F(DevConsole, ALineIsTheTimeABlankAndEachValueAfterABlank) {
  struct Case {
    std::string name;
    void (*log)(Console&);
    std::string shown;
  };
  // The stamp is followed by one blank and then each value brings its own, hence two blanks before
  // the first value and a single trailing one when there are no values. An empty optional and a
  // null JSON value both read "nil" and keep their position. Each carriage return or line feed
  // becomes one blank, so the pair "\r\n" yields two.
  const std::vector<Case> cases = {
      {"values", [](Console& c) { c.print("INFO", "a", 3); }, "07:05  INFO a 3"},
      {"a missing middle value",
       [](Console& c) { c.print("x", std::optional<int>(), "after", 4); }, "07:05  x nil after 4"},
      {"a null JSON value", [](Console& c) { c.print("x", Json(), Json{{"a", 1}}); },
       "07:05  x nil {\"a\":1}"},
      {"an optional with a value", [](Console& c) { c.print(std::optional<int>(4)); }, "07:05  4"},
      {"no values", [](Console& c) { c.print(); }, "07:05 "},
      {"line breaks", [](Console& c) { c.print("one\r\ntwo\nthree\rfour"); },
       "07:05  one  two three four"},
  };
  // The rows share one console, so each check has to follow its own call directly, while that line
  // is still the newest.
  for (const Case& c : cases) {
    c.log(console);
    EXPECT_EQ(last().text(), c.shown) << c.name;
    EXPECT_EQ(last().fillColor(), kWhite) << c.name;
  }
}

TEST_F(DevConsole, ALineLongerThanTheLimitKeepsItsFirstBytesAndIsMarked) {
  struct Case {
    std::size_t textBytes;  // after the time and the blanks, which take 7 bytes
    std::string shownEnd;
    std::size_t shownBytes;
  };
  const std::string mark = "... [TOO LONG]";
  // The limit counts the whole line, stamp included: 19993 + 7 = 20000 bytes fits exactly and
  // stays unmarked. One byte more, 20001, is cut back to 20000 and gains the 14 bytes of the mark,
  // 20014 in all. The mark comes on top of the limit, and a text of 25000 bytes ends at the same
  // size.
  const std::vector<Case> cases = {
      {19993, "xx", 20000},
      {19994, "x" + mark, 20000 + mark.size()},
      {25000, "x" + mark, 20000 + mark.size()},
  };
  for (const Case& c : cases) {
    console.print(std::string(c.textBytes, 'x'));
    const std::string& shown = last().text();
    EXPECT_EQ(shown.size(), c.shownBytes) << c.textBytes;
    EXPECT_TRUE(shown.starts_with("07:05  xxx")) << c.textBytes;
    EXPECT_TRUE(shown.ends_with(c.shownEnd)) << c.textBytes;
  }
}

TEST_F(DevConsole, EachLevelWritesInItsColourOnceTheLevelReachesItsThreshold) {
  struct Method {
    std::string name;
    void (*log)(Console&);
    Color color;
  };
  const std::vector<Method> methods = {
      {"error", [](Console& c) { c.error("m"); }, kRed},
      {"warn", [](Console& c) { c.warn("m"); }, kYellow},
      {"info", [](Console& c) { c.info("m"); }, kGreen},
      {"print", [](Console& c) { c.print("m"); }, kWhite},
      {"debug", [](Console& c) { c.debug("m"); }, kCyan},
  };
  struct Case {
    int level;
    std::vector<std::string> written;
  };
  // Read down the rows, the thresholds are 0 for error, 1 for warn, 3 for info and 4 for both
  // print and debug. Level 2 therefore adds nothing to level 1, and -1 silences even errors.
  const std::vector<Case> cases = {
      {-1, {}},
      {0, {"error"}},
      {1, {"error", "warn"}},
      {2, {"error", "warn"}},
      {3, {"error", "warn", "info"}},
      {4, {"error", "warn", "info", "print", "debug"}},
      {5, {"error", "warn", "info", "print", "debug"}},
  };
  for (const Case& c : cases) {
    console.setLevel(c.level);
    std::vector<std::string> written;
    for (const Method& m : methods) {
      const long before = console.numLogEntries();
      m.log(console);
      // A suppressed call leaves the count alone, and the newest line is then still an earlier
      // method's, so its text and colour must not be compared.
      if (console.numLogEntries() == before) continue;
      written.push_back(m.name);
      EXPECT_EQ(last().text(), "07:05  m") << m.name;
      EXPECT_EQ(last().fillColor(), m.color) << m.name;
    }
    EXPECT_EQ(written, c.written) << "level " << c.level;
  }
}

TEST_F(DevConsole, LinesStackDownTheViewWhichMovesOnlyWhenShown) {
  // With the start line this makes 101 lines, more than the 320 high view can show, so there is
  // something to scroll.
  for (int i = 0; i < 100; ++i) console.print("line", i);
  double top = 0;
  for (const platform::Text* line : console.lines()) {
    // Each line must begin exactly where the previous one ended; the running sum then doubles as
    // the expected total height below.
    EXPECT_EQ(line->y, top);
    EXPECT_EQ(line->x, 0);
    top += line->height();
  }
  EXPECT_EQ(console.totalHeight(), top);
  EXPECT_EQ(console.scrollView()->scrollHeight(), top);
  EXPECT_EQ(console.scrollView()->scrollPosition().y, 0) << "hidden, it stays where it was";

  console.show();
  // The scroll to the end is animated, so the clock runs a little beyond its duration before the
  // position is read.
  runtime.advance(Console::kScrollDownMs + 100);
  const double bottom = console.scrollView()->maxScrollPosition().y;
  // Without this guard, content shorter than the view would give a bottom of 0 and the next check
  // would pass with no scrolling at all.
  ASSERT_GT(bottom, 0);
  EXPECT_EQ(console.scrollView()->scrollPosition().y, bottom);
  // The value in bottom was taken before this line was added, so the comparison below is with the
  // old end of the content.
  console.print("one more");
  runtime.advance(Console::kScrollDownMs + 100);
  EXPECT_EQ(console.scrollView()->scrollPosition().y, bottom) << "new lines are not followed";
}

TEST_F(DevConsole, TheViewKeepsTheLastLinesAndCountsEveryOne) {
  // The start line plus 2000 printed ones make 2001 entries, one more than the view keeps. The
  // oldest is dropped, while the entry count never goes down.
  for (std::size_t i = 1; i <= Console::kKeptLines; ++i) console.print("line", i);
  EXPECT_EQ(console.numLogEntries(), 2001);
  ASSERT_EQ(console.lines().size(), Console::kKeptLines);
  EXPECT_EQ(console.lines().front()->text(), "07:05  line 1") << "the start line went";
  EXPECT_EQ(last().text(), "07:05  line 2000");
  // The kept lines moved up with the start line's going: the first is at the view's top.
  const platform::Text& first = *console.lines().front();
  // The sum is what counts, not the line's own y: a line at y 10 in a group moved to y -10 still
  // stands at the top.
  EXPECT_EQ(first.parent()->y + first.y, 0);
  double kept = 0;
  for (const platform::Text* line : console.lines()) kept += line->height();
  // The total may be reached by adding and subtracting heights in another order than this loop
  // does, hence a comparison that tolerates rounding in the last digits.
  EXPECT_DOUBLE_EQ(console.totalHeight(), kept);
  EXPECT_DOUBLE_EQ(console.scrollView()->scrollHeight(), kept);
  EXPECT_EQ(console.scrollView()->content().numChildren(), 1u);
  // A dropped line has to leave the display group too; if it only left the list, the group would
  // hold 2001 children.
  EXPECT_EQ(first.parent()->numChildren(), Console::kKeptLines);
}

TEST_F(DevConsole, ATouchOnTheButtonTogglesTheConsoleAndGoesNoFurther) {
  int below = 0;
  // Centred at (240, 160), the rectangle covers the whole 480 by 320 stage, the button's place
  // included, and its listener counts whatever reaches it.
  auto& under = runtime.stage().add<platform::Rect>(480, 320);
  under.x = 240;
  under.y = 160;
  under.touch.add([&below](const platform::TouchEvent&) {
    ++below;
    return true;
  });
  // The rectangle was added after the console and lies above it, so without this call it would be
  // first to get the taps.
  console.toFront();
  for (int i = 0; i < 100; ++i) console.print("line", i);

  tapButton(1);
  EXPECT_TRUE(console.visible());
  EXPECT_TRUE(console.scrollView()->isVisible);
  runtime.advance(Console::kScrollDownMs + 100);
  EXPECT_EQ(console.scrollView()->scrollPosition().y,
            console.scrollView()->maxScrollPosition().y);
  tapButton(2);
  EXPECT_FALSE(console.visible());
  EXPECT_FALSE(console.scrollView()->isVisible);
  EXPECT_EQ(below, 0);
}

TEST_F(DevConsole, ShowAndHide) {
  console.show();
  EXPECT_TRUE(console.visible());
  EXPECT_TRUE(console.scrollView()->isVisible);
  console.hide();
  EXPECT_FALSE(console.visible());
  EXPECT_FALSE(console.scrollView()->isVisible);
}

TEST_F(DevConsole, ToFrontRaisesTheViewAndThenTheButton) {
  runtime.stage().add<platform::Group>();
  runtime.stage().add<platform::Rect>(10, 10);
  console.toFront();
  const platform::Stage& stage = runtime.stage();
  const std::size_t n = stage.numChildren();
  // The last child is drawn on top. The button has to come after the view so that it stays within
  // reach while the view is open.
  EXPECT_EQ(&stage.child(n - 1), console.activator());
  EXPECT_EQ(&stage.child(n - 2), console.scrollView());
}

TEST_F(DevConsole, ADisabledConsoleWritesNothingMoreAndLeavesTheScreen) {
  console.show();
  console.disable();
  EXPECT_TRUE(console.disabled());
  EXPECT_FALSE(console.visible());
  EXPECT_EQ(console.scrollView(), nullptr);
  EXPECT_EQ(console.activator(), nullptr);
  EXPECT_EQ(runtime.stage().numChildren(), 0u);
  // The view and the button are null by now, so each of these calls must return before it touches
  // them. The count of 1 is the start line's.
  console.error("after");
  console.write("written", kWhite);
  console.show();
  console.toFront();
  EXPECT_EQ(console.numLogEntries(), 1);
  EXPECT_FALSE(console.visible());
  // The earlier show may have set a scroll going; running a frame makes sure nothing left over
  // still reaches for the removed view.
  runtime.stepFrames(1);
}

TEST(DevConsoleOptions, TheButtonsPlaceTheFontAndTheHeightAreTaken) {
  platform::Runtime runtime{platform::testing::logicOnly()};
  // The start line is an info line and needs level 3, so at level 0 the list is empty until the
  // error below; reading the newest line any earlier would be invalid. The zeroed time gives the
  // "00:00" stamp.
  Console console{runtime, [] { return std::tm{}; },
                  ConsoleOptions{.x = 20, .y = 30, .fontSize = 10, .level = 0, .height = 100}};
  EXPECT_EQ(console.activator()->x, 20);
  EXPECT_EQ(console.activator()->y, 30);
  EXPECT_EQ(console.scrollView()->height(), 100);
  EXPECT_EQ(console.consoleFontSize(), 10);
  EXPECT_EQ(console.numLogEntries(), 0) << "level 0 keeps the info line out";
  console.error("e");
  EXPECT_EQ(console.lines().back()->fontSize(), 10);
  EXPECT_EQ(console.lines().back()->text(), "00:00  e");
}

}  // namespace
}  // namespace vostrel::dev
