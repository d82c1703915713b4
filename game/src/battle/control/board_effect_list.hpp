#pragma once
// The battle's live board effects, in the order they were added, and the two ways they leave
// the board: by id with the effect linked to it, or by cell (optionally of one kind and one
// layer-by unit). Taking an effect out hands it back to the caller, who fades and clears it.
#include <memory>
#include <optional>
#include <vector>

#include "battle/control/live_board_effect.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle {

using OwnedEffects = std::vector<std::unique_ptr<LiveBoardEffect>>;

// What a cell clear matches beyond the cell.
struct EffectClearFilter {
  std::optional<int> kind{};     // C::BOARD_EFFECTS::KINDS; every kind without one
  std::optional<int> ornerId{};  // only those this unit laid
};

class BoardEffectList {
 public:
  LiveBoardEffect& add(std::unique_ptr<LiveBoardEffect> effect);
  // The first live effect with the id.
  LiveBoardEffect* find(int id) const;
  // Takes the effect with the id out, then the last kept one linked to it, and so on down
  // the links; in that order. Nothing for an unknown id.
  OwnedEffects takeWithLinked(int id);
  // Takes out every effect on the cell that passes the filter; the rest keep their order.
  OwnedEffects takeAt(Cell cell, const EffectClearFilter& filter);

  std::vector<BoardEffect*> records() const;
  const OwnedEffects& effects() const { return effects_; }
  bool empty() const { return effects_.empty(); }

 private:
  OwnedEffects effects_;
};

}  // namespace vostrel::battle
