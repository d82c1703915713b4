#pragma once
// What the mission triggers ask of the battle scene: the roster and the board effects, the
// tokens, the mission's end flags, the stories and rewards, the scene's own presentations and
// the scheduler. The names are the scene's own, so the scene implements it directly; tests
// drive the triggers through a fake. Every call that takes a completion calls it exactly once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/turn_loop_host.hpp"
#include "battle/units/board_effect.hpp"
#include "battle/units/mission_services.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// Whether a sound cue played to its end (false: it could not be played at all).
using CuePlayed = BasicCompletion<bool>;

class MissionTriggersHost {
 public:
  virtual ~MissionTriggersHost() = default;

  // --- the battle's state
  virtual bool doWeatherConditionsMatch(const platform::Json& conditions) const = 0;
  virtual Character* getCharacter(int id) const = 0;
  virtual Character* getCharacterByCharId(int charId) const = 0;
  virtual Character* getCharacterAtPosition(int i, int j) const = 0;
  virtual std::vector<BoardEffect*> boardEffects() const = 0;
  // The end rules read these at the next check.
  virtual void setForcedComplete() = 0;
  virtual void setForcedFailure() = 0;
  // Read when the mission completes.
  virtual void setForceNextMission(const platform::Json& mission) = 0;
  virtual void setChooseNextMission(const platform::Json& choices) = 0;

  // --- tokens
  // A token spec made into a unit or a board effect on its cell.
  virtual void addToken(const platform::Json& spec, UnitPlaced added) = 0;
  virtual void removeToken(Character& token) = 0;
  virtual void removeBoardEffect(int effectId, Completion done) = 0;
  virtual void interactCharacters(const Interactions& moves, bool boardEffect,
                                  MovesDone done) = 0;
  // The unit list taken anew from the board, the order predicted again with the acting unit at
  // its head, and the order strip updated without its effects.
  virtual void updateActOrder() = 0;

  // --- the scene's presentations
  virtual void renderBoss(Character& boss, Completion done) = 0;
  // The banner over the unit.
  virtual void renderAlert(Character& unit, const platform::Json& banner, Completion done) = 0;
  // A sprite-sheet effect over the unit, with the trigger's fields as its options.
  virtual void displayEffect(Character& unit, const std::string& effectId,
                             const platform::Json& options, Completion done) = 0;
  // A cue of the game's audio ("playKick"), with the players' options when given.
  virtual void playCue(const std::string& cue, const std::optional<platform::Json>& options,
                       CuePlayed played) = 0;
  // The ambient music, when there is one, fades out; this one is loaded and played.
  virtual void changeBGM(const std::string& music) = 0;
  virtual void zoomIn(const Character& unit, Completion done) = 0;
  virtual void gainTeamSync(double points) = 0;

  // --- stories and rewards
  // The story scripts that answer this trigger, with the unit that set it off.
  virtual void playTriggerStory(int triggerId, Character* unit, Completion done) = 0;
  virtual void giveReward(const platform::Json& reward, Character* unit, Completion done) = 0;

  // --- work owned by the battle: nothing runs after the scene's exit
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task) = 0;
};

}  // namespace vostrel::battle
