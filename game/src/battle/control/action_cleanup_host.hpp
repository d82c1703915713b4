#pragma once
// What the clean-up after an action asks of the battle scene: the unit list and the walls, the
// board's side, the removal of a unit, the tokens it places, the knock-out's reports, stories,
// triggers and rewards, the death and retirement presentations and the mission's end flags.
// The names are the scene's own, so the scene implements it directly; tests drive the clean-up
// through a fake. Every call that takes a completion calls it exactly once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/mission_services.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;
class LiveBoardEffect;

// The cell a placed token stands on; none when no token was made.
using TokenCell = BasicCompletion<std::optional<Cell>>;

// The colours of the smoke puff a drop leaves over the action's target.
enum class DropPuff { DarkPurple, SickGreen, PalePurple };

class ActionCleanupHost {
 public:
  virtual ~ActionCleanupHost() = default;

  // --- the battle's state
  // Every unit of the scene in the board's order, fallen ones and those at the side included.
  virtual std::vector<Character*> cleanupUnits() = 0;
  // The wall board effects in board order.
  virtual std::vector<LiveBoardEffect*> getWalls() const = 0;
  // True for a unit the board holds at its side, off the cells.
  virtual bool isOnSide(const Character& unit) const = 0;
  virtual Character* getLeader() const = 0;
  // The grid's width: a retiring unit leaves from column 1 or this one.
  virtual int gridWidth() const = 0;
  // A civilian went down: the turn ends with the alert and the end rules fail the mission.
  virtual void setCiviliansKO() = 0;
  virtual void setForcedFailure() = 0;

  // --- reports, stories, triggers and rewards
  virtual void unlockEnemyKOAchievement(const Character& source, const Character& knockedOut) = 0;
  virtual void playStory(const StoryQuery& query, Completion done) = 0;
  // The mission trigger with the unit (none for a wall); one naming no trigger only logs.
  virtual void activateTrigger(int triggerId, Character* unit, Completion done) = 0;
  virtual void giveReward(const platform::Json& reward, Character* receiver, Completion done) = 0;

  // --- the unit leaving the board
  // The grid frees the unit's cell when it still holds the unit; the unit's cell is cleared.
  virtual void freeCell(Character& unit) = 0;
  // A knocked-out real hero waits at the board's side, where it can be revived.
  virtual void putOnSide(Character& unit) = 0;
  // Off the board and out of the scene's list for good (kept alive for whoever holds it): the
  // scene's removeToken.
  virtual void removeFromScene(Character& unit) = 0;
  // The drawn token goes, once its presentation has ended.
  virtual void removeDrawnToken(Character& unit) = 0;
  // A knocked-out real hero's token: off the grid, faded to transparent over `ms` (bouncing)
  // and moved far off screen.
  virtual void fadeOutHero(Character& unit, int ms, Completion done) = 0;
  virtual void clearWall(int i, int j, Completion done) = 0;

  // --- presentation
  virtual void renderDeath(Character& source, Character& target, Completion done) = 0;
  virtual void renderRetire(Character& unit, Completion done) = 0;
  // Played over the unit and left to end by itself.
  virtual void smokePuff(Character& over, DropPuff colour) = 0;
  virtual void flashWhite(int ms) = 0;
  virtual void zoomToCell(Cell cell, Completion done) = 0;

  // --- tokens
  // A summon's token spec made into a unit or a board effect on the cell (the nearest open one
  // for a unit); `placed` with the cell it stands on, or none when nothing could be placed.
  virtual void placeSummon(const platform::Json& spec, Cell cell, TokenCell placed) = 0;

  // --- work owned by the battle: nothing runs after the scene's exit
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task) = 0;
};

}  // namespace vostrel::battle
