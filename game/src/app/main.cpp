// The game program. Until the game's own start-up lands it shows the platform demo scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/demo_scene.hpp"
#include "platform/app_options.hpp"
#include "platform/log.hpp"

namespace {

std::filesystem::path resourceDir() {
  // An installed game finds its data beside the program; a build tree uses the source's.
  if (const char* dir = std::getenv("VOSTREL_RESOURCES")) return dir;
  return VOSTREL_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = platform::parseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "vostrel: " << parsed.error << "\n";
    return 2;
  }
  const platform::AppOptions& app = parsed.options;

  platform::RuntimeOptions options;
  options.title = "V-Ostrel";
  options.scale = app.effectiveScale();
  options.window = !app.headless;
  options.steppedClock = app.headless;
  platform::Runtime runtime(options);

  const platform::Folders folders =
      app.dataRoot ? platform::Folders::underRoot(*app.dataRoot, resourceDir())
                   : platform::Folders::forUser("vostrel", resourceDir());

  vostrel::DemoScene scene(runtime, folders);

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
