#include "scenes/mission_retry.hpp"

#include <memory>
#include <string>

#include "model/game.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/mission/mission.hpp"

namespace vostrel::scenes {

void MissionRetryScene::enterScene(const platform::SceneParams&) {
  Game* opener = game();
  if (!opener) return;
  // The battle left behind is among them: going back builds a new one.
  scenes().removeOtherScenes();
  opener->gotoScene(std::string(kMissionScene));
}

void registerMissionRetryScene(nav::ScreenRegistry& registry) {
  registry.add(std::string(kMissionRetryScene), nav::ScreenKind::Scene,
               [] { return std::make_unique<MissionRetryScene>(); });
}

}  // namespace vostrel::scenes
