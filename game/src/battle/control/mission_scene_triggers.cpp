// The battle scene as the mission triggers' host: the roster and board lookups a trigger's
// filters need, the end flags, the tokens and the presentations of a trigger's effects. The
// red alert and the effect sheets come with their own parts of the battle; until then each
// keeps its promise on the next tick.
#include <string>
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

MissionTriggers& MissionScene::triggers() {
  if (!triggers_) {
    const auto listed = mission_.find("triggers");
    triggers_.emplace(TriggerUses{.host = *this,
                                  .board = *this,
                                  .presenter = uses_.presenter,
                                  .dialogs = uses_.dialogs},
                      readTriggers(listed != mission_.end() ? *listed : platform::Json::object()));
  }
  return *triggers_;
}

void MissionScene::activateTrigger(int triggerId, Character* unit, Completion done) {
  if (afterExit("activateTrigger")) return done();
  step("trigger " + std::to_string(triggerId));
  triggers().activateTrigger(triggerId, unit, whileRunning(std::move(done)));
}

Character* MissionScene::getCharacterByCharId(int charId) const {
  for (Character* unit : characters_) {
    if (unit->state().charId == charId) return unit;
  }
  return nullptr;
}

Character* MissionScene::getCharacterAtPosition(int i, int j) const {
  if (!board_) return nullptr;
  const Mover* mover = board_->getCharacterAtPosition(i, j);
  return mover ? getCharacter(mover->getId()) : nullptr;
}

void MissionScene::setForceNextMission(const platform::Json& mission) {
  setup_.rewards["forceNextMission"] = mission;
}

void MissionScene::setChooseNextMission(const platform::Json& choices) {
  setup_.rewards["chooseNextMission"] = choices;
}

void MissionScene::updateActOrder() {
  if (afterExit("updateActOrder")) return;
  showPredictedOrder(false);
}

void MissionScene::renderAlert(Character&, const platform::Json& banner, Completion done) {
  if (afterExit("renderAlert")) return done();
  nextTick(("renderAlert " + banner.dump()).c_str(), std::move(done));
}

void MissionScene::displayEffect(Character&, const std::string& effectId,
                                 const platform::Json&, Completion done) {
  if (afterExit("displayEffect")) return done();
  nextTick(("displayEffect " + effectId).c_str(), std::move(done));
}

void MissionScene::playCue(const std::string& cue, const std::optional<platform::Json>&,
                           CuePlayed played) {
  if (afterExit("playCue")) return played(false);
  uses_.host.playCue(cue);
  later([played = std::move(played)] { played(true); });
}

void MissionScene::changeBGM(const std::string& music) {
  if (afterExit("changeBGM")) return;
  if (!ambientMusic_.empty()) uses_.host.stopBGM(ambientMusic_);
  uses_.host.loadBGM(music);
  uses_.host.playBGM(music);
}

void MissionScene::playTriggerStory(int triggerId, Character* unit, Completion done) {
  StoryQuery query;
  query.trigger = triggerId;
  if (unit) query.id = unit->getId();
  playStory(query, std::move(done));
}

}  // namespace vostrel::battle
