/*
 * Picks the opening scene by the first rule that matches: the developer's switches, then a saved
 * battle, then the top scene. The order matters, since a start scene hides a quit, and a quit
 * hides a developer mission.
 */
#include "model/first_scene.hpp"

namespace vostrel {

std::string savedMissionName(const platform::Json& missionState) {
  const platform::Json sid = missionState.value("sid", platform::Json());
  // A sid that is missing or not text leaves just "missions."; missionState itself must be an
  // object.
  std::string text = sid.is_string() ? sid.get<std::string>() : std::string();
  if (const std::size_t dash = text.find('-'); dash != std::string::npos) text.resize(dash);
  return "missions." + text;
}

FirstScene chooseFirstScene(const FirstSceneInputs& inputs) {
  if (!inputs.devStartScene.empty()) {
    return {.scene = inputs.devStartScene, .delayMs = kAfterChoiceDelayMs};
  }
  if (inputs.devQuitMission) {
    return {.scene = "top", .delayMs = kAfterChoiceDelayMs, .clearMission = true};
  }
  if (!inputs.devMission.empty()) {
    return {.scene = "mission", .delayMs = kAfterChoiceDelayMs, .devMission = inputs.devMission};
  }
  const platform::Json& saved = inputs.missionState;
  if (saved.is_object() && !saved.empty()) {
    // In the tutorial the saved battle opens without the question, so "Retire" is not offered.
    if (inputs.tutorialMode) return {.scene = "mission", .delayMs = kAfterChoiceDelayMs};
    return {.kind = FirstScene::Kind::AskSaved,
            .scene = "mission",
            .delayMs = kAfterChoiceDelayMs,
            .missionName = savedMissionName(saved)};
  }
  return {.scene = "top", .delayMs = kFirstSceneDelayMs, .blackFade = true};
}

}  // namespace vostrel
