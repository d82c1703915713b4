#pragma once
// What the game model knows of the running battle scene: the scene registers itself while it
// lives, and units, skills and overlays reach it through the Game. The battle scene itself
// lives above the model and implements this.
#include <optional>

#include "platform/json.hpp"

namespace vostrel {

// A cell of the board, column 1 to 9 and row 1 to 5.
struct BoardCell {
  int i = 0;
  int j = 0;
};

class MissionScene {
 public:
  virtual ~MissionScene() = default;
  // Hands the player's chosen move and action to the battle; an action "none" (or none) only
  // opens the player's input again. Present only during a player's turn.
  virtual bool canEndAction() const = 0;
  virtual void endAction(std::optional<BoardCell> move, const platform::Json& actionInfo) = 0;
};

}  // namespace vostrel
