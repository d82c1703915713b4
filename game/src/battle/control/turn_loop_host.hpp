#pragma once
// What the turn loop asks of the battle scene: the turn state it keeps, the roster, the tokens,
// the story hooks, the presentation of a turn and the scheduler. The names are the scene's own,
// so the scene implements it directly; tests drive the loop through a fake. Every call that
// takes a completion calls it exactly once, also when it does nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/end_rules.hpp"
#include "battle/control/turn_order.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/board_effect.hpp"
#include "battle/units/mission_services.hpp"
#include "core/random.hpp"
#include "model/mission_scene.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// The turn state of a battle, kept by the scene and filled at set-up from the mission file.
struct TurnState {
  int turn = 0;  // unit turns played
  int wave = 1;  // the current wave, from 1
  platform::Json waves = platform::Json::array();  // the listed waves, each a list of tokens
  platform::Json cycle = platform::Json::array();  // what later waves repeat
  OrderState orderState;
  std::vector<ActOrderEntry> order;  // the last queue computed; entry 1 acts now
  // Committed turns, oldest first: [move or null, the action with unit ids].
  platform::Json playLog = platform::Json::array();
  EndRules endRules;
};

// The move and the action a turn ended with.
using TurnDone = BasicCompletion<std::optional<BoardCell>, ActionInfo>;

class TurnLoopHost {
 public:
  virtual ~TurnLoopHost() = default;

  virtual TurnState& turnState() = 0;
  // The rules stream: every starting gauge is drawn from it.
  virtual Random& rules() = 0;

  // --- the roster
  // `characters` taken from the board again: every unit, neutral, fallen and the wave token.
  virtual std::vector<Character*> takeCharacters() = 0;
  // Standing units that are neither neutral nor the wave token.
  virtual std::vector<Character*> getCharacters() const = 0;
  // Standing neutral objects.
  virtual std::vector<Character*> getObjectCharacters() const = 0;
  // Standing units `source` does not count as allies.
  virtual std::vector<Character*> getEnemyCharacters(const Character& source) const = 0;
  virtual std::vector<BoardEffect*> boardEffects() const = 0;

  // --- tokens
  // A token of a wave at its own cell; `added` gets the unit, or none when its weather
  // conditions failed or it is no unit.
  virtual void addToken(const platform::Json& spec, UnitPlaced added) = 0;
  // Its abilities and its heat or cold applied again.
  virtual void updateToken(Character& token, Completion done) = 0;
  // Off the board for good.
  virtual void removeToken(Character& token) = 0;
  virtual void removeBoardEffect(int effectId, Completion done) = 0;

  // --- story
  virtual void playStory(const StoryQuery& query, Completion done) = 0;
  // True the first time ever for that key.
  virtual bool doOnceTutorial(const std::string& key) = 0;
  virtual void showStoryBit(int charId, const std::string& textKey, Completion closed) = 0;
  virtual void alert(const std::string& message, Completion closed) = 0;

  // --- presentation
  // The new order on the order strip; `done` when its animation ends.
  virtual void showOrderList(const std::vector<ActOrderEntry>& order, Completion done) = 0;
  virtual void showPhaseBanner(const std::string& banner, const std::string& waveLabel,
                               Completion closed) = 0;
  virtual void zoomIn(const Character& unit, Completion done) = 0;
  virtual void renderBoss(Character& boss, Completion done) = 0;
  // The side menu's wave counter.
  virtual void refreshWaveCounter() = 0;
  // The side menu's camera back onto the unit; it also restarts the idle hint.
  virtual void menuZoomIn(const Character& unit, Completion done) = 0;
  // The side menu's look button wiggles until told to stop.
  virtual void wiggleLookButton(bool wiggling) = 0;
  virtual void hideBloodFilter() = 0;
  // A full collection, then the collector runs again.
  virtual void collectGarbage() = 0;

  // --- the player's focus command
  // The unit whose turn waits for the player's action; none otherwise.
  virtual Character* waitingHero() const = 0;
  // Opens the unit's command flow on the target; `chosen` with the move and action picked.
  virtual void performAction(Character& unit, Character& target, TurnDone chosen) = 0;
  virtual void updateGrid() = 0;
  virtual void endAction(Character& unit, std::optional<BoardCell> move, ActionInfo action) = 0;

  // --- the end of the mission: the end sequence takes over once the loop has stopped
  virtual void completeMission() {}
  virtual void failMission() {}

  // --- work owned by the battle: nothing runs after the scene's exit
  virtual void later(std::function<void()> task) = 0;
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task) = 0;
  virtual void cancelTimer(platform::TimerHandle handle) = 0;
};

}  // namespace vostrel::battle
