#include "battle/control/interactions_runner.hpp"

#include <memory>
#include <utility>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

constexpr const char* kFallMessage = "FALL!";

// One list of moves under way; it keeps itself alive through the completions it hands out.
class MoveRun : public std::enable_shared_from_this<MoveRun> {
 public:
  MoveRun(const InteractionUses& uses, Interactions moves, bool boardEffect, MovesDone done)
      : uses_(uses), moves_(std::move(moves)), boardEffect_(boardEffect), done_(std::move(done)) {}

  void start() {
    liftAll();
    next();
  }

 private:
  Board& board() { return uses_.board.board(); }

  // Off their cells, held on the board's side; the units keep their own cell until they move.
  void liftAll() {
    for (const InteractionMove& move : moves_) {
      if (Character* unit = uses_.mission.getCharacter(move.targetId)) {
        board().addCharacterToSide(*unit);
      }
    }
  }

  void next() {
    while (at_ < moves_.size() && !uses_.mission.getCharacter(moves_[at_].targetId)) ++at_;
    if (at_ >= moves_.size()) return finish();
    const InteractionMove& move = moves_[at_++];
    Character& unit = *uses_.mission.getCharacter(move.targetId);
    // The action's cell triggers look for the units that changed cells.
    if (unit.getCell() != std::optional<Cell>(move.position)) unit.make(Status::Moved);
    unit.setGridCell(move.position.x, move.position.y);
    Character* moved = &unit;
    uses_.presenter.slideToken(
        unit.getId(), move.position.x, move.position.y, move.teleport,
        [self = shared_from_this(), moved, move] { self->arrived(*moved, move); });
  }

  void arrived(Character& unit, const InteractionMove& move) {
    const Cell at = move.position;
    if (uses_.board.hasEffect(at.x, at.y, C::BOARD_EFFECTS::KINDS::HOLE) && !unit.isFlying()) {
      fall(unit);
    } else if (move.damage) {
      DamageEntry crash;
      crash.target = &unit;
      crash.movedToken = &unit;
      crash.damage = *move.damage;
      crash.piercing = kCollisionPiercing;
      crash.lethal = kCollisionLethal;
      crash.shakePosition = move.occupiedPosition;
      made_.push_back(std::move(crash));
    }
    if (boardEffect_) unit.applyBoardDamage(made_);
    next();
  }

  // The fall costs the collision: the unit drops out of the way instead.
  void fall(Character& unit) {
    unit.make(Status::Fallen);
    DamageEntry hurt;
    hurt.target = &unit;
    hurt.damageRatio = kFallDamageRatio;
    hurt.lethal = kFallLethal;
    made_.push_back(std::move(hurt));
    uses_.presenter.fallIntoHole(unit.getId(), kFallMessage, {});
  }

  // Back on the board at the new cells; a fallen unit stays on the side, keeping its cell,
  // until its turn brings it back near the hole.
  void finish() {
    for (const InteractionMove& move : moves_) {
      Character* unit = uses_.mission.getCharacter(move.targetId);
      if (!unit || unit->isFallen() || !board().isCharacterOnSide(*unit)) continue;
      if (const auto cell = unit->getCell()) board().moveCharacter(*unit, cell->x, cell->y);
    }
    platform::log("INFO", "Interact: done");
    done_(made_);
  }

  InteractionUses uses_;
  Interactions moves_;
  bool boardEffect_;
  MovesDone done_;
  std::size_t at_ = 0;
  DamageList made_;
};

}  // namespace

void interactCharacters(const InteractionUses& uses, const Interactions& moves, bool boardEffect,
                        MovesDone done) {
  if (moves.empty()) return done(DamageList{});
  std::make_shared<MoveRun>(uses, moves, boardEffect, std::move(done))->start();
}

}  // namespace vostrel::battle
