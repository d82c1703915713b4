#pragma once
// The records one turn and one action of the pipeline carry between their steps.
#include <optional>
#include <utility>
#include <vector>

#include "battle/control/action_pipeline.hpp"
#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

struct ActionPipeline::Turn {
  Character* unit = nullptr;
  ActionDone done;
  bool finished = false;
  Cell start{1, 1};
  std::vector<Cell> moveList;
  std::optional<Cell> forced;
  bool canMove = true;
  AiTurnInput input;

  // The turn loop hears of the turn once.
  void finish(std::optional<BoardCell> move, ActionInfo action) {
    if (finished) {
      platform::print("ERROR", "pipeline", "a turn ended twice", unit ? unit->getId() : 0);
      return;
    }
    finished = true;
    done(move, std::move(action));
  }
};

struct ActionPipeline::Action {
  TurnPtr turn;
  std::optional<BoardCell> move;
  ActionInfo action;
  CombatExtra extra;
  ActionResults results;
  std::optional<SkillRef> moveAbility;  // read once per action
  bool moveAbilityUsed = false;
  std::size_t step = 0;

  Character& unit() const { return *turn->unit; }
  // The step's target: the action's own, else the acting unit.
  Character& target() const { return action.target ? *action.target : *turn->unit; }
};

}  // namespace vostrel::battle
