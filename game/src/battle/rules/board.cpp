/*
 * Keeps two linked views of where units stand: a record per unit in characters_ and a character
 * pointer on each spot of field_. Adding, removing and sending to the side update both, and moving
 * is a removal followed by an add. A unit held on the side has a record but no spot, so lookups by
 * coordinates skip it. Refused adds and moves are logged and reported through the return value.
 */
#include "battle/rules/board.hpp"

#include <platform/log.hpp>

namespace vostrel {
namespace {

const char* occupantText(const Spot* s) { return s && s->character ? "occupied" : "free"; }

}  // namespace

// Spots are stored column by column: with height 5, spot (2, 3) sits at 1 * 5 + 2 = 7. spotAt and
// isValid use the same formula, so all three must change together.
Board::Board(int width, int height) : info_{width, height} {
  field_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int x = 1; x <= width; ++x)
    for (int y = 1; y <= height; ++y) {
      Spot& s = field_[static_cast<std::size_t>((x - 1) * height + (y - 1))];
      s.x = x;
      s.y = y;
    }
}

Spot* Board::spotAt(int x, int y) {
  if (!isValid(x, y)) return nullptr;
  return &field_[static_cast<std::size_t>((x - 1) * info_.height + (y - 1))];
}

const Spot* Board::spot(int x, int y) const { return const_cast<Board*>(this)->spotAt(x, y); }

// The range test has to come first, because the index computed after it could otherwise fall
// outside field_. Only a unit makes a spot taken; a power-up or effect leaves it free.
bool Board::isValid(int x, int y, bool needFree) const {
  if (x < 1 || y < 1 || x > info_.width || y > info_.height) return false;
  return !needFree || field_[static_cast<std::size_t>((x - 1) * info_.height + (y - 1))].isFree();
}

bool Board::addCharacter(Mover& unit, int x, int y) {
  auto it = characters_.find(&unit);
  // A unit already on the field is not relocated here: its own spot succeeds again, another spot
  // is refused. A unit on the side falls through and its record is overwritten below.
  if (it != characters_.end() && !it->second.position.onSide) {
    const BoardPosition& at = it->second.position;
    if (at.x == x && at.y == y) {
      if (Spot* s = spotAt(x, y)) s->character = &unit;
      return true;
    }
    platform::print("DEBUG", "addCharacter", "trace");
    platform::print("ERROR", "character already positioned", "id", unit.getId(), "x", at.x, "y",
                    at.y);
    return false;
  }
  if (!isValid(x, y, true)) {
    platform::print("DEBUG", "addCharacter", "trace");
    platform::print("ERROR", "addCharacter target position is not valid", "id", unit.getId(), "x",
                    x, "y", y, occupantText(spot(x, y)));
    return false;
  }
  characters_[&unit] = Record{&unit, BoardPosition{x, y, false}};
  if (Spot* s = spotAt(x, y)) s->character = &unit;  // valid: checked above
  return true;
}

bool Board::addCharacterToSide(Mover& unit) {
  auto it = characters_.find(&unit);
  if (it != characters_.end() && !it->second.position.onSide) {
    Spot* s = spotAt(it->second.position.x, it->second.position.y);
    // Cleared only while the spot still points to this unit, so another occupant is not wiped out.
    if (s && s->character == &unit) s->character = nullptr;
  }
  characters_[&unit] = Record{&unit, BoardPosition{0, 0, true}};
  return true;
}

bool Board::isCharacterOnSide(const Mover& unit) const {
  auto it = characters_.find(&unit);
  return it != characters_.end() && it->second.position.onSide;
}

std::optional<BoardPosition> Board::removeCharacter(Mover& unit) {
  auto it = characters_.find(&unit);
  if (it == characters_.end()) return std::nullopt;
  // Copied before the erase, which invalidates the iterator.
  const BoardPosition was = it->second.position;
  if (!was.onSide) {
    Spot* s = spotAt(was.x, was.y);
    if (s && s->character == &unit) s->character = nullptr;
  }
  characters_.erase(it);
  return was;
}

std::optional<BoardPosition> Board::moveCharacter(Mover& unit, int x, int y) {
  // Checked before the unit is lifted, so a bad target leaves it where it was. The unit's own spot
  // counts as occupied, so a move onto it is refused too.
  if (!isValid(x, y, true)) {
    platform::print("WARN", "moveCharacter target position is not valid", "id", unit.getId(), "x",
                    x, "y", y, occupantText(spot(x, y)));
    return std::nullopt;
  }
  const auto was = removeCharacter(unit);
  if (!was) {
    platform::print("ERROR", "moveCharacter starting position is not valid", "id", unit.getId(),
                    "x", x, "y", y, occupantText(spot(x, y)));
    return std::nullopt;
  }
  if (!addCharacter(unit, x, y)) {
    platform::print("WARN", "moveCharacter target position is not valid, returning to previous position",
                    "id", unit.getId(), "x", was->x, "y", was->y);
    if (was->onSide)
      addCharacterToSide(unit);
    else
      addCharacter(unit, was->x, was->y);
    return std::nullopt;
  }
  return was;
}

Mover* Board::getCharacterAtPosition(int x, int y) const {
  for (const auto& [key, record] : characters_)
    if (!record.position.onSide && record.position.x == x && record.position.y == y)
      return record.unit;
  return nullptr;
}

Mover* Board::getCharacterById(int id) const {
  for (const auto& [key, record] : characters_)
    if (record.unit->getId() == id) return record.unit;
  return nullptr;
}

std::vector<Mover*> Board::getCharacters() const {
  std::vector<Mover*> out;
  out.reserve(characters_.size());
  for (const auto& [key, record] : characters_) out.push_back(record.unit);
  return out;
}

std::optional<BoardPosition> Board::positionOf(const Mover& unit) const {
  auto it = characters_.find(&unit);
  if (it == characters_.end()) return std::nullopt;
  return it->second.position;
}

// The radius grows from 1 to 6, with x then y ascending, so the first hit need not be the closest:
// around (3, 3) on an empty board, (2, 2) is returned before (2, 3). The validator is asked only
// about free spots on the board.
std::optional<Cell> Board::getNearestOpenPosition(int x0, int y0,
                                                  const SpotValidator& validator) const {
  // Every square is scanned whole, inner cells again, so (x0, y0) is not preferred.
  for (int r = 1; r <= 6; ++r)
    for (int x = x0 - r; x <= x0 + r; ++x)
      for (int y = y0 - r; y <= y0 + r; ++y)
        if (isValid(x, y, true) && (!validator || validator(x, y))) return Cell{x, y};
  return std::nullopt;
}

}  // namespace vostrel
