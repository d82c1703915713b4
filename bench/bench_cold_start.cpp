// A returning player's cold start, headless, against the local game server listening in this
// process: the composition root built on the documents an earlier run left (the account made,
// the images downloaded), its start-up and application start, and frames until the title is
// the scene on screen and its first frame is drawn. The loop runs on the stepped clock, so the
// splash's fades take no wall time: what is timed is the work of the start, and the waits for
// the server's replies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/composition_root.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/files.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/runtime.hpp"
#include "screen_frames.hpp"
#include "server/local_server.hpp"
#include "support/app_root_rig.hpp"

namespace {

using namespace vostrel;

constexpr const char* kKey = "5C0E7A21-94B3-4D6F-A8E2-3B1F0C9D7E64";  // any GUID-shaped text
constexpr const char* kDeveloperBase = "http://127.0.0.1:20020";
constexpr double kReplyWaitMs = 5000;
constexpr int kFrameLimit = 900;  // 30 s of loop time

// Curl, with the developer record's address sent to the port the system gave the server.
class ToLocalServer final : public platform::HttpTransport {
 public:
  explicit ToLocalServer(std::string base)
      : inner_(platform::makeCurlTransport()), to_(std::move(base)) {}
  void start(platform::TransferId id, platform::TransportRequest request) override {
    if (request.url.starts_with(kDeveloperBase)) {
      request.url = to_ + request.url.substr(std::string_view(kDeveloperBase).size());
    }
    inner_->start(id, std::move(request));
  }
  void cancel(platform::TransferId id) override { inner_->cancel(id); }
  void poll(double nowMs, std::vector<platform::TransportEvent>& events) override {
    inner_->poll(nowMs, events);
  }

 private:
  std::unique_ptr<platform::HttpTransport> inner_;
  std::string to_;
};

server::ServerOptions serverOptions(const std::filesystem::path& folder) {
  server::ServerOptions options;
  options.key = server::SharedKey(kKey);
  options.database = folder / "records.db";
  options.dataFolder = std::filesystem::path(VOSTREL_SERVER_DATA_DIR);
  options.seed = 7;
  return options;
}

// One run of the program: the loop, drawing every frame at scale 1, and the root.
struct ProgramRun {
  ProgramRun(const platform::Folders& folders, const std::string& serverBase)
      : root(app::RootEnvironment{
            .runtime = runtime,
            .folders = folders,
            .env = platform::device::fixedEnvironment(
                {{"VOSTREL_RANDOM_SEED", "7"},
                 {"VOSTREL_API_HOST", "127.0.0.1"},
                 {"VOSTREL_API_API_KEY", kKey},
                 {"VOSTREL_DEV_ANALYTICS_URL", std::string(kDeveloperBase) + "/analytics/api/1.0/add"},
                 {"VOSTREL_DEV_REGISTER_DEVICE_URL",
                  std::string(kDeveloperBase) + "/notifications/1.0/registerDevice"}}),
            .headless = true,
            .transport = std::make_unique<ToLocalServer>(serverBase),
            .deviceSeconds = [] { return app::testing::kDeviceSeconds; },
            .waitForHttpMs = kReplyWaitMs}) {}

  bool launched() {
    if (!root.launch()) return false;
    runtime.events().dispatchSystem("applicationStart");
    return true;
  }
  // Frames until the title is the scene on screen; whether it came.
  bool toTheTitle() {
    for (int k = 0; k < kFrameLimit && root.scenes().currentSceneName() != "top"; ++k) {
      runtime.stepFrames(1);
      pressOkOnADialog();  // the first start's advice (the download)
    }
    return root.scenes().currentSceneName() == "top";
  }
  // Frames until the title stands connected, its account logged in.
  bool toTheConnectedTitle() {
    if (!toTheTitle()) return false;
    for (int k = 0; k < kFrameLimit && !(root.game() && root.game()->loggedIn()); ++k) {
      runtime.stepFrames(1);
      pressOkOnADialog();  // the game network's offer over the title
    }
    return root.game() && root.game()->loggedIn();
  }

  void pressOkOnADialog() {
    if (!root.ui().dialogs().anyOpen()) return;
    runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
    runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
  }

  platform::Runtime runtime{};
  app::CompositionRoot root;
};

void BM_ColdStartToTitle(benchmark::State& state) {
  const bench::QuietLogs quiet;
  app::testing::TemporaryDataRoot serverFolder;
  std::filesystem::create_directories(serverFolder.path());
  server::LocalServer server(serverOptions(serverFolder.path()));
  app::testing::TemporaryDataRoot data;
  const platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
  {
    // The first run makes the account and downloads the images; it is not timed.
    ProgramRun first(folders, server.base());
    if (!first.launched() || !first.toTheConnectedTitle()) {
      state.SkipWithError("the first run never stood at the connected title");
      return;
    }
    first.runtime.events().dispatchSystem("applicationExit");
  }
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    auto run = std::make_unique<ProgramRun>(folders, server.base());
    const bool reached = run->launched() && run->toTheTitle();
    const auto spent = std::chrono::steady_clock::now() - begin;
    if (!reached) {
      state.SkipWithError("the title never came");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    // Let the login land before the run goes, so the next start finds the server idle.
    run->toTheConnectedTitle();
    run->runtime.events().dispatchSystem("applicationExit");
  }
}

// Each repetition is one cold start; the median of them is the figure.
BENCHMARK(BM_ColdStartToTitle)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
