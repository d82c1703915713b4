#pragma once
// The composition root as the program builds it, on fakes: a logic-only loop on the stepped
// clock, the package of the source tree with a temporary documents tree, the null audio
// device, addresses recorded, a game server that answers only its image list (one list of the
// client's version, one image), a fixed device clock and a fixed random seed, and the first
// start's advice pressed by start(). Everything the root logs is kept, and every unhandled
// error.
//
// For the game's tests only (it builds the game's modules).
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/composition_root.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/files.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"

namespace vostrel::app::testing {

inline constexpr std::int64_t kDeviceSeconds = 1766258616;
inline constexpr const char* kSeed = "7";
// The debug menu's "D" button stands over the lower left corner of the title and the home map;
// rigs leave it off unless a test asks for it (VOSTREL_DEV_MENU "true").
inline constexpr const char* kDevMenu = "false";

// A documents tree of its own per rig, removed with it.
class TemporaryDataRoot {
 public:
  TemporaryDataRoot() {
    static std::atomic<int> made{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vostrel-app-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(path_);
  }
  ~TemporaryDataRoot() { std::filesystem::remove_all(path_); }
  TemporaryDataRoot(const TemporaryDataRoot&) = delete;
  TemporaryDataRoot& operator=(const TemporaryDataRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct AppRootRig {
  AppRootRig() = default;
  // The same root on a runtime of other options (a benchmark's, drawing every frame).
  explicit AppRootRig(const platform::RuntimeOptions& options) : runtime(options) {}
  // The same root with these variables besides the seed (VOSTREL_DEV_HERO_AI, ...).
  explicit AppRootRig(std::map<std::string, std::string, std::less<>> variables)
      : environment(withSeed(std::move(variables))) {}
  AppRootRig(const platform::RuntimeOptions& options,
             std::map<std::string, std::string, std::less<>> variables)
      : runtime(options), environment(withSeed(std::move(variables))) {}

  // Runs Root's init and the platform's application start, as Runtime::run does, and lets
  // the start-up run until the game is set up (or kStartLimitMs has passed).
  void start() {
    root.launch();
    runtime.events().dispatchSystem("applicationStart");
    for (double waited = 0; !root.setUp() && waited < kStartLimitMs; waited += kStepMs) {
      if (root.ui().dialogs().anyOpen()) pressEnter();
      run(kStepMs);
    }
  }
  void run(double ms) { runtime.advance(ms); }
  void pressEnter() {
    runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
    runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
  }
  // Lets the navigation's shields, fades and delays run out.
  void settle() { run(kSettleMs); }

  // Log lines tagged "ERROR".
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
      if (line.starts_with("ERROR ")) found.push_back(line);
    }
    return found;
  }

  // Enough for a reboot's start-up: its teardown, the splash's fade, the first scene's.
  static constexpr double kSettleMs = 5000;
  static constexpr double kStartLimitMs = 20000;
  static constexpr double kStepMs = 100;
  static constexpr const char* kListedImage = "images/badge.png";

  // Answers the image list and its image, and hands every other request to `other` (none:
  // never answered).
  static platform::FakeTransport::Responder withImageList(
      platform::FakeTransport::Responder other = {}) {
    return [other = std::move(other)](
               const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
      if (r.url.ends_with("/update/assets")) {
        return platform::FakeReply{
            .body = R"([{"version": 3.7, "images": [")" + std::string(kListedImage) + R"("]}])"};
      }
      if (r.url.ends_with(kListedImage)) return platform::FakeReply{.body = "image"};
      return other ? other(r) : std::nullopt;
    };
  }

 private:
  static std::map<std::string, std::string, std::less<>> withSeed(
      std::map<std::string, std::string, std::less<>> variables) {
    variables.emplace("VOSTREL_RANDOM_SEED", kSeed);
    variables.emplace("VOSTREL_DEV_MENU", kDevMenu);
    return variables;
  }
  std::unique_ptr<platform::FakeTransport> fakeTransport() {
    auto made = std::make_unique<platform::FakeTransport>();
    made->setResponder(withImageList());
    transport = made.get();
    return made;
  }

 public:

  platform::testing::LogCapture log;  // first: the root logs while it is built
  platform::testing::ErrorCapture unhandled;
  TemporaryDataRoot data;
  platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::FakeTransport* transport = nullptr;  // owned by the root's HTTP client
  std::map<std::string, std::string, std::less<>> environment{{"VOSTREL_RANDOM_SEED", kSeed},
                                                              {"VOSTREL_DEV_MENU", kDevMenu}};
  CompositionRoot root{RootEnvironment{
      .runtime = runtime,
      .folders = folders,
      .env = platform::device::fixedEnvironment(environment),
      .headless = true,
      .transport = fakeTransport(),
      .deviceSeconds = [] { return kDeviceSeconds; }}};
};

}  // namespace vostrel::app::testing
