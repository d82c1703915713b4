#pragma once
// What the action pipeline asks of the battle scene: the roster and the board around the acting
// unit, the presentation of a turn, the choice of an action, the steps owned by other parts of
// the battle (triggers, clean-up, team sync) and the scheduler. The names are the scene's own,
// so the scene implements it directly; tests drive the pipeline through a fake. Every call that
// takes a completion calls it exactly once, also when it does nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/ai/ai_handoff.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/action_results.hpp"
#include "battle/units/cell_picker.hpp"
#include "battle/units/combat_extra.hpp"
#include "battle/units/mission_services.hpp"
#include "core/grid_geometry.hpp"
#include "model/mission_scene.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// The move and the action a unit's turn ended with.
using ActionDone = BasicCompletion<std::optional<BoardCell>, ActionInfo>;
// The cell chosen to act from (none: where the turn began) and the action.
using ActionChosen = BasicCompletion<std::optional<Cell>, ActionInfo>;

// What the team-sync presentation hands back: the leader skill when the player took the V-Skill,
// or a boost kind (C::BOOSTS::KINDS); at most one of them.
struct TeamSyncBonus {
  std::optional<SkillRef> leaderSkill;
  std::optional<int> boost;
};
using TeamSyncShown = BasicCompletion<TeamSyncBonus>;

// The clean-up after an action (knock-outs, retirements, summons); built on its own.
class ActionCleanupStep {
 public:
  virtual ~ActionCleanupStep() = default;
  virtual void doCleanup(Character& unit, Character* target, ActionResults& results,
                         Completion done) = 0;
};

// The cut-ins of the action kinds that have one.
enum class CutIn { Focus, Assist, Item };

class ActionPipelineHost {
 public:
  virtual ~ActionPipelineHost() = default;

  // --- the roster
  virtual Character* getCharacter(int id) const = 0;
  virtual std::vector<Character*> takeCharacters() = 0;
  virtual std::vector<Character*> getObjectCharacters() const = 0;
  virtual std::vector<Character*> getAllyCharacters(const Character& unit) const = 0;
  virtual std::vector<Character*> getEnemyCharacters(const Character& unit) const = 0;
  // The unit turns played so far.
  virtual int turn() const = 0;
  virtual void setCurrentCharacter(Character* unit) = 0;

  // --- the board
  // The unit's reachable cells (its own included), opened on the grid, with the grid's focus on it.
  virtual std::vector<Cell> moveArea(Character& unit) = 0;
  // The grid closed and redrawn.
  virtual void resetGrid() = 0;
  // The board moves the unit to the cell; `arrived` once it has walked there.
  virtual void moveCharacter(Character& unit, Cell cell, Completion arrived) = 0;
  // Back onto the board at the cell, or the nearest cell where it can stand.
  virtual void placeToken(Character& unit, Cell cell) = 0;
  // The trigger board effect on the cell: its trigger id, the turn it was placed, the teams it
  // fires for (empty: every team). None without one.
  struct CellTrigger {
    int triggerId = 0;
    std::optional<int> placedAtTurn{};
    std::vector<int> targetTeams{};
  };
  virtual std::optional<CellTrigger> triggerAt(Cell cell) const = 0;
  // The player's pick of an empty cell near a fallen hero; none when none is open.
  virtual void pickReturnCell(Character& unit, int range, CellPicked done) = 0;

  // --- presentation
  // The camera onto the unit; at once without one.
  virtual void zoomTo(const Character* unit, Completion done) = 0;
  virtual void talkBubble(Character& unit, const std::string& textKey, Completion done) = 0;
  virtual void gainIcon(Character& unit, const std::string& icon, Completion done) = 0;
  virtual void displayMessage(Character& unit, const std::string& text, const std::string& color,
                              Completion done) = 0;
  virtual void flashRed(Completion done) = 0;
  virtual void showBloodFilter() = 0;
  virtual void fadeHud(bool shown, int ms, Completion done) = 0;
  virtual void showStatus(Character& unit) = 0;
  virtual void hideStatus(Completion done) = 0;
  virtual void updateMoveSkillHelp(const Character* unit) = 0;
  virtual void updateBoosts(Character* unit) = 0;
  // The turn banner of a unit the AI plays ("ENEMY TURN", "ALLY TURN").
  virtual void turnBanner(const std::string& text, Completion done) = 0;
  virtual void showShield() = 0;
  virtual void hideShield() = 0;
  virtual void restartZoomTimer() = 0;
  virtual void stopZoomTimer() = 0;
  // True while the game waits for the player.
  virtual void setCanProcessTasks(bool waiting) = 0;
  virtual void alert(const std::string& message, Completion closed) = 0;
  virtual void playStory(const StoryQuery& query, Completion done) = 0;

  // --- the choice
  // The unit's own AI picks the move and the action.
  virtual void chooseByAI(Character& unit, AiTurnInput input, ActionChosen done) = 0;
  // The hero waits for its command: the player's menus (or whoever answers them) end it through
  // the pipeline's endAction.
  virtual void awaitCommand(Character& hero, const AiTurnInput& input) = 0;

  // --- the render steps
  // `item`: the used item's template for CutIn::Item, else null.
  virtual void renderCutIn(CutIn cutIn, Character& source, Character* target,
                           const platform::Json& item, Completion done) = 0;
  virtual void renderAttack(ActionInfo& action, ActionResults& results, const CombatExtra& extra,
                            Completion done) = 0;
  virtual void unlockUseItemAchievement() = 0;
  virtual void unlockPostActionAchievement(Character& unit, const ActionInfo& action) = 0;

  // --- steps other parts of the battle own
  virtual void activateTrigger(int triggerId, Character* unit, Completion done) = 0;
  virtual std::optional<int> itemTriggerId(int itemId) const = 0;
  virtual void renderTeamSyncUp(int amount, TeamSyncShown done) = 0;
  virtual ActionCleanupStep& cleanup() = 0;
  // A boost kind the action won, added to the mission's boosts.
  virtual void addMissionBoost(int kind) = 0;
  // Set when a civilian went down during the action; reading it clears it.
  virtual bool takeCiviliansKO() = 0;

  // --- the battle's bookkeeping
  virtual bool isDeveloperBuild() const = 0;
  // The step under way, for the watchdog.
  virtual void noteStep(const std::string& name) = 0;
  virtual void stopCollector() = 0;

  // --- work owned by the battle: nothing runs after the scene's exit
  virtual void later(std::function<void()> task) = 0;
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task) = 0;
};

}  // namespace vostrel::battle
