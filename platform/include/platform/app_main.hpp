#pragma once
// What every program's main() does with its command line and its loop, written once.
#include <functional>
#include <string_view>

#include "platform/app_options.hpp"

namespace platform {

class Runtime;

// The exit code of a command line that cannot be run, as command-line tools use it.
inline constexpr int kUsageError = 2;

// Reads the command line: --help prints the option list and gives 0; a bad line (or a
// --data-root that cannot be used) prints the reason and the list and gives kUsageError;
// otherwise gives what `run` returns for the options.
int runWithAppOptions(int argc, char** argv, std::string_view program,
                      const std::function<int(const AppOptions&)>& run);

// Runs the loop until it quits, or for --frames frames; then writes --screenshot when the
// loop ended well. The loop's exit code, or 1 when the screenshot could not be written.
int runLoop(Runtime& runtime, const AppOptions& app);

}  // namespace platform
