#include "dev/dev_battle.hpp"

#include <utility>

#include "battle/view/mission_info_card.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"
#include "platform/log.hpp"
#include "scenes/mission/mission.hpp"

namespace vostrel::dev {
namespace {

// A story bit, message cards or an arrow waiting on the stage for the player's tap.
bool storyShown(platform::Group& stage) {
  for (std::size_t i = 0; i < stage.numChildren(); ++i) {
    platform::DisplayObject& object = stage.child(i);
    if (dynamic_cast<fx::StoryGroup*>(&object) || dynamic_cast<fx::TutorialCards*>(&object) ||
        dynamic_cast<fx::ArrowGroup*>(&object)) {
      return true;
    }
  }
  return false;
}

}  // namespace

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
      infoTapper_(uses.runtime, uses.ui, battle::kMissionInfoShield),
      storyTapper_(
          uses.runtime, [&runtime = uses.runtime] { return storyShown(runtime.stage()); },
          "story") {}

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
