// The battle scene's rewards: one reward shown and booked under the banner, the experience a
// trigger or a drop gives the team, and what a reward asks of the game.
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "model/character_base.hpp"

namespace vostrel::battle {

void MissionScene::giveReward(const platform::Json& reward, Character* unit, Completion done) {
  if (afterExit("giveReward")) return done();
  step("giveReward");
  missionRewards_.giveReward(unit, reward, whileRunning(std::move(done)));
}

void MissionScene::addRewardXp(int amount) {
  if (afterExit("addRewardXp")) return;
  missionRewards_.addRewardXp(amount);
}

platform::Json MissionScene::makeItem(const platform::Json& base) {
  const auto id = base.is_object() ? base.find("id") : base.end();
  if (!base.is_object() || id == base.end() || !id->is_number_integer() || !uses_.units) {
    return platform::Json();
  }
  platform::Json item = uses_.units->model.getItemTemplate(id->get<int>());
  if (!item.is_object()) return platform::Json();
  item.update(base);
  return item;
}

platform::Json MissionScene::getPlayerCharacter(int charId) const {
  MissionEndingGame* game = uses_.host.endingGame();
  const std::optional<CharacterBase> hero = game ? game->getPlayerCharacter(charId) : std::nullopt;
  return hero ? hero->toJson() : platform::Json();
}

void MissionScene::setFoundSecretTape(const platform::Json& tape) {
  uses_.host.setFoundSecretTape(tape);
}

}  // namespace vostrel::battle
