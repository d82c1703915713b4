/*
 * Checks the way from a command line to a running app. parseAppOptions reads the words into
 * options or an error text and leaves launch arguments in `rest`, which
 * device::parseLaunchArguments reads afterwards. prepareDataRoot creates the data folder and tries
 * writing to it, and runWithAppOptions turns the outcome into an exit code. Messages are mostly
 * compared word for word, so a change of wording has to be made here as well. The DataRoot tests
 * work on real folders, mostly inside a temporary one made afresh for each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app_main.hpp"
#include "platform/app_options.hpp"
#include "platform/device/launch_arguments.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Puts each argument in brackets so that a failure message shows empty and padded ones:
// {"--scale", ""} reads [--scale][].
std::string joined(const std::vector<std::string>& args) {
  std::string label;
  for (const auto& a : args) label += "[" + a + "]";
  return label;
}

// No --scale is given here, so the effective scale of 1 comes from --headless alone. The launch
// argument and its value pass through to `rest` in their order.
TEST(AppOptions, HeadlessRunWithScreenshot) {
  auto r = parseAppOptions({"--headless", "--frames", "12", "--screenshot", "a.png", "--url", "x"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.screenshot, "a.png");
  EXPECT_EQ(r.options.effectiveScale(), 1);
  EXPECT_EQ(r.options.rest, (std::vector<std::string>{"--url", "x"}));
}

// Both ends of each range are tried from inside and outside: 1 and 8 pass for --scale, 0 and 9 do
// not. A number must fill the whole word, so "2x", " 2" and "1e9" fail, and "99999999999", too
// large for 32 bits, gets the ordinary range message. A following option such as --headless is not
// taken as a value, while "-3" is taken and then refused by range.
TEST(AppOptions, EachValueIsCheckedAgainstItsRange) {
  // An empty `error` means the line is accepted. Rules between options hold whatever their order:
  // --overlay-params may come before the --overlay it needs.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--scale", "1"}, ""},
      {{"--scale", "8"}, ""},
      {{"--frames", "1"}, ""},
      {{"--frames", "2592000"}, ""},
      {{"--data-root", "d", "--screenshot", "s.png"}, ""},
      {{"--frames"}, "--frames needs a value"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", ""}, "--scale needs a value"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "--headless"}, "--screenshot needs a value"},
      {{"--data-root"}, "--data-root needs a value"},
      {{"--data-root", ""}, "--data-root needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number from 1 to 2592000, not \"0\""},
      {{"--frames", "2592001"}, "--frames needs a whole number from 1 to 2592000, not \"2592001\""},
      {{"--frames", "-3"}, "--frames needs a whole number from 1 to 2592000, not \"-3\""},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 8, not \"0\""},
      {{"--scale", "9"}, "--scale needs a whole number from 1 to 8, not \"9\""},
      {{"--scale", "69"}, "--scale needs a whole number from 1 to 8, not \"69\""},
      {{"--scale", "1e9"}, "--scale needs a whole number from 1 to 8, not \"1e9\""},
      {{"--scale", "99999999999"}, "--scale needs a whole number from 1 to 8, not \"99999999999\""},
      {{"--scale", "abc"}, "--scale needs a whole number from 1 to 8, not \"abc\""},
      {{"--scale", "2x"}, "--scale needs a whole number from 1 to 8, not \"2x\""},
      {{"--scale", " 2"}, "--scale needs a whole number from 1 to 8, not \" 2\""},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--scale", "2", "shot.png"}, "unknown option \"shot.png\""},
      {{"-h"}, "unknown option \"-h\""},
      {{"--url"}, "--url needs a value"},
      {{"--answer-dialogs"}, "--answer-dialogs needs --headless"},
      {{"--battle"}, "--battle needs a value"},
      {{"--battle", "--headless"}, "--battle needs a value"},
      {{"--battle", "survival3", "--headless", "--frames", "9"}, ""},
      {{"--overlay"}, "--overlay needs a value"},
      {{"--overlay", "--headless"}, "--overlay needs a value"},
      {{"--overlay", "agencyTop", "--overlay-params"}, "--overlay-params needs a value"},
      {{"--overlay-params", "{}"}, "--overlay-params needs --overlay NAME"},
      {{"--overlay-params", "{}", "--overlay", "agencyTop"}, ""},
  };
  for (const Case& c : cases) {
    const auto r = parseAppOptions(c.args);
    EXPECT_EQ(r.error, c.error) << joined(c.args);
    // A refused line must not turn into a request for help, which would hide the error.
    EXPECT_FALSE(r.options.help) << joined(c.args);
  }
}

// The game starts with a launch argument that does not read: it is dropped (and logged) as a
// phone drops a malformed link, the rest still counts.
TEST(AppOptions, AMalformedLaunchArgumentIsDroppedNotAnError) {
  // `dropped` is the one message expected from the launch arguments, not from parseAppOptions,
  // which accepts both lines.
  struct Case {
    std::vector<std::string> args;
    std::string dropped;
  };
  const std::vector<Case> cases = {
      {{"--notification", "[1,2]", "--url", "drvo://coupon/A1"},
       "--notification: a notification must be a JSON object"},
      {{"--url", "drvo://coupon/A1", "--url", "drvo://b"},
       "--url given more than once; the first one counts"},
  };
  for (const Case& c : cases) {
    const auto r = parseAppOptions(c.args);
    EXPECT_EQ(r.error, "") << joined(c.args);
    // The second stage reads only what the first left over. An array given as the notification is
    // dropped while the link beside it survives, and of two links the first is kept.
    const auto launch = device::parseLaunchArguments(r.options.rest);
    EXPECT_EQ(launch.errors, std::vector<std::string>{c.dropped}) << joined(c.args);
    EXPECT_EQ(launch.url, "drvo://coupon/A1") << joined(c.args);
    EXPECT_FALSE(launch.notification) << joined(c.args);
  }
  // The accepted counterpart of the row above in which --answer-dialogs stands without --headless
  // and is refused.
  const auto both = parseAppOptions({"--headless", "--frames", "3", "--answer-dialogs"});
  EXPECT_EQ(both.error, "");
  EXPECT_TRUE(both.options.answerDialogs);
}

// The scale of 69 and the unknown option would each be an error on their own; standing after
// --help they are never reported.
TEST(AppOptions, HelpStopsTheReadingAndListsEveryOption) {
  const auto r = parseAppOptions({"--help", "--scale", "69", "--bogus"});
  EXPECT_TRUE(r.options.help);
  EXPECT_EQ(r.error, "");
  const std::string usage = appUsage("vostrel");
  EXPECT_TRUE(usage.starts_with("usage: vostrel [options]\n")) << usage;
  // The usage text must also state the two numeric ranges, so changing a limit in the parser
  // without the text fails here.
  for (const char* option : {"--headless", "--frames N", "--screenshot FILE", "--scale N",
                             "--data-root DIR", "--answer-dialogs", "--battle FIXTURE", "--overlay NAME", "--overlay-params JSON", "--url URL", "--notification JSON", "--help",
                             "1 to 8", "1 to 2592000"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(AppOptions, BattleKeepsTheFixtureNameForTheGameToCheck) {
  // Without the option the value is unset rather than an empty name. A name that looks like a path
  // comes through unchanged, since the parser does not judge it.
  EXPECT_FALSE(parseAppOptions({}).options.battle);
  EXPECT_EQ(parseAppOptions({"--battle", "../x"}).options.battle, "../x");
}

// The game reads the JSON: text that is no object still reaches it, to be logged there.
TEST(AppOptions, OverlayKeepsItsNameAndParametersAsGiven) {
  // Name and parameters are both unset by default, so the game can tell "not given" from "given
  // but unreadable".
  const auto none = parseAppOptions({});
  EXPECT_FALSE(none.options.overlay);
  EXPECT_FALSE(none.options.overlayParams);
  const auto r = parseAppOptions({"--overlay", "agencyTop", "--overlay-params", "[1, {"});
  // Broken JSON is no error at this stage; only a missing value or a missing --overlay is.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.overlay, "agencyTop");
  EXPECT_EQ(r.options.overlayParams, "[1, {");
}

// An explicit --scale wins over the default of 2 for a window; a headless run without one gets 1.
TEST(AppOptions, AWindowDefaultsToScaleTwo) {
  EXPECT_EQ(parseAppOptions({}).options.effectiveScale(), 2);
  EXPECT_EQ(parseAppOptions({"--scale", "3"}).options.effectiveScale(), 3);
}

// Gives each test an empty folder of its own. The process id and the test's name are part of the
// path, so tests running side by side do not share it.
class DataRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("data-root-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an earlier process with the same id would make the emptiness checks
    // fail.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // Gives back the rights that AReadOnlyFolderIsRefused took away, as anything inside a folder
    // without write permission could not be removed. In the other tests "locked" does not exist;
    // the error code takes that failure instead of an exception.
    fs::permissions(dir_ / "locked", fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(DataRoot, MustBeAFolderItCanCreateOrWrite) {
  // One plain file and one existing folder are prepared; the other paths under dir_ must be
  // created by prepareDataRoot itself.
  std::ofstream(dir_ / "file") << "x";
  fs::create_directories(dir_ / "existing");
  const struct {
    fs::path root;
    std::string error;  // the message, or its start where the system's wording may differ
    bool whole = true;
  } cases[] = {
      {dir_ / "existing", ""},
      {dir_ / "new", ""},
      {dir_ / "new" / "deeper" / "still", ""},
      {"", "--data-root needs a value"},
      {dir_ / "file", "--data-root \"" + (dir_ / "file").string() + "\" is not a folder"},
      {dir_ / "file" / "below", "--data-root \"" + (dir_ / "file" / "below").string() +
                                    "\" cannot be created: Not a directory"},
      // No one, root included, may create or write files there.
      {"/proc/vostrel-data", "--data-root \"/proc/vostrel-data\" cannot be created: "
                             "No such file or directory"},
      {"/proc", "--data-root \"/proc\" cannot be written: ", false},
  };
  // The rows run in order and depend on it: "new" is checked for emptiness before the next row
  // creates "deeper" inside it.
  for (const auto& c : cases) {
    const std::string error = prepareDataRoot(c.root);
    if (c.whole) {
      EXPECT_EQ(error, c.error) << c.root;
    } else {
      EXPECT_TRUE(error.starts_with(c.error)) << c.root << ": " << error;
    }
    if (c.error.empty()) {
      EXPECT_TRUE(fs::is_directory(c.root)) << c.root;
      // Being writable is found out by writing, so this makes sure that nothing of the trial stays
      // in the user's folder.
      EXPECT_TRUE(fs::is_empty(c.root)) << "the write check left its file in " << c.root;
    }
  }
}

// The folder exists and can be listed and entered, but not written. Creating a folder below it
// fails too, where only the start of the message is compared.
TEST_F(DataRoot, AReadOnlyFolderIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
  const fs::path locked = dir_ / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(prepareDataRoot(locked),
            "--data-root \"" + locked.string() + "\" cannot be written: Permission denied");
  EXPECT_TRUE(prepareDataRoot(locked / "new").starts_with("--data-root"));
}

// Help ends with 0 and a bad line with kUsageError, both without calling the app. Otherwise the
// callback's own result, 7 here, becomes the exit code.
TEST(AppMain, HelpBadLinesAndRunsGiveTheirCodes) {
  struct Row {
    std::vector<std::string> args;
    int expected;
    bool runs;
  };
  const Row rows[] = {
      {{"--help"}, 0, false},
      {{"--frames"}, kUsageError, false},
      {{"--bogus"}, kUsageError, false},
      {{"--headless", "--frames", "3"}, 7, true},
  };
  for (const Row& row : rows) {
    std::vector<std::string> line = {"prog"};
    line.insert(line.end(), row.args.begin(), row.args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `line`, which therefore must not grow or change until
    // the call is over.
    for (std::string& arg : line) argv.push_back(arg.data());
    bool ran = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = runWithAppOptions(static_cast<int>(argv.size()), argv.data(), "prog",
                                       [&](const AppOptions& options) {
                                         // Shows whether the app was entered at all, which the
                                         // exit code alone would not prove.
                                         ran = true;
                                         EXPECT_EQ(options.frames, 3);
                                         return 7;
                                       });
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, row.expected) << line.back();
    EXPECT_EQ(ran, row.runs) << line.back();
  }
}

}  // namespace
}  // namespace platform
