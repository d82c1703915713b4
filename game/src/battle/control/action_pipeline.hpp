#pragma once
// One unit's turn from its start to the moment the turn loop may commit it. The turn start
// brings back revived and fallen units, ends a knocked-out unit's turn, prepares the unit
// (standing abilities, status bubbles, a forced or blocked move) and obtains the action: the
// hero's through endAction, any other unit's from its AI. The action runner then takes the
// action through a fixed chain of named steps (move, trap, preparation, presentation, three
// combat passes, status constants, cell triggers, two clean-ups, team sync, bomb, board damage,
// skill-use table, achievement) on one results record, and calls the turn's completion once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/action_pipeline_host.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/action_results.hpp"
#include "battle/units/combat_extra.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle {

class Character;

// What the AI is given: the neutral objects, the unit's allies and its enemies, without fallen
// units and without the unit itself. A confused unit sees every such unit on both sides.
AiTurnInput areaInfo(ActionPipelineHost& host, const Character& unit, bool confused);

// The kinds the pipeline runs; anything else becomes "none".
bool isKnownActionKind(const std::string& kind);

class ActionPipeline {
 public:
  static constexpr double kFallenReturnMs = 1000;  // a fallen unit back on the board
  static constexpr double kDeadTurnMs = 1000;      // a knocked-out unit's turn
  static constexpr double kLonePrepPauseMs = 1500;  // a hero with nothing else to show
  static constexpr double kWaitingMs = 200;         // before the hero's input opens
  static constexpr int kHudHideMs = 150;
  static constexpr int kHudShowMs = 500;
  static constexpr int kFallenPickRange = 1;
  static constexpr const char* kCiviliansAlert = "Civilians must be protected!";

  explicit ActionPipeline(ActionPipelineHost& host);
  ActionPipeline(const ActionPipeline&) = delete;
  ActionPipeline& operator=(const ActionPipeline&) = delete;
  ~ActionPipeline();

  // Runs the unit's (or the wave token's) turn; `done` once with the move and the action.
  void doTurn(Character& unit, ActionDone done);
  // The waiting hero's command. "none" (or no kind) keeps the turn waiting; any other kind runs.
  // From a unit that is not waiting it is logged and ignored.
  void endAction(Character& unit, std::optional<BoardCell> move, ActionInfo action);
  // The unit whose turn waits for its command; none otherwise.
  Character* waitingHero() const;
  // The step the pipeline took last, for the watchdog.
  const std::string& lastStep() const { return lastStep_; }

 private:
  struct Turn;
  struct Action;
  using TurnPtr = std::shared_ptr<Turn>;
  using ActionPtr = std::shared_ptr<Action>;
  using Step = void (ActionPipeline::*)(const ActionPtr&, Completion);
  using PrepTasks = std::vector<std::function<void(Completion)>>;

  // --- the turn start
  void startTurn(const TurnPtr& turn);
  void returnFallen(const TurnPtr& turn);
  void prepare(const TurnPtr& turn);
  void applyStandingAbilities(const TurnPtr& turn, Completion done);
  PrepTasks prepTasks(const TurnPtr& turn);
  void runPrepTasks(const TurnPtr& turn, const std::shared_ptr<PrepTasks>& tasks, std::size_t at);
  void takeAction(const TurnPtr& turn);
  void chooseByAI(const TurnPtr& turn);

  // --- the action runner and its steps
  void performAction(const TurnPtr& turn, std::optional<Cell> move, ActionInfo action);
  void startSteps(const ActionPtr& run);
  void runSteps(const ActionPtr& run, std::size_t at);
  void present(const ActionPtr& run, Completion done);
  void doCombat(const ActionPtr& run, Completion done);
  void doAction(const ActionPtr& run, Completion done);
  void doTriggers(const ActionPtr& run, Completion done);
  void doCleanup(const ActionPtr& run, Completion done);
  void showHud(const ActionPtr& run, Completion done);
  void doTeamSync(const ActionPtr& run, Completion done);
  void armBomb(const ActionPtr& run, Completion done);
  void doBoardDamage(const ActionPtr& run, Completion done);
  void fadeHelp(const ActionPtr& run, Completion done);
  void recordSkillUse(const ActionPtr& run, Completion done);
  void postActionAchievement(const ActionPtr& run, Completion done);
  void closeAction(const ActionPtr& run, Completion done);
  void finish(const ActionPtr& run);

  void cellTriggers(const ActionPtr& run, std::vector<Character*> units, std::size_t at,
                    Completion done);
  void movedBoardDamage(const ActionPtr& run, std::shared_ptr<std::vector<int>> moved,
                        std::size_t at, bool actingHandled, Completion done);
  void boardDamageOf(Character& unit, bool acting, Completion done);
  void step(const std::string& name);
  void later(std::function<void()> task);
  void after(double ms, std::function<void()> task);

  ActionPipelineHost& host_;
  TurnPtr waiting_;  // the hero's turn while it waits for its command
  std::string lastStep_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vostrel::battle
