// The battle scene's end of the mission: the turn loop's outcome, the side menu's exit and the
// hand-over to the rewards run through MissionEnding, over the game the host gives.
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "mission";

// A clear reward the mission state holds; anything but a record is none.
platform::Json clearReward(const platform::Json& reward) {
  return reward.is_object() ? reward : platform::Json(false);
}

}  // namespace

MissionEnding* MissionScene::ending() {
  if (ending_) return &*ending_;
  MissionEndingGame* game = uses_.host.endingGame();
  if (!game) {
    platform::print("WARN", kTag, "no game to end the mission with");
    return nullptr;
  }
  endState_ = MissionEndState{.cleared = setup_.cleared,
                              .firstClearReward = clearReward(setup_.firstClearReward),
                              .perfectClearReward = clearReward(setup_.perfectClearReward)};
  ending_.emplace(MissionEndingUses{.host = *this,
                                    .game = *game,
                                    .presenter = uses_.presenter,
                                    .dialogs = uses_.dialogs,
                                    .overlays = uses_.overlays});
  return &*ending_;
}

MissionEndFields MissionScene::endFields() const {
  const platform::Json& turfPoints = setup_.turfPoints;
  const platform::Json state = uses_.host.missionState();
  // The game's set-up marks a mission without weather of its own as played in the real one.
  const bool realWeather =
      state.is_object() && state.value("realWeather", platform::Json()) == true;
  return MissionEndFields{
      .sid = sid_,
      .key = key_,
      .isDebugTest = setup_.isDebugTest,
      .isPvP = setup_.isPvP,
      .canQuit = setup_.canQuit,
      .danger = danger_,
      .turfPoints = turfPoints.is_number_integer() ? std::optional<int>(turfPoints.get<int>())
                                                   : std::nullopt,
      .location = setup_.location,
      .turfInfo = setup_.turfInfo,
      .realWeather = realWeather,
      .weatherSpec = weatherSpec_};
}

void MissionScene::completeMission() {
  if (afterExit("completeMission")) return;
  if (MissionEnding* end = ending()) end->completeMission();
}

void MissionScene::failMission() {
  if (afterExit("failMission")) return;
  if (MissionEnding* end = ending()) end->failMission();
}

void MissionScene::retireMission(Completion done) {
  if (afterExit("retireMission")) return done();
  step("retireMission");
  MissionEnding* end = ending();
  if (!end) return nextTick("retireMission", std::move(done));
  end->retireMission(std::move(done));
}

void MissionScene::gotoRewards(Completion done) {
  if (afterExit("gotoRewards")) return done();
  step("gotoRewards");
  MissionEnding* end = ending();
  if (!end) return nextTick("gotoRewards", std::move(done));
  end->gotoRewards(std::move(done));
}

}  // namespace vostrel::battle
