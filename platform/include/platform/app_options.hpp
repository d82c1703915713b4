#pragma once
// The command-line options every build of the program understands:
//   --headless            draw without a window (no display needed), on the stepped clock
//   --frames N            run N frames, then quit (headless runs need it)
//   --screenshot FILE     write the last frame as a PNG when quitting
//   --scale N             device pixels per content unit (default 2 in a window, 1 headless)
//   --data-root DIR       keep documents, caches and temporary files under DIR
// Arguments it does not know are left for the game in `rest`.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
  bool headless = false;
  std::optional<int> frames;
  std::optional<std::string> screenshot;
  std::optional<int> scale;
  std::optional<std::string> dataRoot;
  std::vector<std::string> rest;

  int effectiveScale() const { return scale.value_or(headless ? 1 : 2); }
};

struct AppOptionsResult {
  AppOptions options;
  std::string error;  // empty when the arguments were fine
};

AppOptionsResult parseAppOptions(const std::vector<std::string>& args);

}  // namespace platform
