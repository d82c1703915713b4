#pragma once
// The logical battle field: which unit, power-up and effect lies on which spot, and which
// units are held on the side. No display. Units and pieces are borrowed, compared by identity.
#include <functional>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "battle/rules/board_piece.hpp"
#include "core/grid_geometry.hpp"
#include "battle/rules/mover.hpp"

namespace vostrel {

struct Spot {
  int x = 0, y = 0;
  Mover* character = nullptr;
  BoardPiece* powerUp = nullptr;
  BoardPiece* effect = nullptr;
  bool isFree() const { return character == nullptr; }
};

// {x, y} for a unit on a spot, {onSide} for a unit held off the field.
struct BoardPosition {
  int x = 0, y = 0;
  bool onSide = false;
  bool operator==(const BoardPosition&) const = default;
};

// One step of a path: column, row and the cost-map value of that spot.
struct PathEntry {
  int x = 0, y = 0, cost = 0;
  bool operator==(const PathEntry&) const = default;
};

using PathTarget = std::variant<const Mover*, Cell>;

struct TargetResult {
  PathTarget target;
  std::vector<PathEntry> path;
  std::vector<PathEntry> simplePath;  // start, turning points, goal
  int cost = 0;
};

using SpotValidator = std::function<bool(int x, int y)>;

struct BoardInfo {
  int width = 0, height = 0;
};

class Board {
 public:
  Board(int width, int height);

  const BoardInfo& info() const { return info_; }
  const Spot* spot(int x, int y) const;
  bool isValid(int x, int y, bool needFree = false) const;

  bool addCharacter(Mover& unit, int x, int y);
  bool addCharacterToSide(Mover& unit);
  bool isCharacterOnSide(const Mover& unit) const;
  std::optional<BoardPosition> removeCharacter(Mover& unit);
  std::optional<BoardPosition> moveCharacter(Mover& unit, int x, int y);
  Mover* getCharacterAtPosition(int x, int y) const;
  Mover* getCharacterById(int id) const;
  std::vector<Mover*> getCharacters() const;
  std::optional<BoardPosition> positionOf(const Mover& unit) const;
  std::optional<Cell> getNearestOpenPosition(int x, int y,
                                             const SpotValidator& validator = {}) const;

  bool addPowerUp(BoardPiece& powerUp, int x, int y);
  std::optional<BoardPosition> removePowerUp(BoardPiece& powerUp);
  std::optional<BoardPosition> movePowerUp(BoardPiece& powerUp, int x, int y);
  BoardPiece* getPowerUpById(int id) const;
  BoardPiece* getPowerUpAtPosition(int x, int y) const;
  std::vector<BoardPiece*> getPowerUps() const;

  bool addEffect(BoardPiece& effect, int x, int y);
  std::optional<BoardPosition> removeEffect(BoardPiece& effect);
  std::optional<BoardPosition> moveEffect(BoardPiece& effect, int x, int y);
  BoardPiece* getEffectById(int id) const;
  BoardPiece* getEffectAtPosition(int x, int y) const;
  std::vector<BoardPiece*> getEffects() const;

  // Movement queries; both throw pathfinding::PathError: "character isn't on board", or an
  // invalid start (a unit on the side): for a move area always, for paths at the first target
  // not skipped.
  std::vector<Cell> characterGetMoveArea(const Mover& unit) const;
  std::vector<TargetResult> characterGetPathToTargets(
      const Mover& unit, const std::vector<PathTarget>& targets,
      std::optional<Cell> origin = std::nullopt) const;

 private:
  Spot* spotAt(int x, int y);

  BoardInfo info_;
  std::vector<Spot> field_;  // column-major: x first
  struct Record {
    Mover* unit;
    BoardPosition position;
  };
  std::unordered_map<const Mover*, Record> characters_;
  std::unordered_map<BoardPiece*, Cell> powerUps_;
  std::unordered_map<BoardPiece*, Cell> effects_;
};

}  // namespace vostrel
