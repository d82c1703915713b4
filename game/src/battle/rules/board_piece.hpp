#pragma once
// A power-up or a board effect as the board's two object layers see it.
#include <optional>

#include "core/grid_geometry.hpp"

namespace vostrel {

class BoardPiece {
 public:
  virtual ~BoardPiece() = default;
  virtual int getId() const = 0;
  // A power-up that already carries a position is refused by addPowerUp.
  virtual std::optional<Cell> getPosition() const { return std::nullopt; }
};

}  // namespace vostrel
