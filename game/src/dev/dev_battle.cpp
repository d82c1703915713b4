/*
 * Opens a test battle as the game's mission scene and reports how it finished. The constructor
 * wires up a host that holds its own copy of the mission state and calls back into onEnded. The
 * start call gives the other copy to the game before it asks for the scene, and the outcome is
 * logged before the caller's callback, if there is one, hears of it.
 */
#include "dev/dev_battle.hpp"

#include <utility>

#include "platform/log.hpp"
#include "scenes/mission/mission.hpp"

namespace vostrel::dev {

// state_ copies the mission state before host_ moves it out of uses; the members' declaration
// order in the class sets this, not the list here.
DevBattle::DevBattle(DevBattleUses uses)
    : name_(std::move(uses.name)),
      state_(uses.state),
      ended_(std::move(uses.ended)),
      host_(DevBattleHostUses{
          .state = std::move(uses.state),
          .seed = kDevBattleSeed,
          .runtime = uses.runtime,
          .audio = uses.audio,
          .ended = [this](std::optional<battle::MissionOutcome> outcome) { onEnded(outcome); }}),
      tappers_(uses.runtime, uses.ui) {}

void DevBattle::start(Game& game) {
  platform::print("INFO", "dev battle", name_, "starts");
  // The units read the mission state through the game (a friendly match); the battle, the host's.
  game.setMissionState(state_);
  game.gotoScene(std::string(scenes::kMissionScene));
}

std::shared_ptr<battle::MissionScene> DevBattle::battle() const {
  return std::dynamic_pointer_cast<battle::MissionScene>(host_.currentMission());
}

void DevBattle::onEnded(std::optional<battle::MissionOutcome> outcome) {
  if (outcome) {
    platform::print("INFO", "dev battle", name_, "ended:", outcomeText(outcome));
  } else {
    platform::print("ERROR", "dev battle", name_, "stopped before its end");
  }
  if (ended_) ended_(outcome);
}

std::string outcomeText(std::optional<battle::MissionOutcome> outcome) {
  if (!outcome) return "no outcome";
  return *outcome == battle::MissionOutcome::Complete ? "complete" : "failure";
}

}  // namespace vostrel::dev
