#pragma once
// The program as a player runs it against the local game server in this process: the server
// listens on a port the system picks, over a temporary database, with the shipped tables, the
// developer actions and the tests' shared key; the program reaches it over curl, on the stepped
// clock at scale 1, headless, drawing only when a picture is asked for. The documents tree is
// the caller's, so a second run starts on what the first left behind.
//
// The rig only touches the screen: taps and drags in content coordinates. Where to tap is read
// from the display tree (a text's or an object's bounds).
//
// For the play-through tests (server_tests).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/composition_root.hpp"
#include "model/game.hpp"
#include "platform/allocator.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/display/group.hpp"
#include "platform/files.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/runtime.hpp"
#include "record_seed.hpp"
#include "server/actions.hpp"
#include "server/local_server.hpp"
#include "server_rig.hpp"
#include "support/app_root_rig.hpp"
#include "support/capture.hpp"
#include "support/golden.hpp"
#include "support/runtime_options.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {

// The local server of the road. A mail laid with `lay` lands in the account's mailbox with its
// next mailbox fetch, as the server's own reward mail lands; the record fields given to `seed`
// (those of applySeed) are written into the account's record with its next login sync, before
// the server answers it.
class RoadServer {
 public:
  RoadServer() : server_(options(), kAnyPort, actions()) {}

  std::string base() const { return server_.base(); }
  server::GameServer& game() { return server_.game(); }
  // The account's record as the database holds it.
  platform::Json record(std::int64_t accountId) {
    return server_.game().playerRecord(accountId).value_or(platform::Json());
  }
  void lay(platform::Json message) {
    std::lock_guard lock(laid_->mutex);
    laid_->messages.push_back(std::move(message));
  }
  void seed(std::int64_t accountId, platform::Json fields) {
    std::lock_guard lock(laid_->mutex);
    laid_->seeds[accountId] = std::move(fields);
  }

 private:
  static constexpr int kAnyPort = 0;
  struct Laid {
    std::mutex mutex;
    std::vector<platform::Json> messages;
    std::map<std::int64_t, platform::Json> seeds;  // by account, until its next sync
  };

  server::ServerOptions options() const {
    server::ServerOptions made = vostrel::testing::optionsWithTables(folder_, clock_);
    made.dataFolder = std::filesystem::path(VOSTREL_SERVER_DATA_DIR);
    made.developer = true;  // a developer build sends the developer requests
    return made;
  }
  server::ActionTable actions() const {
    server::ActionTable table = server::builtInActions();
    const server::Action fetch = *table.find("user", "getMessages");
    table.add("user", "getMessages", [laid = laid_, fetch](server::ActionContext& c) {
      {
        std::lock_guard lock(laid->mutex);
        for (const platform::Json& message : laid->messages) c.services.addMail(message);
        laid->messages.clear();
      }
      return fetch(c);
    });
    const server::Action sync = *table.find("user", "sync");
    table.add("user", "sync", [laid = laid_, sync](server::ActionContext& c) {
      {
        std::lock_guard lock(laid->mutex);
        if (const auto seed = laid->seeds.find(c.accountId); seed != laid->seeds.end()) {
          vostrel::testing::applySeed(c.player, seed->second);
          laid->seeds.erase(seed);
        }
      }
      return sync(c);
    });
    return table;
  }

  server::testing::ScratchFolder folder_;
  server::testing::SteppedClock clock_;
  std::shared_ptr<Laid> laid_ = std::make_shared<Laid>();
  server::LocalServer server_;
};

// Curl to the server's own port: the game asks for the developer record's address.
class ToRoadServer final : public platform::HttpTransport {
 public:
  explicit ToRoadServer(std::string base) : inner_(platform::makeCurlTransport()), to_(std::move(base)) {}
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
  static constexpr const char* kDeveloperBase = "http://127.0.0.1:20020";
  std::unique_ptr<platform::HttpTransport> inner_;
  std::string to_;
};

// One run of the program on `folders` against `server`.
struct RoadRun {
  RoadRun(const platform::Folders& folders, RoadServer& server)
      : root(RootEnvironment{
            .runtime = runtime,
            .folders = folders,
            .env = platform::device::fixedEnvironment(
                {{"VOSTREL_RANDOM_SEED", kSeed},
                 {"VOSTREL_API_HOST", "127.0.0.1"},
                 {"VOSTREL_API_API_KEY", server::testing::kKey},
                 {"VOSTREL_SERVICES_DESKTOP_PROOF_KEY", server::testing::kProofSeed},
                 {"VOSTREL_DEV_ANALYTICS_URL", "http://127.0.0.1:20020/analytics/api/1.0/add"},
                 {"VOSTREL_DEV_REGISTER_DEVICE_URL",
                  "http://127.0.0.1:20020/notifications/1.0/registerDevice"}}),
            .headless = true,
            .transport = std::make_unique<ToRoadServer>(server.base()),
            .deviceSeconds = [] { return kDeviceSeconds; },
            .waitForHttpMs = kReplyWaitMs}) {}

  static constexpr double kReplyWaitMs = 5000;
  static constexpr double kStepMs = 100;
  static constexpr platform::TouchId kFinger = 1;

  Game& game() { return *root.game(); }
  std::string sceneName() { return root.scenes().currentSceneName(); }
  std::string overlayName() {
    return root.scenes().overlay() ? root.scenes().overlayName() : std::string();
  }

  void run(double ms) { runtime.advance(ms); }
  // Steps until `reached` holds or `limitMs` has passed; whether it holds.
  bool runUntil(const std::function<bool()>& reached, double limitMs) {
    for (double ran = 0; ran < limitMs; ran += kStepMs) {
      if (reached()) return true;
      run(kStepMs);
    }
    return reached();
  }

  // A finger put down and lifted at (x, y), a frame apart.
  void tap(double x, double y) {
    runtime.injectTouch(kFinger, platform::TouchPhase::Began, x, y);
    runtime.stepFrames();
    runtime.injectTouch(kFinger, platform::TouchPhase::Ended, x, y);
    runtime.stepFrames();
  }
  void tap(platform::Point at) { tap(at.x, at.y); }
  void tap(const platform::DisplayObject& object) { tap(object.contentBounds().centre()); }
  // A finger put down at the first point, moved through the others a frame apart, lifted at the
  // last.
  void drag(const std::vector<platform::Point>& points) {
    if (points.empty()) return;
    runtime.injectTouch(kFinger, platform::TouchPhase::Began, points.front().x, points.front().y);
    for (std::size_t k = 1; k < points.size(); ++k) {
      runtime.stepFrames();
      runtime.injectTouch(kFinger, platform::TouchPhase::Moved, points[k].x, points[k].y);
    }
    runtime.stepFrames();
    runtime.injectTouch(kFinger, platform::TouchPhase::Ended, points.back().x, points.back().y);
    runtime.stepFrames();
  }

  // The texts drawn now with their centre on the screen.
  std::vector<const platform::Text*> shownTexts() {
    return textsOnScreen(runtime.stage(), runtime.screenBounds());
  }
  bool shows(const std::string& words) {
    for (const platform::Text* text : shownTexts()) {
      if (text->text() == words) return true;
    }
    return false;
  }
  // The one shown text that reads `words`, tapped; false (and a failure) when not one.
  bool tapText(const std::string& words) {
    const platform::Text* picked = nullptr;
    const ::testing::AssertionResult found = pickText(shownTexts(), words, kShownTexts, picked);
    if (!found) {
      ADD_FAILURE() << found.message();
      return false;
    }
    tap(*picked);
    return true;
  }
  // The topmost open dialog's button labelled `label`, tapped.
  bool answerDialog(const std::string& label) {
    std::vector<const ui::ToolTipWindow*> windows;
    screen_text_detail::collectOpenWindows(runtime.stage(), windows);
    if (windows.empty()) {
      ADD_FAILURE() << "no dialog is open to answer \"" << label << "\"; shown: "
                    << screen_text_detail::quotedList(shownTexts());
      return false;
    }
    const platform::Text* picked = nullptr;
    const ::testing::AssertionResult found = pickText(
        textsOnScreen(*windows.back(), runtime.screenBounds()), label, kDialogTexts, picked);
    if (!found) {
      ADD_FAILURE() << found.message();
      return false;
    }
    tap(*picked);
    return true;
  }
  bool dialogOpen() {
    std::vector<const ui::ToolTipWindow*> windows;
    screen_text_detail::collectOpenWindows(runtime.stage(), windows);
    return !windows.empty();
  }

  // The screen as it shows now, against the golden image `name`.
  ::testing::AssertionResult matchesGolden(const std::string& name) {
    runtime.renderer().render(runtime.stage(), runtime.canvas());
    return platform::testing::matchesGolden(runtime.canvas(), name);
  }

  // Log lines tagged "ERROR".
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
      if (line.starts_with("ERROR ")) found.push_back(line);
    }
    return found;
  }

  // Before anything is built: the allocator as the program's main sets it.
  bool largeBlocksMapped = platform::mapLargeBlocks();
  platform::testing::LogCapture log;  // the root logs while it is built
  platform::testing::ErrorCapture unhandled;
  platform::Runtime runtime{platform::testing::logicOnly()};
  CompositionRoot root;
};

}  // namespace vostrel::app::testing
