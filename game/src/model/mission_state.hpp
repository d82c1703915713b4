#pragma once
// The state of the battle being played, kept until the battle ends and saved with the game so
// that an interrupted battle starts again from its set-up with the rewards committed so far;
// the secret tape a battle found; and the running battle scene, held weakly.
#include <functional>
#include <memory>

#include "model/kept_save_fields.hpp"
#include "model/mission_scene.hpp"
#include "model/mission_setup.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct MissionStateUses {
  KeptSaveFields& kept;  // the state and the tape live in its missionState and foundTape
  std::function<void()> save;
  // The player's team when neither the call nor the state names one.
  std::function<MissionTeam()> currentTeam;
};

class MissionStateHolder {
 public:
  explicit MissionStateHolder(MissionStateUses uses) : uses_(std::move(uses)) {}

  // An empty or absent state is stored as it is (it clears). Else the team (the given one,
  // the state's, the player's) is stored without gaps, the boosts emptied and the hero tokens
  // rebuilt.
  void setMissionState(platform::Json state, const std::optional<MissionTeam>& team = std::nullopt);
  // Null without a state.
  const platform::Json& getMissionState() const;
  bool hasMissionState() const;
  void clearMissionState();

  // Stores a copy as the state's earnedRewards when there is a state (null clears them), and
  // saves in every case.
  void commitMissionRewards(const platform::Json& rewards);
  // The committed rewards with keys that read as numbers made canonical; null when none.
  platform::Json getMissionRewards() const;

  void setCurrentMission(const std::shared_ptr<MissionScene>& scene) { current_ = scene; }
  // Null once the scene is gone.
  std::shared_ptr<MissionScene> getCurrentMission() const { return current_.lock(); }

  void setFoundSecretTape(platform::Json reward);
  const platform::Json& getFoundSecretTape() const;

 private:
  MissionStateUses uses_;
  std::weak_ptr<MissionScene> current_;
};

}  // namespace vostrel
