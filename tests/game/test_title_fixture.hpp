#pragma once
// The title as a player meets it on the whole composition root: the rig starts the root, and a
// test takes it from there (logIn() answers the game network's question and waits for the
// title to stand connected). Fingers go down and up on the start button by id; what the game
// reported is read off the analytics queue, what the device keeps off its notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "nav/navigation.hpp"
#include "platform/display/object.hpp"
#include "platform/geometry.hpp"
#include "platform/input.hpp"
#include "platform/json.hpp"
#include "scenes/title/social_button.hpp"
#include "scenes/title/start_button.hpp"
#include "scenes/title/system_strip.hpp"
#include "scenes/title/title_picture.hpp"
#include "scenes/title/top_scene.hpp"
#include "support/screen_rig.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {

class TitleFixture : public ::testing::Test {
 protected:
  static constexpr double kLimitMs = 60000;
  static constexpr platform::TouchId kSecondFinger = 2;

  TitleFixture() = default;
  TitleFixture(const platform::RuntimeOptions& options) : rig(options, {}) {}  // NOLINT

  scenes::TopScene* title() { return rig.title(); }
  scenes::title::StartButton* button() { return rig.titleStartButton(); }
  scenes::title::SystemStrip& strip() { return title()->picture()->strip(); }
  std::string sceneName() { return rig.root.scenes().currentSceneName(); }
  // The options the scene on screen was opened with.
  platform::Json sceneData() { return rig.root.scenes().currentScene()->params().data; }

  // The root started and the title connected: the start button stands.
  void connect() {
    rig.AppRootRig::start();
    rig.logIn();
    ASSERT_NE(button(), nullptr) << "the title never connected";
    ASSERT_TRUE(runUntil([this] { return buttonTakesTouches(); })) << "something lies over it";
  }
  // The first object under the button's centre that listens to touches is the button (the
  // shields of the login and the change of scene have gone); the screen-touch sparkle, which
  // lets every touch through, does not count.
  bool buttonTakesTouches() {
    const platform::DisplayObject& shown = button()->button();
    const platform::Group* sparkle = rig.game().touchGroup();
    for (platform::DisplayObject* hit : platform::hitTest(rig.runtime.stage(), shown.contentBounds().centre())) {
      if (hit == sparkle || (sparkle && hit->parent() == sparkle)) continue;
      if (!hit->touch.empty()) return hit == &shown;
    }
    return false;
  }

  // A finger put down (or lifted) on the start button's centre, and a frame for it.
  void touch(platform::TouchPhase phase, platform::TouchId finger = ScreenRig::kFinger) {
    const platform::Point centre = button()->button().contentBounds().centre();
    rig.runtime.injectTouch(finger, phase, centre.x, centre.y);
    rig.runtime.stepFrames();
  }

  bool runUntil(const std::function<bool()>& reached, double limitMs = kLimitMs) {
    for (double ran = 0; ran < limitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }

  // How often the game has reported that design event ("skiptop", "account:created").
  int reported(std::string_view event) {
    const std::string name = "design:" + std::string(event);
    const auto& entries = rig.root.analytics().queue().entries();
    return static_cast<int>(std::ranges::count_if(entries, [&name](const auto& e) { return e.name == name; }));
  }
  bool shows(const std::string& text) { return platform::testing::showsText(rig.runtime.stage(), text); }
  bool titleMusicPlays() { return static_cast<bool>(rig.root.audio().musicChannel(scenes::kTitleMusic)); }
  bool sceneShield() { return rig.root.ui().isShowShield(nav::Navigation::kSceneShield); }

  ScreenRig rig;
};

}  // namespace vostrel::app::testing
