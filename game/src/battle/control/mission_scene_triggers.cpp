// The battle scene as the mission triggers' host: the roster and board lookups a trigger's
// filters need, the end flags, the tokens and the presentations of a trigger's effects: the
// banner's red alert, the effect sheet over the unit and the sound cue played to its end.
#include <string>
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "battle/control/mission_trigger_fields.hpp"
#include "core/i18n.hpp"
#include "platform/lifetime.hpp"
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

// The banner's text scrolls in the red alert, the camera on the unit that set it off.
void MissionScene::renderAlert(Character& unit, const platform::Json& banner, Completion done) {
  if (afterExit("renderAlert")) return done();
  const std::string message = L(banner.is_string() ? banner.get<std::string>() : banner.dump());
  step("renderAlert " + message);
  later([this, target = platform::Ref<Character>(unit), message, done = std::move(done)]() mutable {
    if (exited_) return done();
    uses_.presenter.redAlert(target.get(), message, whileRunning(std::move(done)));
  });
}

void MissionScene::displayEffect(Character& unit, const std::string& effectId,
                                 const platform::Json& options, Completion done) {
  if (afterExit("displayEffect")) return done();
  step("displayEffect " + effectId);
  const std::optional<EffectCue> cue = triggerEffectCue(platform::Json(effectId), options);
  if (!cue || !uses_.units) {
    if (!cue) platform::print("WARN", "mission", "fx names no effect sheet", effectId);
    return later([done = std::move(done)] { done(); });
  }
  uses_.units->presenter.displayEffect(unit.getId(), *cue, whileRunning(std::move(done)));
}

// Without options the cue is only started; with them it is waited for. The answer comes on a
// fresh tick, however soon the host gives it.
void MissionScene::playCue(const std::string& cue, const std::optional<platform::Json>& options,
                           CuePlayed played) {
  if (afterExit("playCue")) return played(false);
  if (!options || !played) {
    uses_.host.playCue(cue);
    if (played) later([played = std::move(played)] { played(true); });
    return;
  }
  uses_.host.playCueToEnd(cue, *options,
                          [this, alive = weak_from_this(), played = std::move(played)](bool ok) {
                            if (!alive.lock() || exited_) return;
                            later([played, ok] { played(ok); });
                          });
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
