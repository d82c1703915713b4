// The start of a unit's turn: the revived and the fallen brought back, a knocked-out unit's
// turn closed, the unit prepared (standing abilities, bubbles, a forced or blocked move) and its
// action obtained, from the player through endAction or from the unit's AI.
#include <algorithm>
#include <utility>

#include "battle/control/action_pipeline.hpp"
#include "battle/control/action_pipeline_turn.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "pipeline";
// Stands in for a missing cell or coordinate; each coordinate falls back by itself, so a preI of 4
// without a preJ gives {4, 1}.
constexpr Cell kNoCellStart{1, 1};

ActionInfo actionOf(Character& unit, const char* kind) {
  ActionInfo action;
  action.action = kind;
  action.source = &unit;
  return action;
}

// Works on its own copy of the list and keeps its order, so the host's roster is untouched.
std::vector<Character*> standingOthers(std::vector<Character*> list, const Character& unit) {
  std::erase_if(list, [&unit](const Character* other) {
    return other == &unit || other->isKO() || other->isFallen();
  });
  return list;
}

// Stun is not among these because takeAction turns a stunned unit's turn into a skip; Dizzy is
// handled in prepare, which forces a move instead.
bool cannotMove(const Character& unit) {
  return unit.is(Status::Hold) || unit.is(Status::Prone) || unit.is(Status::Illusion) ||
         unit.is(Status::Sleep);
}

// The status bubbles of the turn start, in the order they show.
constexpr std::pair<Status, const char*> kBubbles[] = {
    {Status::Sleep, "Sleep"},
    {Status::Stun, "Stun"},
    {Status::Confuse, "Confuse"},
    {Status::Fear, "Fear"},
};

}  // namespace

// The move list is left empty here: it can still be narrowed in takeAction, so it is copied in
// just before the input is handed over.
AiTurnInput areaInfo(ActionPipelineHost& host, const Character& unit, bool confused) {
  AiTurnInput input;
  input.objects = host.getObjectCharacters();
  // A confused unit sees everyone but the wave token, neutral units included, as ally and enemy at
  // once.
  if (confused) {
    std::vector<Character*> everyone;
    for (Character* other : host.takeCharacters()) {
      if (!other->isWave()) everyone.push_back(other);
    }
    input.allies = standingOthers(everyone, unit);
    input.enemies = input.allies;
    return input;
  }
  input.allies = standingOthers(host.getAllyCharacters(unit), unit);
  input.enemies = standingOthers(host.getEnemyCharacters(unit), unit);
  return input;
}

// Callers narrow this further: endAction refuses "noop" and "dead", which no command may send, and
// chooseByAI refuses "none".
bool isKnownActionKind(const std::string& kind) {
  static constexpr const char* kKinds[] = {"skip",   "v-skill", "focus", "assist", "interact",
                                           "item",   "attack",  "noop",  "dead",   "none"};
  return std::ranges::any_of(kKinds, [&kind](const char* known) { return kind == known; });
}

ActionPipeline::ActionPipeline(ActionPipelineHost& host) : host_(host) {}

// Queued tasks share this flag and hold a raw pointer to the pipeline; clearing it makes them do
// nothing once the pipeline is gone.
ActionPipeline::~ActionPipeline() { *alive_ = false; }

void ActionPipeline::step(const std::string& name) {
  lastStep_ = name;
  host_.noteStep(name);
  if (host_.isDeveloperBuild()) platform::print("DEBUG", kTag, name);
}

void ActionPipeline::later(std::function<void()> task) {
  host_.later([alive = alive_, task = std::move(task)] {
    if (*alive) task();
  });
}

// The timer is not cancelled from here, so a task that can become outdated has to check for
// itself, as the one in takeAction does with waiting_.
void ActionPipeline::after(double ms, std::function<void()> task) {
  host_.startTimer(ms, [alive = alive_, task = std::move(task)] {
    if (*alive) task();
  });
}

Character* ActionPipeline::waitingHero() const { return waiting_ ? waiting_->unit : nullptr; }

// The turn record is shared by the callbacks of the turn and lives as long as one of them holds
// it; the unit is only borrowed and must outlast the turn.
void ActionPipeline::doTurn(Character& unit, ActionDone done) {
  auto turn = std::make_shared<Turn>();
  turn->unit = &unit;
  turn->done = std::move(done);
  startTurn(turn);
}

// Runs a second time for a unit that was fallen, so each status handled here is removed before the
// turn goes on. The order of the checks matters: revival first, then the fall, then the knock-out.
void ActionPipeline::startTurn(const TurnPtr& turn) {
  Character& unit = *turn->unit;
  if (unit.is(Status::Revived)) {
    step("revived");
    unit.remove(Status::Revived);
    const UnitState& s = unit.state();
    // preI and preJ hold the cell where the unit's last prepared turn began, so a revived unit
    // comes back there.
    host_.placeToken(unit, Cell{s.preI.value_or(kNoCellStart.x), s.preJ.value_or(kNoCellStart.y)});
    host_.displayMessage(unit, "REVIVED", "green", [] {});
  }
  if (unit.isFallen() && !unit.isKO()) return returnFallen(turn);
  // A unit both fallen and knocked out ends up here, not in returnFallen. Its turn closes after a
  // pause without becoming the current character and without changing preI and preJ.
  if (unit.isKO() && !unit.isWave()) {
    step("dead");
    return after(kDeadTurnMs,
                 [turn] { turn->finish(std::nullopt, actionOf(*turn->unit, "dead")); });
  }
  host_.setCurrentCharacter(&unit);
  turn->start = unit.getCell().value_or(kNoCellStart);
  if (!unit.isWave()) {
    unit.state().preI = turn->start.x;
    unit.state().preJ = turn->start.y;
    turn->moveList = host_.moveArea(unit);
  }
  // The wave token has no cell to remember, no move area and nothing to prepare; its turn goes
  // straight through as a skip.
  if (unit.isWave()) {
    step("wave skip");
    return performAction(turn, std::nullopt, actionOf(unit, "skip"));
  }
  prepare(turn);
}

// A fallen unit climbs out: a hero where the player picks next to its hole, any other unit on
// its own cell (or the nearest where it can stand); the turn then starts again.
void ActionPipeline::returnFallen(const TurnPtr& turn) {
  Character& unit = *turn->unit;
  step("fallen");
  // Fallen must go before the restart, or startTurn would lead back here. Prone counts in
  // cannotMove, so while it lasts the restarted turn gives the unit no move.
  unit.remove(Status::Fallen);
  unit.make(Status::Prone);
  host_.setCurrentCharacter(&unit);
  const Cell own{unit.state().i.value_or(kNoCellStart.x), unit.state().j.value_or(kNoCellStart.y)};
  auto restart = [this, turn] { after(kFallenReturnMs, [this, turn] { startTurn(turn); }); };
  if (!unit.isHero()) {
    host_.placeToken(unit, own);
    return restart();
  }
  host_.zoomTo(&unit, [this, turn, own, restart] {
    host_.pickReturnCell(*turn->unit, kFallenPickRange,
                       [this, turn, own, restart](std::optional<Cell> cell, Character*) {
                         host_.placeToken(*turn->unit, cell.value_or(own));
                         restart();
                       });
  });
}

void ActionPipeline::prepare(const TurnPtr& turn) {
  Character& unit = *turn->unit;
  step("prepare");
  turn->input = areaInfo(host_, unit, false);
  turn->canMove = !cannotMove(unit);
  // A dizzy unit is sent to a random cell of its move area, or stays on its start cell when the
  // area is empty. One that is also held or prone gets no forced move. Clearing canMove keeps it
  // from moving again afterwards.
  if (unit.is(Status::Dizzy) && turn->canMove) {
    turn->forced = turn->moveList.empty() ? std::optional<Cell>(turn->start)
                                          : unit.getRandomMove(turn->moveList);
    turn->canMove = false;
  }
  // The task list is built only when the abilities have been applied, so the bubbles show the
  // statuses as they are then.
  applyStandingAbilities(turn, [this, turn] {
    auto tasks = std::make_shared<PrepTasks>(prepTasks(turn));
    later([this, turn, tasks] { runPrepTasks(turn, tasks, 0); });
  });
}

// What the turn start shows before the action is chosen, one task after another; the last
// asks for the action.
ActionPipeline::PrepTasks ActionPipeline::prepTasks(const TurnPtr& turn) {
  PrepTasks tasks;
  Character* acting = turn->unit;
  if (acting->isHero()) {
    tasks.emplace_back([this, acting](Completion done) {
      if (acting->isWeak()) host_.showBloodFilter();
      host_.updateMoveSkillHelp(acting);
      host_.showStatus(*acting);
      done();
    });
  } else {
    tasks.emplace_back([this, acting](Completion done) { host_.zoomTo(acting, std::move(done)); });
  }
  if (acting->is(Status::Dizzy)) {
    tasks.emplace_back(
        [this, acting](Completion done) { host_.talkBubble(*acting, "Dizzy", std::move(done)); });
  }
  for (const auto& [status, bubble] : kBubbles) {
    if (!acting->is(status)) continue;
    tasks.emplace_back([this, acting, text = bubble](Completion done) {
      host_.talkBubble(*acting, text, std::move(done));
    });
  }
  if (turn->forced) {
    tasks.emplace_back([this, turn](Completion done) {
      host_.gainIcon(*turn->unit, "dizzy", [this, turn, done] {
        host_.moveCharacter(*turn->unit, *turn->forced, [this, done] {
          host_.resetGrid();
          done();
        });
      });
    });
  }
  // A forced move has cleared canMove too, so a dizzy unit shows the "dizzy" icon, moves, and then
  // shows "notmove".
  if (!turn->canMove) {
    tasks.emplace_back([this, acting](Completion done) {
      host_.gainIcon(*acting, "notmove", [this, done] {
        host_.resetGrid();
        done();
      });
    });
  }
  if (acting->isRealHero()) {
    // Size 1 means that only the opening task is there. A hero with no bubble or icon to show gets
    // a pause before its status is hidden; a sleeping one has three tasks by now and needs none.
    const bool alone = tasks.size() == 1;
    tasks.emplace_back([this, alone](Completion done) {
      auto hide = [this, done] { host_.hideStatus(done); };
      if (alone) return after(kLonePrepPauseMs, hide);
      hide();
    });
  }
  // Ignores its completion on purpose: the chain ends here and the turn continues from takeAction.
  tasks.emplace_back([this, turn](Completion) { takeAction(turn); });
  return tasks;
}

// The default ability and the gear abilities on the unit itself, as one small action.
void ActionPipeline::applyStandingAbilities(const TurnPtr& turn, Completion done) {
  Character& unit = *turn->unit;
  auto results = std::make_shared<ActionResults>();
  const auto add = [&results](const platform::Json& ability) {
    SkillRef ref = skillRefFromTemplate(ability);
    if (!ref.empty() && ref.id > 0) results->effectsList.push_back(std::move(ref));
  };
  add(unit.getDefaultAbility());
  for (const platform::Json& gear : unit.getGearAbility()) add(gear);
  // With nothing to apply, the turn continues at once in the same call.
  if (results->effectsList.empty()) return done();
  // The callback holds the results so that they outlive this function while the effects still run.
  unit.applyEffects(&unit, *results, [results, done] { done(); });
}

// Each task starts the next through its completion, so a task that calls it twice would run the
// rest of the list twice, and one that drops it stops the turn.
void ActionPipeline::runPrepTasks(const TurnPtr& turn, const std::shared_ptr<PrepTasks>& tasks,
                                  std::size_t at) {
  if (at >= tasks->size()) return;
  (*tasks)[at]([this, turn, tasks, at] { runPrepTasks(turn, tasks, at + 1); });
}

void ActionPipeline::takeAction(const TurnPtr& turn) {
  step("takeAction");
  StoryQuery hook;
  hook.turn = host_.turn();
  host_.playStory(hook, [this, turn] {
    Character& unit = *turn->unit;
    // The checks run from strongest to weakest: Sleep or Stun loses the action, Confuse hands it
    // to the AI with mixed-up sides, and Fear hands it over with the normal sides. Heroes are no
    // exception.
    if (unit.is(Status::Sleep) || unit.is(Status::Stun)) {
      return performAction(turn, std::nullopt, actionOf(unit, "skip"));
    }
    // Tested before canMove, which is false here as well: the unit already stands on the forced
    // cell, and the start cell is the one it left.
    if (turn->forced) {
      turn->moveList = {*turn->forced};
    } else if (!turn->canMove) {
      turn->moveList = {turn->start};
    }
    if (unit.is(Status::Confuse)) {
      turn->input = areaInfo(host_, unit, true);
      return chooseByAI(turn);
    }
    if (unit.is(Status::Fear)) return chooseByAI(turn);
    if (!unit.isHero()) {
      const bool enemySide = unit.isEnemy() || unit.isHero2();
      return host_.turnBanner(enemySide ? "ENEMY TURN" : "ALLY TURN",
                              [this, turn] { chooseByAI(turn); });
    }
    host_.updateBoosts(&unit);
    // Set before the pause, so a command that arrives during it is already accepted.
    waiting_ = turn;
    after(kWaitingMs, [this, turn] {
      // The hero may have acted during the pause, and another turn may even be waiting by now;
      // comparing the turn itself covers both.
      if (waiting_ != turn) return;
      host_.restartZoomTimer();
      host_.hideShield();
      host_.setCanProcessTasks(true);
      AiTurnInput input = turn->input;
      input.moveList = turn->moveList;
      host_.awaitCommand(*turn->unit, input);
    });
  });
}

void ActionPipeline::chooseByAI(const TurnPtr& turn) {
  step("ai");
  AiTurnInput input = turn->input;
  input.moveList = turn->moveList;
  host_.chooseByAI(*turn->unit, std::move(input), [this, turn](std::optional<Cell> move,
                                                                ActionInfo action) {
    if (!isKnownActionKind(action.action) || action.action == "none") {
      // An AI turn has no menu to wait on: a kind the pipeline cannot run passes the turn.
      platform::print("WARN", kTag, "the AI chose an action the battle cannot run:",
                      action.action, "- skipped");
      // Only the kind changes; the move the AI chose still goes along.
      action.action = "skip";
    }
    performAction(turn, move, std::move(action));
  });
}

// Ends in one of three ways: ignored when this unit's turn is not the waiting one, taken as "none"
// so the hero keeps waiting and can answer again, or committed.
void ActionPipeline::endAction(Character& unit, std::optional<BoardCell> move,
                               ActionInfo action) {
  if (!waiting_ || waiting_->unit != &unit) {
    platform::print("WARN", kTag, "endAction from a unit whose turn does not wait; ignored",
                    unit.getId());
    return;
  }
  if (action.action.empty()) {
    platform::print("WARN", kTag, "endAction with an action of no kind: taken as none");
    action.action = "none";
  } else if (!isKnownActionKind(action.action) || action.action == "noop" ||
             action.action == "dead") {
    platform::print("WARN", kTag, "endAction with an action of unknown kind:", action.action);
    action.action = "none";
  }
  const TurnPtr turn = waiting_;
  // No move means staying and needs no check. For a held hero on {3, 4} the list is just that
  // cell, so a move to {5, 4} is refused and the turn keeps waiting.
  if (action.action != "none" && move) {
    const Cell cell{move->i, move->j};
    if (std::ranges::find(turn->moveList, cell) == turn->moveList.end()) {
      platform::print("WARN", kTag, "endAction with a move outside the move list:", cell.x,
                      cell.y);
      action.action = "none";
    }
  }
  if (action.action == "none") {
    step("endAction none");
    host_.restartZoomTimer();
    host_.hideShield();
    return;
  }
  step("endAction");
  host_.setCanProcessTasks(false);
  host_.stopZoomTimer();
  // Cleared before the action runs, so a second endAction for the same turn is ignored by the
  // first check.
  waiting_.reset();
  host_.showShield();
  performAction(turn, move ? std::optional<Cell>(Cell{move->i, move->j}) : std::nullopt,
                std::move(action));
}

}  // namespace vostrel::battle
