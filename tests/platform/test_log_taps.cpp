// Log taps hear every line, even with the log silenced, and never their own lines twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "support/capture.hpp"

namespace platform {
namespace {

// Checks that a tap hears printed lines even while the log is off, and that a line printed from
// inside a tap is written but not tapped. The fixture keeps the written lines in a capture and the
// ids of its taps in a list, so that its destructor can remove the taps and switch the log back on
// for the next test.
class LogTaps : public ::testing::Test {
 protected:
  ~LogTaps() override {
    for (int id : ids) removeLogTap(id);
    setLogEnabled(true);
  }
  int tap(std::vector<std::string>& into) {
    const int id = addLogTap([&into](std::string_view tag, std::string_view message) {
      into.push_back(std::string(tag) + " " + std::string(message));
    });
    ids.push_back(id);
    return id;
  }

  testing::LogCapture written;
  std::vector<int> ids;
};

TEST_F(LogTaps, ATapHearsWhatASilencedLogNoLongerWrites) {
  std::vector<std::string> heard;
  tap(heard);
  setLogEnabled(false);
  print("ERROR", "x", 3);
  setLogEnabled(true);
  print("INFO", "y");
  EXPECT_EQ(heard, (std::vector<std::string>{"ERROR x\t3", "INFO y"}));
  EXPECT_EQ(written.lines, std::vector<std::string>{"INFO y"});
}

TEST_F(LogTaps, ARemovedTapHearsNothingAndWithoutTapsASilencedLogFormatsNothing) {
  std::vector<std::string> heard;
  removeLogTap(tap(heard));
  // The tap is already removed, so its id is dropped to keep the destructor from removing it a
  // second time.
  ids.clear();
  setLogEnabled(false);
  EXPECT_FALSE(logWanted());
  print("ERROR", "gone");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(addLogTap({}), 0) << "an empty tap is not added";
  EXPECT_FALSE(logWanted());
}

TEST_F(LogTaps, WhatATapLogsIsWrittenButNotTappedAgain) {
  std::vector<std::string> heard;
  ids.push_back(addLogTap([&heard](std::string_view tag, std::string_view message) {
    heard.push_back(std::string(tag) + " " + std::string(message));
    // This nested line is written before the outer one, which is why Analytics comes first in the
    // expected list.
    print("Analytics", "quality", "error");
  }));
  print("ERROR", "boom");
  EXPECT_EQ(heard, std::vector<std::string>{"ERROR boom"});
  EXPECT_EQ(written.lines, (std::vector<std::string>{"Analytics quality\terror", "ERROR boom"}));
}

}  // namespace
}  // namespace platform
