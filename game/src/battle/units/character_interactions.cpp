// Interactions: whether the unit may push, rush, pull, drag, throw, swap, swing, use or open,
// and the token moves each would make. Nothing moves here; the controller carries the plan out.
#include <cmath>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle {

namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

constexpr double kStrongCollision = 0.9;  // Brawler or Strong
constexpr double kCollision = 0.75;
constexpr double kWholeSlack = 1e-9;  // 110 x 0.9 is 99, not a hair above

int sign(int v) { return (v > 0) - (v < 0); }

// One cell from `from` along the direction from `a` to `b`.
Cell stepAlong(Cell from, Cell a, Cell b) {
  // Each axis is cut down to -1, 0 or 1, so the step is one cell, diagonal when both axes differ:
  // from (2, 2) towards (5, 3) it is (1, 1). If `a` equals `b` the result is `from` itself.
  return {from.x + sign(b.x - a.x), from.y + sign(b.y - a.y)};
}

// A key that is present but holds null counts as missing.
bool hasKey(const platform::Json& record, std::string_view key) {
  const auto it = record.find(key);
  return it != record.end() && !it->is_null();
}

// Every plan leaves through here, empty ones too, so the callback runs once, before the method
// returns the same moves.
Interactions hand(Interactions moves, const InteractionsDone& done) {
  done(moves);
  return moves;
}

}  // namespace

// Rounds up: attack 50 gives 37.5, so 38, or 45 for a strong unit. The slack comes off before
// rounding because 110 * 0.9 lands a hair above 99 in binary and would otherwise become 100.
int Character::collisionDamage() const {
  const bool strong = is(Status::Brawler) || is(Status::Strong);
  return static_cast<int>(
      std::ceil(getAttack().number() * (strong ? kStrongCollision : kCollision) - kWholeSlack));
}

// Counts only a hero acting on an enemy. It takes the planned cell, as the target has not moved
// yet, and a cell with both a hole and fire unlocks both. The plans that end in a collision do not
// call it.
void Character::noticeInteraction(const Character& target, Cell sentTo) {
  if (!isHero() || !target.isEnemy()) return;
  if (sv_.board.hasEffect(sentTo.x, sentTo.y, Kind::HOLE)) {
    sv_.model.unlockInteractionEnemyDailyChallenge(Kind::HOLE);
  }
  if (sv_.board.hasEffect(sentTo.x, sentTo.y, Kind::FIRE)) {
    sv_.model.unlockInteractionEnemyDailyChallenge(Kind::FIRE);
  }
}

namespace {

// Whether `moved` can be sent to `landing`, seen from `from`: a free cell it can stand on,
// or a hole, which it falls into.
bool lands(const Character& moved, const BoardQueries& board, const SightEnd& from,
           Cell landing) {
  // Comes first so that the board is never asked about a cell outside it.
  if (moved.isOutOfField(landing.x, landing.y)) return false;
  if (!board.lineOfSight(from, SightEnd::at(landing.x, landing.y), true).visible) return false;
  const Mover* there = board.board().getCharacterAtPosition(landing.x, landing.y);
  // The moved unit does not block itself, which matters if the landing is its own cell.
  if (there && there != &moved) return false;
  // Asked before canStand, so a hole is a valid landing whatever canStand says of it.
  if (board.hasEffect(landing.x, landing.y, Kind::HOLE)) return true;
  return moved.canStand(landing.x, landing.y);
}

// The crash of `moved`, stopping on `stop`, into whatever holds `sentTo`.
Interactions collision(const BoardQueries& board, const Character& moved, Cell stop, Cell sentTo,
                       int damage) {
  // The first entry is the moved unit, stopping on `stop`. A second is added only when another
  // unit holds the cell, and both then take the same damage; a wall or the board's edge gives a
  // single entry.
  Interactions moves{InteractionMove::to(moved.getId(), stop)};
  moves.front().damage = damage;
  const Mover* there = board.board().getCharacterAtPosition(sentTo.x, sentTo.y);
  if (there && there != &moved) {
    const Cell at = there->getCell().value_or(sentTo);
    moves.front().occupiedPosition = at;
    moves.push_back(InteractionMove::to(there->getId(), at));
    moves.back().damage = damage;
  }
  return moves;
}

}  // namespace

// The landing continues the line from (i, j) through the target: from (3, 3), a target on (4, 3)
// goes to (5, 3). Only the board's edge rules it out. An occupied or walled landing is still
// allowed, and doPush turns it into a collision.
bool Character::canPush(const Character& target, int i, int j, bool isForced) const {
  const auto at = target.getCell();
  if (target.is(Status::Immovable) || !at || !withinMeleeRange(&target)) return false;
  const Cell landing = stepAlong(*at, {i, j}, *at);
  if (isOutOfField(landing.x, landing.y)) return false;
  return isForced || target.isAlly(*this) || is(Status::Brawler) ||
         (is(Status::Strong) && target.isObject());
}

// Does not repeat the range and permission checks of canPush, so ask that first. A target without
// a cell gives an empty plan.
Interactions Character::doPush(const Character& target, int i, int j, InteractionsDone done) {
  const auto at = target.getCell();
  if (!at) return hand({}, done);
  const Cell landing = stepAlong(*at, {i, j}, *at);
  if (lands(target, sv_.board, SightEnd::of(target), landing)) {
    noticeInteraction(target, landing);
    return hand({InteractionMove::to(target.getId(), landing)}, done);
  }
  // The target stays on its own cell and takes the damage there.
  return hand(collision(sv_.board, target, *at, landing, collisionDamage()), done);
}

// Uses the zone of control where a push uses melee range, and lets dancers rush and any unit rush
// an object.
bool Character::canRush(const Character& target, int i, int j, bool isForced) const {
  const auto at = target.getCell();
  if (target.is(Status::Immovable) || !at || !withinZoc(&target)) return false;
  const Cell landing = stepAlong(*at, {i, j}, *at);
  if (isOutOfField(landing.x, landing.y)) return false;
  return isForced || target.isAlly(*this) || is(Status::Brawler) || is(Status::Dancer) ||
         target.isObject();
}

// On success the unit takes the target's cell and the target goes one cell further. With the unit
// on (3, 3) and the target on (4, 3), they end on (4, 3) and (5, 3).
Interactions Character::doRush(const Character& target, int i, int j, InteractionsDone done) {
  const auto at = target.getCell();
  if (!at) return hand({}, done);
  const Cell landing = stepAlong(*at, {i, j}, *at);
  if (lands(target, sv_.board, SightEnd::of(target), landing)) {
    noticeInteraction(target, landing);
    return hand({InteractionMove::to(getId(), *at), InteractionMove::to(target.getId(), landing)},
                done);
  }
  // The plan holds no move for the unit itself here, so a failed rush leaves it where it stands.
  return hand(collision(sv_.board, target, *at, landing, collisionDamage()), done);
}

bool Character::canPull(const Character& target, int, int, bool isForced) const {
  if (target.is(Status::Immovable) || !target.getCell()) return false;
  // The target must be in melee range yet outside the zone of control: one already that close has
  // no nearer cell to come to.
  if (!withinMeleeRange(&target) || withinZoc(&target)) return false;
  return isForced || target.isAlly(*this) || is(Status::Brawler) ||
         (is(Status::Strong) && target.isObject());
}

Interactions Character::doPull(const Character& target, int i, int j, InteractionsDone done) {
  const auto at = target.getCell();
  if (!at) return hand({}, done);
  const Cell origin{i, j};
  // The landing is the cell beside (i, j) on the target's side, however far off the target is:
  // from (2, 2), a target on (5, 2) lands on (3, 2).
  const Cell landing = stepAlong(origin, origin, *at);
  if (lands(target, sv_.board, SightEnd::of(target), landing)) {
    noticeInteraction(target, landing);
    return hand({InteractionMove::to(target.getId(), landing)}, done);
  }
  return hand(collision(sv_.board, target, *at, landing, collisionDamage()), done);
}

// Drag moves both units, so what must be free is the cell behind this one. Unlike a push, a
// blocked cell refuses the drag outright.
bool Character::canDrag(const Character& target, int i, int j, bool isForced) const {
  const auto at = target.getCell();
  const auto own = getCell();
  if (target.is(Status::Immovable) || !at || !own || !withinZoc(&target)) return false;
  // Steps from the unit's own cell in the direction from the target to (i, j). With (i, j) as the
  // unit's cell (3, 3) and the target on (4, 3), it backs up to (2, 3).
  const Cell back = stepAlong(*own, *at, {i, j});
  if (isOutOfField(back.x, back.y) || !canStand(back.x, back.y)) return false;
  if (!sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::at(back.x, back.y), true).visible) {
    return false;
  }
  return isForced || target.isAlly(*this) || is(Status::Brawler) || is(Status::Dancer) ||
         target.isObject();
}

Interactions Character::doDrag(const Character& target, int i, int j, InteractionsDone done) {
  const auto at = target.getCell();
  const auto own = getCell();
  if (!at || !own) return hand({}, done);
  const Cell back = stepAlong(*own, *at, {i, j});
  // The same three tests as in canDrag, for a caller that plans without asking it; the field test
  // comes first so that the later ones get a cell on the board.
  const bool free = !isOutOfField(back.x, back.y) && canStand(back.x, back.y) &&
                    sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::at(back.x, back.y), true)
                        .visible;
  if (!free) return hand({}, done);  // a blocked drag does nothing, and hurts nobody
  noticeInteraction(target, *own);
  // The target takes the cell the unit leaves, so no other landing is looked for.
  return hand({InteractionMove::to(getId(), back), InteractionMove::to(target.getId(), *own)},
              done);
}

// Being an ally is not enough here, unlike a push or a swap. The destination is not looked at
// either; doThrow settles where the target ends up.
bool Character::canThrow(const Character& target, bool isForced) const {
  if (target.is(Status::Immovable) || !target.getCell() || !withinMeleeRange(&target)) {
    return false;
  }
  return isForced || is(Status::Thrower) || (is(Status::Strong) && target.isObject());
}

// Tries the wanted cell and, when it will not do, either starts again with the cell before it or
// settles on a collision. A clean landing needs the thrower to see the cell and the target to be
// able to stand on it.
Interactions Character::doThrow(const Character& target, int i, int j, InteractionsDone done) {
  const auto at = target.getCell();
  if (!at) return hand({}, done);
  Cell destination{i, j};
  for (;;) {
    // Reached when the wanted cell is the target's own, or when the retries have come back to it.
    if (destination == *at) return hand({}, done);
    const bool seen =
        !isOutOfField(destination.x, destination.y) &&
        sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::at(destination.x, destination.y),
                              true)
            .visible;
    if (seen && target.canStand(destination.x, destination.y)) {
      noticeInteraction(target, destination);
      return hand({InteractionMove::to(target.getId(), destination)}, done);
    }
    // Sight above was the thrower's; this line runs from the target, since it is the path the
    // target would fly.
    const SightResult path = sv_.board.lineOfSight(
        SightEnd::of(target), SightEnd::at(destination.x, destination.y), true);
    const std::size_t cells = path.line.size();
    // The last cell but one of the line: with four cells it is index 2. A line of fewer than two
    // cells has none.
    const std::optional<Cell> before =
        cells > 1 ? std::optional<Cell>(path.line[cells - 2]) : std::nullopt;
    // Retries only if at least two obstacles lie on the path and the target cannot stand on the
    // cell before. With a single obstacle it crashes into the destination instead.
    if (before && path.obstacles.size() >= 2 && !target.canStand(before->x, before->y)) {
      destination = *before;  // try the nearer cell by the same rules
      continue;
    }
    // The stop is chosen in order: a hole at the destination takes the target in, otherwise it
    // halts one cell short, and with no such cell it does not move.
    Cell stop = *at;
    if (sv_.board.hasEffect(destination.x, destination.y, Kind::HOLE)) {
      stop = destination;
    } else if (before) {
      stop = *before;
    }
    // One unit a cell: a thrown unit that would stop on another one stays where it was.
    const Mover* there = sv_.board.board().getCharacterAtPosition(stop.x, stop.y);
    if (there && there != &target) stop = *at;
    return hand(collision(sv_.board, target, stop, destination, collisionDamage()), done);
  }
}

bool Character::canSwap(const Character& target, bool isForced) const {
  if (target.is(Status::Immovable) || !target.getCell() || !withinZoc(&target)) return false;
  return isForced || target.isAlly(*this) || is(Status::Dancer) || target.isObject();
}

// The two cells change hands, so no landing is tested and a collision cannot happen. The target is
// reported as sent to the unit's own cell.
Interactions Character::doSwap(const Character& target, InteractionsDone done) {
  const auto at = target.getCell();
  const auto own = getCell();
  if (!at || !own) return hand({}, done);
  noticeInteraction(target, *own);
  return hand({InteractionMove::to(getId(), *at), InteractionMove::to(target.getId(), *own)},
              done);
}

bool Character::canSwing(const Character& target, bool isForced) const {
  const auto at = target.getCell();
  const auto own = getCell();
  if (target.is(Status::Immovable) || !at || !own || !withinZoc(&target)) return false;
  // The landing lies on the far side of the unit from the target: with the unit on (3, 3) and the
  // target on (4, 3), it is (2, 3).
  const Cell landing = stepAlong(*own, *at, *own);
  if (isOutOfField(landing.x, landing.y)) return false;
  if (!sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::at(landing.x, landing.y), true)
           .visible) {
    return false;
  }
  return isForced || target.isAlly(*this) || is(Status::Brawler) ||
         (is(Status::Strong) && target.isObject());
}

Interactions Character::doSwing(const Character& target, InteractionsDone done) {
  const auto at = target.getCell();
  const auto own = getCell();
  if (!at || !own) return hand({}, done);
  const Cell landing = stepAlong(*own, *at, *own);
  // Sight is taken from this unit rather than the target, as the unit itself stands between the
  // target and the landing.
  if (lands(target, sv_.board, SightEnd::of(*this), landing)) {
    noticeInteraction(target, landing);
    return hand({InteractionMove::to(target.getId(), landing)}, done);
  }
  return hand(collision(sv_.board, target, *at, landing, collisionDamage()), done);
}

// Whatever can be opened can be used. Beyond that, an object in the zone must carry a drop or a
// trigger in its spec.
bool Character::canUse(const Character& target) const {
  if (canOpen(target)) return true;
  if (!withinZoc(&target) || !target.isObject()) return false;
  const platform::Json& rest = target.spec().rest;
  return hasKey(rest, "drop") || hasKey(rest, "triggerId");
}

void Character::doUse(const Character&, Completion done) { done(); }

bool Character::canOpen(const Character& target) const {
  return withinZoc(&target) && target.is(Status::Door);
}

// Works as a toggle: an open door is closed, a closed one opened. Each path passes the completion
// on once.
void Character::doOpen(Character& target, Completion done) {
  if (target.is(Status::Open)) {
    target.remove(Status::Open, std::move(done));
    return;
  }
  target.make(Status::Open, [done](const std::optional<StatusChange>&) { done(); });
}

bool Character::canCounter(const Character& target) const {
  return withinMeleeRange(&target) || is(Status::RangeCounter);
}

}  // namespace vostrel::battle
