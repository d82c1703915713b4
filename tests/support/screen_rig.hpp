#pragma once
// The composition root of AppRootRig, driven as a player would drive a screen: taps and drags
// in content coordinates through the runtime's touch input, the device tilted through the
// root's accelerometer, the screen drawn and compared with a golden image, the game server's
// replies canned by service and action, and a battle opened and brought to its board for the
// overlays that need a running "mission".
//
// The server answers the account's creation and its login at once, and start() takes the
// game-network offer the title makes first, so the player is logged in and no dialog or
// network shield stays over the screens; then it presses and releases the title's start button
// as a returning player does. An answer given with answer() or fail() replaces a canned one.
//
// The account is made for a player the home map has nothing to show on arrival: the intro and
// its tutorial done, its first-time explanations seen (all but the H.Q.'s visit, which the
// hub's own rules read), today's news seen, today's login bonus and the agency's earnings
// collected just now. A test of those steps sets `arrival` to FirstTime before start(): a player
// fresh from the tutorial, who has done the intro and nothing more. A test of the title's way
// into the intro clears `introDone`.
//
// For the game's tests only (it builds the game's modules).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/view/mission_info_card.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "model/game.hpp"
#include "platform/display/group.hpp"
#include "platform/display/object.hpp"
#include "platform/geometry.hpp"
#include "platform/json.hpp"
#include "protocol/earnings.hpp"
#include "scenes/title/start_button.hpp"
#include "scenes/title/top_scene.hpp"
#include "support/app_root_rig.hpp"
#include "support/golden.hpp"

namespace vostrel::app::testing {

struct ScreenRig : AppRootRig {
  static constexpr std::int64_t kAccountId = 4242;
  static constexpr const char* kAccountUuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";
  static constexpr platform::TouchId kFinger = 1;
  // Long enough for a battle's set-up, its cover and its first unit's turn.
  static constexpr double kBattleLimitMs = 60000;
  // How long a battle runs with nothing waiting on the player before it counts as under way.
  static constexpr double kQuietMs = 1000;

  enum class Arrival { Seasoned, FirstTime };
  // The first-time explanations the seasoned player has seen.
  static constexpr std::array<const char*, 8> kSeenTutorials{
      "menu:settingsName", "menu:story:01", "menu:story:02", "agency:rankup:01",
      "menu:story:04",     "menu:story:05", "menu:collectEarnings", "menu:rate:01"};
  static constexpr const char* kIntroDone = "intro:done";

  ScreenRig() : ScreenRig(std::map<std::string, std::string, std::less<>>{}) {}
  // With these environment variables besides the seed (VOSTREL_DEV_HERO_AI, ...).
  explicit ScreenRig(std::map<std::string, std::string, std::less<>> variables)
      : AppRootRig(std::move(variables)) {
    cannedServer();
  }
  // On a runtime of other options (a benchmark's, drawing every frame).
  ScreenRig(const platform::RuntimeOptions& options,
            std::map<std::string, std::string, std::less<>> variables)
      : AppRootRig(options, std::move(variables)) {
    cannedServer();
  }

 private:
  void cannedServer() {
    answer("user", "sync", platform::Json::object());
    // The home map's arrival refreshes the place and its weather: a place without a name, and
    // no forecast for it.
    answer("location", "geocode", platform::Json());
    answer("weather", "get", platform::Json::object());
    transport->setResponder(withImageList(
        [this](const platform::TransportRequest& r) -> std::optional<platform::FakeReply> {
          for (const std::string& path : failing_) {
            if (r.url.find(path + "?") != std::string::npos || r.url.ends_with(path)) {
              return platform::FakeReply{.status = kServerTrouble};
            }
          }
          if (r.url.find(kAccountPath) != std::string::npos) {
            // The client takes the identity from "account", the player record its copy.
            const platform::Json account = {{"id", kAccountId}, {"uuid", kAccountUuid}};
            platform::Json player = {{"account", account}};
            player["stats"] = arrival == Arrival::Seasoned ? seasonedStats() : platform::Json::object();
            if (introDone) player["stats"]["tutorial"][kIntroDone] = true;
            return platform::FakeReply{.body = platform::encodeJson(
                                           platform::Json{{"account", account}, {"player", player}})};
          }
          for (const auto& [path, canned] : answers_) {
            if (r.url.find(path) != std::string::npos) {
              return platform::FakeReply{
                  .body = platform::encodeJson(platform::Json{{"result", canned.result}}),
                  .delayMs = canned.delayMs};
            }
          }
          return std::nullopt;
        }));
  }

 protected:
  // Asked while the account is made, on the game's clock.
  platform::Json seasonedStats() {
    Game& made = game();
    made.didSeeNews();
    platform::Json tutorial = platform::Json::object();
    for (const char* flag : kSeenTutorials) tutorial[flag] = true;
    platform::Json loginBonus = protocol::stampFields(made.checkLoginBonus().stamp);
    loginBonus["accumulation"] = 1;
    return {{"tutorial", tutorial},
            {"loginBonus", loginBonus},
            {"earnings", protocol::stampFields(made.checkEarnings().stamp)}};
  }

 public:

  // The root's start, then the title's account and its start button, until the home map shows
  // (or kStartLimitMs has passed at a step).
  void start() {
    AppRootRig::start();
    logIn();
    leaveTheTitle();
  }
  // The title's questions answered OK until the player is logged in and the title stands
  // connected: its start button shown, or the title gone on by itself.
  void logIn() {
    for (double waited = 0; !game().loggedIn() && waited < kStartLimitMs; waited += kStepMs) {
      if (root.ui().dialogs().anyOpen()) pressEnter();
      run(kStepMs);
    }
    for (double waited = 0; title() && !titleStartButton() && waited < kStartLimitMs;
         waited += kStepMs) {
      run(kStepMs);
    }
  }
  // The title's start button pressed and released once it stands, then on until the home map.
  void leaveTheTitle() {
    for (double waited = 0; root.scenes().currentSceneName() != kHome && waited < kStartLimitMs;
         waited += kStepMs) {
      const scenes::title::StartButton* button = titleStartButton();
      if (button && !button->pressed()) tap(button->button());
      run(kStepMs);
    }
  }
  // The title on screen, or null.
  scenes::TopScene* title() {
    return root.scenes().currentSceneName() == scenes::kTopScene
               ? dynamic_cast<scenes::TopScene*>(root.scenes().currentScene())
               : nullptr;
  }
  // Its start button once shown, or null.
  scenes::title::StartButton* titleStartButton() {
    scenes::TopScene* shown = title();
    return shown ? shown->startButton() : nullptr;
  }

  Game& game() { return *root.game(); }

  // Every later request of `service` `action` is answered with {"result": result}, after
  // `delayMs`.
  void answer(const std::string& service, const std::string& action, platform::Json result,
              double delayMs = 0) {
    const std::string path = "/" + service + "/" + action;
    std::erase(failing_, path);
    answers_[path + "?"] = Canned{std::move(result), delayMs};
  }
  // Every later request of `service` `action` fails (the server in trouble), each retry too.
  void fail(const std::string& service, const std::string& action) {
    const std::string path = "/" + service + "/" + action;
    answers_.erase(path + "?");
    failing_.push_back(path);
  }
  // The server answers them again (as canned, or as answer() set).
  void stopFailing(const std::string& service, const std::string& action) {
    std::erase(failing_, "/" + service + "/" + action);
  }
  // The requests of `service` `action` started so far.
  int sentCount(const std::string& service, const std::string& action) const {
    const std::string path = "/" + service + "/" + action + "?";
    return static_cast<int>(std::ranges::count_if(transport->started(), [&path](const auto& r) {
      return r.url.find(path) != std::string::npos;
    }));
  }

  // Set before start(): how the account arrives at the home map, and whether it has seen the
  // intro (start() then expects the home map; without it, logIn() leaves the title standing).
  Arrival arrival = Arrival::Seasoned;
  bool introDone = true;

  // The back key pressed and released, a frame apart.
  void pressBack() {
    runtime.events().dispatchKey("back", platform::KeyPhase::Down);
    runtime.stepFrames();
    runtime.events().dispatchKey("back", platform::KeyPhase::Up);
    runtime.stepFrames();
  }

  // A finger put down and lifted at (x, y), a frame apart.
  void tap(double x, double y) {
    runtime.injectTouch(kFinger, platform::TouchPhase::Began, x, y);
    runtime.stepFrames();
    runtime.injectTouch(kFinger, platform::TouchPhase::Ended, x, y);
    runtime.stepFrames();
  }
  // A tap at the centre of what the object covers on the screen.
  void tap(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    tap(centre.x, centre.y);
  }
  // A finger put down at the first point, moved through the others a frame apart and lifted at
  // the last. Nothing for no points.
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

  // The device held with this gravity from the next reading on, which is let arrive.
  void tilt(double x, double y, double z) {
    root.accelerometer().setGravity(x, y, z);
    const double hz = root.accelerometer().interval();
    run(hz > 0 ? 1000 / hz : kStepMs);
  }

  // The screen as it shows now, against the golden image `name`.
  ::testing::AssertionResult matchesGolden(const std::string& name) {
    runtime.renderer().render(runtime.stage(), runtime.canvas());
    return platform::testing::matchesGolden(runtime.canvas(), name);
  }

  // The battle in progress, or null.
  std::shared_ptr<battle::MissionScene> battle() {
    return std::dynamic_pointer_cast<battle::MissionScene>(game().getCurrentMission());
  }
  // Sets the mission state, goes to "mission" and lets the battle run until its units stand on
  // the board, its information card has been tapped away and nothing has waited on the player
  // for kQuietMs. False when it never gets there.
  bool openBattle(const platform::Json& state) {
    game().setMissionState(state);
    game().gotoScene("mission");
    settle();
    double quiet = 0;
    return runBattleUntil([this, &quiet] {
      const auto scene = battle();
      const bool past = scene && scene->isReady() &&
                        std::ranges::count(scene->steps(), kInfoCardStep) > 0 && !waitingLook();
      quiet = past ? quiet + kStepMs : 0;
      return quiet > kQuietMs;
    });
  }
  // Runs the battle until `reached` or kBattleLimitMs, tapping away whatever waits on the
  // player: the information card, a story bit, tutorial cards, an arrow.
  bool runBattleUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kBattleLimitMs; ran += kStepMs) {
      if (reached()) return true;
      if (waitingLook()) {
        const platform::Point centre = runtime.screenBounds().centre();
        tap(centre.x, centre.y);
      }
      run(kStepMs);
    }
    return reached();
  }
  // Whether the battle shows a look that waits on the player's tap.
  bool waitingLook() {
    if (named(runtime.stage(), battle::kMissionInfoShield)) return true;
    for (std::size_t k = 0; k < runtime.stage().numChildren(); ++k) {
      const platform::DisplayObject& shown = runtime.stage().child(k);
      if (dynamic_cast<const fx::StoryGroup*>(&shown) || dynamic_cast<const fx::TutorialCards*>(&shown) ||
          dynamic_cast<const fx::ArrowGroup*>(&shown)) {
        return true;
      }
    }
    return false;
  }

  // The first object of that name in the tree, or null.
  static const platform::DisplayObject* named(const platform::DisplayObject& object,
                                              std::string_view name) {
    if (object.name == name) return &object;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (const platform::DisplayObject* found = named(group->child(k), name)) return found;
      }
    }
    return nullptr;
  }

 private:
  static constexpr const char* kAccountPath = "/account/new";
  static constexpr int kServerTrouble = 500;
  static constexpr const char* kHome = "menu";
  static constexpr std::string_view kInfoCardStep = "missionInfo";
  struct Canned {
    platform::Json result;
    double delayMs = 0;
  };
  // Canned results by "/service/action?", the part of a request's address that names it.
  std::map<std::string, Canned> answers_;
  std::vector<std::string> failing_;  // "/service/action" of the requests that fail
};

}  // namespace vostrel::app::testing
