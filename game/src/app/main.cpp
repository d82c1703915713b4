// The game program: the command line, the loop and the folders; the composition root builds
// the rest.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition_root.hpp"
#include "platform/app_options.hpp"
#include "platform/device/launch_arguments.hpp"
#include "platform/log.hpp"

namespace {

// The exit code of a command line that cannot be run, as command-line tools use it.
constexpr int kUsageError = 2;
// Headless runs: each frame waits this long at most for the exchanges in flight.
constexpr double kHeadlessHttpWaitMs = 5000;

std::filesystem::path resourceDir() {
  // An installed game finds its data beside the program; a build tree uses the source's.
  if (const char* dir = std::getenv("VOSTREL_RESOURCES")) return dir;
  return VOSTREL_DATA_DIR;
}

platform::RuntimeOptions runtimeOptions(const platform::AppOptions& app) {
  platform::RuntimeOptions options;
  options.title = "V-Ostrel";
  options.scale = app.effectiveScale();
  options.window = !app.headless;
  options.steppedClock = app.headless;
  return options;
}

int runGame(const platform::AppOptions& app) {
  platform::Runtime runtime(runtimeOptions(app));
  const platform::Folders folders =
      app.dataRoot ? platform::Folders::underRoot(*app.dataRoot, resourceDir())
                   : platform::Folders::forUser("vostrel", resourceDir());

  std::optional<vostrel::app::CompositionRoot> root;
  try {
    platform::device::LaunchArguments launch = platform::device::parseLaunchArguments(app.rest);
    for (const std::string& error : launch.errors) platform::print("WARN", "launch", error);
    root.emplace(vostrel::app::RootEnvironment{.runtime = runtime,
                                               .folders = folders,
                                               .headless = app.headless,
                                               .answerDialogs = app.answerDialogs,
                                               .waitForHttpMs = kHeadlessHttpWaitMs,
                                               .launch = std::move(launch)});
  } catch (const std::exception& e) {
    platform::print("ERROR", "the game could not be built:", e.what());
    return 1;
  }
  if (!root->launch()) {
    platform::print("ERROR", "the game's start-up failed");
    return 1;
  }

  if (app.frames) {
    runtime.events().frame.add([&runtime, limit = *app.frames](const platform::FrameEvent& e) {
      if (e.frame >= limit) runtime.quit();
    });
  }
  const int code = runtime.run();
  if (code == 0 && app.screenshot) {
    std::string error;
    if (!runtime.canvas().writePng(*app.screenshot, &error)) {
      platform::log("ERROR", error);
      return 1;
    }
    platform::print("SYSTEM", "screenshot", *app.screenshot);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kProgram = "vostrel";
  const auto parsed = platform::parseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.options.help) {
    std::cout << platform::appUsage(kProgram);
    return 0;
  }
  std::string error = parsed.error;
  if (error.empty() && parsed.options.dataRoot) {
    error = platform::prepareDataRoot(*parsed.options.dataRoot);
  }
  if (!error.empty()) {
    std::cerr << kProgram << ": " << error << "\n" << platform::appUsage(kProgram);
    return kUsageError;
  }
  return runGame(parsed.options);
}
