#pragma once
// What a battle unit reads of the battle scene: its danger and weather, the other units, the
// board-effect layer, the battle's boosts and the screen shakes. Lists come in the scene's
// order; units and board effects are borrowed. Every call that takes a completion calls it
// exactly once.
#include <optional>
#include <string>
#include <vector>

#include "battle/units/board_effect.hpp"
#include "battle/units/damage_entry.hpp"
#include "battle/units/token_spec.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// The moment the story scripts are asked about: a script answers when a key of its trigger
// equals the query's, or for `health`, when its threshold is at or above the unit's ratio.
struct StoryQuery {
  std::optional<int> hit;
  std::optional<double> health;
  std::optional<int> id;
  // The turn loop's hooks: the wave that arrived or ended, the unit turn about to start or over.
  std::optional<int> wave, postWave, preTurn, postTurn;
  // The other moments: the battle's start and end ("start", "complete", "perfect", "failure";
  // none for a battle that was not perfect), the action of a turn, a knock-out by unit id and
  // charId, a retirement (answered by no script), a trigger's story, a script's continuation.
  std::optional<std::string> event;
  std::optional<int> turn, itemId, ko, heroKo, retire, trigger;
  std::optional<std::string> storyId;
  // The unit to speak when the script names none.
  Character* character = nullptr;
};

using MovesDone = BasicCompletion<const DamageList&>;
// The unit a token spec made, once it stands; null when none could be placed.
using UnitPlaced = BasicCompletion<Character*>;

struct BattleWeather {
  int wind = 0;     // C::ENVIRONMENT, 0 for none
  int weather = 0;  // C::ENVIRONMENT
  int light = 0;    // C::ENVIRONMENT::DARK in a dark battle
  bool sunlit = false;  // daytime and not an interior: the undead are Sunstruck
};

class MissionServices {
 public:
  virtual ~MissionServices() = default;
  virtual int danger() const = 0;
  virtual BattleWeather weather() const = 0;
  virtual int wave() const = 0;
  virtual Character* getCharacter(int id) const = 0;
  // Every unit but the wave token, objects and knocked-out units included.
  virtual std::vector<Character*> getTokens() const = 0;
  // Units neither neutral, the wave token nor knocked out.
  virtual std::vector<Character*> getCharacters() const = 0;
  // Those of getCharacters the unit counts as allies, itself included.
  virtual std::vector<Character*> getAllyCharacters(const Character& unit) const = 0;

  // Lays a new board effect on the cell; `placed` runs once it is on the board.
  virtual void addToken(const BoardEffectSpec& spec, int i, int j, Completion placed) = 0;
  // Takes the effect (and the one linked to it) off the board; `done` when it has faded.
  virtual void removeBoardEffect(int effectId, Completion done) = 0;
  // Takes the effects of that kind (all kinds without one) off the cell.
  virtual void clearBoardEffectAtPosition(int i, int j, std::optional<int> kind,
                                          Completion done) = 0;
  // The live board effects.
  virtual std::vector<BoardEffect*> boardEffects() const = 0;
  // One boost kind per boost lying on the cell.
  virtual std::vector<int> getBoardBoosts(Cell cell) const = 0;
  // The signed boost kinds that count for the team (a negative one takes that kind away).
  virtual std::vector<int> getMissionBoosts(int team) const = 0;
  // Jolts the battle view to the right (left shake) or to the left, upward when `up`.
  virtual void leftShakeScreen(bool up, Completion done) = 0;
  virtual void rightShakeScreen(bool up, Completion done) = 0;

  // Plays the matching story scripts, then done (at once when none match).
  virtual void playStory(const StoryQuery& query, Completion done) = 0;
  // Experience for every hero on the board but guests.
  virtual void addRewardXp(int amount) = 0;
  // Carries the moves out; `done` gets the entries they make (falls, collisions).
  virtual void interactCharacters(const Interactions& moves, bool boardEffect,
                                  MovesDone done) = 0;
  // True when the record is absent, names no facet, or every facet holds for the battle.
  virtual bool doWeatherConditionsMatch(const platform::Json& conditions) const = 0;
  // Makes a unit from the token spec and stands it on the spec's cell (a grenade's carrier);
  // `placed` once it stands. A battle that places no such units answers null at once.
  virtual void addCharacterToken(const TokenSpec&, UnitPlaced placed) { placed(nullptr); }
};

}  // namespace vostrel::battle
