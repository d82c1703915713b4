#pragma once
// The home map reached as a player reaches it: the rig logs in through the title, which goes on
// to "menu", and the fixture waits for the weather band to show. Taps land on the hub's controls
// by name; what opened is read off the scene manager (the overlay and its record) and the
// stage (an alert's or a story bit's text). A fixture made for a first-time arrival waits only
// for the band to have been shown: the chain's steps then come over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"

#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "support/screen_rig.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {

class HomeHubFixture : public ::testing::Test {
 protected:
  static constexpr double kBandLimitMs = 10000;
  static constexpr double kStoryTypedMs = 4000;  // a short line typed whole, with its slide
  static constexpr double kOverlayOpenMs = 1500;
  static constexpr double kShieldGoneMs = 1500;  // a scene change's shield fades over 1000 ms

  static constexpr double kLimitMs = 20000;
  static constexpr double kTapFadeMs = 700;  // an arrow or a story line fading after a tap
  static constexpr double kUnansweredMs = 3'600'000;

  HomeHubFixture() = default;
  explicit HomeHubFixture(std::map<std::string, std::string, std::less<>> variables)
      : rig(std::move(variables)) {}
  explicit HomeHubFixture(ScreenRig::Arrival arrival) : arrival_(arrival) {}

  void SetUp() override {
    rig.arrival = arrival_;
    rig.start();
    if (arrival_ == ScreenRig::Arrival::FirstTime) {
      ASSERT_TRUE(runUntil([this] { return hub() && hub()->state().weatherIsDone; }))
          << "the band never showed";
      return;
    }
    ASSERT_TRUE(waitForTheBand()) << "the band never showed";
  }

  Game& game() { return rig.game(); }
  platform::SceneManager& scenes() { return rig.root.scenes(); }
  scenes::HomeMapScene* hub() {
    return dynamic_cast<scenes::HomeMapScene*>(scenes().findScene(scenes::kMenuScene));
  }

  // The band shown and the scene change's shield gone.
  bool waitForTheBand() {
    for (double waited = 0; waited < kBandLimitMs; waited += AppRootRig::kStepMs) {
      if (hub() && hub()->state().enabled() && scenes().overlay() == nullptr && scenes().idle() &&
          !rig.root.ui().dialogs().anyOpen()) {
        rig.run(kShieldGoneMs);
        return true;
      }
      rig.run(AppRootRig::kStepMs);
    }
    return false;
  }

  // A tap on the hub's part of that name; fails when it is not there.
  void tap(std::string_view name) {
    const platform::DisplayObject* part = hub() ? hub()->part(name) : nullptr;
    ASSERT_NE(part, nullptr) << name;
    rig.tap(*part);
    rig.run(kOverlayOpenMs);
  }

  // The open overlay's name, "" for none.
  std::string overlayName() { return scenes().overlay() ? scenes().overlayName() : std::string(); }
  // The open overlay's record, null for none.
  platform::Json overlayRecord() {
    const platform::Scene* overlay = scenes().overlay();
    const OverlayParamsRef params = overlay ? overlayParamsOf(*overlay) : nullptr;
    return params ? params->data : platform::Json();
  }
  void closeOverlay() {
    if (scenes().overlay()) game().fadeOverlay();
    rig.settle();
  }

  // Whether some live text on the stage reads `text`.
  bool shows(const std::string& text) { return platform::testing::showsText(rig.runtime.stage(), text); }
  // Nothing opened over the hub: no overlay, no dialog, no story bit.
  bool nothingOpened() {
    return scenes().overlay() == nullptr && !rig.root.ui().dialogs().anyOpen() && !rig.waitingLook();
  }

  // Runs until `reached` (true) or kLimitMs (false).
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool waitForOverlay(const std::string& name) {
    return runUntil([&] { return overlayName() == name && scenes().idle(); });
  }
  // A new visit to the home map with these options, from the title (whose own login is left
  // unanswered, its network shield over the hub) rather than from the battle scene, which
  // passes its own.
  bool homeFromTheTitle(platform::Json options) {
    rig.answer("user", "sync", platform::Json::object(), kUnansweredMs);
    game().gotoScene("top");
    if (!runUntil([this] { return scenes().currentSceneName() == "top"; })) return false;
    rig.answer("user", "sync", platform::Json::object());
    game().gotoScene(std::string(scenes::kMenuScene), {.data = std::move(options)});
    return runUntil([this] { return scenes().currentSceneName() == scenes::kMenuScene; });
  }
  // A visit after a battle: the battle scene without a battle to play goes home.
  bool homeFromABattle() {
    game().gotoScene("mission");
    rig.settle();
    return runUntil([this] { return scenes().currentSceneName() == scenes::kMenuScene; });
  }

  // The story bit on show, or null.
  fx::StoryGroup* story() {
    platform::Group& stage = rig.runtime.stage();
    for (std::size_t k = stage.numChildren(); k-- > 0;) {
      if (auto* told = dynamic_cast<fx::StoryGroup*>(&stage.child(k)); told && !told->removed()) return told;
    }
    return nullptr;
  }
  // Taps every story bit away until none comes for a second, noting each line once it is
  // shown whole (its wrapping undone).
  std::vector<std::string> tellAway() {
    std::vector<std::string> lines;
    for (double idle = 0, ran = 0; idle < kOverlayOpenMs && ran < kLimitMs;) {
      fx::StoryGroup* told = story();
      if (!told) {
        rig.run(AppRootRig::kStepMs);
        idle += AppRootRig::kStepMs;
        ran += AppRootRig::kStepMs;
        continue;
      }
      idle = 0;
      const platform::Ref<fx::StoryGroup> shown(*told);
      rig.run(kStoryTypedMs);
      if (shown) {
        if (const platform::Text* line = shown->lineText()) {
          std::string text = line->text();
          std::ranges::replace(text, '\n', ' ');
          lines.push_back(std::move(text));
        }
        const platform::Point centre = rig.runtime.screenBounds().centre();
        rig.tap(centre.x, centre.y);
      }
      rig.run(kTapFadeMs);
      ran += kStoryTypedMs + kTapFadeMs;
    }
    return lines;
  }
  // The arrow over the hub, or null.
  fx::ArrowGroup* arrow() { return hub() ? arrowIn(hub()->view()) : nullptr; }
  static fx::ArrowGroup* arrowIn(platform::DisplayObject& object) {
    if (auto* found = dynamic_cast<fx::ArrowGroup*>(&object); found && !found->removed()) return found;
    if (auto* group = dynamic_cast<platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (fx::ArrowGroup* found = arrowIn(group->child(k))) return found;
      }
    }
    return nullptr;
  }

  // The player record changed in place: `path` set to `value`.
  void setInPlayer(const platform::Json::json_pointer& path, platform::Json value) {
    platform::Json player = game().getPlayerCopy();
    if (!player.is_object()) player = platform::Json::object();
    player[path] = std::move(value);
    game().setPlayer(std::move(player));
  }
  // These missions cleared.
  void clearMissions(std::initializer_list<std::string_view> sids) {
    for (std::string_view sid : sids) {
      setInPlayer(platform::Json::json_pointer("/progress/m/" + std::string(sid)), {{"c", 1}, {"i", 1000}});
    }
  }
  // The agency's sections at these ranks: trainer + shed + allies make the agency's rank.
  void setAgencyRank(int rank) {
    setInPlayer(platform::Json::json_pointer("/agency"),
                {{"trainer", rank - 2}, {"shed", 1}, {"allies", 1}});
  }

  ScreenRig::Arrival arrival_ = ScreenRig::Arrival::Seasoned;
  ScreenRig rig;
};

}  // namespace vostrel::app::testing
