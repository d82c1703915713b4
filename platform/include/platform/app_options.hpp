#pragma once
// The command-line options every build of the program understands:
//   --headless            draw without a window (no display needed), on the stepped clock
//   --frames N            run N frames, then quit (headless runs need it)
//   --screenshot FILE     write the last frame as a PNG when quitting
//   --scale N             device pixels per content unit (default 2 in a window, 1 headless)
//   --data-root DIR       keep documents, caches and temporary files under DIR
//   --answer-dialogs      headless runs: a dialog left open for 2 s is answered with its last
//                         button (a developer's option, to get a scripted run past a notice)
//   --battle FIXTURE      developer builds: play a shipped test battle by itself, then stop
//                         (the game checks the build and the name)
//   --overlay NAME        developer builds: open that overlay once the game has logged in
//   --overlay-params JSON its parameters record (needs --overlay; the game reads the JSON)
//   --url URL, --notification JSON   what the game was launched with (device/launch_arguments);
//                         one that does not read is logged and dropped when the game starts
//   --help                list the options
// Any other argument is an error: a mistyped option must not start a run that ignores it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AppOptions {
  // Scale 8 draws 3840 x 2560, more than any screen shows; far past it the canvas's size
  // overflows. A day at 30 frames a second is more than any scripted run needs.
  static constexpr int kMinScale = 1;
  static constexpr int kMaxScale = 8;
  static constexpr int kMinFrames = 1;
  static constexpr int kMaxFrames = 30 * 60 * 60 * 24;

  bool help = false;
  bool headless = false;
  bool answerDialogs = false;
  std::optional<int> frames;
  std::optional<std::string> screenshot;
  std::optional<int> scale;
  std::optional<std::string> dataRoot;
  std::optional<std::string> battle;  // the fixture's name, as given
  std::optional<std::string> overlay;        // the overlay's name, as given
  std::optional<std::string> overlayParams;  // its JSON text, as given
  // The launch arguments (--url, --notification with their values), for parseLaunchArguments.
  std::vector<std::string> rest;

  int effectiveScale() const { return scale.value_or(headless ? 1 : 2); }
};

struct AppOptionsResult {
  AppOptions options;
  std::string error;  // empty when the arguments were fine
};

// Reads the arguments without touching any file; after --help nothing more is read.
AppOptionsResult parseAppOptions(const std::vector<std::string>& args);

// Creates the --data-root folder when it is missing and checks that a file can be written in it.
// Empty when it can be used, else why not.
std::string prepareDataRoot(const std::filesystem::path& root);

// The list --help prints and a bad command line is answered with, one line an option.
std::string appUsage(std::string_view program);

}  // namespace platform
