// The test application's console: coloured lines stamped with the local minutes and seconds,
// filtered by level, the "L" switch that shows and hides it, and storage failures that reach
// the developer as unhandled errors instead of vanishing.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "offline_client_rig.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "services/server_client/testapp/line_storage.hpp"
#include "services/server_client/testapp/test_app.hpp"
#include "services/server_client/testapp/test_app_screen.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Color;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCyan{0, 1, 1, 1};

class TestAppConsole : public ::testing::Test {
 protected:
  // An hour other than zero, which must not appear in the stamp: 13:07:05 shows as "07:05".
  TestAppConsole() { now.tm_hour = 13; }
  std::tm clock() const { return now; }
  void at(int minutes, int seconds) {
    now.tm_min = minutes;
    now.tm_sec = seconds;
  }

  // Has to come before `screen`, whose start line already reads the clock. Minutes and seconds are
  // zero then, hence "00:00  start".
  std::tm now{};
  platform::Runtime runtime{platform::RuntimeOptions{
      .contentWidth = 320, .contentHeight = 480, .render = false}};
  platform::KeyboardFocus keyboard{runtime};
  // The clock is asked anew for each line, so `at()` affects the lines logged after it and not
  // those already there.
  TestAppScreen screen{runtime, keyboard, [this] { return clock(); }};
};

TEST_F(TestAppConsole, EachTagHasItsColourAndEveryLineItsLocalMinutesAndSeconds) {
  struct Case {
    std::string tag, line;
    int minutes, seconds;
    std::string shown;
    Color color;
  };
  // Minutes and seconds are padded to two digits, a line break becomes a space so that an entry
  // stays on one line, and a tag outside the known ones is shown in white.
  const std::vector<Case> cases = {
      {"INFO", "set service user getMail", 7, 5, "07:05  INFO set service user getMail", kGreen},
      {"SYSTEM", "ready", 59, 59, "59:59  SYSTEM ready", kGreen},
      {"ERROR", "connection is busy", 0, 0, "00:00  ERROR connection is busy", kRed},
      {"WARN", "Sorry we are\nupdating", 10, 30, "10:30  WARN Sorry we are updating", kYellow},
      {"DEBUG", "sent", 1, 2, "01:02  DEBUG sent", kCyan},
      {"hello", "world", 3, 4, "03:04  hello world", kWhite},
  };
  for (const Case& c : cases) {
    at(c.minutes, c.seconds);
    screen.log(c.tag, c.line);
    // `back()` on an empty list is undefined, so the case must stop before the two reads below.
    ASSERT_FALSE(screen.consoleLines().empty());
    EXPECT_EQ(screen.consoleLines().back().text, c.shown) << c.tag;
    EXPECT_EQ(screen.consoleLines().back().color, c.color) << c.tag;
  }
}

TEST_F(TestAppConsole, StartsHiddenWithItsStartLineAndAnyLineOrTheSwitchShowsIt) {
  // The start line is present from the beginning but does not open the console.
  ASSERT_EQ(screen.consoleLines().size(), 1u);
  EXPECT_EQ(screen.consoleLines()[0].text, "00:00  start");
  EXPECT_EQ(screen.consoleLines()[0].color, kGreen);
  EXPECT_FALSE(screen.consoleShown());

  screen.log("INFO", "x");
  EXPECT_TRUE(screen.consoleShown()) << "every line shows the console";
  ASSERT_NE(screen.consoleSwitch(), nullptr);
  const double x = screen.consoleSwitch()->x;
  const double y = screen.consoleSwitch()->y;
  // Half of the 320 px content width.
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 20);
  runtime.injectTouch(1, platform::TouchPhase::Began, x, y);
  runtime.stepFrames(1);
  EXPECT_FALSE(screen.consoleShown()) << "a touch on the switch hides it";
  runtime.injectTouch(1, platform::TouchPhase::Ended, x, y);
  runtime.stepFrames(1);
  EXPECT_FALSE(screen.consoleShown()) << "only the touch's start toggles";
  // A new touch id makes this a second touch, so its start toggles the console again.
  runtime.injectTouch(2, platform::TouchPhase::Began, x, y);
  runtime.stepFrames(1);
  EXPECT_TRUE(screen.consoleShown());
}

TEST_F(TestAppConsole, ShowingScrollsToTheLastLine) {
  for (int i = 0; i < 100; ++i) screen.log("INFO", "line " + std::to_string(i));
  // The scroll takes time, so the check waits 100 ms beyond its length.
  runtime.advance(TestAppScreen::kScrollDownMs + 100);
  // Without this a console with no overflow would pass as well, since both positions would be 0.
  ASSERT_GT(screen.console()->maxScrollPosition().y, 0) << "more lines than the console holds";
  EXPECT_EQ(screen.console()->scrollPosition().y, screen.console()->maxScrollPosition().y);
}

TEST_F(TestAppConsole, TheLevelKeepsOutLinesAboveIt) {
  struct Case {
    int level;
    std::vector<std::string> shownTags;
  };
  // Level 2 adds nothing to level 1. INFO and SYSTEM come in together at 3, and DEBUG and unknown
  // tags at 4.
  const std::vector<Case> cases = {
      {-1, {}},
      {0, {"ERROR"}},
      {1, {"ERROR", "WARN"}},
      {2, {"ERROR", "WARN"}},
      {3, {"ERROR", "WARN", "INFO", "SYSTEM"}},
      {4, {"ERROR", "WARN", "INFO", "SYSTEM", "DEBUG", "other"}},
  };
  const std::vector<std::string> tags = {"ERROR", "WARN", "INFO", "SYSTEM", "DEBUG", "other"};
  for (const Case& c : cases) {
    screen.setConsoleLevel(c.level);
    // Lines of earlier cases stay in the list, so each case looks just at those added after this
    // point.
    const std::size_t before = screen.consoleLines().size();
    for (const std::string& tag : tags) screen.log(tag, "m");
    std::vector<std::string> shown;
    for (std::size_t i = before; i < screen.consoleLines().size(); ++i) {
      const std::string& text = screen.consoleLines()[i].text;
      // Cuts the tag out of the line: 7 characters of stamp and spaces in front, 2 for " m"
      // behind. "00:00  ERROR m" has 14 characters, and 14 - 9 = 5 leaves "ERROR".
      shown.push_back(text.substr(7, text.size() - 9));
    }
    EXPECT_EQ(shown, c.shownTags) << "level " << c.level;
  }
}

TEST_F(TestAppConsole, ADisabledConsoleTakesNoLinesAndLeavesTheScreen) {
  screen.disableConsole();
  screen.log("ERROR", "after");
  // The one line left is the start line; the later ERROR was not stored.
  EXPECT_EQ(screen.consoleLines().size(), 1u);
  EXPECT_EQ(screen.console(), nullptr);
  EXPECT_EQ(screen.consoleSwitch(), nullptr);
  EXPECT_FALSE(screen.consoleShown());
  // A frame is run after the console's nodes are gone, to show that the screen still steps without
  // them.
  runtime.stepFrames(1);
}

class TestAppStorageFailure : public testing::OfflineClientRig, public ::testing::Test {
 protected:
  TestAppStorageFailure() {
    storage.init("testAppOne");
    storage.setKey("testAppKey12");
  }
  // Each call builds an app over the same storage, with its alerts and log lines caught in the
  // fixture's vectors.
  TestApp make() {
    return TestApp({.client = client,
                    .storage = storage,
                    .alert = [this](const std::string& title, const std::string& text) {
                      alerts.push_back(title + ": " + text);
                    },
                    .log = [this](const std::string& tag, const std::string& line) {
                      lines.push_back(tag + " " + line);
                    }});
  }
  // Changes the first character of the value stored under `key`. The key must have been saved
  // already, as its file name is dereferenced and its first line must not be empty.
  void tamper(const std::string& key) {
    const auto path = tree.folders().base(platform::Folder::Documents) / *storage.fileName(key);
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // Closed before the same path is opened again for writing.
    in.close();
    // The replacement always differs from what was there: an "a" becomes "b" and anything else
    // becomes "a".
    line[0] = line[0] == 'a' ? 'b' : 'a';
    // The temporary stream closes at the end of the statement, so the change is on disk before an
    // app reads it.
    std::ofstream(path) << line << "\n";
  }

  LineStorage storage{tree.folders(), "0E2B6C1D-7A3F-4B58-9C06-D1E4F7A2B3C5"};
  std::vector<std::string> alerts;
  std::vector<std::string> lines;
};

TEST_F(TestAppStorageFailure, ATamperedStoredAccountIsReportedAsUnhandledAndTheAppGoesOn) {
  struct Case {
    std::string tamperedKey;
    std::int64_t id;
  };
  // A damaged `playerId` leaves id 0. A damaged uuid keeps the id 41 but gives an empty uuid, so
  // one bad entry does not discard the other.
  const std::vector<Case> cases = {{"playerId", 0}, {"playerUuid.41", 41}};
  for (const Case& c : cases) {
    alerts.clear();
    lines.clear();
    // Both entries are saved again for each case, which replaces the damage done by the case
    // before.
    ASSERT_TRUE(std::holds_alternative<bool>(storage.save("playerId", 41)));
    ASSERT_TRUE(std::holds_alternative<bool>(storage.save("playerUuid.41", "u-1")));
    tamper(c.tamperedKey);
    TestApp app = make();
    EXPECT_EQ(app.playerId(), c.id) << c.tamperedKey;
    EXPECT_EQ(app.uuid(), "") << c.tamperedKey;
    // Exactly one alert in both cases, with the same message as the single log line below.
    EXPECT_EQ(alerts, std::vector<std::string>{
                          "ERROR: Unhandled exception:\ndata has been tampered with"})
        << c.tamperedKey;
    EXPECT_EQ(lines, std::vector<std::string>{"ERROR data has been tampered with"})
        << c.tamperedKey;
    EXPECT_EQ(app.callLabel(), "Call: shop/buy");
  }
}

}  // namespace
}  // namespace vostrel::pelkora
