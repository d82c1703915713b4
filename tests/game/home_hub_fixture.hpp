#pragma once
// The home map reached as a player reaches it: the rig logs in through the title, which goes on
// to "menu", and the fixture waits for the weather band to show. Taps land on the hub's controls
// by name; what opened is read off the scene manager (the overlay and its record) and the
// stage (an alert's or a story bit's text).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {

class HomeHubFixture : public ::testing::Test {
 protected:
  static constexpr double kBandLimitMs = 10000;
  static constexpr double kStoryTypedMs = 4000;  // a short line typed whole, with its slide
  static constexpr double kOverlayOpenMs = 1500;
  static constexpr double kShieldGoneMs = 1500;  // a scene change's shield fades over 1000 ms

  HomeHubFixture() = default;
  explicit HomeHubFixture(std::map<std::string, std::string, std::less<>> variables)
      : rig(std::move(variables)) {}

  void SetUp() override {
    rig.start();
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

  // Whether some text on the stage reads `text`.
  bool shows(const std::string& text) { return shows(rig.runtime.stage(), text); }
  static bool shows(const platform::DisplayObject& object, const std::string& text) {
    if (const auto* label = dynamic_cast<const platform::Text*>(&object)) {
      if (label->text() == text && !label->removed()) return true;
    }
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (shows(group->child(k), text)) return true;
      }
    }
    return false;
  }
  // Nothing opened over the hub: no overlay, no dialog, no story bit.
  bool nothingOpened() {
    return scenes().overlay() == nullptr && !rig.root.ui().dialogs().anyOpen() && !rig.waitingLook();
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

  ScreenRig rig;
};

}  // namespace vostrel::app::testing
