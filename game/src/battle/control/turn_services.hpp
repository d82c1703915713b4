#pragma once
// Three small services of the turn: whether this device decides a unit's turn, the turn of a
// unit another device decides, and the mission trigger an item sets off.
#include <functional>
#include <optional>
#include <string>

#include "battle/units/action_records.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

// The action runner: the move (none to stay) and the action.
using ActionRunner = std::function<void(std::optional<Cell> move, const ActionInfo& action)>;

// This device decides every unit's turn.
bool isMaster(const Character& unit);
// A turn decided elsewhere: no move and a "skip" of the current unit.
void getRemotePlay(Character* current, const ActionRunner& performAction);
// The key of the mission trigger whose `itemId` is `itemId` (the lowest trigger number when
// several are), or nothing; `triggers` is the mission's map from trigger number to record.
std::optional<std::string> getItemTriggerId(const platform::Json& triggers, int itemId);

}  // namespace vostrel::battle
