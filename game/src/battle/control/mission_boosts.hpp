#pragma once
// The boosts the battle itself gives: those in force for a whole team, and those lying on a
// cell. Boost kinds are C::BOOSTS::KINDS; a negative entry takes one of that kind away where
// the unit counts them.
#include <optional>
#include <vector>

#include "battle/units/board_effect.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// The scene's boost fields, borrowed.
struct BoostSources {
  const platform::Json& missionBoosts;  // kinds won in the battle
  std::optional<int> leaderBoost;       // the first team slot's `boost`
  const platform::Json& stageBoosts;    // the mission file's kinds
  const platform::Json& timeBoosts;     // kind as text -> anything
  const platform::Json& boosts;         // kind as text -> turns left
};

// A new list: the hero team's won boosts and leader boost (a friendly team's won boosts
// only), one of each stat kind, the stage boosts, then the timed and the player's active
// boosts by ascending kind.
std::vector<int> missionBoostsFor(std::optional<int> team, const BoostSources& sources);

// Each boost effect on the cell gives its kind `num` times, in the list's order.
std::vector<int> boardBoostsAt(const std::vector<BoardEffect*>& effects, Cell cell);

}  // namespace vostrel::battle
