#pragma once
// The scene "missionRetry": the battle's way to start a battle again. The battle goes here and
// this goes straight back to "mission" once every other cached scene is gone, so the battle is
// built afresh from the mission state the Game holds now (a retry or the next mission of a
// chain). It shows nothing and keeps nothing.
#include <string_view>

#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kMissionRetryScene = "missionRetry";

class MissionRetryScene final : public nav::SceneScreen {
 protected:
  void enterScene(const platform::SceneParams&) override;
};

void registerMissionRetryScene(nav::ScreenRegistry& registry);

}  // namespace vostrel::scenes
