#pragma once
// Which scene the game opens once it is set up, and how.
#include <string>

#include "platform/json.hpp"

namespace vostrel {

struct FirstScene {
  enum class Kind {
    Open,       // open `scene` after `delayMs`
    AskSaved,   // "Found Saved Progress": "Continue" opens "mission", "Retire" "top"
  };
  Kind kind = Kind::Open;
  std::string scene = "top";
  double delayMs = 10;
  bool blackFade = false;
  std::string missionName{};  // the text id the question names: "missions." + the arc
  bool clearMission = false;  // the developer's quit: the saved battle is dropped first
  // The developer's mission: a debug mission state of this sid is set up with the current
  // team before "mission" opens.
  std::string devMission{};
};

struct FirstSceneInputs {
  const platform::Json& missionState;  // the restored battle; null or {} for none
  bool tutorialMode = false;
  std::string devStartScene{};  // developer builds: open this scene
  bool devQuitMission = false;  // developer builds on the simulator
  // Developer builds on the simulator without a clean start: the sid of devMission.
  std::string devMission{};
};

inline constexpr double kFirstSceneDelayMs = 10;
inline constexpr double kAfterChoiceDelayMs = 100;

FirstScene chooseFirstScene(const FirstSceneInputs& inputs);

// "missions." and the mission's sid cut before its first "-": "story.main.1-1" is
// "missions.story.main.1".
std::string savedMissionName(const platform::Json& missionState);

}  // namespace vostrel
