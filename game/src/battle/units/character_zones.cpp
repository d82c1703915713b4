/*
 * Answers who stands in whose zone of control, range, melee reach or support reach. A question
 * takes a Place, either a cell or a unit, turns it into a cell, compares the distance and, where
 * asked, checks the line of sight on the board. Zones are measured with the Chebyshev distance and
 * ordinary ranges with the Manhattan one, and lying in the zone also counts as being in range. The
 * list methods at the end run these tests over the mission's tokens or characters.
 */
#include "battle/units/character.hpp"

#include <algorithm>

#include "core/grid_geometry.hpp"

namespace vostrel::battle {

namespace {

// A null unit, or one without a cell, gives nothing, which callers treat as out of reach.
std::optional<Cell> cellOf(const Place& p) {
  if (const auto* cell = std::get_if<Cell>(&p)) return *cell;
  const Character* unit = std::get<const Character*>(p);
  return unit ? unit->getCell() : std::nullopt;
}

// Dereferences the unit, so call it only after cellOf has returned a cell for the same place.
SightEnd endOf(const Place& p) {
  if (const auto* cell = std::get_if<Cell>(&p)) return SightEnd::at(cell->x, cell->y);
  return SightEnd::of(*std::get<const Character*>(p));
}

}  // namespace

// A knocked-out unit keeps a zone around the last cell it stood on.
std::optional<Cell> Character::zocOrigin() const { return isKO() ? getLastCell() : getCell(); }

bool Character::withinZoc(const Place& other) const {
  const auto from = zocOrigin();
  if (!from) return false;
  // The sight line must start at the last cell as well, so the knocked-out case goes through
  // withinZocFrom, which places the unit there for the check.
  if (isKO()) return withinZocFrom(*from, other);
  const auto to = cellOf(other);
  if (!to) return false;
  // The distance is compared before the sight line is asked for, so far places never reach the
  // board.
  if (chebyshevDistance(from->x, from->y, to->x, to->y) > getZoc().whole()) return false;
  return sv_.board.lineOfSight(SightEnd::of(*this), endOf(other), true).visible;
}

bool Character::withinZocFrom(Cell from, const Place& other) const {
  const auto to = cellOf(other);
  if (!to) return false;
  if (chebyshevDistance(from.x, from.y, to->x, to->y) > getZoc().whole()) return false;
  // Stands in for the unit at `from`, and is a named local so that it lives through the sight
  // check.
  const StandingAt there(*this, from);
  return sv_.board.lineOfSight(SightEnd::of(there), endOf(other), true).visible;
}

RangeAnswer Character::withinRangeFrom(Cell from, const Place& other, std::optional<int> range,
                                       bool withLineOfSight) const {
  const auto to = cellOf(other);
  if (!to) return {};
  const int distance = manhattanDistance(from.x, from.y, to->x, to->y);
  // The zone lets diagonal neighbours in: from 0,0 to 1,1 the Manhattan distance is 2, beyond a
  // range of 1, but the Chebyshev distance is 1, so a zone of 1 covers it if in sight. The
  // distance returned is still 2.
  bool within = distance <= range.value_or(getRange().whole()) || withinZocFrom(from, other);
  // Being in the zone does not replace this check: the zone asks the board with `true` as its last
  // argument and the range with `false`, so the two answers may differ.
  if (within && withLineOfSight) {
    const StandingAt there(*this, from);
    within = sv_.board.lineOfSight(SightEnd::of(there), endOf(other), false).visible;
  }
  return {within, distance};
}

// Measures from getCell and not from zocOrigin, so a unit without a current cell gets the default
// answer even where its zone would still count.
RangeAnswer Character::withinRange(const Place& other, std::optional<int> range,
                                   bool withLineOfSight) const {
  const auto from = getCell();
  const auto to = cellOf(other);
  if (!from || !to) return {};
  const int distance = manhattanDistance(from->x, from->y, to->x, to->y);
  bool within = distance <= range.value_or(getRange().whole()) || withinZoc(other);
  if (within && withLineOfSight) {
    within = sv_.board.lineOfSight(SightEnd::of(*this), endOf(other), false).visible;
  }
  return {within, distance};
}

RangeAnswer Character::withinChebyshevRange(const Place& other, std::optional<int> range,
                                            bool withLineOfSight) const {
  const auto from = getCell();
  const auto to = cellOf(other);
  if (!from || !to) return {};
  // The square counterpart of withinRange: with a range of 2, a place two steps away on both axes
  // is inside here, while its Manhattan distance of 4 puts it outside there.
  const int distance = chebyshevDistance(from->x, from->y, to->x, to->y);
  bool within = distance <= range.value_or(getRange().whole()) || withinZoc(other);
  if (within && withLineOfSight) {
    within = sv_.board.lineOfSight(SightEnd::of(*this), endOf(other), false).visible;
  }
  return {within, distance};
}

bool Character::withinMeleeRange(const Place& other) const {
  if (withinZoc(other)) return true;
  // Only a boolean true marks the unit as ranged; such a unit has no melee reach beyond its zone.
  // A missing or other value falls through to the ordinary range.
  const auto ranged = getRawStat("ranged", false);
  if (ranged.is_boolean() && ranged.get<bool>()) return false;
  return withinRange(other, getRange().whole(), true).within;
}

bool Character::withinSupportRange(const Place& other) const {
  return withinRange(other, getSupportRange().whole(), true).within;
}

// Lists the opponents whose zone covers this unit, so the reach that counts is theirs. Neutral
// units neither flank nor are flanked, and `source` is left out of the list.
std::vector<Character*> Character::getFlankedList(const std::vector<Character*>& others,
                                                  const Character* source) const {
  std::vector<Character*> out;
  if (isNeutral()) return out;
  for (Character* u : others) {
    if (u == this || u == source || u->isOutOfCombat() || !u->getCell() || u->isNeutral()) continue;
    if (isAlly(*u)) continue;
    if (u->withinZoc(this)) out.push_back(u);
  }
  return out;
}

int Character::getFlankedCount(const std::vector<Character*>& others,
                               const Character* source) const {
  return static_cast<int>(getFlankedList(others, source).size());
}

bool Character::isFlanked() const { return getFlankedCount(sv_.mission.getCharacters()) > 0; }

// Gathers the opponents able to hold this unit up, with their cell and reach noted once, so that
// many cells can be tested through zocCovers without filtering again. An evading or neutral unit
// is held by nobody. Skipping units out of combat is what keeps knocked-out ones from becoming
// holders.
std::vector<Character::ZocHolder> Character::zocHolders(
    const std::vector<Character*>& others) const {
  std::vector<ZocHolder> holders;
  if (isNeutral() || isEvading()) return holders;
  for (Character* u : others) {
    if (u == this || u->isOutOfCombat()) continue;
    const auto from = u->getCell();
    if (!from || u->isNeutral() || isAlly(*u)) continue;
    holders.push_back({u, *from, u->getZoc().whole()});
  }
  return holders;
}

// The holder is never knocked out, so its zone is measured from its own cell.
bool Character::zocCovers(const ZocHolder& holder, Cell cell) {
  if (chebyshevDistance(holder.from.x, holder.from.y, cell.x, cell.y) > holder.reach) return false;
  return holder.unit->sv_.board
      .lineOfSight(SightEnd::of(*holder.unit), SightEnd::at(cell.x, cell.y), true)
      .visible;
}

Character::ZocAnswer Character::otherZocArea(const std::vector<Character*>& others, int i,
                                             int j) const {
  ZocAnswer answer;
  for (const ZocHolder& holder : zocHolders(others)) {
    if (zocCovers(holder, Cell{i, j})) answer.holders.push_back(holder.unit);
  }
  answer.inside = !answer.holders.empty();
  return answer;
}

// Looks through the tokens, whereas isFlanked looks through the characters.
bool Character::isOtherZocArea(int i, int j) const {
  return otherZocArea(sv_.mission.getTokens(), i, j).inside;
}

// Returns the supporting allies themselves, not a number. The support range tested is the ally's
// own, so this unit's reach does not matter.
std::vector<Character*> Character::getSupportCount(const std::vector<Character*>& others) const {
  std::vector<Character*> out;
  for (Character* u : others) {
    if (u == this || !isAlly(*u) || u->isOutOfCombat() || !u->getCell()) continue;
    if (u->withinSupportRange(this)) out.push_back(u);
  }
  return out;
}

// Keeps the order of the pool. The unit itself is dropped before `keep` is asked, unless
// includeSelf is set.
std::vector<Character*> Character::selectWith(
    const std::vector<Character*>& pool, bool includeSelf,
    const std::function<bool(const Character&)>& keep) const {
  std::vector<Character*> out;
  for (Character* u : pool) {
    if (u == this && !includeSelf) continue;
    if (keep(*u)) out.push_back(u);
  }
  return out;
}

// The zone lists leave the unit itself out, while the range, support and melee lists below pass
// true and may contain it.
std::vector<Character*> Character::getTokensWithinZoc() const {
  return selectWith(sv_.mission.getTokens(), false,
                    [this](const Character& u) { return withinZoc(&u); });
}
std::vector<Character*> Character::getCharactersWithinZoc() const {
  return selectWith(sv_.mission.getCharacters(), false,
                    [this](const Character& u) { return withinZoc(&u); });
}
bool Character::isTokenWithinZoc(int tokenId) const {
  const auto within = getTokensWithinZoc();
  return std::any_of(within.begin(), within.end(),
                     [tokenId](const Character* u) { return u->getId() == tokenId; });
}
std::vector<Character*> Character::getTokensWithinRange(std::optional<int> range,
                                                        bool withLineOfSight) const {
  return selectWith(sv_.mission.getTokens(), true, [&](const Character& u) {
    return withinRange(&u, range, withLineOfSight).within;
  });
}
std::vector<Character*> Character::getTokensWithinChebyshevRange(std::optional<int> range,
                                                                 bool withLineOfSight) const {
  return selectWith(sv_.mission.getTokens(), true, [&](const Character& u) {
    return withinChebyshevRange(&u, range, withLineOfSight).within;
  });
}
std::vector<Character*> Character::getCharactersWithinRange(std::optional<int> range,
                                                            bool withLineOfSight) const {
  return selectWith(sv_.mission.getCharacters(), true, [&](const Character& u) {
    return withinRange(&u, range, withLineOfSight).within;
  });
}
std::vector<Character*> Character::getTokensWithinSupportRange() const {
  return selectWith(sv_.mission.getTokens(), true,
                    [this](const Character& u) { return withinSupportRange(&u); });
}
std::vector<Character*> Character::getCharactersWithinSupportRange() const {
  return selectWith(sv_.mission.getCharacters(), true,
                    [this](const Character& u) { return withinSupportRange(&u); });
}
std::vector<Character*> Character::getTokensWithinMeleeRange() const {
  return selectWith(sv_.mission.getTokens(), true,
                    [this](const Character& u) { return withinMeleeRange(&u); });
}
std::vector<Character*> Character::getCharactersWithinMeleeRange() const {
  return selectWith(sv_.mission.getCharacters(), true,
                    [this](const Character& u) { return withinMeleeRange(&u); });
}

std::vector<Character*> Character::getCharactersWithinCircle(int startI, int startJ, int radius,
                                                             bool withLineOfSight) const {
  std::vector<Character*> out;
  for (Character* u : sv_.mission.getCharacters()) {
    const auto cell = u->getCell();
    // The Manhattan distance makes the circle a diamond: with radius 2 around 5,5 the cell 6,6 is
    // in and 7,6 is out. Units without a cell are dropped first, since the distance reads it.
    if (!cell || manhattanDistance(startI, startJ, cell->x, cell->y) > radius) continue;
    if (withLineOfSight &&
        !sv_.board.lineOfSight(SightEnd::at(startI, startJ), SightEnd::of(*u), false).visible) {
      continue;
    }
    out.push_back(u);
  }
  return out;
}

// Reads the units off the obstacles of the sight line, in the order the board lists them. With
// ignoreWall, obstacles that are not units are passed over and the collection goes on behind them.
std::vector<Character*> Character::getCharactersWithinLine(int startI, int startJ, int endI,
                                                           int endJ, bool ignoreWall) const {
  const SightResult sight =
      sv_.board.lineOfSight(SightEnd::at(startI, startJ), SightEnd::at(endI, endJ), false);
  std::vector<Character*> out;
  for (const Obstacle& obstacle : sight.obstacles) {
    if (const auto* unit = std::get_if<const Mover*>(&obstacle)) {
      // The obstacle is only a Mover, so the character is looked up by id; one the mission does
      // not know as a character is skipped.
      if (Character* c = sv_.mission.getCharacter((*unit)->getId())) out.push_back(c);
    } else if (!ignoreWall) {
      break;  // the line ends at the first wall
    }
  }
  return out;
}

}  // namespace vostrel::battle
