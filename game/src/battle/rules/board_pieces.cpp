// The power-up and effect layers of the board.
#include <platform/log.hpp>

#include "battle/rules/board.hpp"

namespace vostrel {
namespace {

// Keeps power-ups and effects in two places at once: a map from piece to cell, and a pointer on
// the spot that holds the piece. Adding writes both, and removing checks that both agree before
// clearing them. A move is a removal followed by an add, with the piece put back on its former
// cell if the add is refused. Lookups and lists read only the maps, so their order is the hash
// order.
BoardPiece* findById(const std::unordered_map<BoardPiece*, Cell>& map, int id) {
  for (const auto& [piece, at] : map)
    if (piece->getId() == id) return piece;
  return nullptr;
}

// Scans the whole map comparing coordinates. Effects may share a cell, and then whichever the map
// yields first is returned.
BoardPiece* findAt(const std::unordered_map<BoardPiece*, Cell>& map, int x, int y) {
  for (const auto& [piece, at] : map)
    if (at.x == x && at.y == y) return piece;
  return nullptr;
}

std::vector<BoardPiece*> listOf(const std::unordered_map<BoardPiece*, Cell>& map) {
  std::vector<BoardPiece*> out;
  out.reserve(map.size());
  for (const auto& [piece, at] : map) out.push_back(piece);
  return out;
}

}  // namespace

// Stricter than addEffect: the spot must exist, be free and hold no other power-up. Both refusals
// come before any write, so a failed call changes nothing.
bool Board::addPowerUp(BoardPiece& powerUp, int x, int y) {
  if (const auto own = powerUp.getPosition()) {
    platform::print("ERROR", "powerUp already positioned", "id", powerUp.getId(), "x", own->x, "y",
                    own->y);
    return false;
  }
  Spot* s = spotAt(x, y);
  if (!s || !s->isFree() || s->powerUp) {
    platform::print("ERROR", "powerUp target position is not valid", "id", powerUp.getId(), "x", x,
                    "y", y);
    return false;
  }
  powerUps_[&powerUp] = Cell{x, y};
  s->powerUp = &powerUp;
  return true;
}

std::optional<BoardPosition> Board::removePowerUp(BoardPiece& powerUp) {
  auto it = powerUps_.find(&powerUp);
  // No record and a record pointing off the board both end as a null spot, so the next test covers
  // them together with a spot that holds some other piece.
  Spot* s = it == powerUps_.end() ? nullptr : spotAt(it->second.x, it->second.y);
  if (!s || s->powerUp != &powerUp) {
    if (it == powerUps_.end())
      platform::print("ERROR", "powerUp is not where it should be on the field", "id",
                      powerUp.getId());
    else
      platform::print("ERROR", "powerUp is not where it should be on the field", "id",
                      powerUp.getId(), "x", it->second.x, "y", it->second.y);
    return std::nullopt;
  }
  // Copied out before the erase, which invalidates the iterator.
  const BoardPosition was{it->second.x, it->second.y, false};
  s->powerUp = nullptr;
  powerUps_.erase(it);
  return was;
}

// Returns the cell the power-up left, or nothing if it did not move. Moving from (2, 3) to a valid
// cell that already holds another power-up removes it, is refused, puts it back on (2, 3) and
// returns nothing.
std::optional<BoardPosition> Board::movePowerUp(BoardPiece& powerUp, int x, int y) {
  // Tested before the removal, so a bad target leaves the piece where it lies.
  if (!isValid(x, y, true)) return std::nullopt;
  const auto was = removePowerUp(powerUp);
  if (!was) {
    platform::print("ERROR", "powerUp starting position is not valid", "id", powerUp.getId());
    return std::nullopt;
  }
  if (!addPowerUp(powerUp, x, y)) {
    platform::print("WARN", "powerUp target position is not valid, returning to previous position",
                    "id", powerUp.getId(), "x", was->x, "y", was->y);
    addPowerUp(powerUp, was->x, was->y);
    return std::nullopt;
  }
  return was;
}

BoardPiece* Board::getPowerUpById(int id) const { return findById(powerUps_, id); }
BoardPiece* Board::getPowerUpAtPosition(int x, int y) const { return findAt(powerUps_, x, y); }
std::vector<BoardPiece*> Board::getPowerUps() const { return listOf(powerUps_); }

// Needs only an existing spot: neither a unit nor another effect there prevents it. The spot's
// pointer then names the latest effect added.
bool Board::addEffect(BoardPiece& effect, int x, int y) {
  Spot* s = spotAt(x, y);
  if (!s) {
    platform::print("ERROR", "character target position is not valid", "id", effect.getId(), "x",
                    x, "y", y);
    return false;
  }
  effects_[&effect] = Cell{x, y};
  s->effect = &effect;  // a piece already lying here keeps its own record
  return true;
}

std::optional<BoardPosition> Board::removeEffect(BoardPiece& effect) {
  auto it = effects_.find(&effect);
  Spot* s = it == effects_.end() ? nullptr : spotAt(it->second.x, it->second.y);
  // The spot must still point at this very effect; otherwise nothing is cleared and the record
  // stays.
  if (!s || s->effect != &effect) {
    platform::print("ERROR", "effect is not where it should be on the field", "id", effect.getId());
    return std::nullopt;
  }
  const BoardPosition was{it->second.x, it->second.y, false};
  s->effect = nullptr;
  effects_.erase(it);
  return was;
}

std::optional<BoardPosition> Board::moveEffect(BoardPiece& effect, int x, int y) {
  if (!isValid(x, y)) return std::nullopt;
  // The old cell has to be released first, because removeEffect finds it through the record that
  // addEffect overwrites.
  const auto was = removeEffect(effect);
  if (!was) {
    platform::print("ERROR", "effect starting position is not valid", "id", effect.getId());
    return std::nullopt;
  }
  if (!addEffect(effect, x, y)) {
    platform::print("WARN", "effect target position is not valid, returning to previous position",
                    "id", effect.getId(), "x", was->x, "y", was->y);
    addEffect(effect, was->x, was->y);
    return std::nullopt;
  }
  return was;
}

BoardPiece* Board::getEffectById(int id) const { return findById(effects_, id); }
BoardPiece* Board::getEffectAtPosition(int x, int y) const { return findAt(effects_, x, y); }
std::vector<BoardPiece*> Board::getEffects() const { return listOf(effects_); }

}  // namespace vostrel
