// The battle scene's story scripts: every moment of the battle asks the mission's scripts, and
// what answers plays through the presenter and the scene's camera.
#include <optional>
#include <string>
#include <utility>

#include "battle/control/mission_scene.hpp"

namespace vostrel::battle {
namespace {

// The moment a query asks about, for the battle's steps: "playStory turn 3".
std::string storyStep(const StoryQuery& query) {
  const auto hook = [](const char* name, std::optional<int> n) {
    return std::string("playStory ") + name + " " + std::to_string(*n);
  };
  if (query.wave) return hook("wave", query.wave);
  if (query.postWave) return hook("postWave", query.postWave);
  if (query.preTurn) return hook("preTurn", query.preTurn);
  if (query.postTurn) return hook("postTurn", query.postTurn);
  if (query.turn) return hook("turn", query.turn);
  if (query.hit) return hook("hit", query.hit);
  if (query.health && query.id) return hook("health", query.id);
  if (query.ko) return hook("ko", query.ko);
  if (query.retire) return hook("retire", query.retire);
  if (query.trigger) return hook("trigger", query.trigger);
  if (query.storyId) return "playStory storyId " + *query.storyId;
  return "playStory " + query.event.value_or("start");
}

}  // namespace

void MissionScene::playStory(const StoryQuery& query, Completion done) {
  if (afterExit("playStory")) return done();
  step(storyStep(query));
  stories_.playStory(query, whileRunning(std::move(done)));
}

Character* MissionScene::getTeamMemberByIndex(int index) const {
  return roster().getTeamMemberByIndex(index);
}

// The stock lines come with the character templates of the game model; a battle without units
// has none, and its stock lines go by unspoken.
CharacterQuotes MissionScene::getQuotes(int charId) const {
  return uses_.units ? uses_.units->model.getQuotes(charId) : CharacterQuotes{};
}

void MissionScene::zoomIn(Cell cell, Completion done) {
  zoomIn(std::optional<Cell>(cell), std::move(done));
}

}  // namespace vostrel::battle
