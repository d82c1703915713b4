// The whole start-up, headless, against the local game server in this process: the first start
// makes the per-install key, shows the advice (the test presses it), downloads the data
// folder's image list behind the progress, fades the splash and opens "top", which makes the
// account; the picture of that screen once it stands connected, with the new agent id and its
// start button, is a golden image. A second start on the same documents shows no advice and
// logs in with the account.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/composition_root.hpp"
#include "app/saved_state.hpp"
#include "app/start_files.hpp"
#include "model/game.hpp"
#include "scenes/title/system_strip.hpp"
#include "scenes/title/title_picture.hpp"
#include "scenes/title/top_scene.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/files.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/runtime.hpp"
#include "server/local_server.hpp"
#include "server_rig.hpp"
#include "support/app_root_rig.hpp"
#include "support/capture.hpp"
#include "support/golden.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

// The game asks for the developer record's address; the server listens where the system put it.
class RedirectingTransport final : public platform::HttpTransport {
 public:
  RedirectingTransport(std::string from, std::string to)
      : inner_(platform::makeCurlTransport()), from_(std::move(from)), to_(std::move(to)) {}
  void start(platform::TransferId id, platform::TransportRequest request) override {
    if (request.url.starts_with(from_)) request.url = to_ + request.url.substr(from_.size());
    inner_->start(id, std::move(request));
  }
  void cancel(platform::TransferId id) override { inner_->cancel(id); }
  void poll(double nowMs, std::vector<platform::TransportEvent>& events) override {
    inner_->poll(nowMs, events);
  }

 private:
  std::unique_ptr<platform::HttpTransport> inner_;
  std::string from_;
  std::string to_;
};

std::string developerApiKey() {
  const auto text = platform::Folders::underRoot({}, VOSTREL_DATA_DIR)
                        .read("config/dev-settings.json", platform::Folder::Resource);
  return std::get<Json>(platform::decodeJson(text.value_or("{}"))).value("api.apiKey", "");
}

ServerOptions serverOptions(const std::filesystem::path& folder) {
  ServerOptions options;
  options.key = SharedKey(developerApiKey());
  options.database = folder / "records.db";
  options.dataFolder = std::filesystem::path(VOSTREL_SERVER_DATA_DIR);
  options.seed = 7;
  return options;
}

// One run of the program: its loop, its root and what it logged.
struct GameRun {
  explicit GameRun(const platform::Folders& folders, const std::string& serverBase)
      : root(app::RootEnvironment{
            .runtime = runtime,
            .folders = folders,
            .env = platform::device::fixedEnvironment(
                {{"VOSTREL_RANDOM_SEED", "7"},
                 {"VOSTREL_DEV_MENU", "false"},  // no "D" button over the golden
                 {"VOSTREL_API_HOST", "127.0.0.1"},
                 {"VOSTREL_DEV_ANALYTICS_URL", "http://127.0.0.1:20020/analytics/api/1.0/add"},
                 {"VOSTREL_DEV_REGISTER_DEVICE_URL",
                  "http://127.0.0.1:20020/notifications/1.0/registerDevice"}}),
            .headless = true,
            .transport = std::make_unique<RedirectingTransport>("http://127.0.0.1:20020",
                                                                serverBase),
            .deviceSeconds = [] { return app::testing::kDeviceSeconds; },
            .waitForHttpMs = 5000}) {}

  // Frames until done() holds; the loop time moves a frame at a time, replies land in the
  // frame that waits for them.
  bool runUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 0; i < limit && !done(); ++i) {
      runtime.stepFrames(1);
      const bool open = root.ui().dialogs().anyOpen();
      if (!root.setUp()) {
        dialogSeen = dialogSeen || open;
      } else if (open) {  // the title's own notices (the game network's greeting)
        runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
        runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
      }
    }
    return done();
  }
  // The title on screen once it stands connected (its start button shown), or null.
  scenes::TopScene* connectedTitle() {
    auto* title = dynamic_cast<scenes::TopScene*>(root.scenes().currentScene());
    return title && title->startButton() && root.scenes().idle() ? title : nullptr;
  }
  std::string logText() const {
    std::string text;
    for (const std::string& line : log.lines) text += line + "\n";
    return text;
  }
  std::vector<int> rates() const {
    std::vector<int> found;
    for (const std::string& line : log.lines) {
      if (line.starts_with("INFO download\treport\t")) {
        found.push_back(std::stoi(line.substr(std::string("INFO download\treport\t").size())));
      }
    }
    return found;
  }

  platform::testing::LogCapture log;
  platform::Runtime runtime{};
  app::CompositionRoot root;
  bool dialogSeen = false;  // before the game was set up: the advice
};

class GameStartWithServer : public ::testing::Test {
 protected:
  ScratchFolder serverFolder;
  LocalServer server{serverOptions(serverFolder.path())};
  app::testing::TemporaryDataRoot data;
  platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
};

TEST_F(GameStartWithServer, AFirstStartDownloadsMakesTheAccountAndASecondLogsIn) {
  std::int64_t accountId = 0;
  {
    GameRun run(folders, server.base());
    ASSERT_TRUE(run.root.launch());
    run.runtime.events().dispatchSystem("applicationStart");
    EXPECT_TRUE(std::filesystem::exists(folders.base(platform::Folder::Documents) /
                                        "default-storage.dat"))
        << "the per-install key is made first";

    ASSERT_TRUE(run.runUntil([&] { return run.root.ui().dialogs().anyOpen(); }))
        << "the first start's advice";
    run.runtime.stepFrames(10);
    ASSERT_TRUE(run.root.ui().dialogs().anyOpen()) << "it waits for the player";
    run.runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
    run.runtime.events().dispatchKey("enter", platform::KeyPhase::Up);

    Game* game = nullptr;
    ASSERT_TRUE(run.runUntil([&] {
      game = run.root.game();
      return run.root.setUp() && game->getPlayerId().first > 0 && run.connectedTitle();
    })) << run.logText();
    const std::vector<int> rates = run.rates();
    ASSERT_FALSE(rates.empty());
    EXPECT_TRUE(std::ranges::is_sorted(rates));
    EXPECT_EQ(rates.back(), 100);
    EXPECT_EQ(game->downloadComplete(), 3.7) << "the list's version, once all its images are in";
    EXPECT_TRUE(std::filesystem::exists(folders.base(platform::Folder::Documents) /
                                        "images+badge.png"));
    EXPECT_FALSE(run.root.splashShown()) << "the splash faded";
    accountId = game->getPlayerId().first;
    EXPECT_TRUE(server.game().playerRecord(accountId).has_value());
    EXPECT_FALSE(server.game().playerRecord(accountId + 1).has_value()) << "one account";

    const std::vector<SidePost> posts = server.game().sidePosts();
    const auto registration = std::ranges::find_if(posts, [](const SidePost& post) {
      return post.path == "/notifications/1.0/registerDevice";
    });
    ASSERT_NE(registration, posts.end()) << "the push registration's copy";
    const Json request = std::get<Json>(platform::decodeJson(registration->body))["request"];
    EXPECT_EQ(request.size(), 6u);
    EXPECT_EQ(request["device_type"], 1);
    EXPECT_EQ(run.root.push().registration(), dorvex::PushRegistration::Registered);

    EXPECT_EQ(run.connectedTitle()->picture()->strip().playerIdLabel().text(),
              "Agent Id: " + std::to_string(accountId));
    EXPECT_EQ(run.root.device().notifications().scheduledNames().size(), 11u) << "the reminders";
    // Taken as the start button has sprung open and the logo has grown in.
    run.runtime.stepFrames(30);
    run.runtime.renderer().render(run.runtime.stage(), run.runtime.canvas());
    EXPECT_TRUE(platform::testing::matchesGolden(run.runtime.canvas(), "app_first_start_top.png"));
    EXPECT_TRUE(std::ranges::none_of(run.log.lines, [](const std::string& line) {
      return line.starts_with("ERROR");
    }));
    run.runtime.events().dispatchSystem("applicationExit");  // as the program's end raises it
  }
  {
    GameRun run(folders, server.base());
    ASSERT_TRUE(run.root.launch());
    run.runtime.events().dispatchSystem("applicationStart");
    Game* game = nullptr;
    ASSERT_TRUE(run.runUntil([&] {
      game = run.root.game();
      return run.root.setUp() && game->loggedIn() && run.connectedTitle();
    }));
    EXPECT_FALSE(run.dialogSeen) << "no advice once the download is complete";
    EXPECT_EQ(game->getPlayerId().first, accountId) << "the same account logs in";
    EXPECT_EQ(run.root.store().getProducts().size(), 10u) << "the title opened the store";
    EXPECT_EQ(run.rates(), std::vector<int>{100}) << "nothing newer to fetch";
  }
}

}  // namespace
}  // namespace vostrel::server::testing
