#pragma once
// The equipment and crafting actions of service "shop".
#include <optional>

#include "server/actions.hpp"

namespace vostrel::server {

void addItemActions(ActionTable& table);

// Takes one copy of the item off its wearer, as "unequipItem" does; nothing when unworn.
void takeOffItem(ActionContext& c, int id, std::optional<int> charId);

}  // namespace vostrel::server
