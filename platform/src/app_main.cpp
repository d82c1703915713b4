/*
 * Turns the command line into options for the caller's run function, and runs the loop to its end
 * with an optional frame limit and a closing screenshot.
 */
#include "platform/app_main.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace platform {

int runWithAppOptions(int argc, char** argv, std::string_view program,
                      const std::function<int(const AppOptions&)>& run) {
  const auto parsed = parseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
  // Help wins over a parse error: usage goes to stdout and the result is 0.
  if (parsed.options.help) {
    std::cout << appUsage(program);
    return 0;
  }
  std::string error = parsed.error;
  // Prepared only after a clean parse, so a parse error is reported first.
  if (error.empty() && parsed.options.dataRoot) error = prepareDataRoot(*parsed.options.dataRoot);
  if (!error.empty()) {
    std::cerr << program << ": " << error << "\n" << appUsage(program);
    return kUsageError;
  }
  return run(parsed.options);
}

int runLoop(Runtime& runtime, const AppOptions& app) {
  if (app.frames) {
    runtime.events().frame.add([&runtime, limit = *app.frames](const FrameEvent& e) {
      if (e.frame >= limit) runtime.quit();
    });
  }
  const int code = runtime.run();
  // A nonzero code skips the screenshot and is returned unchanged; a failed write turns 0 into 1.
  if (code == 0 && app.screenshot) {
    std::string error;
    if (!runtime.canvas().writePng(*app.screenshot, &error)) {
      log("ERROR", error);
      return 1;
    }
    print("SYSTEM", "screenshot", *app.screenshot);
  }
  return code;
}

}  // namespace platform
