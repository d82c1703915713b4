// The battle scene's operations whose rules come with later parts of the battle, and its board
// queries. Until then each one keeps its promise: what takes a completion completes on the next
// tick.
#include <utility>

#include "battle/control/mission_scene.hpp"

#include "battle/control/interactions_runner.hpp"

namespace vostrel::battle {

void MissionScene::renderAttack(const platform::Json&, Completion done) {
  if (afterExit("renderAttack")) return done();
  nextTick("renderAttack", std::move(done));
}


void MissionScene::interactCharacters(const Interactions& moves, bool boardEffect,
                                      MovesDone done) {
  static const DamageList kNone;
  if (afterExit("interactCharacters")) return done(kNone);
  step("interactCharacters");
  battle::interactCharacters({*this, *this, uses_.presenter}, moves, boardEffect, std::move(done));
}

Board& MissionScene::board() { return *board_; }
const Board& MissionScene::board() const { return *board_; }

bool MissionScene::hasEffect(int i, int j, int kind) const {
  return grid_ && grid_->getBoardEffectAtPosition(i, j, kind) != nullptr;
}

int MissionScene::heightAt(int i, int j) const {
  const GridCell* cell = grid_ ? grid_->getArea(i, j) : nullptr;
  return cell ? cell->k : 0;
}

SightResult MissionScene::lineOfSight(const SightEnd& origin, const SightEnd& target,
                                      bool strict) const {
  if (!grid_) return SightResult{};
  return grid_->hasLineOfSight(origin, target, strict);
}

}  // namespace vostrel::battle
