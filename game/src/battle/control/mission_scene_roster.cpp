// The battle scene's roster queries, answered over its units in the board's order.
#include "battle/control/mission_scene.hpp"

namespace vostrel::battle {

// Each query passes its arguments unchanged to the object roster() returns, so who counts as an
// ally, an enemy or the leader is decided there. The pointers are borrowed: the scene owns the
// units through units_, and callers must not delete them.
Character* MissionScene::getCharacter(int id) const { return roster().getCharacter(id); }
std::vector<Character*> MissionScene::getTokens() const { return roster().getTokens(); }
std::vector<Character*> MissionScene::getCharacters() const { return roster().getCharacters(); }
std::vector<Character*> MissionScene::getAllyCharacters(const Character& unit) const {
  return roster().getAllyCharacters(unit);
}
std::vector<Character*> MissionScene::getEnemyCharacters(const Character& unit) const {
  return roster().getEnemyCharacters(unit);
}
std::vector<Character*> MissionScene::getPlayerCharacters() const {
  return roster().getPlayerCharacters();
}
Character* MissionScene::getLeader() const { return roster().getLeader(); }

}  // namespace vostrel::battle
