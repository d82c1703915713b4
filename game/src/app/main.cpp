// The game program: the command line, the loop and the folders; the composition root builds
// the rest.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/composition_root.hpp"
#include "core/config.hpp"
#include "dev/dev_battle_fixtures.hpp"
#include "dev/dev_overlay.hpp"
#include "platform/allocator.hpp"
#include "platform/app_main.hpp"
#include "platform/app_options.hpp"
#include "platform/device/launch_arguments.hpp"
#include "platform/log.hpp"

namespace {

// Headless runs: each frame waits this long at most for the exchanges in flight.
constexpr double kHeadlessHttpWaitMs = 5000;

// VOSTREL_RESOURCES wins when it is set; otherwise the path fixed at build time is used.
std::filesystem::path resourceDir() {
  // An installed game finds its data beside the program; a build tree uses the source's.
  if (const char* dir = std::getenv("VOSTREL_RESOURCES")) return dir;
  return VOSTREL_DATA_DIR;
}

// The headless flag decides both the window and the clock: a run without a window gets the stepped
// clock, a run with one does not.
platform::RuntimeOptions runtimeOptions(const platform::AppOptions& app) {
  platform::RuntimeOptions options;
  options.title = "V-Ostrel";
  options.scale = app.effectiveScale();
  options.window = !app.headless;
  options.steppedClock = app.headless;
  return options;
}

std::optional<vostrel::dev::DevOverlayAsk> devOverlayOf(const platform::AppOptions& app) {
  if (!app.overlay) return std::nullopt;
  return vostrel::dev::DevOverlayAsk{.name = *app.overlay, .params = app.overlayParams};
}

// Goes through stages that can each end the run: the checks of the developer options, building the
// root, its launch, and last the frame loop, whose result is returned. Refused options give
// kUsageError; a failed build or launch gives 1.
int runGame(const platform::AppOptions& app) {
  // Checked first, so a refused request ends before a runtime or the folders are set up.
  if (app.battle) {
    const std::string refused =
        vostrel::dev::checkDevBattle(resourceDir(), *app.battle, vostrel::kReleaseBuild);
    if (!refused.empty()) {
      std::cerr << "vostrel: " << refused << "\n";
      return platform::kUsageError;
    }
  }
  if (app.overlay) {
    const std::string refused = vostrel::dev::checkDevOverlay(vostrel::kReleaseBuild);
    if (!refused.empty()) {
      std::cerr << "vostrel: " << refused << "\n";
      return platform::kUsageError;
    }
  }
  platform::Runtime runtime(runtimeOptions(app));
  const platform::Folders folders =
      app.dataRoot ? platform::Folders::underRoot(*app.dataRoot, resourceDir())
                   : platform::Folders::forUser("vostrel", resourceDir());

  // Declared after the runtime and the folders, so it is destroyed before them. The optional lets
  // the construction sit inside the try while the root lives on through the loop.
  std::optional<vostrel::app::CompositionRoot> root;
  try {
    platform::device::LaunchArguments launch = platform::device::parseLaunchArguments(app.rest);
    // Faulty launch arguments only cause warnings, and the start goes on with what was parsed.
    // They are printed here because launch is moved into the environment next.
    for (const std::string& error : launch.errors) platform::print("WARN", "launch", error);
    root.emplace(vostrel::app::RootEnvironment{.runtime = runtime,
                                               .folders = folders,
                                               .headless = app.headless,
                                               .answerDialogs = app.answerDialogs,
                                               .waitForHttpMs = kHeadlessHttpWaitMs,
                                               .launch = std::move(launch),
                                               .devBattle = app.battle,
                                               .devOverlay = devOverlayOf(app),
                                               .devConsole = true});
  } catch (const std::exception& e) {
    platform::print("ERROR", "the game could not be built:", e.what());
    return 1;
  }
  if (!root->launch()) {
    platform::print("ERROR", "the game's start-up failed");
    return 1;
  }

  return platform::runLoop(runtime, app);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first, ahead of reading the options and building the game. runWithAppOptions then parses
  // the command line and calls runGame with the result.
  platform::mapLargeBlocks();
  return platform::runWithAppOptions(argc, argv, "vostrel", runGame);
}
